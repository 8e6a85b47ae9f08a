// Builders for published-property descriptions from a class's getters and setters; the
// setters check ranges so that a file's value never reaches a setter out of its type.
#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "vcl/System.h"

namespace vcl::detail {

template <class T, class O>
T& As(O& o) {
  return static_cast<T&>(o);
}

inline int CheckedInt(std::int64_t v, const std::string& prop) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EPropertyError(u"Value out of range for " + FromUtf8(prop));
  return static_cast<int>(v);
}

template <class G, class S>
TPropInfo IntProp(std::string name, G get, S set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkInteger;
  p.TypeName = "Integer";
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return get(o); };
  p.SetOrd = [set, n = p.Name](TObject& o, std::int64_t v) { set(o, CheckedInt(v, n)); };
  return p;
}

template <class G, class S>
TPropInfo IntProp(std::string name, std::int64_t def, G get, S set) {
  TPropInfo p = IntProp(std::move(name), get, set);
  p.HasDefault = true;
  p.Default = def;
  return p;
}

// An enumeration (Boolean too): ordinal values 0..names.size()-1.
template <class G, class S>
TPropInfo EnumProp(std::string name, std::string type, std::vector<std::string> names, std::int64_t def,
                   G get, S set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkEnumeration;
  p.TypeName = std::move(type);
  p.EnumNames = std::move(names);
  p.HasDefault = true;
  p.Default = def;
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return static_cast<std::int64_t>(get(o)); };
  p.SetOrd = [set, n = p.Name, count = static_cast<std::int64_t>(p.EnumNames.size())](TObject& o,
                                                                                      std::int64_t v) {
    if (v < 0 || v >= count) throw EPropertyError(u"Value out of range for " + FromUtf8(n));
    set(o, v);
  };
  return p;
}

template <class G, class S>
TPropInfo BoolProp(std::string name, bool def, G get, S set) {
  return EnumProp(std::move(name), "Boolean", {"False", "True"}, def ? 1 : 0, get,
                  [set](TObject& o, std::int64_t v) { set(o, v != 0); });
}

template <class G, class S>
TPropInfo StrProp(std::string name, G get, S set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkUString;
  p.TypeName = "string";
  p.GetStr = get;
  p.SetStr = set;
  return p;
}

}  // namespace vcl::detail
