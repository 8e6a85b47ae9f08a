// The native backend: forwards each call of the Win32 subset to the real system, converting the
// subset's types (same sizes and layouts, checked against the real headers by
// tests/win32/header_matches_windows.cpp) to the real ones.

// The subset's declarations must come before <windows.h>, whose macros (TRUE, WM_SIZE ...) would
// otherwise rewrite them.
// clang-format off
#include "win32/native.h"
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "DelayedImport.h"

namespace win32::native {

namespace {

::HWND Real(HWND hwnd) {
  // The handle types of the two sides are distinct to the compiler but carry the same bits, so the
  // conversion is a plain reinterpretation. The overloads of Real are chosen by argument type,
  // which lets each forwarding call wrap its arguments the same way.
  return reinterpret_cast<::HWND>(hwnd);
}
HWND Ours(::HWND hwnd) {
  // Way back from a system handle. A null result stays null, so callers can test for failure as
  // they would on the real function.
  return reinterpret_cast<HWND>(hwnd);
}
const wchar_t* Real(LPCWSTR text) {
  // Nothing is copied: the system reads the caller's own buffer. A class atom passed in place of a
  // name also gets through, because only the pointer value is carried over.
  return reinterpret_cast<const wchar_t*>(text);
}
::RECT* Real(RECT* rect) {
  // The system writes straight into the caller's rectangle, which works only while both RECT types
  // have the same size and field offsets; Layouts.cpp stops the build when they differ.
  return reinterpret_cast<::RECT*>(rect);
}
const ::RECT* Real(const RECT* rect) {
  // Null stays null, so calls that give a missing rectangle a meaning of its own (InvalidateRect:
  // the whole client area) keep it.
  return reinterpret_cast<const ::RECT*>(rect);
}
::HDC Real(HDC dc) {
  return reinterpret_cast<::HDC>(dc);
}
::HHOOK Real(HHOOK hook) {
  return reinterpret_cast<::HHOOK>(hook);
}

// A class or window of the program itself given no module: the module of the executable, on both
// the registration and the creation, so that the two always agree.
::HINSTANCE ModuleOr(HINSTANCE instance) {
  return instance != nullptr ? reinterpret_cast<::HINSTANCE>(instance) : ::GetModuleHandleW(nullptr);
}

// The monitor and density functions, bound at first use: each falls back to the system density and
// one monitor, the screen, where the system lacks it.
using MonitorFromWindowFn = ::HMONITOR(WINAPI*)(::HWND, ::DWORD);
using MonitorFromPointFn = ::HMONITOR(WINAPI*)(::POINT, ::DWORD);
using MonitorFromRectFn = ::HMONITOR(WINAPI*)(const ::RECT*, ::DWORD);
using GetMonitorInfoWFn = ::BOOL(WINAPI*)(::HMONITOR, ::MONITORINFO*);
using EnumDisplayMonitorsFn = ::BOOL(WINAPI*)(::HDC, const ::RECT*, ::MONITORENUMPROC, ::LPARAM);
using GetDpiForWindowFn = ::UINT(WINAPI*)(::HWND);
using GetDpiForMonitorFn = ::HRESULT(WINAPI*)(::HMONITOR, int, ::UINT*, ::UINT*);
using SetThreadDpiAwarenessContextFn = ::DPI_AWARENESS_CONTEXT(WINAPI*)(::DPI_AWARENESS_CONTEXT);
using GetThreadDpiAwarenessContextFn = ::DPI_AWARENESS_CONTEXT(WINAPI*)();
using GetAwarenessFromDpiAwarenessContextFn = int(WINAPI*)(::DPI_AWARENESS_CONTEXT);
using AdjustWindowRectExForDpiFn = ::BOOL(WINAPI*)(::RECT*, ::DWORD, ::BOOL, ::DWORD, ::UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, ::UINT);
using IsProcessDPIAwareFn = ::BOOL(WINAPI*)();

// Where the system has no monitor functions, its one monitor answers to this handle.
const HMONITOR kOnlyMonitor = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(0x12340042));

::HMONITOR Real(HMONITOR monitor) {
  return reinterpret_cast<::HMONITOR>(monitor);
}
HMONITOR Ours(::HMONITOR monitor) {
  return reinterpret_cast<HMONITOR>(monitor);
}
::DPI_AWARENESS_CONTEXT Real(DPI_AWARENESS_CONTEXT context) {
  return reinterpret_cast<::DPI_AWARENESS_CONTEXT>(context);
}
DPI_AWARENESS_CONTEXT Ours(::DPI_AWARENESS_CONTEXT context) {
  // Contexts are opaque values, among them small negative constants such as -2, so they must pass
  // through unchanged in both directions.
  return reinterpret_cast<DPI_AWARENESS_CONTEXT>(context);
}

// The density of the screen's device context: the system density.
UINT SystemDpi() {
  ::HDC dc = ::GetDC(nullptr);
  // Dots per logical inch, vertically: 96 at 100 % scaling, 144 at 150 %.
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(nullptr, dc);
  // A query that yields zero or less, as when no device context was available, counts as the
  // unscaled default, so callers can divide by the result.
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

using DwmIsCompositionEnabledFn = ::HRESULT(WINAPI*)(::BOOL*);
using DwmGetWindowAttributeFn = ::HRESULT(WINAPI*)(::HWND, ::DWORD, void*, ::DWORD);

// Forwards the calls to the system functions of the same names. The leading :: in the bodies is
// essential: without it, a name such as ShowWindow would find the member itself rather than the
// system function. Functions that may be missing on some systems go through the DelayedImport
// members, and their methods carry a fallback or return the look-up's failure code. The only state
// is those look-ups and the version, both filled at first use.
class NativeBackend final : public Backend {
 public:
  ATOM RegisterClassExW(const WNDCLASSEXW* wc) override {
    ::WNDCLASSEXW real{};
    // The size is that of the real structure, whatever the caller put in its own cbSize.
    real.cbSize = sizeof real;
    real.style = wc->style;
    // The system calls the program's procedure directly, with no wrapper in between. The subset's
    // WNDPROC must therefore match the real one in calling convention and argument sizes.
    real.lpfnWndProc = reinterpret_cast<::WNDPROC>(wc->lpfnWndProc);
    real.cbClsExtra = wc->cbClsExtra;
    real.cbWndExtra = wc->cbWndExtra;
    // Must resolve a null module the same way as CreateWindowExW below, since the system looks up
    // a window class by name and module together.
    real.hInstance = ModuleOr(wc->hInstance);
    real.hIcon = static_cast<::HICON>(wc->hIcon);
    real.hCursor = static_cast<::HCURSOR>(wc->hCursor);
    real.hbrBackground = static_cast<::HBRUSH>(wc->hbrBackground);
    real.lpszMenuName = Real(wc->lpszMenuName);
    real.lpszClassName = Real(wc->lpszClassName);
    real.hIconSm = static_cast<::HICON>(wc->hIconSm);
    return ::RegisterClassExW(&real);
  }
  HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                       int width, int height, HWND parent, void* menu, HINSTANCE instance,
                       void* param) override {
    // The window's procedure already runs during this call (WM_NCCREATE, WM_CREATE), before the
    // caller has the handle; param reaches it through the creation structure. For a child window,
    // menu carries the child's identifier instead of a menu handle.
    return Ours(::CreateWindowExW(exStyle, Real(className), Real(windowName), style, x, y, width, height,
                                  Real(parent), static_cast<::HMENU>(menu), ModuleOr(instance), param));
  }
  BOOL DestroyWindow(HWND hwnd) override { return ::DestroyWindow(Real(hwnd)); }
  BOOL IsWindow(HWND hwnd) override { return ::IsWindow(Real(hwnd)); }
  HWND GetParent(HWND hwnd) override { return Ours(::GetParent(Real(hwnd))); }
  LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) override {
    // Gives the previous value. Zero can mean either a failure or a previous value of zero; a
    // caller that must tell them apart clears the last error first and reads it afterwards.
    return ::SetWindowLongPtrW(Real(hwnd), index, value);
  }
  LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) override { return ::GetWindowLongPtrW(Real(hwnd), index); }
  LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The previous procedure obtained from SetWindowLongPtrW may be a special handle rather than a
    // code address, so it has to be run through this function and not called as a pointer.
    return ::CallWindowProcW(reinterpret_cast<::WNDPROC>(proc), Real(hwnd), msg, wParam, lParam);
  }
  LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
    return ::DefWindowProcW(Real(hwnd), msg, wParam, lParam);
  }
  LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
    return ::SendMessageW(Real(hwnd), msg, wParam, lParam);
  }
  BOOL ShowWindow(HWND hwnd, int cmd) override { return ::ShowWindow(Real(hwnd), cmd); }
  BOOL IsWindowVisible(HWND hwnd) override { return ::IsWindowVisible(Real(hwnd)); }
  BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) override {
    return ::MoveWindow(Real(hwnd), x, y, width, height, repaint);
  }
  BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override {
    // insertAfter may be one of the special values such as HWND_TOPMOST (-1) instead of a window;
    // the cast leaves it intact.
    return ::SetWindowPos(Real(hwnd), Real(insertAfter), x, y, cx, cy, flags);
  }
  BOOL GetWindowRect(HWND hwnd, RECT* rect) override { return ::GetWindowRect(Real(hwnd), Real(rect)); }
  BOOL GetClientRect(HWND hwnd, RECT* rect) override { return ::GetClientRect(Real(hwnd), Real(rect)); }
  BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) override {
    return ::AdjustWindowRectEx(Real(rect), style, menu, exStyle);
  }
  BOOL IsIconic(HWND hwnd) override { return ::IsIconic(Real(hwnd)); }
  BOOL IsZoomed(HWND hwnd) override { return ::IsZoomed(Real(hwnd)); }
  BOOL LockWindowUpdate(HWND hwnd) override { return ::LockWindowUpdate(Real(hwnd)); }
  BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) override { return ::SetWindowTextW(Real(hwnd), Real(text)); }
  int GetSystemMetrics(int index) override { return ::GetSystemMetrics(index); }

  HDC GetDC(HWND hwnd) override { return reinterpret_cast<HDC>(::GetDC(Real(hwnd))); }
  int ReleaseDC(HWND hwnd, HDC dc) override { return ::ReleaseDC(Real(hwnd), Real(dc)); }
  int GetDeviceCaps(HDC dc, int index) override { return ::GetDeviceCaps(Real(dc), index); }
  HFONT CreateFontIndirectW(const LOGFONTW* font) override {
    // The new font belongs to the caller, who frees it with DeleteObject once it is no longer
    // selected into a device context.
    return reinterpret_cast<HFONT>(::CreateFontIndirectW(reinterpret_cast<const ::LOGFONTW*>(font)));
  }
  BOOL DeleteObject(HGDIOBJ object) override { return ::DeleteObject(static_cast<::HGDIOBJ>(object)); }
  BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) override {
    return ::InvalidateRect(Real(hwnd), Real(rect), erase);
  }
  HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) override {
    // The system fills the caller's PAINTSTRUCT in place. The same structure must go to EndPaint,
    // which releases the device context given out here.
    return reinterpret_cast<HDC>(::BeginPaint(Real(hwnd), reinterpret_cast<::PAINTSTRUCT*>(paint)));
  }
  BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) override {
    return ::EndPaint(Real(hwnd), reinterpret_cast<const ::PAINTSTRUCT*>(paint));
  }
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override {
    // Returns the object that was selected before; callers put it back before they delete their
    // own.
    return ::SelectObject(Real(dc), static_cast<::HGDIOBJ>(object));
  }
  int SetBkMode(HDC dc, int mode) override { return ::SetBkMode(Real(dc), mode); }
  int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) override {
    // With DT_CALCRECT in format nothing is drawn, and the needed size is written into the
    // caller's rectangle instead.
    return ::DrawTextW(Real(dc), Real(text), length, Real(rect), format);
  }
  BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) override {
    return ::GetTextExtentPoint32W(Real(dc), Real(text), length, reinterpret_cast<::SIZE*>(size));
  }
  BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) override {
    // Checked here because Layouts.cpp does not cover these two structures. The SIZE half protects
    // the cast in GetTextExtentPoint32W above.
    static_assert(sizeof(TEXTMETRICW) == sizeof(::TEXTMETRICW) && sizeof(SIZE) == sizeof(::SIZE));
    return ::GetTextMetricsW(Real(dc), reinterpret_cast<::TEXTMETRICW*>(metrics));
  }
  int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) override {
    return ::FrameRect(Real(dc), Real(rect), reinterpret_cast<::HBRUSH>(brush));
  }
  // System colour brushes belong to the system, so callers do not delete them.
  HBRUSH GetSysColorBrush(int index) override { return reinterpret_cast<HBRUSH>(::GetSysColorBrush(index)); }

  HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) override {
    // Unlike class registration, a null module is passed on as null: that is what the system
    // expects for a procedure within this process hooked to one of its own threads.
    return reinterpret_cast<HHOOK>(::SetWindowsHookExW(idHook, reinterpret_cast<::HOOKPROC>(proc),
                                                       reinterpret_cast<::HINSTANCE>(module), threadId));
  }
  LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override {
    return ::CallNextHookEx(Real(hook), code, wParam, lParam);
  }
  BOOL UnhookWindowsHookEx(HHOOK hook) override { return ::UnhookWindowsHookEx(Real(hook)); }
  DWORD GetCurrentThreadId() override { return ::GetCurrentThreadId(); }

  UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data) override {
    return ::SHAppBarMessage(message, reinterpret_cast<::APPBARDATA*>(data));
  }

  HDWP BeginDeferWindowPos(int numWindows) override {
    return reinterpret_cast<HDWP>(::BeginDeferWindowPos(numWindows));
  }
  HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                      UINT flags) override {
    // The returned handle may differ from the one passed in and replaces it for the next call.
    // Null means the batch has failed, and EndDeferWindowPos must then not be called.
    return reinterpret_cast<HDWP>(
        ::DeferWindowPos(reinterpret_cast<::HDWP>(info), Real(hwnd), Real(insertAfter), x, y, cx, cy, flags));
  }
  BOOL EndDeferWindowPos(HDWP info) override { return ::EndDeferWindowPos(reinterpret_cast<::HDWP>(info)); }
  BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) override {
    return ::RedrawWindow(Real(hwnd), Real(update), reinterpret_cast<::HRGN>(region), flags);
  }

  HRESULT DwmIsCompositionEnabled(BOOL* enabled) override {
    auto fn = dwmIsCompositionEnabled_.As<DwmIsCompositionEnabledFn>();
    // Without the function, the caller gets the reason for the failed look-up and *enabled is left
    // untouched. A missing library, for example, is Win32 error 126, which becomes 0x8007007E.
    if (fn == nullptr) return dwmIsCompositionEnabled_.Failure();
    return fn(enabled);
  }
  HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) override {
    auto fn = dwmGetWindowAttribute_.As<DwmGetWindowAttributeFn>();
    if (fn == nullptr) return dwmGetWindowAttribute_.Failure();
    return fn(Real(hwnd), attribute, value, size);
  }

  HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) override {
    if (auto fn = monitorFromWindow_.As<MonitorFromWindowFn>()) return Ours(fn(Real(hwnd), flags));
    // On the single screen, a live window always has the monitor. For a handle that is no window,
    // the flags decide: MONITOR_DEFAULTTONULL gives null, the other defaults give the one monitor.
    return ::IsWindow(Real(hwnd)) || flags != MONITOR_DEFAULTTONULL ? kOnlyMonitor : nullptr;
  }
  HMONITOR MonitorFromPoint(POINT pt, DWORD flags) override {
    if (auto fn = monitorFromPoint_.As<MonitorFromPointFn>()) return Ours(fn(::POINT{pt.x, pt.y}, flags));
    // The right and bottom limits are exclusive: on a 1920x1080 screen, (1919, 1079) is inside and
    // (1920, 0) is not.
    const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < ::GetSystemMetrics(SM_CXSCREEN) &&
                        pt.y < ::GetSystemMetrics(SM_CYSCREEN);
    return inside || flags != MONITOR_DEFAULTTONULL ? kOnlyMonitor : nullptr;
  }
  HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) override {
    if (auto fn = monitorFromRect_.As<MonitorFromRectFn>()) return Ours(fn(Real(rect), flags));
    if (rect == nullptr) return nullptr;
    // An overlap test with exclusive edges: a rectangle whose right is 0 only touches the screen's
    // left border and does not meet it, while one whose right is 1 does.
    const bool meets = rect->right > 0 && rect->bottom > 0 && rect->left < ::GetSystemMetrics(SM_CXSCREEN) &&
                       rect->top < ::GetSystemMetrics(SM_CYSCREEN);
    return meets || flags != MONITOR_DEFAULTTONULL ? kOnlyMonitor : nullptr;
  }
  BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) override {
    if (auto fn = getMonitorInfoW_.As<GetMonitorInfoWFn>())
      return fn(Real(monitor), reinterpret_cast<::MONITORINFO*>(info));
    // The null test has to precede the reads of cbSize. That field tells which of the two
    // structures the caller passed, so any other size is refused before anything is written.
    if (monitor != kOnlyMonitor || info == nullptr ||
        (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
      return FALSE;
    info->rcMonitor = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // If the system does not report the area left free by the taskbar, the whole screen serves as
    // the work area.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, Real(&info->rcWork), 0)) info->rcWork = info->rcMonitor;
    info->dwFlags = MONITORINFOF_PRIMARY;
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
      static const char16_t name[] = u"DISPLAY";
      // The cast is valid only because cbSize has shown that the caller's structure is the longer
      // one. The copy includes the terminating zero: 8 units for the 7 letters.
      auto* ex = reinterpret_cast<MONITORINFOEXW*>(info);
      std::copy(std::begin(name), std::end(name), ex->szDevice);
    }
    return TRUE;
  }
  BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) override {
    if (auto fn = enumDisplayMonitors_.As<EnumDisplayMonitorsFn>())
      return fn(Real(dc), Real(clip), reinterpret_cast<::MONITORENUMPROC>(proc), data);
    if (proc == nullptr) return FALSE;
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // The callback runs before this method returns and gets a pointer to a local rectangle, so it
    // must copy what it wants to keep.
    proc(kOnlyMonitor, dc, &screen, data);
    return TRUE;
  }
  UINT GetDpiForWindow(HWND hwnd) override {
    if (auto fn = getDpiForWindow_.As<GetDpiForWindowFn>()) return fn(Real(hwnd));
    // Zero for a handle that is no window, as the real function reports it.
    return ::IsWindow(Real(hwnd)) ? SystemDpi() : 0;
  }
  HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) override {
    if (auto fn = getDpiForMonitor_.As<GetDpiForMonitorFn>()) return fn(Real(monitor), type, dpiX, dpiY);
    // The fallback checks only for nulls, then gives both axes the same system density whatever
    // the type asked for.
    if (monitor == nullptr || dpiX == nullptr || dpiY == nullptr) return E_INVALIDARG;
    *dpiX = *dpiY = SystemDpi();
    return S_OK;
  }
  DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) override {
    if (auto fn = setThreadDpiAwarenessContext_.As<SetThreadDpiAwarenessContextFn>())
      return Ours(fn(Real(context)));
    return nullptr;  // the thread keeps the process's awareness
  }
  DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() override {
    if (auto fn = getThreadDpiAwarenessContext_.As<GetThreadDpiAwarenessContextFn>()) return Ours(fn());
    // Second level of fallback: where threads have no awareness of their own, the process's answer
    // applies, and a system lacking even that query counts as unaware.
    auto aware = isProcessDpiAware_.As<IsProcessDPIAwareFn>();
    return aware != nullptr && aware() ? DPI_AWARENESS_CONTEXT_SYSTEM_AWARE : DPI_AWARENESS_CONTEXT_UNAWARE;
  }
  DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) override {
    if (auto fn = getAwarenessFromDpiAwarenessContext_.As<GetAwarenessFromDpiAwarenessContextFn>())
      return static_cast<DPI_AWARENESS>(fn(Real(context)));
    // Recognises the predefined contexts by value: -5 shares the awareness of -1, and -4 that of
    // -3. Anything else is invalid, including the null that SetThreadDpiAwarenessContext above
    // returns when its function is missing.
    switch (reinterpret_cast<std::intptr_t>(context)) {
      case -1:
      case -5:
        return DPI_AWARENESS_UNAWARE;
      case -2:
        return DPI_AWARENESS_SYSTEM_AWARE;
      case -3:
      case -4:
        return DPI_AWARENESS_PER_MONITOR_AWARE;
      default:
        return DPI_AWARENESS_INVALID;
    }
  }
  BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) override {
    if (auto fn = adjustWindowRectExForDpi_.As<AdjustWindowRectExForDpiFn>())
      return fn(Real(rect), style, menu, exStyle, dpi);
    // Here dpi has no effect: the frame is computed for the system density.
    return ::AdjustWindowRectEx(Real(rect), style, menu, exStyle);
  }
  int GetSystemMetricsForDpi(int index, UINT dpi) override {
    if (auto fn = getSystemMetricsForDpi_.As<GetSystemMetricsForDpiFn>()) return fn(index, dpi);
    return ::GetSystemMetrics(index);
  }

  int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) override {
    // With size 0 the system writes nothing and returns the number of bytes needed, terminating
    // zero included.
    return ::GetLocaleInfoA(locale, type, data, size);
  }
  // A locale-aware comparison, so its order can differ from that of strcmp.
  int lstrcmpA(LPCSTR a, LPCSTR b) override { return ::lstrcmpA(a, b); }
  BOOL EqualRect(const RECT* a, const RECT* b) override { return ::EqualRect(Real(a), Real(b)); }
  BOOL OffsetRect(RECT* rect, int dx, int dy) override { return ::OffsetRect(Real(rect), dx, dy); }
  DWORD GetOSMajorVersion() override { return version().dwMajorVersion; }
  DWORD GetOSMinorVersion() override { return version().dwMinorVersion; }

 private:
  // The version a program of this build is told (GetVersionExW: it depends on the program's
  // manifest, as it does for every program of the platform).
  const ::OSVERSIONINFOW& version() {
    // The size field doubles as the "not asked yet" mark: zero from the initialiser, set before
    // the call because GetVersionExW requires it. The question is thus put once, and if it fails
    // both version numbers stay zero.
    if (version_.dwOSVersionInfoSize == 0) {
      version_.dwOSVersionInfoSize = sizeof version_;
      ::GetVersionExW(&version_);
    }
    return version_;
  }

  // Constructing these members loads nothing; each look-up happens at the first call that needs
  // it. DelayedImport keeps only the pointers it is given, so the names must outlive it, as string
  // literals do. The function names must match the exports exactly, case included.
  DelayedImport monitorFromWindow_{L"user32.dll", "MonitorFromWindow"};
  DelayedImport monitorFromPoint_{L"user32.dll", "MonitorFromPoint"};
  DelayedImport monitorFromRect_{L"user32.dll", "MonitorFromRect"};
  DelayedImport getMonitorInfoW_{L"user32.dll", "GetMonitorInfoW"};
  DelayedImport enumDisplayMonitors_{L"user32.dll", "EnumDisplayMonitors"};
  DelayedImport getDpiForWindow_{L"user32.dll", "GetDpiForWindow"};
  // This one lives in shcore.dll, so it can be missing independently of the user32.dll functions.
  DelayedImport getDpiForMonitor_{L"shcore.dll", "GetDpiForMonitor"};
  DelayedImport setThreadDpiAwarenessContext_{L"user32.dll", "SetThreadDpiAwarenessContext"};
  DelayedImport getThreadDpiAwarenessContext_{L"user32.dll", "GetThreadDpiAwarenessContext"};
  DelayedImport getAwarenessFromDpiAwarenessContext_{L"user32.dll", "GetAwarenessFromDpiAwarenessContext"};
  DelayedImport adjustWindowRectExForDpi_{L"user32.dll", "AdjustWindowRectExForDpi"};
  DelayedImport getSystemMetricsForDpi_{L"user32.dll", "GetSystemMetricsForDpi"};
  // Used only by the fallback of GetThreadDpiAwarenessContext.
  DelayedImport isProcessDpiAware_{L"user32.dll", "IsProcessDPIAware"};
  DelayedImport dwmIsCompositionEnabled_{L"dwmapi.dll", "DwmIsCompositionEnabled"};
  DelayedImport dwmGetWindowAttribute_{L"dwmapi.dll", "DwmGetWindowAttribute"};
  ::OSVERSIONINFOW version_{};
};

}  // namespace

Backend& Install() {
  // Built at the first call and kept until the process ends, so the pointer handed to SetBackend
  // stays valid. Installing again after another backend was current reuses the look-ups already
  // made.
  static NativeBackend backend;
  SetBackend(&backend);
  return backend;
}

}  // namespace win32::native
