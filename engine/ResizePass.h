// The layout of a resize pass: every recorded control and frame child moved, sized and given
// its font in proportion to the form's client size.
#pragma once

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

struct TScales {
  double X;
  double Y;
  double F;  // the fonts' scale: the smaller of the two
};

// Lays the form out for a client area of ClientWidth x ClientHeight, under the drawing lock on
// Wnd, after bringing the records up to date with the form's components. Returns the scales
// to report: the layout's own, or for a form that follows its monitor the scales against its
// design size on that monitor (its records hold design values).
// The state's records must exist and its component must have an owner.
TScales ScaleLayout(TFitscalerState& State, win32::HWND Wnd, win32::WORD ClientWidth,
                    win32::WORD ClientHeight);

}  // namespace Fitscaler
