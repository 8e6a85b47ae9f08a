// Control records: the published font, the record of a control added at run time, and the two
// first-match lookups.
#include "engine/Records.h"

#include <string_view>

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

const vcl::TFont* PublishedFontOf(const vcl::TComponent& Component) {
  const vcl::TPropInfo* prop = vcl::GetPropInfo(Component.ClassType(), "Font");
  if (!prop || !prop->GetObject) return nullptr;
  return static_cast<const vcl::TFont*>(prop->GetObject(Component));
}

std::unique_ptr<vcl::TFont> PublishedFont(const vcl::TComponent& Component) {
  const vcl::TFont* source = PublishedFontOf(Component);
  if (!source) return nullptr;
  auto font = std::make_unique<vcl::TFont>();
  font->Assign(*source);
  return font;
}

void AddCtrlInfo(TFitscalerState& State, vcl::TComponent* Component, const UnicodeString& ParentName,
                 std::int32_t ChildCount) {
  TRecords& records = State.Records;
  const TScaleBasis& basis = State.Basis;
  ++records.AddCnt;
  if (vcl::Trim(Component->Name()).empty()) {
    Component->SetName(UnicodeString(kAutoNamePrefix) + vcl::FormatInt("%.4d", records.AddCnt));
  }
  ClearAutoText(*Component, "Caption");
  ClearAutoText(*Component, "Text");

  TCtrlInfo record;
  TCtrlInfo* info = &record;
  info->Name = Component->Name();
  auto* control = dynamic_cast<vcl::TControl*>(Component);
  if (control) {
    // The present bounds are at the scales of the last pass: divide them back to base.
    if (basis.PrevScaleX != 0) {
      info->Left = HalfUp(control->Left() / basis.PrevScaleX);
      info->Width = HalfUp(control->Width() / basis.PrevScaleX);
    }
    if (basis.PrevScaleY != 0) {
      info->Top = HalfUp(control->Top() / basis.PrevScaleY);
      info->Height = HalfUp(control->Height() / basis.PrevScaleY);
    }
    info->OldLeft = control->Left();
    info->OldTop = control->Top();
    info->OldWidth = control->Width();
    info->OldHeight = control->Height();
  }
  const vcl::TFont* font = PublishedFontOf(*Component);
  info->HasFont = font != nullptr;
  if (font) info->FontSize = font->Size();
  info->ParentFont = true;
  info->OrgParentFont = true;
  if (info->HasFont && control) {
    info->ParentFont = control->ParentFont();
    info->OrgParentFont = info->ParentFont;
    RebaseFont(*info, *control, basis.PrevScaleF);
  }
  info->ParentName = ParentName;
  info->ChildCtlCnt = ChildCount;
  (ParentName.empty() ? records.Ctrls : records.ChildCtrls)->Add(std::move(record));
}

PCtrlInfo FindCtrl(const TFitscalerState& State, const UnicodeString& Name) {
  return State.Records.Ctrls ? State.Records.Ctrls->Find(Name) : nullptr;
}

PCtrlInfo FindChildCtrl(const TFitscalerState& State, const UnicodeString& ParentName,
                        const UnicodeString& Name) {
  return State.Records.ChildCtrls ? State.Records.ChildCtrls->Find(ParentName, Name) : nullptr;
}

}  // namespace Fitscaler
