// Font sizes of a pass and the ParentFont handling around each scaled control.
#include "engine/FontRules.h"

#include "component/Fitscaler.h"
#include "engine/Rounding.h"
#include "vcl/Controls.h"

namespace Fitscaler {

std::int32_t ControlFontSize(std::int32_t Base, double F) {
  const std::int32_t size = Trunc(static_cast<double>(Base) * F);
  return size == 0 ? 1 : size;
}

std::int32_t FormFontSize(std::int32_t Base, double F) {
  return HalfUp(static_cast<double>(Base) * F);
}

void TFitscaler::ApplyFontScale(bool Phase, TCtrlInfo& Info, vcl::TControl& Control) {
  if (!Info.Font) return;
  if (!Phase) {
    Control.SetParentFont(Info.ParentFont);
    return;
  }
  Info.ParentFont = Control.ParentFont();
  // Off while the pass sets the control's own size; phase 0 puts the flag back.
  Control.SetParentFont(false);
  if (Info.ParentFont != Info.OrgParentFont) {
    // The program switched ParentFont since the base size was taken: the present size is
    // the one to scale from now on.
    if (FPrevScaleF != 0) {
      Info.Font->SetSize(HalfUp(Control.Font()->Size() / FPrevScaleF));
      Info.OldFontSize = Control.Font()->Size();
    }
    Info.OrgParentFont = Info.ParentFont;
  }
}

}  // namespace Fitscaler
