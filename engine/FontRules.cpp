// The ParentFont handling around each scaled control, as a member for the other subsystems.
#include "engine/FontRules.h"

namespace Fitscaler {

void TFitscaler::ApplyFontScale(bool Phase, TCtrlInfo& Info, vcl::TControl& Control) {
  ApplyFontScaleTo(FPrevScaleF, Phase, Info, Control);
}

}  // namespace Fitscaler
