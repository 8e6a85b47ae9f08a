// Comparison of identifiers (class, property, method and field names) as the model's
// run-time type information does: ASCII letters without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "CodePoints.h"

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

// Component names may also use the letters of any script. Without the character database
// at hand, what is left out beyond ASCII are the blocks of controls, spaces, punctuation,
// symbols, surrogates and private use; so a name never holds a blank, a quote, a line
// break or anything else that would split it in a text that lists names.
inline bool IsNameLetter(char32_t c) {
  if (c < 0x80) return IsIdentStart(c);
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;  // the letters among Latin-1's signs
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0x1680 && c != 0x180E &&
         !(c >= 0x2000 && c <= 0x2BFF) &&    // punctuation, spaces, symbols, arrows, shapes
         !(c >= 0x3000 && c <= 0x3003) &&    // ideographic space and punctuation
         !(c >= 0xD800 && c <= 0xF8FF) &&    // surrogates, private use
         !(c >= 0xFE00 && c <= 0xFE0F) &&    // variation selectors
         !(c >= 0xFEFF && c <= 0xFF20) &&    // byte-order mark, fullwidth punctuation and digits
         !(c >= 0xFFF0 && c <= 0xFFFF) &&    // specials
         !(c >= 0x1F000 && c <= 0x1FBFF) &&  // pictographs
         c < 0xE0000;                        // tags, private use planes
}
inline bool IsNameChar(char32_t c) {
  return IsNameLetter(c) || (c >= '0' && c <= '9');
}
// The longest name (and identifier) that form files hold, in characters.
constexpr std::size_t kMaxIdentifier = 255;

// A name of UTF-8 text by the rule of component names (which form files apply to every
// identifier).
inline bool IsName(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    char32_t c;
    bool truncated;
    const std::size_t length = DecodeUtf8(utf8, i, c, truncated);
    if (length == 0 || count == kMaxIdentifier || !(count == 0 ? IsNameLetter(c) : IsNameChar(c)))
      return false;
    i += length;
  }
  return count > 0;
}

// Names joined by dots: a property's path, or a value that refers into a frame or an
// inherited component ("Frame1.Edit1").
inline bool IsDottedName(std::string_view utf8) {
  for (std::size_t begin = 0;;) {
    const std::size_t dot = utf8.find('.', begin);
    if (!IsName(utf8.substr(begin, dot == std::string_view::npos ? dot : dot - begin))) return false;
    if (dot == std::string_view::npos) return true;
    begin = dot + 1;
  }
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
