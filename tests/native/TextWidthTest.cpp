// The real GetTextExtentPoint32W against the table of text widths that the font-file measure is
// checked against on Linux: each row's width and the face the system says it used.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/native/WineFonts.h"
#include "tests/win32/TextWidthTable.h"
// After the project's headers: its macros would rewrite their names.
#include <windows.h>

namespace {

TEST(RealTextWidths, GetTextExtentPoint32WGivesTheTablesRealWidths) {
  ASSERT_EQ(native_tests::AddWineFonts(), 3) << "fonts-wine's files are needed (Debian's fonts-wine package)";
  ::HDC dc = ::GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (const text_widths::Row& row : text_widths::kRows) {
    const auto* face = reinterpret_cast<const wchar_t*>(row.face);
    SCOPED_TRACE(row.text + std::string(" at ") + std::to_string(row.pixels) + " px, weight " +
                 std::to_string(row.weight));
    ::HFONT font =
        ::CreateFontW(-row.pixels, 0, 0, 0, row.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    ASSERT_NE(font, nullptr);
    ::HGDIOBJ old = ::SelectObject(dc, font);
    const std::wstring text(row.text, row.text + std::strlen(row.text));
    ::SIZE size{};
    EXPECT_TRUE(::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
    EXPECT_EQ(size.cx, row.realWidth);
    wchar_t used[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, used);
    EXPECT_EQ(std::wstring(used), std::wstring(reinterpret_cast<const wchar_t*>(row.realFace)));
    ::SelectObject(dc, old);
    ::DeleteObject(font);
  }
  ::ReleaseDC(nullptr, dc);
}

}  // namespace
