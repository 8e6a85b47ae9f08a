// What this project's tools (fitx) use of the component beyond its public header, in one place:
// starting the unit once the simulated or real system is set up, the screen's density, the
// density a started component takes its form to be designed at and the saturation of coordinate
// sums. Internal: a program using the component needs none of it.
#pragma once

#include <cstdint>

#include "component/ScreenDC.h"
#include "engine/Rounding.h"

namespace Fitscaler {

// Starts the unit's shared state now (the first component constructed would otherwise): it
// reads the system's desktop composition, so a tool that sets the system up first starts it
// after that, before reading its first form. Does nothing once started.
void StartUnit();

class TFitscaler;

// The density, per axis, that a started component takes its form's layout to be designed at:
// its stored DesignDpiW and DesignDpiH, else the form's PixelsPerInch, else the screen's. A
// component that has not started (on no form, or being designed) gives what its form file
// stored, 0 where nothing was.
struct TDesignDensity {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};
TDesignDensity DesignDensityOf(const TFitscaler& Scaler);

}  // namespace Fitscaler
