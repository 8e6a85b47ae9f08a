// The font rules of a pass, shared by the resize pass and the records of controls made at run
// time (and by the benchmarks' baseline walk): a control's size is truncated and never below 1;
// the form's size is rounded half up, unbounded; and the ParentFont handling around each
// scaled control.
#pragma once

#include <cstdint>

#include "engine/CtrlInfo.h"
#include "engine/Rounding.h"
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

// Before a control is scaled: captures its ParentFont and switches it off, so that the size
// the pass sets stays; when the program switched ParentFont since the base was taken, the
// present size becomes the new base. Nothing happens for a record without a font copy.
inline void HoldParentFont(double PrevScaleF, TCtrlInfo& Info, vcl::TControl& Control) {
  if (!Info.Font) return;
  Info.ParentFont = Control.ParentFont();
  Control.SetParentFont(false);
  if (Info.ParentFont != Info.OrgParentFont) {
    RebaseFont(Info, Control, PrevScaleF);
    Info.OrgParentFont = Info.ParentFont;
  }
}

// After the control is scaled: gives it back the ParentFont captured before.
inline void RestoreParentFont(const TCtrlInfo& Info, vcl::TControl& Control) {
  if (Info.Font) Control.SetParentFont(Info.ParentFont);
}

}  // namespace Fitscaler
