// Exceptions, UTF-8/UTF-16 conversion, trimming and integer formatting.
#include "vcl/System.h"

#include <algorithm>
#include <cstdio>

#include "CodePoints.h"

namespace vcl {

namespace detail {

// Performs no check of its own: cp must be at most 0x10FFFF and no surrogate. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Returns the number of bytes used, or 0 when no character can be read; cp is meaningful only for
// a nonzero result. The caller must pass at below s.size(), as the first byte is read unchecked.
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& cp, bool& truncated) {
  truncated = false;
  const auto b0 = static_cast<unsigned char>(s[at]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t extra;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte (80 to BF) or F8 and above cannot start a sequence.
    return 0;
  }
  // Tested before the following bytes are read, which keeps the loop inside the text. E2 82 at the
  // end sets truncated, so a caller can tell a cut sequence from a malformed one.
  if (at + extra >= s.size()) {
    truncated = true;
    return 0;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[at + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Encoded surrogates, such
  // as ED A0 80, are refused too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

}  // namespace detail

using detail::AppendUtf8;
using detail::IsSurrogate;
using detail::PairAt;

namespace {

[[noreturn]] void BadUtf8(std::size_t offset) {
  throw EConvertError(u"Invalid UTF-8 at byte " + FromUtf8(std::to_string(offset)));
}

}  // namespace

// The base class holds UTF-8 for what(), while message_ keeps the UTF-16 text unchanged, lone
// surrogates included.
Exception::Exception(const UnicodeString& message) : std::runtime_error(ToUtf8(message)), message_(message) {}

namespace {

// Line 0 is no place in a text (a binary file's offset, or the file as a whole, is in the
// detail).
UnicodeString Placed(const UnicodeString& detail, const std::string& file, int line, int column) {
  std::string where = line > 0 ? "line " + std::to_string(line) + ", column " + std::to_string(column) : "";
  if (!file.empty()) where = where.empty() ? file : file + ": " + where;
  return where.empty() ? detail : FromUtf8(where + ": ") + detail;
}

}  // namespace

// The base is initialised before the members, so Placed reads file before it is moved into file_.
EParserError::EParserError(const UnicodeString& detail, std::string file, int line, int column)
    : Exception(Placed(detail, file, line, column)),
      detail_(detail),
      file_(std::move(file)),
      line_(line),
      column_(column) {}

// Unpaired surrogates cannot be encoded and become U+FFFD, so writing text never fails.
std::string ToUtf8(const UnicodeString& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Pairs are tested first because each half of a valid pair is also a surrogate and would
    // otherwise become U+FFFD.
    if (const char32_t pair = PairAt(s, i)) {
      AppendUtf8(out, pair);
      ++i;
    } else if (IsSurrogate(c)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

UnicodeString FromUtf8(std::string_view s) {
  UnicodeString out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out += static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    char32_t cp;
    bool truncated;
    const std::size_t length = detail::DecodeUtf8(s, i, cp, truncated);
    // A truncated sequence is refused like a malformed one; the offset reported is that of its
    // first byte.
    if (length == 0) BadUtf8(i);
    detail::AppendUtf16(out, cp);
    i += length;
  }
  return out;
}

// Strips everything up to U+0020, so tabs and line breaks go but U+00A0 stays. Text made only of
// such characters gives an empty string.
UnicodeString Trim(const UnicodeString& s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && s[first] <= u' ') ++first;
  while (last > first && s[last - 1] <= u' ') --last;
  return s.substr(first, last - first);
}

// The format must take exactly one int, as snprintf cannot check its arguments.
UnicodeString FormatInt(const char* format, int value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, value);
  if (n < 0) throw EConvertError(u"Format '" + FromUtf8(format) + u"' invalid");
  // snprintf returns the full length even when it cut the output, so the length is capped at 63:
  // "%080d" returns 80 but yields 63 characters.
  return FromUtf8(
      std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1)));
}

}  // namespace vcl
