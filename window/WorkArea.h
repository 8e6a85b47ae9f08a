// The work area clear of the taskbar, the invisible frame margins of desktop composition,
// and the placement of a form at one of nine positions.
#pragma once

#include "fitscaler/Fitscaler.h"
#include "vcl/System.h"
#include "win32/win32.h"

namespace Fitscaler {

// Taskbar edge codes (not the shell's numbers: top and left are exchanged).
constexpr int tbNone = -1;
constexpr int tbTop = 0;
constexpr int tbLeft = 1;
constexpr int tbRight = 2;
constexpr int tbBottom = 3;

// Version 4.10 alone places forms without stepping over a top or left taskbar, and shifts
// the maximised position by it instead.
inline bool IsVersion410() {
  return vcl::Win32MajorVersion() == 4 && vcl::Win32MinorVersion() == 10;
}

// Area from (0, 0) a form may use; returns the taskbar record (its rc clamped to the
// screen and collapsed when auto-hidden).
win32::APPBARDATA GetWorkArea(int& AreaWidth, int& AreaHeight, int& Edge, bool ValidTaskbar);
// Returns the window rectangle; Offset and Excess describe the invisible frame (zero
// without composition, or when the frame query fails).
win32::RECT GetFrameMargins(win32::HWND Wnd, win32::POINT& Offset, win32::POINT& Excess);
// Moves and sizes the form to Width x Height at Pos; a maximised form is left alone.
void PlaceForm(vcl::TForm& Form, TResizeFormPos Pos, bool ValidTaskbar, int Width, int Height);

}  // namespace Fitscaler
