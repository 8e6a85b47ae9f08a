// The work area clear of the taskbar (or that of the form's own monitor) and the invisible frame
// margins of desktop composition; placing a form on it is window/Placement.h.
#pragma once

#include "vcl/Forms.h"
#include "vcl/System.h"
#include "win32/win32.h"

namespace Fitscaler {

// The taskbar's edge (numbered unlike the shell's codes: top and left are exchanged).
enum class TTaskbarEdge { None = -1, Top = 0, Left = 1, Right = 2, Bottom = 3 };

// The area a form may use, and the taskbar it was measured against.
struct TWorkArea {
  // The area's top-left corner on the virtual screen: (0, 0) but for another monitor's area.
  win32::POINT Origin{0, 0};
  int Width = 0;
  int Height = 0;
  TTaskbarEdge Edge = TTaskbarEdge::None;
  // The taskbar's rectangle, clamped to the screen and collapsed when auto-hidden.
  win32::RECT Taskbar{};
  int TaskbarAcross() const { return Taskbar.right - Taskbar.left; }
  int TaskbarDown() const { return Taskbar.bottom - Taskbar.top; }
};

// Version 4.10 alone places forms without stepping over a top or left taskbar, and shifts
// the maximised position by it instead.
inline bool IsVersion410() {
  return vcl::Win32MajorVersion() == 4 && vcl::Win32MinorVersion() == 10;
}

// The primary screen less the taskbar's thickness on its edge (ValidTaskbar false: the whole
// screen). For a form that follows its monitor (FollowMonitor) and stands on another monitor
// than the primary: that monitor's work area, at its Origin, with no taskbar edge.
TWorkArea GetWorkArea(bool ValidTaskbar, win32::HWND Wnd = nullptr, bool FollowMonitor = false);
// Returns the window rectangle; Offset and Excess describe the invisible frame (zero
// without composition, or when the frame query fails).
win32::RECT GetFrameMargins(win32::HWND Wnd, win32::POINT& Offset, win32::POINT& Excess);

}  // namespace Fitscaler
