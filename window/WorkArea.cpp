// The work area clear of the taskbar and the invisible frame that desktop composition
// draws around a window.
#include "window/WorkArea.h"

#include "engine/Rounding.h"
#include "vcl/System.h"
#include "window/Unit.h"

namespace Fitscaler {

namespace {

// From one coordinate to another, exactly: a double holds the difference of any two 32-bit
// values, and the results are held to the 32-bit range when they are stored.
double Extent(int from, int to) {
  return static_cast<double>(to) - from;
}

TTaskbarEdge EdgeOf(win32::UINT ShellEdge) {
  switch (ShellEdge) {
    case win32::ABE_TOP:
      return TTaskbarEdge::Top;
    case win32::ABE_LEFT:
      return TTaskbarEdge::Left;
    case win32::ABE_RIGHT:
      return TTaskbarEdge::Right;
    case win32::ABE_BOTTOM:
      return TTaskbarEdge::Bottom;
    default:
      return TTaskbarEdge::None;
  }
}

// The work area of Wnd's monitor when that is not the primary (whose area the taskbar rules
// were made for).
bool TakeMonitorArea(win32::HWND Wnd, TWorkArea& Area) {
  win32::MONITORINFO info{};
  info.cbSize = sizeof(info);
  const win32::HMONITOR monitor = win32::MonitorFromWindow(Wnd, win32::MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !win32::GetMonitorInfoW(monitor, &info) ||
      (info.dwFlags & win32::MONITORINFOF_PRIMARY) != 0)
    return false;
  Area.Origin = {info.rcWork.left, info.rcWork.top};
  Area.Width = Saturate(0LL + info.rcWork.right - info.rcWork.left);
  Area.Height = Saturate(0LL + info.rcWork.bottom - info.rcWork.top);
  Area.Edge = TTaskbarEdge::None;
  return true;
}

TWorkArea PrimaryWorkArea(bool ValidTaskbar) {
  TWorkArea area;
  const TScreenSize screen = ScreenSize();
  area.Width = screen.Width;
  area.Height = screen.Height;
  if (vcl::Win32MajorVersion() < 4) return area;

  win32::APPBARDATA bar{};
  bar.cbSize = sizeof(bar);
  const win32::UINT_PTR state = win32::SHAppBarMessage(win32::ABM_GETSTATE, &bar);
  win32::SHAppBarMessage(win32::ABM_GETTASKBARPOS, &bar);

  win32::RECT& rc = area.Taskbar;
  rc = bar.rc;
  if (rc.top < 0) rc.top = 0;
  if (rc.left < 0) rc.left = 0;
  if (rc.right > area.Width) rc.right = area.Width;
  if (rc.bottom > area.Height) rc.bottom = area.Height;

  area.Edge = EdgeOf(bar.uEdge);

  // An auto-hidden taskbar takes no room: collapse it onto the screen edge it hides behind.
  if ((state & win32::ABS_AUTOHIDE) != 0) {
    switch (area.Edge) {
      case TTaskbarEdge::Top:
        rc.bottom = rc.top;
        break;
      case TTaskbarEdge::Left:
        rc.right = rc.left;
        break;
      case TTaskbarEdge::Right:
        rc.left = rc.right;
        break;
      case TTaskbarEdge::Bottom:
        rc.top = rc.bottom;
        break;
      case TTaskbarEdge::None:
        break;
    }
  }

  if (ValidTaskbar) {
    if (area.Edge == TTaskbarEdge::Left || area.Edge == TTaskbarEdge::Right)
      area.Width = Trunc(area.Width - Extent(rc.left, rc.right));
    if (area.Edge == TTaskbarEdge::Top || area.Edge == TTaskbarEdge::Bottom)
      area.Height = Trunc(area.Height - Extent(rc.top, rc.bottom));
  }
  return area;
}

}  // namespace

TWorkArea GetWorkArea(bool ValidTaskbar, win32::HWND Wnd, bool FollowMonitor) {
  TWorkArea area = PrimaryWorkArea(ValidTaskbar);
  if (FollowMonitor) TakeMonitorArea(Wnd, area);
  return area;
}

win32::RECT GetFrameMargins(win32::HWND Wnd, win32::POINT& Offset, win32::POINT& Excess) {
  Offset = {0, 0};
  Excess = {0, 0};
  win32::RECT window{};
  win32::GetWindowRect(Wnd, &window);
  if (Unit().DwmComposition == 0) return window;

  win32::RECT visible{};
  // The frame query can be refused (or be missing altogether); the window rectangle then
  // stands for the visible frame.
  if (win32::DwmGetWindowAttribute(Wnd, win32::DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof(visible)) !=
      win32::S_OK)
    return window;
  if (!win32::EqualRect(&visible, &window)) {
    Offset = {Trunc(Extent(window.left, visible.left)), Trunc(Extent(window.top, visible.top))};
    Excess = {Trunc(Extent(window.left, window.right) - Extent(visible.left, visible.right)),
              Trunc(Extent(window.top, window.bottom) - Extent(visible.top, visible.bottom))};
  }
  return window;
}

}  // namespace Fitscaler
