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

#include "engine/ControlWalk.h"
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

// The control step: font, then the four bounds one setter at a time, the guard against
// zero on what was read back, and the last-seen values. Stops as soon as the watch says
// the control or its record has gone.
TFate ScaleHeld(const TFitscalerState& State, vcl::TControl& Control, PCtrlInfo& Record,
                const TScales& Scales, TWalkWatch& watch) {
  TFate fate;
  // Whether the call just made took the control or its record away.
  const auto gone = [&] {
    const TWalkWatch::TSeen seen = watch.Check(Control, Record);
    fate = seen.Fate;
    Record = seen.Record;
    return fate != TFate::Kept;
  };

  if (State.Settings.ResizeFont && Record->HasFont &&
      (State.Records.NoResizeFntCtls->Count() == 0 || !IsNoResizeFnt(State, Control.Name()))) {
    Control.Font()->SetSize(ControlFontSize(Record->FontSize, Scales.F));
    if (gone()) return fate;
  }
  Control.SetTop(HalfUp(Record->Top * Scales.Y));
  if (gone()) return fate;
  Control.SetLeft(HalfUp(Record->Left * Scales.X));
  if (gone()) return fate;
  Control.SetWidth(HalfUp(Record->Width * Scales.X));
  if (gone()) return fate;
  Control.SetHeight(HalfUp(Record->Height * Scales.Y));
  if (gone()) return fate;
  if (Control.Top() == 0) {
    Control.SetTop(1);
    if (gone()) return fate;
  }
  if (Control.Left() == 0) {
    Control.SetLeft(1);
    if (gone()) return fate;
  }
  if (Control.Width() == 0) {
    Control.SetWidth(1);
    if (gone()) return fate;
  }
  if (Control.Height() == 0) {
    Control.SetHeight(1);
    if (gone()) return fate;
  }
  Record->OldTop = Control.Top();
  Record->OldLeft = Control.Left();
  Record->OldWidth = Control.Width();
  Record->OldHeight = Control.Height();
  if (Record->HasFont) Record->OldFontSize = Control.Font()->Size();
  return TFate::Kept;
}

// The control step with the control's ParentFont held off around it. A handler that throws
// out of the step still gives the control its ParentFont back: left off, the next pass would
// take it for the program's change and rebase the font on the size this pass had just set.
TFate ScaleControl(const TFitscalerState& State, vcl::TControl& Control, PCtrlInfo& Record,
                   const TScales& Scales, TWalkWatch& watch) {
  // Switching ParentFont off only sets the flag: nothing foreign runs here, so there is
  // nothing to check yet.
  HoldParentFont(State.Basis.PrevScaleF, *Record, Control);
  const bool hasFont = Record->HasFont;
  const bool parentFont = Record->ParentFont;
  try {
    return ScaleHeld(State, Control, Record, Scales, watch);
  } catch (...) {
    if (hasFont && watch.Check(Control, Record).Fate == TFate::Kept) Control.SetParentFont(parentFont);
    throw;
  }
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
  const auto scalesFor = [&](std::int32_t DesignDpiW, std::int32_t DesignDpiH) {
    TScales t{AxisScale(ClientWidth, basis.ReferenceWidth, DesignDpiW, basis.RunDpiW),
              AxisScale(ClientHeight, basis.ReferenceHeight, DesignDpiH, basis.RunDpiH), 0.0};
    t.F = t.X > t.Y ? t.Y : t.X;
    return t;
  };
  const TScales reported = scalesFor(basis.DesignDpiW, basis.DesignDpiH);
  const TScales walked = fromDesign ? scalesFor(basis.RunDpiW, basis.RunDpiH) : reported;

  RefreshCtrls(State);

  vcl::TForm* form = State.OwnerForm();
  TDrawingLock lock(Wnd);
  // Declared after the lock: the windows move, each once, before the unlock. The form's font
  // goes in the batch too, so that a control taking it gets one font per pass.
  vcl::TLayoutBatch batch(dynamic_cast<vcl::TWinControl*>(owner));
  if (form && records.OwnerFont && State.Settings.ResizeFont && !IsNoResizeFnt(State, owner->Name())) {
    form->Font()->SetSize(FormFontSize(records.OwnerFont->Size(), walked.F));
  }
  // The records were made in the order of the components: each lookup tries the slot
  // after the previous one first.
  struct TPassVisitor {
    TFitscalerState& State;
    const TScales& Walked;
    TWalkWatch Watch;
    int Hint = 0;
    int ChildHint = 0;

    bool Control(vcl::TControl& Control, bool IsFrame) {
      TRecords& records = State.Records;
      PCtrlInfo record = records.Ctrls->Find({}, Control.Name(), Hint);
      if (!record || ScaleControl(State, Control, record, Walked, Watch) != TFate::Kept) return false;
      TScaleBasis& basis = State.Basis;
      basis.PrevScaleX = Walked.X;
      basis.PrevScaleY = Walked.Y;
      basis.PrevScaleF = Walked.F;
      RestoreParentFont(*record, Control);
      // Only a frame is read again after this; for any other control the next check
      // (made with the next control in hand) notices what the call may have changed.
      if (!IsFrame || Watch.Check(Control, record).Fate != TFate::Kept || Control.ComponentCount() == 0)
        return false;
      Watch.SetFrame(&Control);
      return true;
    }
    bool Child(vcl::TControl& Frame, vcl::TControl& Child) {
      PCtrlInfo record = State.Records.ChildCtrls->Find(Frame.Name(), Child.Name(), ChildHint);
      if (!record) return true;
      TFate fate = ScaleControl(State, Child, record, Walked, Watch);
      if (fate == TFate::Kept) {
        RestoreParentFont(*record, Child);
        fate = Watch.Check(Child, record).Fate;
      }
      return fate != TFate::FrameGone;
    }
    void FrameDone() { Watch.SetFrame(nullptr); }
  } visitor{State, walked, TWalkWatch(State, *owner)};
  WalkControls(State, *owner, owner->ComponentCount(), visitor);
  return reported;
}

}  // namespace Fitscaler
