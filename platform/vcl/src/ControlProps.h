// The published properties that several control classes share (Font, ParentFont,
// Caption, Text) and the class-information builder of a creatable component class.
#pragma once

#include <algorithm>
#include <string_view>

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

// Align, with the default of the class (a status bar sits at the bottom unless told).
inline TPropInfo AlignProp(TAlign def) {
  return EnumProp(
      "Align", "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}, def,
      [](const TObject& o) { return As<const TControl>(o).Align(); },
      [](TObject& o, std::int64_t v) { As<TControl>(o).SetAlign(static_cast<TAlign>(v)); });
}

inline TPropInfo TextProp(const char* name) {
  return StrProp(
      name, [](const TObject& o) { return As<const TControl>(o).GetText(); },
      [](TObject& o, const UnicodeString& v) { As<TControl>(o).SetText(v); });
}

// Paths that a class keeps as written, given as one text separated by blanks.
inline std::vector<std::string> KeptPaths(std::string_view paths) {
  std::vector<std::string> list;
  for (std::size_t at = 0; at < paths.size();) {
    const std::size_t end = std::min(paths.find(' ', at), paths.size());
    if (end > at) list.emplace_back(paths.substr(at, end - at));
    at = end + 1;
  }
  return list;
}

// A published property again with another storage rule.
inline TPropInfo NotStored(TPropInfo p) {
  p.IsStored = [](const TObject&) { return false; };
  return p;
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

template <class T>
TClassInfo CreatableClass(std::string name, TClass parent, std::vector<TPropInfo> props,
                          std::string_view kept) {
  TClassInfo c = CreatableClass<T>(std::move(name), parent, std::move(props));
  c.Kept = KeptPaths(kept);
  return c;
}

}  // namespace vcl::detail

// The constructor, window class and class information of a windowed control declared
// with FX_VCL_CONTROL; kept is the blank-separated list of paths it keeps as written.
#define FX_VCL_CONTROL_IMPL(Name, Base, WindowClass, kept, ...) \
  Name::Name(TComponent* owner) : Base(owner) {}                \
  const char16_t* Name::WindowClassName() const {               \
    return WindowClass;                                         \
  }                                                             \
  FX_VCL_CLASS_INFO(Name, Base, kept, __VA_ARGS__)

// The constructor and class information of a graphic control or non-visual component.
#define FX_VCL_PLAIN_IMPL(Name, Base, kept, ...) \
  Name::Name(TComponent* owner) : Base(owner) {} \
  FX_VCL_CLASS_INFO(Name, Base, kept, __VA_ARGS__)

#define FX_VCL_CLASS_INFO(Name, Base, kept, ...)                                                   \
  const TClassInfo& Name::StaticClassInfo() {                                                      \
    static const TClassInfo info =                                                                 \
        ::vcl::detail::CreatableClass<Name>(#Name, &Base::StaticClassInfo(), {__VA_ARGS__}, kept); \
    return info;                                                                                   \
  }
