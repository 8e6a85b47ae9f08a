// The interface behind the free functions of win32.h: each backend (the simulator, the native
// system) implements it, and the one installed with SetBackend answers every call.
#pragma once

#include <stdexcept>

#include "win32/win32.h"

namespace win32 {

class Backend {
 public:
  virtual ~Backend() = default;

  // Window manager.
  virtual ATOM RegisterClassExW(const WNDCLASSEXW* wc) = 0;
  virtual HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                               int y, int width, int height, HWND parent, void* menu, HINSTANCE instance,
                               void* param) = 0;
  virtual BOOL DestroyWindow(HWND hwnd) = 0;
  virtual BOOL IsWindow(HWND hwnd) = 0;
  virtual HWND GetParent(HWND hwnd) = 0;
  virtual LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) = 0;
  virtual LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) = 0;
  virtual LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual BOOL ShowWindow(HWND hwnd, int cmd) = 0;
  virtual BOOL IsWindowVisible(HWND hwnd) = 0;
  virtual BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) = 0;
  virtual BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) = 0;
  virtual BOOL GetWindowRect(HWND hwnd, RECT* rect) = 0;
  virtual BOOL GetClientRect(HWND hwnd, RECT* rect) = 0;
  virtual BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) = 0;
  virtual BOOL IsIconic(HWND hwnd) = 0;
  virtual BOOL IsZoomed(HWND hwnd) = 0;
  virtual BOOL LockWindowUpdate(HWND hwnd) = 0;
  virtual BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) = 0;
  virtual int GetSystemMetrics(int index) = 0;

  // Graphics.
  virtual HDC GetDC(HWND hwnd) = 0;
  virtual int ReleaseDC(HWND hwnd, HDC dc) = 0;
  virtual int GetDeviceCaps(HDC dc, int index) = 0;
  virtual HFONT CreateFontIndirectW(const LOGFONTW* font) = 0;
  virtual BOOL DeleteObject(HGDIOBJ object) = 0;
  virtual BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) = 0;
  virtual HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) = 0;
  virtual BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) = 0;
  virtual HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) = 0;
  virtual int SetBkMode(HDC dc, int mode) = 0;
  virtual int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) = 0;
  virtual BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) = 0;
  virtual BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) = 0;
  virtual int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) = 0;
  virtual HBRUSH GetSysColorBrush(int index) = 0;

  // Hooks.
  virtual HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) = 0;
  virtual LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) = 0;
  virtual BOOL UnhookWindowsHookEx(HHOOK hook) = 0;
  virtual DWORD GetCurrentThreadId() = 0;

  // Shell.
  virtual UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data) = 0;

  // Deferred window positions and redraws.
  virtual HDWP BeginDeferWindowPos(int numWindows) = 0;
  virtual HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) = 0;
  virtual BOOL EndDeferWindowPos(HDWP info) = 0;
  virtual BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) = 0;

  // Desktop window manager.
  virtual HRESULT DwmIsCompositionEnabled(BOOL* enabled) = 0;
  virtual HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) = 0;

  // Monitors and pixel density.
  virtual HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) = 0;
  virtual HMONITOR MonitorFromPoint(POINT pt, DWORD flags) = 0;
  virtual HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) = 0;
  virtual BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) = 0;
  virtual BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) = 0;
  virtual UINT GetDpiForWindow(HWND hwnd) = 0;
  virtual HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) = 0;
  virtual DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) = 0;
  virtual DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() = 0;
  virtual DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) = 0;
  virtual BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) = 0;
  virtual int GetSystemMetricsForDpi(int index, UINT dpi) = 0;

  // System.
  virtual int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) = 0;
  virtual int lstrcmpA(LPCSTR a, LPCSTR b) = 0;
  virtual BOOL EqualRect(const RECT* a, const RECT* b) = 0;
  virtual BOOL OffsetRect(RECT* rect, int dx, int dy) = 0;
  virtual DWORD GetOSMajorVersion() = 0;
  virtual DWORD GetOSMinorVersion() = 0;
};

// Makes `backend` answer every call of win32.h from now on; nullptr leaves none installed.
// The caller keeps ownership.
void SetBackend(Backend* backend);

// A call into the Win32 subset with no backend installed: a mistake in the program's start-up,
// whatever it was doing at the time (reading a form file, say), and named as such.
class NoBackendError : public std::logic_error {
 public:
  NoBackendError();
};

// The installed backend; throws NoBackendError when none is installed.
Backend& CurrentBackend();

// Whether the system is doing its own work, for tests that make the program's allocations fail
// (a real system answers a shortage of its own with a failure return, not with the program's
// exception): above 0 while a function of win32.h runs on this thread, 0 again inside the
// program's code that the backend calls from there under a ProgramCode. The simulator runs every
// window procedure, hook and enumeration callback so; the native backend, whose callbacks the real
// system makes, marks none.
int SystemWorkDepth();

// Held by a backend around a call of the program's code: the program's work until it returns.
class ProgramCode {
 public:
  ProgramCode();
  ~ProgramCode();
  ProgramCode(const ProgramCode&) = delete;
  ProgramCode& operator=(const ProgramCode&) = delete;

 private:
  int saved_;
};

}  // namespace win32
