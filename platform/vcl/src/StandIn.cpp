// The stand-in for a class the model does not know: a plain windowed control that shows
// the file's caption; its width and height are written when the file gave them.
#include "vcl/StandIn.h"

#include "ControlProps.h"
#include "formfile/Value.h"
#include "vcl/FormFile.h"

namespace vcl {

TStandIn::TStandIn(TComponent* owner) : TWinControl(owner) {}

std::string TStandIn::FileClassName() const {
  return vcl::FileClassName(*this);
}

const TClassInfo& TStandIn::StaticClassInfo() {
  static const TClassInfo info = [] {
    auto sized = [](TPropInfo p) {
      p.IsStored = [](const TObject& o) {
        const auto& control = detail::As<const TControl>(o);
        return control.Width() != 0 || control.Height() != 0;
      };
      return p;
    };
    const TClass control = &TControl::StaticClassInfo();
    return detail::CreatableClass<TStandIn>(
        "TStandIn", &TWinControl::StaticClassInfo(),
        {sized(*GetPropInfo(control, "Width")), sized(*GetPropInfo(control, "Height")),
         detail::TextProp("Caption")});
  }();
  return info;
}

TComponentStandIn::TComponentStandIn(TComponent* owner) : TNestingComponent(owner) {}

const TClassInfo& TComponentStandIn::StaticClassInfo() {
  static const TClassInfo info = detail::CreatableClass<TComponentStandIn>(
      "TComponentStandIn", &TNestingComponent::StaticClassInfo(), {});
  return info;
}

}  // namespace vcl
