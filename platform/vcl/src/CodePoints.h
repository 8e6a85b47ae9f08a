// Encoding one code point as UTF-8 or UTF-16, shared by the string conversions, the case
// folding and the form-file lexer.
#pragma once

#include <string>
#include <string_view>

#include "vcl/System.h"

namespace vcl::detail {

inline bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
inline bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
// The code point of the surrogate pair that starts at s[i], or 0 when none starts there.
inline char32_t PairAt(std::u16string_view s, std::size_t i) {
  if (i + 1 >= s.size() || !IsHighSurrogate(s[i]) || !IsLowSurrogate(s[i + 1])) return 0;
  return 0x10000 + ((static_cast<char32_t>(s[i]) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
}
// Outside the Latin-1 printable ranges of one code unit: C0, DEL and C1 controls.
inline bool IsControlCode(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

void AppendUtf8(std::string& out, char32_t cp);
// Strict decoding of the sequence that starts at byte `at`: overlong forms, encoded
// surrogates, values above U+10FFFF, truncated sequences and stray continuation bytes are
// refused. Returns the sequence's length, or 0 when it is refused (truncated is then set
// when the text ends inside the sequence).
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& cp, bool& truncated);
// Calls unit(u) for each UTF-16 unit of cp: a surrogate pair above U+FFFF, else one unit
// (values in the surrogate range stay single units). Stops early and returns false as soon
// as unit does.
template <class Unit>
bool ForEachUtf16Unit(char32_t cp, Unit&& unit) {
  if (cp < 0x10000) return unit(static_cast<char16_t>(cp));
  cp -= 0x10000;
  return unit(static_cast<char16_t>(0xD800 + (cp >> 10))) &&
         unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}
inline void AppendUtf16(UnicodeString& out, char32_t cp) {
  ForEachUtf16Unit(cp, [&](char16_t u) {
    out += u;
    return true;
  });
}

}  // namespace vcl::detail
