// The code pages that form files were written in before UTF-8 (1250, 1251, 1252 and 932):
// decoding a file's bytes to UTF-8 and encoding characters back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl::formfile {

constexpr int kUtf8 = 65001;

// "Windows-1252", "Windows-932 (Shift JIS)", "UTF-8"; empty for a code page not known.
std::string CodePageName(int codePage);

// The bytes as UTF-8; false when the code page defines no character at badOffset.
bool DecodeCodePage(std::string_view bytes, int codePage, std::string& utf8, std::size_t& badOffset);

// Appends the character's bytes in the code page; false (nothing appended) when the code
// page cannot hold it.
bool EncodeChar(char32_t cp, int codePage, std::string& out);

// Strict UTF-8 throughout; false with the offset of the first byte that is not.
bool IsUtf8(std::string_view bytes, std::size_t& badOffset);

// The UTF-8 text in the code page, every character of it held (the caller writes
// what the code page cannot hold as #NNN codes beforehand); false at the first one not held.
bool EncodeUtf8Text(std::string_view utf8, int codePage, std::string& out);

namespace detail932 {
extern const unsigned char kLeads[60];
extern const char16_t kCodes[60][189];
extern const unsigned short kDecodeOnly[];
extern const std::size_t kDecodeOnlyCount;
}  // namespace detail932

}  // namespace vcl::formfile
