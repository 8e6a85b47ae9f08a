// Attaching the component to its form's messages and detaching it, as Enabled says.
#pragma once

#include "engine/State.h"

namespace Fitscaler {

// Called at run time after Enabled changed.
void FollowEnabled(TFitscaler& Instance);

}  // namespace Fitscaler
