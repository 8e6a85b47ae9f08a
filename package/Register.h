// The designer's registration of the component.
#pragma once

namespace Fitscaler {

// Puts TFitscaler on the palette page "ZnCtrl".
void Register();

}  // namespace Fitscaler
