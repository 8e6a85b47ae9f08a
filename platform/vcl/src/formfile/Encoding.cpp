// Code pages of old form files. The one-byte code pages are tables of their upper halves
// (0x80..0xFF) from the code pages' public charts; a byte a chart leaves undefined decodes to
// the control code of its own value, as the system's conversion does, so that such a file
// still reads and writes back unchanged. Code page 932's two-byte half is a generated table.
#include "Encoding.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "../CodePoints.h"

namespace vcl::formfile {

namespace {

using Half = std::array<char16_t, 128>;

// The byte's own value stands for a code the chart leaves undefined.
constexpr Half k1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// The list fills the first 64 entries, for bytes 0x80 to 0xBF, and leaves the other 64 at zero for
// the loop to fill. Entry 64 belongs to byte 0xC0 and gets U+0410, entry 127 to byte 0xFF and gets
// U+044F.
constexpr Half k1251 = [] {
  Half h = {0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
            0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
            0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
            0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
            0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
  // 0xC0..0xFF: the Cyrillic capitals and small letters in alphabetical order.
  for (int i = 0; i < 64; ++i) h[64 + i] = static_cast<char16_t>(0x0410 + i);
  return h;
}();

// Only the first 32 entries are listed; the loop gives the rest the value of their own byte, so
// entry 32 becomes 0xA0 and entry 127 becomes 0xFF.
constexpr Half k1252 = [] {
  Half h = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // 0xA0..0xFF: as in ISO 8859-1.
  for (int i = 32; i < 128; ++i) h[i] = static_cast<char16_t>(0x80 + i);
  return h;
}();

// Null means that the code page has no one-byte table, which is also the answer for 932 and UTF-8,
// so callers have to handle those two on their own.
const Half* OneByteHalf(int codePage) {
  switch (codePage) {
    case 1250:
      return &k1250;
    case 1251:
      return &k1251;
    case 1252:
      return &k1252;
    default:
      return nullptr;
  }
}

// Code page 932's one-byte characters beyond ASCII: half-width katakana at 0xA1..0xDF, and
// the system's private-use stand-ins at 0x80, 0xA0 and 0xFD..0xFF.
char32_t Single932(unsigned char b) {
  if (b < 0x80) return b;
  if (b == 0x80) return 0x80;
  if (b == 0xA0) return 0xF8F0;
  if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);
  if (b >= 0xFD) return 0xF8F1 + (b - 0xFD);
  // Zero stands for "no character". Byte 0 gives zero too, as a real character, so a caller has to
  // tell the two apart by the byte.
  return 0;
}

// The row of a lead byte in kCodes: 0x81..0x9F give rows 0 to 30 and 0xE0..0xFC rows 31 to 59. A
// byte that does not start a pair gives -1.
int LeadIndex(unsigned char b) {
  if (b >= 0x81 && b <= 0x9F) return b - 0x81;
  if (b >= 0xE0 && b <= 0xFC) return b - 0xE0 + 31;
  return -1;
}

// From characters to two-byte codes of code page 932, built once on first use.
const std::unordered_map<char32_t, unsigned short>& Reverse932() {
  static const std::unordered_map<char32_t, unsigned short> map = [] {
    std::unordered_map<char32_t, unsigned short> m;
    const auto* skipBegin = detail932::kDecodeOnly;
    const auto* skipEnd = skipBegin + detail932::kDecodeOnlyCount;
    for (int lead = 0; lead < 60; ++lead)
      for (int trail = 0; trail < 189; ++trail) {
        const char16_t c = detail932::kCodes[lead][trail];
        // Row and column turn back into the two bytes, lead byte high: lead 0x81 with column 0
        // gives 0x8140. This needs kLeads to list the lead bytes in the order of LeadIndex.
        const auto code = static_cast<unsigned short>(detail932::kLeads[lead] << 8 | (0x40 + trail));
        // Codes listed as decode-only are read but never written. Should a character still have
        // several codes, emplace keeps the first one met, which is the one in the lowest row.
        if (c != 0 && std::find(skipBegin, skipEnd, code) == skipEnd) m.emplace(c, code);
      }
    return m;
  }();
  return map;
}

bool Decode932(std::string_view bytes, std::string& utf8, std::size_t& badOffset) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int lead = LeadIndex(b);
    char32_t cp = 0;
    if (lead < 0) {
      cp = Single932(b);
    } else if (i + 1 < bytes.size()) {
      const auto t = static_cast<unsigned char>(bytes[i + 1]);
      // The range check keeps the column within 0..188, the width of a row.
      if (t >= 0x40 && t <= 0xFC) cp = detail932::kCodes[lead][t - 0x40];
      // The trail byte is consumed only when the pair decodes, so on failure i still points at the
      // lead byte and badOffset names it.
      if (cp != 0) ++i;
    }
    // A lead byte at the very end, a bad trail byte and an undefined code all arrive here with cp
    // at zero; a real NUL byte passes.
    if (cp == 0 && b != 0) {
      badOffset = i;
      return false;
    }
    vcl::detail::AppendUtf8(utf8, cp);
  }
  return true;
}

}  // namespace

std::string CodePageName(int codePage) {
  if (codePage == kUtf8) return "UTF-8";
  if (codePage == 932) return "Windows-932 (Shift JIS)";
  if (OneByteHalf(codePage)) return "Windows-" + std::to_string(codePage);
  return {};
}

bool DecodeCodePage(std::string_view bytes, int codePage, std::string& utf8, std::size_t& badOffset) {
  // The input must not be a view into utf8, since clearing would destroy it.
  utf8.clear();
  utf8.reserve(bytes.size() + bytes.size() / 8);
  if (codePage == 932) return Decode932(bytes, utf8, badOffset);
  if (codePage == kUtf8) {
    if (!IsUtf8(bytes, badOffset)) return false;
    utf8.assign(bytes);
    return true;
  }
  const Half* half = OneByteHalf(codePage);
  // An unknown code page fails even for empty input.
  if (!half) {
    badOffset = 0;
    return false;
  }
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Every upper byte has a table entry, so one-byte code pages accept any input.
    vcl::detail::AppendUtf8(utf8, b < 0x80 ? char32_t{b} : char32_t{(*half)[b - 0x80]});
  }
  return true;
}

bool EncodeChar(char32_t cp, int codePage, std::string& out) {
  if (codePage == kUtf8) {
    vcl::detail::AppendUtf8(out, cp);
    return true;
  }
  // ASCII has to be handled first, because the searches below cover only bytes from 0x80 up.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return true;
  }
  if (const Half* half = OneByteHalf(codePage)) {
    const auto* at = std::find(half->begin(), half->end(), cp);
    if (at == half->end()) return false;
    // The position in the table gives the byte back: U+20AC is entry 0 of 1252 and becomes 0x80.
    out += static_cast<char>(0x80 + (at - half->begin()));
    return true;
  }
  if (codePage != 932) return false;
  // One-byte characters are tried before the two-byte map: U+FF71 is found at 0xB1.
  for (int b = 0x80; b <= 0xFF; ++b)
    if (LeadIndex(static_cast<unsigned char>(b)) < 0 && Single932(static_cast<unsigned char>(b)) == cp) {
      out += static_cast<char>(b);
      return true;
    }
  const auto& reverse = Reverse932();
  const auto found = reverse.find(cp);
  if (found == reverse.end()) return false;
  out += static_cast<char>(found->second >> 8);
  out += static_cast<char>(found->second & 0xFF);
  return true;
}

bool IsUtf8(std::string_view bytes, std::size_t& badOffset) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp;
    bool truncated;
    const std::size_t length = vcl::detail::DecodeUtf8(bytes, i, cp, truncated);
    if (length == 0) {
      badOffset = i;
      return false;
    }
    i += length;
  }
  return true;
}

// Text for UTF-8 is copied without a check. Otherwise a failure leaves the characters already
// encoded in out, so a caller that gets false must discard what was appended.
bool EncodeUtf8Text(std::string_view utf8, int codePage, std::string& out) {
  if (codePage == kUtf8) {
    out.append(utf8);
    return true;
  }
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    bool truncated;
    const std::size_t length = vcl::detail::DecodeUtf8(utf8, i, cp, truncated);
    if (length == 0 || !EncodeChar(cp, codePage, out)) return false;
    i += length;
  }
  return true;
}

}  // namespace vcl::formfile
