// The eight form messages the component acts on (showing, the size limits, sizing, size, the
// window's position changing and changed, a density change and the frame's painting), handled
// once for both ways in: the replacement window procedure and the version-4 thread hook. What
// differs between the two is spelt out in the route.
#pragma once

#include "win32/win32.h"

namespace Fitscaler {

class TFitscaler;

struct TMessageRoute {
  // A maximised form without a maximum size keeps the system's proposal, recorded in the link's MaxSize.
  bool MaximisedBranch = false;
  // The maximised position moves by the thickness of a taskbar on the top or left edge.
  bool TaskbarShift = false;
  // The resize pass stretches a maximised form to the recorded MaxSize under a custom style.
  bool CustomStyleBranch = false;
  // The first show records the screen size.
  bool RecordScreenSize = false;
  // WM_NCPAINT notices a change of the screen size (version 4.10).
  bool WatchScreenSize = false;
};

// The window procedure's route.
TMessageRoute WndProcRoute();
// The hook's route, which depends on the system's version (4.10 differs from 4.0).
TMessageRoute HookRoute();

// Acts on one message for the enabled instance whose form's window is Wnd, if there is one;
// the caller passes the message on afterwards. No exception leaves: one from the handling
// goes to the application's handler.
void HandleMessage(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam,
                   const TMessageRoute& Route) noexcept;

}  // namespace Fitscaler
