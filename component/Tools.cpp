// The unit's start for the tools (component/Tools.h).
#include "component/Tools.h"

#include "window/Unit.h"

namespace Fitscaler {

void StartUnit() {
  InitializeUnit();
}

}  // namespace Fitscaler
