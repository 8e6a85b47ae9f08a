// Placing a form at one of nine positions of the work area (window/WorkArea.h).
#pragma once

#include "fitscaler/Fitscaler.h"
#include "vcl/Forms.h"

namespace Fitscaler {

// Moves and sizes the form to Width x Height at Pos; a maximised form is left alone.
// FollowMonitor: the work area is that of the form's monitor.
void PlaceForm(vcl::TForm& Form, TResizeFormPos Pos, bool ValidTaskbar, int Width, int Height,
               bool FollowMonitor = false);

}  // namespace Fitscaler
