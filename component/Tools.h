// What this project's tools (fitx) use of the component beyond its public header, in one place:
// starting the unit once the simulated or real system is set up, the screen's density and the
// saturation of coordinate sums. Internal: a program using the component needs none of it.
#pragma once

#include "component/ScreenDC.h"
#include "engine/Rounding.h"

namespace Fitscaler {

// Starts the unit's shared state now (the first component constructed would otherwise): it
// reads the system's desktop composition, so a tool that sets the system up first starts it
// after that, before reading its first form. Does nothing once started.
void StartUnit();

}  // namespace Fitscaler
