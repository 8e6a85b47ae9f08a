// The standard controls: which of them publish Font, Caption or Text, and their window
// classes; graphic controls and the timer have no window.
#include "vcl/StdCtrls.h"

#include "ControlProps.h"
#include "vcl/ExtCtrls.h"

namespace vcl {

using detail::CreatableClass;
using detail::FontProp;
using detail::ParentFontProp;
using detail::TextProp;

#define FX_VCL_CONTROL_IMPL(Name, Base, WindowClass, ...)                                                \
  Name::Name(TComponent* owner) : Base(owner) {}                                                         \
  const char16_t* Name::WindowClassName() const {                                                        \
    return WindowClass;                                                                                  \
  }                                                                                                      \
  const TClassInfo& Name::StaticClassInfo() {                                                            \
    static const TClassInfo info = CreatableClass<Name>(#Name, &Base::StaticClassInfo(), {__VA_ARGS__}); \
    return info;                                                                                         \
  }

FX_VCL_CONTROL_IMPL(TButton, TWinControl, u"FxButton", TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TCheckBox, TWinControl, u"FxCheckBox", TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TEdit, TWinControl, u"FxEdit", FontProp(), ParentFontProp(), TextProp("Text"))
FX_VCL_CONTROL_IMPL(TMemo, TWinControl, u"FxMemo", FontProp(), ParentFontProp(), TextProp("Text"))
FX_VCL_CONTROL_IMPL(TListBox, TWinControl, u"FxListBox", FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TPanel, TWinControl, u"FxPanel", TextProp("Caption"), FontProp(), ParentFontProp())

#undef FX_VCL_CONTROL_IMPL

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = CreatableClass<TLabel>("TLabel", &TControl::StaticClassInfo(),
                                                        {TextProp("Caption"), FontProp(), ParentFontProp()});
  return info;
}

TShape::TShape(TComponent* owner) : TControl(owner) {}

const TClassInfo& TShape::StaticClassInfo() {
  static const TClassInfo info = CreatableClass<TShape>("TShape", &TControl::StaticClassInfo(), {});
  return info;
}

TBevel::TBevel(TComponent* owner) : TControl(owner) {}

const TClassInfo& TBevel::StaticClassInfo() {
  static const TClassInfo info = CreatableClass<TBevel>("TBevel", &TControl::StaticClassInfo(), {});
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo info = CreatableClass<TTimer>("TTimer", &TComponent::StaticClassInfo(), {});
  return info;
}

}  // namespace vcl
