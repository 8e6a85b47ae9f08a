// The work area clear of the taskbar and the invisible frame that desktop composition
// draws around a window.
#include "window/WorkArea.h"

#include "engine/Rounding.h"
#include "package/Globals.h"
#include "vcl/System.h"

namespace Fitscaler {

namespace {

// From one coordinate to another, exactly: a double holds the difference of any two 32-bit
// values, and the results are held to the 32-bit range when they are stored.
double Extent(int from, int to) {
  return static_cast<double>(to) - from;
}

int EdgeOf(win32::UINT ShellEdge) {
  switch (ShellEdge) {
    case win32::ABE_TOP:
      return tbTop;
    case win32::ABE_LEFT:
      return tbLeft;
    case win32::ABE_RIGHT:
      return tbRight;
    case win32::ABE_BOTTOM:
      return tbBottom;
    default:
      return tbNone;
  }
}

}  // namespace

win32::APPBARDATA GetWorkArea(int& AreaWidth, int& AreaHeight, int& Edge, bool ValidTaskbar) {
  AreaWidth = win32::GetSystemMetrics(win32::SM_CXSCREEN);
  AreaHeight = win32::GetSystemMetrics(win32::SM_CYSCREEN);
  Edge = tbNone;
  win32::APPBARDATA bar{};
  if (vcl::Win32MajorVersion() < 4) return bar;

  bar.cbSize = sizeof(bar);
  const win32::UINT_PTR state = win32::SHAppBarMessage(win32::ABM_GETSTATE, &bar);
  win32::SHAppBarMessage(win32::ABM_GETTASKBARPOS, &bar);

  win32::RECT& rc = bar.rc;
  if (rc.top < 0) rc.top = 0;
  if (rc.left < 0) rc.left = 0;
  if (rc.right > AreaWidth) rc.right = AreaWidth;
  if (rc.bottom > AreaHeight) rc.bottom = AreaHeight;

  Edge = EdgeOf(bar.uEdge);

  // An auto-hidden taskbar takes no room: collapse it onto the screen edge it hides behind.
  if ((state & win32::ABS_AUTOHIDE) != 0) {
    switch (Edge) {
      case tbTop:
        rc.bottom = rc.top;
        break;
      case tbLeft:
        rc.right = rc.left;
        break;
      case tbRight:
        rc.left = rc.right;
        break;
      case tbBottom:
        rc.top = rc.bottom;
        break;
      default:
        break;
    }
  }

  if (ValidTaskbar) {
    if (Edge == tbLeft || Edge == tbRight) AreaWidth = Trunc(AreaWidth - Extent(rc.left, rc.right));
    if (Edge == tbTop || Edge == tbBottom) AreaHeight = Trunc(AreaHeight - Extent(rc.top, rc.bottom));
  }
  return bar;
}

win32::RECT GetFrameMargins(win32::HWND Wnd, win32::POINT& Offset, win32::POINT& Excess) {
  Offset = {0, 0};
  Excess = {0, 0};
  win32::RECT window{};
  win32::GetWindowRect(Wnd, &window);
  if (DwmComposition == 0) return window;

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
