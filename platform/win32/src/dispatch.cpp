// The free functions of win32.h: each forwards to the backend installed at run time.
#include <stdexcept>
#include <utility>

#include "win32/backend.h"

namespace win32 {

namespace {
// One pointer for all threads. It is not owned: replacing it deletes nothing, so the backend must
// stay alive while calls may reach it.
Backend* installed = nullptr;
// The depth belongs to one thread, so a call running on one thread does not make another look busy
// with system work.
thread_local int systemWork = 0;

// One call into the backend: the system's own work until it returns (a temporary lives to the end
// of the full expression that calls through it).
class SystemCall {
 public:
  // Raised before the backend is looked up and lowered by the destructor, so the depth is right
  // again even when the lookup or the call throws.
  SystemCall() { ++systemWork; }
  ~SystemCall() { --systemWork; }
  // A copy would lower the depth a second time for a single raise.
  SystemCall(const SystemCall&) = delete;
  SystemCall& operator=(const SystemCall&) = delete;
  // The backend is looked up for each call, so a newly set one serves from the next call on.
  Backend* operator->() const { return &CurrentBackend(); }
};
}  // namespace

// Above 0 while the calling thread is inside a backend call and no ProgramCode has set the depth
// back; 0 in the program's own code.
int SystemWorkDepth() {
  return systemWork;
}

// Marks a stretch of program code called from within the system's work. At depth 1 it saves the 1
// and sets 0; a call made inside goes to 1 and back to 0; the destructor then restores 1. Such
// objects must end in reverse order on the thread that made them, or the wrong depth comes back.
ProgramCode::ProgramCode() : saved_(std::exchange(systemWork, 0)) {}
ProgramCode::~ProgramCode() {
  systemWork = saved_;
}

// Passing null takes the backend away, after which forwarded calls throw NoBackendError.
void SetBackend(Backend* backend) {
  installed = backend;
}

NoBackendError::NoBackendError()
    : std::logic_error(
          "win32: no backend is installed: call win32::sim::Install() to create the simulated desktop "
          "(or win32::native::Install() for the real one on Windows) before creating or loading a form") {}

// Throws rather than returning something to test, so the forwarders can use the reference
// unchecked. Nothing is installed by default.
Backend& CurrentBackend() {
  if (installed == nullptr) throw NoBackendError();
  return *installed;
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  return SystemCall()->RegisterClassExW(wc);
}
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
  return SystemCall()->CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent,
                                       menu, instance, param);
}
BOOL DestroyWindow(HWND hwnd) {
  // Messages sent during the destruction run inside this one call, so the depth stays raised for
  // them except where a ProgramCode sets it to 0.
  return SystemCall()->DestroyWindow(hwnd);
}
BOOL IsWindow(HWND hwnd) {
  return SystemCall()->IsWindow(hwnd);
}
HWND GetParent(HWND hwnd) {
  return SystemCall()->GetParent(hwnd);
}
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  return SystemCall()->SetWindowLongPtrW(hwnd, index, value);
}
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  return SystemCall()->GetWindowLongPtrW(hwnd, index);
}
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The depth is raised even though proc may be the program's own procedure; it counts as program
  // code only if a ProgramCode is made on the way to it.
  return SystemCall()->CallWindowProcW(proc, hwnd, msg, wParam, lParam);
}
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SystemCall()->DefWindowProcW(hwnd, msg, wParam, lParam);
}
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SystemCall()->SendMessageW(hwnd, msg, wParam, lParam);
}
BOOL ShowWindow(HWND hwnd, int cmd) {
  return SystemCall()->ShowWindow(hwnd, cmd);
}
BOOL IsWindowVisible(HWND hwnd) {
  return SystemCall()->IsWindowVisible(hwnd);
}
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SystemCall()->MoveWindow(hwnd, x, y, width, height, repaint);
}
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return SystemCall()->SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  return SystemCall()->GetWindowRect(hwnd, rect);
}
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return SystemCall()->GetClientRect(hwnd, rect);
}
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  return SystemCall()->AdjustWindowRectEx(rect, style, menu, exStyle);
}
BOOL IsIconic(HWND hwnd) {
  return SystemCall()->IsIconic(hwnd);
}
BOOL IsZoomed(HWND hwnd) {
  return SystemCall()->IsZoomed(hwnd);
}
BOOL LockWindowUpdate(HWND hwnd) {
  return SystemCall()->LockWindowUpdate(hwnd);
}
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  return SystemCall()->SetWindowTextW(hwnd, text);
}
int GetSystemMetrics(int index) {
  return SystemCall()->GetSystemMetrics(index);
}

HDC GetDC(HWND hwnd) {
  // A context obtained here has to be given back through ReleaseDC; the simulator keeps it in its
  // set of open ones until then.
  return SystemCall()->GetDC(hwnd);
}
int ReleaseDC(HWND hwnd, HDC dc) {
  return SystemCall()->ReleaseDC(hwnd, dc);
}
int GetDeviceCaps(HDC dc, int index) {
  return SystemCall()->GetDeviceCaps(dc, index);
}
HFONT CreateFontIndirectW(const LOGFONTW* font) {
  return SystemCall()->CreateFontIndirectW(font);
}
BOOL DeleteObject(HGDIOBJ object) {
  return SystemCall()->DeleteObject(object);
}
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return SystemCall()->InvalidateRect(hwnd, rect, erase);
}
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  // Each BeginPaint needs its EndPaint with the same structure, as in the Windows API.
  return SystemCall()->BeginPaint(hwnd, paint);
}
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  return SystemCall()->EndPaint(hwnd, paint);
}
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return SystemCall()->SelectObject(dc, object);
}
int SetBkMode(HDC dc, int mode) {
  return SystemCall()->SetBkMode(dc, mode);
}
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
  return SystemCall()->DrawTextW(dc, text, length, rect, format);
}
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
  // Goes to the backend without a SystemCall, so measuring text leaves SystemWorkDepth as it was.
  // A missing backend still throws.
  return CurrentBackend().GetTextExtentPoint32W(dc, text, length, size);
}
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  // Like the text extent above, not counted as system work.
  return CurrentBackend().GetTextMetricsW(dc, metrics);
}
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return SystemCall()->FrameRect(dc, rect, brush);
}
HBRUSH GetSysColorBrush(int index) {
  return SystemCall()->GetSysColorBrush(index);
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
  return SystemCall()->SetWindowsHookExW(idHook, proc, module, threadId);
}
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  // The rest of the hook chain runs inside this call, nested in the call that started the chain,
  // so the depth can be above 1 here.
  return SystemCall()->CallNextHookEx(hook, code, wParam, lParam);
}
BOOL UnhookWindowsHookEx(HHOOK hook) {
  return SystemCall()->UnhookWindowsHookEx(hook);
}
DWORD GetCurrentThreadId() {
  return SystemCall()->GetCurrentThreadId();
}

UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data) {
  return SystemCall()->SHAppBarMessage(message, data);
}

HDWP BeginDeferWindowPos(int numWindows) {
  // Opens a batch: the handle goes through DeferWindowPos for each window and ends in
  // EndDeferWindowPos.
  return SystemCall()->BeginDeferWindowPos(numWindows);
}
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // As in the Windows API, the returned handle may differ from the one passed in and must be used
  // for the next step; null means the batch has failed and must not be ended.
  return SystemCall()->DeferWindowPos(info, hwnd, insertAfter, x, y, cx, cy, flags);
}
BOOL EndDeferWindowPos(HDWP info) {
  return SystemCall()->EndDeferWindowPos(info);
}
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) {
  return SystemCall()->RedrawWindow(hwnd, update, region, flags);
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  return SystemCall()->DwmIsCompositionEnabled(enabled);
}
HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  return SystemCall()->DwmGetWindowAttribute(hwnd, attribute, value, size);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  return SystemCall()->MonitorFromWindow(hwnd, flags);
}
HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  return SystemCall()->MonitorFromPoint(pt, flags);
}
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  return SystemCall()->MonitorFromRect(rect, flags);
}
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  return SystemCall()->GetMonitorInfoW(monitor, info);
}
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
  // The callback runs before this returns, so data may point to a local variable of the caller.
  return SystemCall()->EnumDisplayMonitors(dc, clip, proc, data);
}
UINT GetDpiForWindow(HWND hwnd) {
  return SystemCall()->GetDpiForWindow(hwnd);
}
HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) {
  return SystemCall()->GetDpiForMonitor(monitor, type, dpiX, dpiY);
}
DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  // Returns the context that was in force before, which the caller can pass back to restore it.
  return SystemCall()->SetThreadDpiAwarenessContext(context);
}
DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() {
  return SystemCall()->GetThreadDpiAwarenessContext();
}
DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  return SystemCall()->GetAwarenessFromDpiAwarenessContext(context);
}
BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
  return SystemCall()->AdjustWindowRectExForDpi(rect, style, menu, exStyle, dpi);
}
int GetSystemMetricsForDpi(int index, UINT dpi) {
  return SystemCall()->GetSystemMetricsForDpi(index, dpi);
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) {
  return SystemCall()->GetLocaleInfoA(locale, type, data, size);
}
int lstrcmpA(LPCSTR a, LPCSTR b) {
  // The order is the backend's. The simulator folds ASCII letters and lets case break ties, while
  // Windows compares by the user's locale, so results for other characters can differ.
  return SystemCall()->lstrcmpA(a, b);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return SystemCall()->EqualRect(a, b);
}
BOOL OffsetRect(RECT* rect, int dx, int dy) {
  // The simulator's own rectangle code calls its member of the same name, not this function, and
  // so leaves the depth alone.
  return SystemCall()->OffsetRect(rect, dx, dy);
}
// Computed here without a backend, so it works before one is installed and does not touch the
// depth.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // The product of two 32-bit values fits in 64 bits, with room to add half the divisor.
  const long long product = static_cast<long long>(a) * b;
  // Widened before the sign is changed, because the smallest int has no positive counterpart in 32
  // bits.
  const long long half = (c < 0 ? -static_cast<long long>(c) : c) / 2;
  // Halves away from zero: division truncates toward zero, so push the numerator away first.
  const long long result = (product + (product < 0 ? -half : half)) / c;
  // For 5 * 1 / 2 the half is 1 and (5 + 1) / 2 gives 3; for -5 it is (-5 - 1) / 2 = -3. A result
  // outside the int range gives -1, as does a zero divisor, so callers cannot tell these from a
  // true -1.
  if (result > 2147483647LL || result < -2147483648LL) return -1;
  return static_cast<int>(result);
}
DWORD GetOSMajorVersion() {
  return SystemCall()->GetOSMajorVersion();
}
DWORD GetOSMinorVersion() {
  return SystemCall()->GetOSMinorVersion();
}

}  // namespace win32
