// The published properties that several control classes share (Font, ParentFont,
// Caption, Text) and the class-information builder of a creatable component class.
#pragma once

#include "PropBuilders.h"
#include "vcl/Controls.h"

namespace vcl::detail {

// The font is written only when the control does not take its parent's.
inline TPropInfo FontProp() {
  TPropInfo p;
  p.Name = "Font";
  p.Kind = TTypeKind::tkClass;
  p.TypeName = "TFont";
  p.GetObject = [](const TObject& o) -> TObject* { return As<const TControl>(o).Font(); };
  p.IsStored = [](const TObject& o) { return !As<const TControl>(o).ParentFont(); };
  return p;
}

inline TPropInfo ParentFontProp() {
  return BoolProp(
      "ParentFont", true, [](const TObject& o) { return As<const TControl>(o).ParentFont(); },
      [](TObject& o, bool v) { As<TControl>(o).SetParentFont(v); });
}

inline TPropInfo TextProp(const char* name) {
  return StrProp(
      name, [](const TObject& o) { return As<const TControl>(o).GetText(); },
      [](TObject& o, const UnicodeString& v) { As<TControl>(o).SetText(v); });
}

template <class T>
TClassInfo CreatableClass(std::string name, TClass parent, std::vector<TPropInfo> props) {
  TClassInfo c;
  c.ClassName = std::move(name);
  c.Parent = parent;
  c.Create = [](TObject* owner) -> TObject* {
    auto* component = dynamic_cast<TComponent*>(owner);
    if (owner != nullptr && component == nullptr) throw EInvalidOperation(u"The owner is not a component");
    return new T(component);
  };
  c.Props = std::move(props);
  return c;
}

}  // namespace vcl::detail
