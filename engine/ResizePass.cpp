// The layout of a resize pass: scales, record refresh, form font, and the walk over every
// recorded control and frame child under the drawing lock and in one layout batch (each
// window moves once).
//
// Code run by a control's setters (window messages, overridden setters, hooks) may create
// or free components, or even drop records, while the walk holds pointers to them. Before
// it uses a control, frame or record again after such a call, the walk asks TWalkWatch: a
// control or frame that has gone is left at once, a record that was dropped is looked up
// again, and the index loops stop at the present component counts. A control can then be
// skipped or scaled twice in that pass (scaling is computed from base values, so twice does
// no harm); the next pass is exact.
#include "engine/ResizePass.h"

#include <typeinfo>

#include "engine/ComponentKind.h"
#include "engine/DrawingLock.h"
#include "engine/Dynamic.h"
#include "engine/Exclusion.h"
#include "engine/FontRules.h"
#include "engine/Rounding.h"
#include "engine/WalkWatch.h"
#include "vcl/LayoutBatch.h"

namespace Fitscaler {

namespace {

using TFate = TWalkWatch::TFate;

// Reference size 0 or density 0: that axis keeps scale 1.
double AxisScale(win32::WORD Client, std::int32_t Reference, std::int32_t DesignDpi, std::int32_t RunDpi) {
  if (RunDpi == 0 || Reference == 0) return 1.0;
  return (static_cast<double>(Client) / Reference) * (static_cast<double>(DesignDpi) / RunDpi);
}

// What the walk needs to know of a component's class: whether it is a control, and a
// frame. Tested through the class information (what the model's own "is" tests mean); a
// form holds few classes, so the answers for the last C++ type seen are kept. Measured with
// PassVsBaseline (labels, flat and framed, 100 and 1 000 controls): the pass takes 1.1 to 1.3
// times the baseline walk with the kept answers, 1.3 to 1.5 times asking for each component.
class TClassTest {
 public:
  struct TAnswer {
    vcl::TControl* Control;  // null when the component is no control
    bool Frame;
  };
  TAnswer operator()(vcl::TComponent* c) {
    const std::type_info& type = typeid(*c);
    if (&type != last_) {
      last_ = &type;
      isControl_ = c->InheritsFrom(&vcl::TControl::StaticClassInfo());
      isFrame_ = IsFrame(*c);
    }
    return {isControl_ ? static_cast<vcl::TControl*>(c) : nullptr, isFrame_};
  }

 private:
  const std::type_info* last_ = nullptr;
  bool isControl_ = false;
  bool isFrame_ = false;
};

// The control step: font, then the four bounds one setter at a time, the guard against
// zero on what was read back, and the last-seen values. Stops as soon as the watch says
// the control or its record has gone.
TFate ScaleControl(const TFitscalerState& fx, vcl::TControl& k, PCtrlInfo& r, const TScales& s,
                   TWalkWatch& watch) {
  TFate fate;
  // Whether the call just made took the control or its record away.
  const auto gone = [&] {
    const TWalkWatch::TSeen seen = watch.Check(k, r);
    fate = seen.Fate;
    r = seen.Record;
    return fate != TFate::Kept;
  };

  // Switching ParentFont off only sets the flag: nothing foreign runs here, so there is
  // nothing to check yet.
  HoldParentFont(fx.Basis.PrevScaleF, *r, k);
  if (fx.Settings.ResizeFont && r->HasFont &&
      (fx.Records.NoResizeFntCtls->Count() == 0 || !IsNoResizeFnt(fx, k.Name()))) {
    k.Font()->SetSize(ControlFontSize(r->FontSize, s.F));
    if (gone()) return fate;
  }
  k.SetTop(HalfUp(r->Top * s.Y));
  if (gone()) return fate;
  k.SetLeft(HalfUp(r->Left * s.X));
  if (gone()) return fate;
  k.SetWidth(HalfUp(r->Width * s.X));
  if (gone()) return fate;
  k.SetHeight(HalfUp(r->Height * s.Y));
  if (gone()) return fate;
  if (k.Top() == 0) {
    k.SetTop(1);
    if (gone()) return fate;
  }
  if (k.Left() == 0) {
    k.SetLeft(1);
    if (gone()) return fate;
  }
  if (k.Width() == 0) {
    k.SetWidth(1);
    if (gone()) return fate;
  }
  if (k.Height() == 0) {
    k.SetHeight(1);
    if (gone()) return fate;
  }
  r->OldTop = k.Top();
  r->OldLeft = k.Left();
  r->OldWidth = k.Width();
  r->OldHeight = k.Height();
  if (r->HasFont) r->OldFontSize = k.Font()->Size();
  return TFate::Kept;
}

}  // namespace

TScales ScaleLayout(TFitscalerState& State, win32::HWND Wnd, win32::WORD ClientWidth,
                    win32::WORD ClientHeight) {
  vcl::TComponent* owner = State.Self.Owner();
  TScaleBasis& basis = State.Basis;
  TRecords& records = State.Records;
  // A form that follows its monitor has design values in its records, so its walk scales
  // from design pixels; what it reports stays relative to the form's size on its monitor.
  const bool fromDesign = State.Monitor.Follows();
  const auto scales = [&](std::int32_t DesignDpiW, std::int32_t DesignDpiH) {
    TScales t{AxisScale(ClientWidth, basis.ReferenceWidth, DesignDpiW, basis.RunDpiW),
              AxisScale(ClientHeight, basis.ReferenceHeight, DesignDpiH, basis.RunDpiH), 0.0};
    t.F = t.X > t.Y ? t.Y : t.X;
    return t;
  };
  const TScales reported = scales(basis.DesignDpiW, basis.DesignDpiH);
  const TScales s = fromDesign ? scales(basis.RunDpiW, basis.RunDpiH) : reported;

  RefreshCtrls(State);

  vcl::TForm* form = State.OwnerForm();
  TDrawingLock lock(Wnd);
  // Declared after the lock: the windows move, each once, before the unlock. The form's font
  // goes in the batch too, so that a control taking it gets one font per pass.
  vcl::TLayoutBatch batch(dynamic_cast<vcl::TWinControl*>(owner));
  if (form && records.OwnerFont && State.Settings.ResizeFont && !IsNoResizeFnt(State, owner->Name())) {
    form->Font()->SetSize(FormFontSize(records.OwnerFont->Size(), s.F));
  }
  TWalkWatch watch(State, *owner);
  // The records were made in the order of the components: each lookup tries the slot
  // after the previous one first.
  int hint = 0;
  int childHint = 0;
  TClassTest Classify;
  const int count = owner->ComponentCount();
  for (int i = 0; i < count && i < owner->ComponentCount(); ++i) {
    const auto [k, isFrame] = Classify(owner->Components(i));
    if (!k || (records.NoResizeCtls->Count() != 0 && IsNoResize(State, k->Name()))) continue;
    PCtrlInfo r = records.Ctrls->Find({}, k->Name(), hint);
    if (!r) continue;
    if (ScaleControl(State, *k, r, s, watch) != TFate::Kept) continue;
    basis.PrevScaleX = s.X;
    basis.PrevScaleY = s.Y;
    basis.PrevScaleF = s.F;
    RestoreParentFont(*r, *k);
    // Only a frame is read again after this; for any other control the next check
    // (made with the next control in hand) notices what the call may have changed.
    if (!isFrame || watch.Check(*k, r).Fate != TFate::Kept || k->ComponentCount() == 0) continue;

    watch.SetFrame(k);
    const int childCount = k->ComponentCount();
    for (int j = 0; j < childCount && j < k->ComponentCount(); ++j) {
      vcl::TControl* child = Classify(k->Components(j)).Control;
      if (!child || (records.NoResizeCtls->Count() != 0 && IsNoResize(State, child->Name()))) continue;
      PCtrlInfo cr = records.ChildCtrls->Find(k->Name(), child->Name(), childHint);
      if (!cr) continue;
      TFate fate = ScaleControl(State, *child, cr, s, watch);
      if (fate == TFate::Kept) {
        RestoreParentFont(*cr, *child);
        fate = watch.Check(*child, cr).Fate;
      }
      if (fate == TFate::FrameGone) break;
    }
    watch.SetFrame(nullptr);
  }
  return reported;
}

}  // namespace Fitscaler
