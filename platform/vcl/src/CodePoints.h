// Encoding one code point as UTF-8 or UTF-16, shared by the string conversions, the case
// folding and the form-file lexer.
#pragma once

#include <string>

#include "vcl/System.h"

namespace vcl::detail {

inline bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t cp);
// Values in the surrogate range stay single code units.
void AppendUtf16(UnicodeString& out, char32_t cp);

}  // namespace vcl::detail
