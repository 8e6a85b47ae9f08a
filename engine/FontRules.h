// The font rules of a pass, shared by the resize pass and the version-4 hook: a control's
// size is truncated and never below 1; the form's size is rounded half up, unbounded; and
// the ParentFont handling around each scaled control.
#pragma once

#include <cstdint>

#include "engine/Rounding.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Controls.h"

namespace Fitscaler {

// Trunc(Base × F), and 1 where that gives 0.
inline std::int32_t ControlFontSize(std::int32_t Base, double F) {
  const std::int32_t size = Trunc(static_cast<double>(Base) * F);
  return size == 0 ? 1 : size;
}

// HalfUp(Base × F).
inline std::int32_t FormFontSize(std::int32_t Base, double F) {
  return HalfUp(static_cast<double>(Base) * F);
}

// The record's font base taken again from the control's present size, at the font scale
// it was last laid out with (none known yet: the base stays).
inline void RebaseFont(TCtrlInfo& Info, const vcl::TControl& Control, double PrevScaleF) {
  if (PrevScaleF == 0) return;
  Info.Font->SetSize(HalfUp(Control.Font()->Size() / PrevScaleF));
  Info.OldFontSize = Control.Font()->Size();
}

// TFitscaler::ApplyFontScale, inline for the pass's inner loop. Phase 1 (before the control
// is scaled) captures the control's ParentFont and switches it off, and takes the present
// size as the new base when the program switched ParentFont since the base was taken;
// phase 0 (after) puts the flag back. Nothing happens for a record without a font copy.
inline void ApplyFontScaleTo(double PrevScaleF, bool Phase, TCtrlInfo& Info, vcl::TControl& Control) {
  if (!Info.Font) return;
  if (!Phase) {
    Control.SetParentFont(Info.ParentFont);
    return;
  }
  Info.ParentFont = Control.ParentFont();
  Control.SetParentFont(false);
  if (Info.ParentFont != Info.OrgParentFont) {
    RebaseFont(Info, Control, PrevScaleF);
    Info.OrgParentFont = Info.ParentFont;
  }
}

}  // namespace Fitscaler
