// Comparison of identifiers (class, property, method and field names) as the model's
// run-time type information does: ASCII letters without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace vcl::detail {

inline char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameIdent(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

inline bool IsIdentStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(char32_t c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// A name that form files can hold: an ASCII letter or '_', then letters, digits or '_'.
inline bool IsIdent(std::string_view s) {
  if (s.empty() || !IsIdentStart(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!IsIdentChar(static_cast<unsigned char>(c))) return false;
  return true;
}

inline std::string LowerIdent(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// Registers the model's own classes once; called before any registry lookup so that
// the static linker cannot leave them out.
void RegisterModelClasses();

}  // namespace vcl::detail
