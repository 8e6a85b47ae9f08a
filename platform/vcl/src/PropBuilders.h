// Builders for published-property descriptions from a class's getters and setters; the
// setters check ranges so that a file's value never reaches a setter out of its type.
#pragma once

#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "vcl/System.h"

namespace vcl::detail {

// Turns a pair of callables into a TPropInfo whose GetOrd and SetOrd carry numbers, enumerations
// and sets alike as 64-bit ordinals, while strings go through GetStr and SetStr. IntProp is the
// base for colours, NamedProp for enumerations and sets, and BoolProp is an enumeration of two
// names. An ordinal is checked before the class's own setter runs, so a refused value raises
// EPropertyError and leaves the object as it was. As gives those callables their concrete class by
// an unchecked cast: the object must really be a T, and T must be const when O is.
template <class T, class O>
T& As(O& o) {
  return static_cast<T&>(o);
}

// Narrows an ordinal to int or throws naming the property: 2147483647 passes, 2147483648 does not.
inline int CheckedInt(std::int64_t v, const std::string& prop) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EPropertyError(u"Value out of range for " + FromUtf8(prop));
  return static_cast<int>(v);
}

// HasDefault is not set here, so a property without a default value uses this overload and one
// with a default the next.
template <class G, class S>
TPropInfo IntProp(std::string name, G get, S set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TTypeKind::tkInteger;
  p.TypeName = "Integer";
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return get(o); };
  // The name is captured from p.Name because the parameter was moved from above and no longer
  // holds it.
  p.SetOrd = [set, n = p.Name](TObject& o, std::int64_t v) { set(o, CheckedInt(v, n)); };
  return p;
}

// The default is only recorded in the description; nothing here writes it to an object.
template <class G, class S>
TPropInfo IntProp(std::string name, std::int64_t def, G get, S set) {
  TPropInfo p = IntProp(std::move(name), get, set);
  p.HasDefault = true;
  p.Default = def;
  return p;
}

// The colours that files give by name: the basic ones as RGB values, the system's
// (COLOR_* indexes) with the top byte set, and the two special values.
inline const std::vector<std::pair<std::string, std::int64_t>>& ColorNames() {
  static const std::vector<std::pair<std::string, std::int64_t>> names = [] {
    // Red is in the low byte and blue in the third, so clRed is 0x0000FF and clBlue 0xFF0000.
    std::vector<std::pair<std::string, std::int64_t>> list = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080},   {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080},   {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},      {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
        {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000}};
    // A name's position is its system colour index, so the null entry must stay: it holds index
    // 25, and without it clHotLight would slip from 26 to 25.
    const char* system[] = {"clScrollBar",
                            "clBackground",
                            "clActiveCaption",
                            "clInactiveCaption",
                            "clMenu",
                            "clWindow",
                            "clWindowFrame",
                            "clMenuText",
                            "clWindowText",
                            "clCaptionText",
                            "clActiveBorder",
                            "clInactiveBorder",
                            "clAppWorkSpace",
                            "clHighlight",
                            "clHighlightText",
                            "clBtnFace",
                            "clBtnShadow",
                            "clGrayText",
                            "clBtnText",
                            "clInactiveCaptionText",
                            "clBtnHighlight",
                            "cl3DDkShadow",
                            "cl3DLight",
                            "clInfoText",
                            "clInfoBk",
                            nullptr,
                            "clHotLight",
                            "clGradientActiveCaption",
                            "clGradientInactiveCaption",
                            "clMenuHighlight",
                            "clMenuBar"};
    // The cast to a signed 32-bit value makes these negative: clWindow at index 5 gives
    // 0xFF000005, kept as -16777211. Left unsigned it would be 4278190085, which CheckedInt
    // refuses.
    for (int i = 0; i < static_cast<int>(std::size(system)); ++i)
      if (system[i])
        list.emplace_back(system[i], static_cast<std::int32_t>(0xFF000000u | static_cast<unsigned>(i)));
    return list;
  }();
  return names;
}

// Each property gets its own copy of the name table. The names do not limit the value: a number
// without a name passes as long as it fits an int.
template <class G, class S>
TPropInfo ColorProp(std::string name, G get, S set) {
  TPropInfo p = IntProp(std::move(name), get, set);
  p.TypeName = "TColor";
  p.IntNames = ColorNames();
  return p;
}

// The description of an enumeration or a set: its element names and its default.
inline TPropInfo NamedProp(std::string name, TTypeKind kind, std::string type, std::vector<std::string> names,
                           std::int64_t def) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = kind;
  p.TypeName = std::move(type);
  p.EnumNames = std::move(names);
  p.HasDefault = true;
  p.Default = def;
  return p;
}

// An enumeration (Boolean too): ordinal values 0..names.size()-1.
template <class G, class S>
TPropInfo EnumProp(std::string name, std::string type, std::vector<std::string> names, std::int64_t def,
                   G get, S set) {
  TPropInfo p = NamedProp(std::move(name), TTypeKind::tkEnumeration, std::move(type), std::move(names), def);
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return static_cast<std::int64_t>(get(o)); };
  // The count comes from p.EnumNames, since names has been moved into the description by now. The
  // check keeps its own copy of it, so changing EnumNames on the finished description does not
  // change the range.
  p.SetOrd = [set, n = p.Name, count = static_cast<std::int64_t>(p.EnumNames.size())](TObject& o,
                                                                                      std::int64_t v) {
    if (v < 0 || v >= count) throw EPropertyError(u"Value out of range for " + FromUtf8(n));
    set(o, v);
  };
  return p;
}

// Order matters in the name list: False must come first to be ordinal 0. The range check of
// EnumProp has run before the wrapper, so v is 0 or 1 there.
template <class G, class S>
TPropInfo BoolProp(std::string name, bool def, G get, S set) {
  return EnumProp(std::move(name), "Boolean", {"False", "True"}, def ? 1 : 0, get,
                  [set](TObject& o, std::int64_t v) { set(o, v != 0); });
}

// A set of up to 32 elements: bit i stands for names[i].
template <class G, class S>
TPropInfo SetProp(std::string name, std::string type, std::vector<std::string> names, unsigned def, G get,
                  S set) {
  TPropInfo p = NamedProp(std::move(name), TTypeKind::tkSet, std::move(type), std::move(names), def);
  // The getter should return an unsigned mask: a negative int with bit 31 set would be widened to
  // a negative ordinal, which SetOrd refuses.
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return get(o); };
  p.SetOrd = [set, n = p.Name, count = p.EnumNames.size()](TObject& o, std::int64_t v) {
    // With three names the limit is 1 << 3 = 8, so masks 0 to 7 pass. The shifted 1 is 64 bits
    // wide because 32 names need the limit 2^32, which a 32-bit type cannot hold.
    if (v < 0 || v >= (std::int64_t{1} << count))
      throw EPropertyError(u"Value out of range for " + FromUtf8(n));
    set(o, static_cast<unsigned>(v));
  };
  return p;
}

// The callables are stored as they are, with no check between the text and the setter, so a setter
// that limits its text must do so itself.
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
