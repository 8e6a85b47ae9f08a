// The unit's start for the tools (component/Tools.h).
#include "component/Tools.h"

#include "engine/State.h"
#include "window/Unit.h"

namespace Fitscaler {

void StartUnit() {
  InitializeUnit();
}

TDesignDensity DesignDensityOf(const TFitscaler& Scaler) {
  const TScaleBasis& basis = StateOf(Scaler).Basis;
  return {basis.DesignDpiW, basis.DesignDpiH};
}

}  // namespace Fitscaler
