// Control records: the font copy, the record of a control added at run time, and the two
// first-match lookups.
#include <string_view>

#include "engine/CtrlList.h"
#include "engine/FontRules.h"
#include "engine/Rounding.h"
#include "vcl/Controls.h"

namespace Fitscaler {

namespace {

constexpr std::u16string_view kAutoNamePrefix = u"FitxAdd";

// A caption or text that starts with the automatic-name prefix is cleared, so that a
// control never shows a name the component made up.
void ClearAutoText(vcl::TComponent& component, const char* propName) {
  const vcl::TPropInfo* prop = vcl::GetPropInfo(component.ClassType(), propName);
  if (!prop || !prop->GetStr || !prop->SetStr) return;
  if (prop->GetStr(component).starts_with(kAutoNamePrefix)) prop->SetStr(component, UnicodeString());
}

}  // namespace

void TFitscaler::GetFontSetting(std::unique_ptr<vcl::TFont>& Font, vcl::TComponent* Component) {
  Font.reset();
  const vcl::TPropInfo* prop = vcl::GetPropInfo(Component->ClassType(), "Font");
  if (!prop || !prop->GetObject) return;
  const auto* source = static_cast<const vcl::TFont*>(prop->GetObject(*Component));
  if (!source) return;
  Font = std::make_unique<vcl::TFont>();
  Font->Assign(*source);
}

void TFitscaler::AddCtrlInfo(vcl::TComponent* Component, const UnicodeString& ParentName,
                             std::int32_t ChildCount) {
  ++FAddCnt;
  if (vcl::Trim(Component->Name()).empty()) {
    Component->SetName(UnicodeString(kAutoNamePrefix) + vcl::FormatInt("%.4d", FAddCnt));
  }
  ClearAutoText(*Component, "Caption");
  ClearAutoText(*Component, "Text");

  auto info = std::make_unique<TCtrlInfo>();
  info->Name = Component->Name();
  auto* control = dynamic_cast<vcl::TControl*>(Component);
  if (control) {
    // The present bounds are at the scales of the last pass: divide them back to base.
    if (FPrevScaleX != 0) {
      info->Left = HalfUp(control->Left() / FPrevScaleX);
      info->Width = HalfUp(control->Width() / FPrevScaleX);
    }
    if (FPrevScaleY != 0) {
      info->Top = HalfUp(control->Top() / FPrevScaleY);
      info->Height = HalfUp(control->Height() / FPrevScaleY);
    }
    info->OldLeft = control->Left();
    info->OldTop = control->Top();
    info->OldWidth = control->Width();
    info->OldHeight = control->Height();
  }
  GetFontSetting(info->Font, Component);
  info->ParentFont = true;
  info->OrgParentFont = true;
  if (info->Font && control) {
    info->ParentFont = control->ParentFont();
    info->OrgParentFont = info->ParentFont;
    RebaseFont(*info, *control, FPrevScaleF);
  }
  info->ParentName = ParentName;
  info->ChildCtlCnt = ChildCount;
  (ParentName.empty() ? FCtrls : FChildCtrls)->Add(std::move(info));
}

PCtrlInfo TFitscaler::FindCtrl(const UnicodeString& Name) const {
  return FCtrls ? FCtrls->Find(Name) : nullptr;
}

PCtrlInfo TFitscaler::FindChildCtrl(const UnicodeString& ParentName, const UnicodeString& Name) const {
  return FChildCtrls ? FChildCtrls->Find(ParentName, Name) : nullptr;
}

}  // namespace Fitscaler
