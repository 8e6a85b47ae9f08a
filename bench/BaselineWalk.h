// The baseline the resize pass is measured against: the same setter calls the pass makes
// for every control, in the same order, with each control's record at hand by position
// (no name lookups, no exclusion tests, no change detection).
#pragma once

#include <vector>

#include "engine/DrawingLock.h"
#include "engine/FontRules.h"
#include "engine/Records.h"
#include "engine/Rounding.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Forms.h"
#include "vcl/LayoutBatch.h"

namespace fxbench {

// A control with its record, in walk order.
struct TDirect {
  vcl::TControl* control;
  Fitscaler::PCtrlInfo record;
};

// Every recorded control of the form and of its frames, found once, before any timing.
inline std::vector<TDirect> DirectList(vcl::TForm& form, Fitscaler::TFitscaler& fx) {
  std::vector<TDirect> list;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* c = dynamic_cast<vcl::TControl*>(form.Components(i));
    if (!c) continue;
    if (Fitscaler::PCtrlInfo r = FindCtrl(StateOf(fx), c->Name())) list.push_back({c, r});
    for (int j = 0; j < c->ComponentCount(); ++j) {
      auto* child = dynamic_cast<vcl::TControl*>(c->Components(j));
      if (!child) continue;
      if (Fitscaler::PCtrlInfo r = FindChildCtrl(StateOf(fx), c->Name(), child->Name()))
        list.push_back({child, r});
    }
  }
  return list;
}

// The calls the pass makes for one control, in the same order.
inline void Lay(TDirect& d, double x, double y, double f) {
  vcl::TControl& k = *d.control;
  Fitscaler::TCtrlInfo& r = *d.record;
  const bool parentFont = k.ParentFont();
  if (r.HasFont) k.SetParentFont(false);
  if (r.HasFont) k.Font()->SetSize(Fitscaler::ControlFontSize(r.FontSize, f));
  k.SetTop(Fitscaler::HalfUp(r.Top * y));
  k.SetLeft(Fitscaler::HalfUp(r.Left * x));
  k.SetWidth(Fitscaler::HalfUp(r.Width * x));
  k.SetHeight(Fitscaler::HalfUp(r.Height * y));
  if (k.Top() == 0) k.SetTop(1);
  if (k.Left() == 0) k.SetLeft(1);
  if (k.Width() == 0) k.SetWidth(1);
  if (k.Height() == 0) k.SetHeight(1);
  r.OldTop = k.Top();
  r.OldLeft = k.Left();
  r.OldWidth = k.Width();
  r.OldHeight = k.Height();
  if (r.HasFont) r.OldFontSize = k.Font()->Size();
  if (r.HasFont) k.SetParentFont(parentFont);
}

// The baseline's whole walk at scales x and y, under the same drawing lock and in the same
// layout batch as the pass (no lock when the form has no window): the form's font from its
// base size, then every control.
[[gnu::noinline]] inline void BaselineWalk(vcl::TForm& form, std::vector<TDirect>& direct, int formFontBase,
                                           double x, double y) {
  const double f = x > y ? y : x;
  Fitscaler::TDrawingLock lock(form.HandleAllocated() ? form.Handle() : nullptr);
  vcl::TLayoutBatch batch(&form);
  form.Font()->SetSize(Fitscaler::FormFontSize(formFontBase, f));
  for (TDirect& d : direct) Lay(d, x, y, f);
}

}  // namespace fxbench
