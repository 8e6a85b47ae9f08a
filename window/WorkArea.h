// The work area clear of the taskbar, the invisible frame margins of desktop composition,
// and the placement of a form at one of nine positions.
#pragma once

#include "fitscaler/Fitscaler.h"
#include "vcl/Forms.h"
#include "vcl/System.h"
#include "win32/win32.h"

namespace Fitscaler {

// The taskbar's edge (numbered unlike the shell's codes: top and left are exchanged).
enum class TTaskbarEdge { None = -1, Top = 0, Left = 1, Right = 2, Bottom = 3 };

// The area from (0, 0) a form may use, and the taskbar it was measured against.
struct TWorkArea {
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

// The screen less the taskbar's thickness on its edge (ValidTaskbar false: the whole screen).
TWorkArea GetWorkArea(bool ValidTaskbar);
// Returns the window rectangle; Offset and Excess describe the invisible frame (zero
// without composition, or when the frame query fails).
win32::RECT GetFrameMargins(win32::HWND Wnd, win32::POINT& Offset, win32::POINT& Excess);
// Moves and sizes the form to Width x Height at Pos; a maximised form is left alone.
// FollowMonitor: the work area is that of the form's monitor.
void PlaceForm(vcl::TForm& Form, TResizeFormPos Pos, bool ValidTaskbar, int Width, int Height,
               bool FollowMonitor = false);

}  // namespace Fitscaler
