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

void AppendUtf8(std::string& out, char32_t cp);
// Strict decoding of the sequence that starts at byte `at`: overlong forms, encoded
// surrogates, values above U+10FFFF, truncated sequences and stray continuation bytes are
// refused. Returns the sequence's length, or 0 when it is refused (truncated is then set
// when the text ends inside the sequence).
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& cp, bool& truncated);
// Values in the surrogate range stay single code units.
void AppendUtf16(UnicodeString& out, char32_t cp);

}  // namespace vcl::detail
