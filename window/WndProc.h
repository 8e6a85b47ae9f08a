// How the form's window messages reach the component: the replacement window procedure
// (major version 5 and later) and the thread hook (version 4).
#pragma once

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

win32::LRESULT FX_WINAPI FormWndProc(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam,
                                     win32::LPARAM LParam);
win32::LRESULT FX_WINAPI CallWndProcHook(int Code, win32::WPARAM WParam, win32::LPARAM LParam);

// The one thread hook of version-4 systems, shared by every instance that uses it: the
// first user installs it, the last one removes it. Each instance holds at most one use
// (its link's HookAcquired): the constructor takes it on version 4 at run time, SetEnabled
// gives it back on False and takes it again on True, the destructor gives back what it holds.
void HookAcquire();
void HookRelease();
// Takes (true) or gives back the instance's one use; calling it again changes nothing.
void HoldHook(TWindowLink& Link, bool Hold);
// Installs FormWndProc on Wnd for the instance and keeps what it replaced in its link.
void AttachWindowProc(TFitscaler& Instance, win32::HWND Wnd);
// Takes the instance's FormWndProc off its form's window: the slot gets back what it
// replaced when nothing is stacked on it, another instance on the same window inherits it,
// or FormWndProc stays as a pass-through to it. The link's PrevWndProc becomes 0.
void DetachWindowProc(TFitscaler& Instance);

}  // namespace Fitscaler
