// The resize pass as a form's size message runs it: the layout, then the maximised window's
// correction, OnExitResize and the record that a pass has run.
#pragma once

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

// SizeKind is the size message's kind: a minimised window is left alone. CustomStyleBranch is
// false when the version-4 hook runs the pass.
void ResizeCtrls(TFitscalerState& State, win32::HWND Wnd, win32::WPARAM SizeKind, win32::WORD ClientWidth,
                 win32::WORD ClientHeight, bool CustomStyleBranch = true);

}  // namespace Fitscaler
