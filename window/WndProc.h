// How the form's window messages reach the component on major version 5 and later: the
// replacement window procedure, put on the form's window and taken off it (version 4's thread
// hook is in window/Hook.h).
#pragma once

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

win32::LRESULT FX_WINAPI FormWndProc(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam,
                                     win32::LPARAM LParam);
// Installs FormWndProc on Wnd for the instance and keeps what it replaced in its link.
void AttachWindowProc(TFitscaler& Instance, win32::HWND Wnd);
// Takes the instance's FormWndProc off its form's window: the slot gets back what it
// replaced when nothing is stacked on it, another instance on the same window inherits it,
// or FormWndProc stays as a pass-through to it. The link's PrevWndProc becomes 0.
void DetachWindowProc(TFitscaler& Instance);

}  // namespace Fitscaler
