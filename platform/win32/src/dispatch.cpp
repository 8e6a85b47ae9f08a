// The free functions of win32.h: each forwards to the backend installed at run time.
#include <stdexcept>

#include "win32/backend.h"

namespace win32 {

namespace {
Backend* installed = nullptr;
}

void SetBackend(Backend* backend) {
  installed = backend;
}

NoBackendError::NoBackendError()
    : std::logic_error(
          "win32: no backend is installed: call win32::sim::Install() to create the simulated desktop "
          "(or win32::native::Install() for the real one on Windows) before creating or loading a form") {}

Backend& CurrentBackend() {
  if (installed == nullptr) throw NoBackendError();
  return *installed;
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  return CurrentBackend().RegisterClassExW(wc);
}
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
  return CurrentBackend().CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent,
                                          menu, instance, param);
}
BOOL DestroyWindow(HWND hwnd) {
  return CurrentBackend().DestroyWindow(hwnd);
}
BOOL IsWindow(HWND hwnd) {
  return CurrentBackend().IsWindow(hwnd);
}
HWND GetParent(HWND hwnd) {
  return CurrentBackend().GetParent(hwnd);
}
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  return CurrentBackend().SetWindowLongPtrW(hwnd, index, value);
}
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  return CurrentBackend().GetWindowLongPtrW(hwnd, index);
}
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CurrentBackend().CallWindowProcW(proc, hwnd, msg, wParam, lParam);
}
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CurrentBackend().DefWindowProcW(hwnd, msg, wParam, lParam);
}
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CurrentBackend().SendMessageW(hwnd, msg, wParam, lParam);
}
BOOL ShowWindow(HWND hwnd, int cmd) {
  return CurrentBackend().ShowWindow(hwnd, cmd);
}
BOOL IsWindowVisible(HWND hwnd) {
  return CurrentBackend().IsWindowVisible(hwnd);
}
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return CurrentBackend().MoveWindow(hwnd, x, y, width, height, repaint);
}
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return CurrentBackend().SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  return CurrentBackend().GetWindowRect(hwnd, rect);
}
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return CurrentBackend().GetClientRect(hwnd, rect);
}
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  return CurrentBackend().AdjustWindowRectEx(rect, style, menu, exStyle);
}
BOOL IsIconic(HWND hwnd) {
  return CurrentBackend().IsIconic(hwnd);
}
BOOL IsZoomed(HWND hwnd) {
  return CurrentBackend().IsZoomed(hwnd);
}
BOOL LockWindowUpdate(HWND hwnd) {
  return CurrentBackend().LockWindowUpdate(hwnd);
}
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  return CurrentBackend().SetWindowTextW(hwnd, text);
}
int GetSystemMetrics(int index) {
  return CurrentBackend().GetSystemMetrics(index);
}

HDC GetDC(HWND hwnd) {
  return CurrentBackend().GetDC(hwnd);
}
int ReleaseDC(HWND hwnd, HDC dc) {
  return CurrentBackend().ReleaseDC(hwnd, dc);
}
int GetDeviceCaps(HDC dc, int index) {
  return CurrentBackend().GetDeviceCaps(dc, index);
}
HFONT CreateFontIndirectW(const LOGFONTW* font) {
  return CurrentBackend().CreateFontIndirectW(font);
}
BOOL DeleteObject(HGDIOBJ object) {
  return CurrentBackend().DeleteObject(object);
}
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return CurrentBackend().InvalidateRect(hwnd, rect, erase);
}
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  return CurrentBackend().BeginPaint(hwnd, paint);
}
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  return CurrentBackend().EndPaint(hwnd, paint);
}
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return CurrentBackend().SelectObject(dc, object);
}
int SetBkMode(HDC dc, int mode) {
  return CurrentBackend().SetBkMode(dc, mode);
}
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
  return CurrentBackend().DrawTextW(dc, text, length, rect, format);
}
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
  return CurrentBackend().GetTextExtentPoint32W(dc, text, length, size);
}
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  return CurrentBackend().GetTextMetricsW(dc, metrics);
}
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return CurrentBackend().FrameRect(dc, rect, brush);
}
HBRUSH GetSysColorBrush(int index) {
  return CurrentBackend().GetSysColorBrush(index);
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
  return CurrentBackend().SetWindowsHookExW(idHook, proc, module, threadId);
}
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  return CurrentBackend().CallNextHookEx(hook, code, wParam, lParam);
}
BOOL UnhookWindowsHookEx(HHOOK hook) {
  return CurrentBackend().UnhookWindowsHookEx(hook);
}
DWORD GetCurrentThreadId() {
  return CurrentBackend().GetCurrentThreadId();
}

UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data) {
  return CurrentBackend().SHAppBarMessage(message, data);
}

HDWP BeginDeferWindowPos(int numWindows) {
  return CurrentBackend().BeginDeferWindowPos(numWindows);
}
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return CurrentBackend().DeferWindowPos(info, hwnd, insertAfter, x, y, cx, cy, flags);
}
BOOL EndDeferWindowPos(HDWP info) {
  return CurrentBackend().EndDeferWindowPos(info);
}
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) {
  return CurrentBackend().RedrawWindow(hwnd, update, region, flags);
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  return CurrentBackend().DwmIsCompositionEnabled(enabled);
}
HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  return CurrentBackend().DwmGetWindowAttribute(hwnd, attribute, value, size);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  return CurrentBackend().MonitorFromWindow(hwnd, flags);
}
HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  return CurrentBackend().MonitorFromPoint(pt, flags);
}
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  return CurrentBackend().MonitorFromRect(rect, flags);
}
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  return CurrentBackend().GetMonitorInfoW(monitor, info);
}
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
  return CurrentBackend().EnumDisplayMonitors(dc, clip, proc, data);
}
UINT GetDpiForWindow(HWND hwnd) {
  return CurrentBackend().GetDpiForWindow(hwnd);
}
HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) {
  return CurrentBackend().GetDpiForMonitor(monitor, type, dpiX, dpiY);
}
DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  return CurrentBackend().SetThreadDpiAwarenessContext(context);
}
DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() {
  return CurrentBackend().GetThreadDpiAwarenessContext();
}
DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  return CurrentBackend().GetAwarenessFromDpiAwarenessContext(context);
}
BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
  return CurrentBackend().AdjustWindowRectExForDpi(rect, style, menu, exStyle, dpi);
}
int GetSystemMetricsForDpi(int index, UINT dpi) {
  return CurrentBackend().GetSystemMetricsForDpi(index, dpi);
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) {
  return CurrentBackend().GetLocaleInfoA(locale, type, data, size);
}
int lstrcmpA(LPCSTR a, LPCSTR b) {
  return CurrentBackend().lstrcmpA(a, b);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return CurrentBackend().EqualRect(a, b);
}
BOOL OffsetRect(RECT* rect, int dx, int dy) {
  return CurrentBackend().OffsetRect(rect, dx, dy);
}
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = (c < 0 ? -static_cast<long long>(c) : c) / 2;
  // Halves away from zero: division truncates toward zero, so push the numerator away first.
  const long long result = (product + (product < 0 ? -half : half)) / c;
  if (result > 2147483647LL || result < -2147483648LL) return -1;
  return static_cast<int>(result);
}
DWORD GetOSMajorVersion() {
  return CurrentBackend().GetOSMajorVersion();
}
DWORD GetOSMinorVersion() {
  return CurrentBackend().GetOSMinorVersion();
}

}  // namespace win32
