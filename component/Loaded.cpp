// Start-up once the form file is read: reference size and screen density, the instance's
// entry, the records of the form's controls, the one conversion from the design density to
// the screen's, the component counts and the replacement window procedure.
#include <memory>

#include "component/ScreenDC.h"
#include "engine/CtrlList.h"
#include "engine/Rounding.h"
#include "fitscaler/Fitscaler.h"
#include "package/Globals.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Themes.h"
#include "window/WndProc.h"

namespace Fitscaler {

namespace {

// A design value divided by the ratio is in screen pixels. A screen that reports no
// density leaves its axis unconverted, as the resize pass does.
double DensityRatio(std::int32_t Design, std::int32_t Run) {
  return Run == 0 ? 1.0 : static_cast<double>(Design) / static_cast<double>(Run);
}

bool IsFrame(const vcl::TComponent& C) {
  return dynamic_cast<const vcl::TFrame*>(&C) != nullptr;
}

// The start-up record: the control's own font is converted to the screen density first,
// and the bounds are the design values just read; the first scaling replaces them.
std::unique_ptr<TCtrlInfo> StartupRecord(vcl::TControl& X, double RX, const UnicodeString& ParentName,
                                         std::int32_t ChildCtlCnt) {
  auto Info = std::make_unique<TCtrlInfo>();
  Info->Name = X.Name();
  TFitscaler::GetFontSetting(Info->Font, &X);
  Info->ParentFont = true;
  Info->OrgParentFont = true;
  if (Info->Font) {
    Info->ParentFont = X.ParentFont();
    Info->OrgParentFont = X.ParentFont();
    if (!X.ParentFont()) X.Font()->SetSize(HalfUp(X.Font()->Size() / RX));
    Info->Font->SetSize(X.Font()->Size());
    Info->OldFontSize = X.Font()->Size();
  }
  Info->Left = X.Left();
  Info->Top = X.Top();
  Info->Width = X.Width();
  Info->Height = X.Height();
  Info->ParentName = ParentName;
  Info->ChildCtlCnt = ChildCtlCnt;
  return Info;
}

// Bounds set one setter at a time and read back: what the control accepted becomes the
// base geometry at the screen's density.
void FirstScale(vcl::TControl& C, TCtrlInfo& Info, double MX, double MY) {
  C.SetLeft(HalfUp(Info.Left / MX));
  C.SetTop(HalfUp(Info.Top / MY));
  C.SetWidth(HalfUp(Info.Width / MX));
  C.SetHeight(HalfUp(Info.Height / MY));
  Info.Left = Info.OldLeft = C.Left();
  Info.Top = Info.OldTop = C.Top();
  Info.Width = Info.OldWidth = C.Width();
  Info.Height = Info.OldHeight = C.Height();
}

}  // namespace

void TFitscaler::Loaded() {
  vcl::TComponent::Loaded();
  if (ComponentState().Contains(vcl::TComponentStateItem::csDesigning)) return;
  vcl::TForm* Form = OwnerForm();
  if (Form == nullptr) return;

  FOwnerWidth = FDesignFrmW;
  FOwnerHeight = FDesignFrmH;
  if (vcl::TStyleManager::IsCustomStyleActive()) {
    FOwnerWidth = Form->ClientWidth();
    FOwnerHeight = Form->ClientHeight();
  }
  // A form file without the metrics scales from the size the form has now.
  if (FOwnerWidth <= 0) FOwnerWidth = Form->ClientWidth();
  if (FOwnerHeight <= 0) FOwnerHeight = Form->ClientHeight();

  {
    TScreenDC Screen;
    FRunDpiW = Screen.Caps(win32::LOGPIXELSX);
    FRunDpiH = Screen.Caps(win32::LOGPIXELSY);
  }
  // Without a stored density the form counts as designed on this screen: it loads
  // unconverted, and the resize pass sees a density ratio of 1.
  if (FDesignDpiW <= 0) FDesignDpiW = FRunDpiW;
  if (FDesignDpiH <= 0) FDesignDpiH = FRunDpiH;
  const double RX = DensityRatio(FDesignDpiW, FRunDpiW);
  const double RY = DensityRatio(FDesignDpiH, FRunDpiH);

  // The form's stored state, taken before its window exists: the window's creation may
  // report a size of its own that the model takes for a change of state.
  const vcl::TFormBorderStyle Border = Form->BorderStyle();
  const vcl::TWindowState State = Form->WindowState();

  FSelfPointer = Form->FieldAddress(Name());
  if (FSelfPointer == nullptr) return;
  if (InstanceList != nullptr) InstanceList->push_back(FSelfPointer);

  FOwnerFormName = Form->Name();
  FOwnerHandle = Form->Handle();

  // The form's font is converted before the controls are visited, so that a control
  // that takes its parent's font is recorded with the converted size.
  GetFontSetting(FOwnerFont, Form);
  if (FOwnerFont) {
    Form->Font()->SetSize(HalfUp(Form->Font()->Size() / RX));
    FOwnerFont->SetSize(Form->Font()->Size());
  }

  const int N = Form->ComponentCount();
  std::int32_t S = 0;
  for (int i = 0; i < N; ++i) {
    vcl::TComponent* C = Form->Components(i);
    int K = C->ComponentCount();
    if (K > 0) {
      S += K;
      if (!IsFrame(*C)) K = 0;
    }
    auto* Control = dynamic_cast<vcl::TControl*>(C);
    if (Control == nullptr || IsNoResize(C->Name())) continue;
    FCtrls->Add(StartupRecord(*Control, RX, UnicodeString(), K));
    for (int j = 0; j < K; ++j) {
      auto* Child = dynamic_cast<vcl::TControl*>(C->Components(j));
      if (Child == nullptr || IsNoResize(Child->Name())) continue;
      FChildCtrls->Add(StartupRecord(*Child, RX, C->Name(), 0));
    }
  }

  // Dialogs and borderless forms without a starting size keep their design bounds (only
  // their fonts follow the density), unless a borderless form opens maximised.
  double MX = RX;
  double MY = RY;
  if ((Border == vcl::bsNone || Border == vcl::bsDialog) && FFormWidth == 0 && FFormHeight == 0) {
    MX = 1.0;
    MY = 1.0;
  }
  if (Border == vcl::bsNone && State == vcl::wsMaximized) {
    MX = RX;
    MY = RY;
  }

  for (int i = 0; i < N; ++i) {
    vcl::TComponent* C = Form->Components(i);
    auto* Control = dynamic_cast<vcl::TControl*>(C);
    if (Control == nullptr || IsNoResize(C->Name())) continue;
    PCtrlInfo Info = FindCtrl(C->Name());
    if (Info == nullptr) continue;
    FirstScale(*Control, *Info, MX, MY);
    if (C->ComponentCount() == 0 || !IsFrame(*C)) continue;
    for (int j = 0; j < C->ComponentCount(); ++j) {
      auto* Child = dynamic_cast<vcl::TControl*>(C->Components(j));
      if (Child == nullptr || IsNoResize(Child->Name())) continue;
      PCtrlInfo ChildInfo = FindChildCtrl(C->Name(), Child->Name());
      if (ChildInfo != nullptr) FirstScale(*Child, *ChildInfo, MX, MY);
    }
  }

  FCtlCnt = N;
  FChildCtlCnt = S;
  FMaxSize =
      win32::POINT{win32::GetSystemMetrics(win32::SM_CXSCREEN), win32::GetSystemMetrics(win32::SM_CYSCREEN)};

  // Installed whatever Enabled says: the procedure itself passes messages on while the
  // component is disabled. Version-4 systems are served by the thread hook instead.
  if (vcl::Win32MajorVersion() >= 5) {
    lpPrevWndProc = win32::SetWindowLongPtrW(FOwnerHandle, win32::GWLP_WNDPROC,
                                             reinterpret_cast<win32::LONG_PTR>(&FormWndProc));
  }
}

}  // namespace Fitscaler
