// How the form's window messages reach the component: the replacement window procedure
// (major version 5 and later) and the thread hook (version 4).
#pragma once

#include "win32/win32.h"

namespace Fitscaler {

win32::LRESULT FX_WINAPI FormWndProc(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam,
                                     win32::LPARAM LParam);
win32::LRESULT FX_WINAPI CallWndProcHook(int Code, win32::WPARAM WParam, win32::LPARAM LParam);

}  // namespace Fitscaler
