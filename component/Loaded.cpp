// Start-up once the form file is read: reference size and screen density, the instance's
// entry, the records of the form's controls, the one conversion from the design density to
// the screen's, the component counts and the replacement window procedure.
#include <memory>

#include "component/ScreenDC.h"
#include "engine/ComponentKind.h"
#include "engine/ControlWalk.h"
#include "engine/Dynamic.h"
#include "engine/Records.h"
#include "engine/Rounding.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Themes.h"
#include "window/MonitorDpi.h"
#include "window/Unit.h"
#include "window/WndProc.h"

namespace Fitscaler {

namespace {

// Design values divided by these are in screen pixels.
struct TDensityRatio {
  double X;
  double Y;
};

// A screen that reports no density leaves its axis unconverted, as the resize pass does.
double DensityRatio(std::int32_t Design, std::int32_t Run) {
  return Run == 0 ? 1.0 : static_cast<double>(Design) / static_cast<double>(Run);
}

// The client size every pass's scales are measured from: the stored design size, or the
// form's present one (as its file gives it: ClientWidth, ClientHeight) under a custom style
// or where the form file stores none.
void TakeReferenceSize(TScaleBasis& Basis, const vcl::TForm& Form) {
  Basis.ReferenceWidth = Basis.DesignFrmW;
  Basis.ReferenceHeight = Basis.DesignFrmH;
  if (vcl::TStyleManager::IsCustomStyleActive()) {
    Basis.ReferenceWidth = Form.ClientWidth();
    Basis.ReferenceHeight = Form.ClientHeight();
  }
  if (Basis.ReferenceWidth <= 0) Basis.ReferenceWidth = Form.ClientWidth();
  if (Basis.ReferenceHeight <= 0) Basis.ReferenceHeight = Form.ClientHeight();
}

// The screen's density, and the ratio the start-up converts by. A form that follows its
// monitor keeps design values in its records: the density of the moment is in the client
// size that the pass scales from.
TDensityRatio TakeDensities(TScaleBasis& Basis, int FormDensity, bool MonitorAware) {
  {
    TScreenDC screen;
    Basis.RunDpiW = screen.Caps(win32::LOGPIXELSX);
    Basis.RunDpiH = screen.Caps(win32::LOGPIXELSY);
  }
  // Without a stored density (a form that has just had the component dropped on it) the
  // form's own PixelsPerInch says where it was designed; without that either, it counts as
  // designed on this screen: it loads unconverted, and the pass sees a density ratio of 1.
  if (Basis.DesignDpiW <= 0) Basis.DesignDpiW = FormDensity > 0 ? FormDensity : Basis.RunDpiW;
  if (Basis.DesignDpiH <= 0) Basis.DesignDpiH = FormDensity > 0 ? FormDensity : Basis.RunDpiH;
  if (MonitorAware) return {1.0, 1.0};
  return {DensityRatio(Basis.DesignDpiW, Basis.RunDpiW), DensityRatio(Basis.DesignDpiH, Basis.RunDpiH)};
}

// Enters the instance in the unit's registry through the form's field that refers to it;
// false when the form has no such field (the instance then stays unstarted).
bool JoinInstanceList(TWindowLink& Link, vcl::TForm& Form, const UnicodeString& Name) {
  auto* field = static_cast<vcl::TComponent**>(Form.FieldAddress(Name));
  if (field == nullptr) return false;
  Link.Entry = field;
  if (TInstanceList* instances = Unit().Instances.get()) instances->push_back(Link.Entry);
  return true;
}

// The form's font is converted before the controls are visited, so that a control that
// takes its parent's font is recorded with the converted size.
void ConvertFormFont(TRecords& Records, vcl::TForm& Form, double Ratio) {
  Records.OwnerFont = PublishedFont(Form);
  if (!Records.OwnerFont) return;
  Form.Font()->SetSize(HalfUp(Form.Font()->Size() / Ratio));
  Records.OwnerFont->SetSize(Form.Font()->Size());
}

// The start-up record: the control's own font is converted to the screen density first,
// and the bounds are the design values just read; the first scaling replaces them.
TCtrlInfo StartupRecord(vcl::TControl& Control, double Ratio, const UnicodeString& ParentName,
                        std::int32_t ChildCtlCnt) {
  TCtrlInfo info;
  info.Name = Control.Name();
  info.HasFont = PublishedFontOf(Control) != nullptr;
  info.ParentFont = true;
  info.OrgParentFont = true;
  if (info.HasFont) {
    info.ParentFont = Control.ParentFont();
    info.OrgParentFont = Control.ParentFont();
    if (!Control.ParentFont()) Control.Font()->SetSize(HalfUp(Control.Font()->Size() / Ratio));
    info.FontSize = Control.Font()->Size();
    info.OldFontSize = Control.Font()->Size();
  }
  info.Left = Control.Left();
  info.Top = Control.Top();
  info.Width = Control.Width();
  info.Height = Control.Height();
  info.ParentName = ParentName;
  info.ChildCtlCnt = ChildCtlCnt;
  return info;
}

// The form's component count and the total of its components' own, as a pass compares them
// later to notice controls made or freed.
struct TComponentCounts {
  int Top;
  std::int32_t Children;
};

// Records the form's controls and its frames' children, the excluded ones apart.
TComponentCounts RecordControls(TFitscalerState& State, vcl::TForm& Form, double Ratio) {
  struct TRecorder {
    TRecords& Records;
    double Ratio;
    bool Control(vcl::TControl& Control, bool IsFrame) {
      const int frameChildren = IsFrame ? Control.ComponentCount() : 0;
      Records.Ctrls->Add(StartupRecord(Control, Ratio, UnicodeString(), frameChildren));
      return frameChildren > 0;
    }
    bool Child(vcl::TControl& Frame, vcl::TControl& Child) {
      Records.ChildCtrls->Add(StartupRecord(Child, Ratio, Frame.Name(), 0));
      return true;
    }
    void FrameDone() {}
  } recorder{State.Records, Ratio};
  const int componentCount = Form.ComponentCount();
  WalkControls(State, Form, componentCount, recorder);
  return {componentCount, OwnerChildTotal(State)};
}

// Dialogs and borderless forms without a starting size keep their design bounds (only
// their fonts follow the density), unless a borderless form opens maximised.
TDensityRatio BoundsRatio(const TSizeLimits& Limits, TDensityRatio Ratio, vcl::TFormBorderStyle Border,
                          vcl::TWindowState State) {
  if (Border == vcl::bsNone && State == vcl::wsMaximized) return Ratio;
  if ((Border == vcl::bsNone || Border == vcl::bsDialog) && Limits.Width == 0 && Limits.Height == 0)
    return {1.0, 1.0};
  return Ratio;
}

// Bounds set one setter at a time and read back: what the control accepted becomes the
// base geometry at the screen's density.
void FirstScale(vcl::TControl& Control, TCtrlInfo& Info, TDensityRatio Ratio) {
  Control.SetLeft(HalfUp(Info.Left / Ratio.X));
  Control.SetTop(HalfUp(Info.Top / Ratio.Y));
  Control.SetWidth(HalfUp(Info.Width / Ratio.X));
  Control.SetHeight(HalfUp(Info.Height / Ratio.Y));
  Info.Left = Info.OldLeft = Control.Left();
  Info.Top = Info.OldTop = Control.Top();
  Info.Width = Info.OldWidth = Control.Width();
  Info.Height = Info.OldHeight = Control.Height();
}

// The one conversion of every recorded control's bounds to the screen's density. Each
// control's record is looked up by name rather than paired with the visit that made it:
// controls without a name share one key, and the first record of a name is the one every
// pass scales from, so the first scaling uses that one too. The walk meets the controls in
// the order their records were just made, so each lookup finds its record at the hint,
// without hashing or a probe into the index.
void ScaleFirstTime(const TFitscalerState& State, vcl::TForm& Form, int ComponentCount, TDensityRatio Ratio) {
  struct TFirstScaler {
    const TFitscalerState& State;
    TDensityRatio Ratio;
    int Hint = 0;
    int ChildHint = 0;
    bool Control(vcl::TControl& Control, bool IsFrame) {
      PCtrlInfo info = State.Records.Ctrls->Find({}, Control.Name(), Hint);
      if (info == nullptr) return false;
      FirstScale(Control, *info, Ratio);
      return IsFrame;
    }
    bool Child(vcl::TControl& Frame, vcl::TControl& Child) {
      if (PCtrlInfo info = State.Records.ChildCtrls->Find(Frame.Name(), Child.Name(), ChildHint))
        FirstScale(Child, *info, Ratio);
      return true;
    }
    void FrameDone() {}
  } scaler{State, Ratio};
  WalkControls(State, Form, ComponentCount, scaler);
}

}  // namespace

void TFitscaler::Loaded() {
  vcl::TComponent::Loaded();
  if (IsDesigning(*this)) return;
  vcl::TForm* form = FState->OwnerForm();
  if (form == nullptr) return;
  TFitscalerState& state = *FState;

  TakeReferenceSize(state.Basis, *form);
  const bool densityStored =
      (state.Basis.DesignDpiW > 0 && state.Basis.DesignDpiH > 0) || form->PixelsPerInch() > 0;
  const TDensityRatio ratio = TakeDensities(state.Basis, form->PixelsPerInch(), state.Monitor.Aware);
  // The form's stored state, taken before its window exists: the window's creation may
  // report a size of its own that the model takes for a change of state.
  const vcl::TFormBorderStyle border = form->BorderStyle();
  const vcl::TWindowState windowState = form->WindowState();

  if (!JoinInstanceList(state.Link, *form, Name())) return;
  state.Link.OwnerFormName = form->Name();
  state.Link.OwnerHandle = form->Handle();

  ConvertFormFont(state.Records, *form, ratio.X);
  const TComponentCounts counts = RecordControls(state, *form, ratio.X);
  ScaleFirstTime(state, *form, counts.Top, BoundsRatio(state.Limits, ratio, border, windowState));
  state.Records.CtlCnt = counts.Top;
  state.Records.ChildCtlCnt = counts.Children;
  state.Records.Pending.Matched(state.Records.Version());
  const TScreenSize screen = ScreenSize();
  state.Link.MaxSize = win32::POINT{screen.Width, screen.Height};
  // Installed whatever Enabled says: the procedure itself passes messages on while the
  // component is disabled. Version-4 systems are served by the thread hook instead.
  if (vcl::Win32MajorVersion() >= 5) AttachWindowProc(*this, state.Link.OwnerHandle);
  if (state.Monitor.Aware) StartOnMonitor(state, *form, densityStored);
}

}  // namespace Fitscaler
