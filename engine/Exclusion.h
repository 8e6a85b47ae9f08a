// The two exclusion lists: controls left unscaled (NoResizeCtl) and controls whose font is
// left alone (NoResizeFntCtl), parsed from their ";"-separated texts.
#pragma once

#include "engine/State.h"

namespace Fitscaler {

// Parse the property's text again into its list (nothing while the list does not exist).
void SetNoResizeFntCtls(TFitscalerState& State);
void SetNoResizeCtls(TFitscalerState& State);
bool IsNoResize(const TFitscalerState& State, const UnicodeString& Name);
bool IsNoResizeFnt(const TFitscalerState& State, const UnicodeString& Name);

}  // namespace Fitscaler
