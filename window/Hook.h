// The call-window-procedure hook through which version-4 systems bring the form's messages to
// the component: one per thread, shared by every instance on it and counted.
#pragma once

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

win32::LRESULT FX_WINAPI CallWndProcHook(int Code, win32::WPARAM WParam, win32::LPARAM LParam);

// The one thread hook of version-4 systems, shared by every instance that uses it: the
// first user installs it, the last one removes it. Each instance holds at most one use
// (its link's HookAcquired): the constructor takes it on version 4 at run time, SetEnabled
// gives it back on False and takes it again on True, the destructor gives back what it holds.
void HookAcquire();
void HookRelease();
// Takes (true) or gives back the instance's one use; calling it again changes nothing.
void HoldHook(TWindowLink& Link, bool Hold);

}  // namespace Fitscaler
