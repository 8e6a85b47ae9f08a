// Fonts and drawing on the simulator, and MulDiv's rounding.
#include <gtest/gtest.h>

#include "win32/sim.h"

namespace {

using namespace win32;

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsOnZeroOrOverflow) {
  struct Case {
    int a, b, c, expected;
  };
  // The product must be held wider than 32 bits before the division: 2147483647 * 2147483647 /
  // 2147483647 still fits and gives 2147483647, while 2147483647 * 2 / 1 does not and gives -1.
  // Ordinary rounding: 8 * 96 / 72 is 10.67 and gives 11.
  for (const Case& k : {Case{8, 96, 72, 11}, Case{3, 1, 2, 2}, Case{-3, 1, 2, -2}, Case{3, -1, 2, -2},
                        Case{3, 1, -2, -2}, Case{10, 120, 72, 17}, Case{4, 1, 3, 1}, Case{1, 1, 0, -1},
                        Case{2147483647, 2, 1, -1}, Case{2147483647, 2147483647, 2147483647, 2147483647}})
    EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << " * " << k.b << " / " << k.c;
}

TEST(SimFonts, FontsAreRememberedUntilDeletedAndSelectionsSwapBack) {
  sim::Simulator& sim = sim::Install();
  LOGFONTW lf{};
  lf.lfHeight = -13;
  HFONT a = CreateFontIndirectW(&lf);
  lf.lfHeight = -20;
  HFONT b = CreateFontIndirectW(&lf);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(sim.LiveFonts(), 2);
  EXPECT_EQ(sim.FontOf(a)->lfHeight, -13);
  EXPECT_EQ(sim.FontOf(b)->lfHeight, -20);

  HWND hwnd = nullptr;
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  ASSERT_NE(dc, nullptr);
  // The first selection returns the font the context started with. LiveFonts counted only the two
  // created above, so this one is not among them.
  HGDIOBJ system = SelectObject(dc, a);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(SelectObject(dc, system), b);
  // A handle that was not created here is refused with null.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
  EXPECT_EQ(sim.OpenDCs(), 1);
  EXPECT_TRUE(EndPaint(hwnd, &ps));
  EXPECT_EQ(sim.OpenDCs(), 0);
  EXPECT_EQ(SelectObject(dc, a), nullptr);

  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a));
  EXPECT_EQ(sim.FontOf(a), nullptr);
  EXPECT_EQ(sim.LiveFonts(), 1);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

// Without a measure installed, text follows the fixed rule: half the pixel height a character, the
// system font 13 pixels high; drawing without DT_CALCRECT keeps answering 13.
TEST(SimFonts, TextWithoutAMeasureFollowsTheFixedRule) {
  sim::Install();
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"abcd", 4, &size));
  // Half of 13 is 6.5 and rounds up to 7 a character.
  EXPECT_EQ(size.cx, 4 * 7);
  EXPECT_EQ(size.cy, 13);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc, font);
  TEXTMETRICW m{};
  ASSERT_TRUE(GetTextMetricsW(dc, &m));
  EXPECT_EQ(m.tmHeight, 20);
  EXPECT_EQ(m.tmAscent + m.tmDescent, 20);
  RECT r{5, 5, 5, 5};
  // Two lines of 20 make 40. The width comes from the longer line, "cdef", at 10 a character, and
  // both are added to the rectangle's own left and top of 5.
  EXPECT_EQ(DrawTextW(dc, u"ab\ncdef", -1, &r, DT_CALCRECT), 40);
  EXPECT_EQ(r.right, 5 + 4 * 10);
  EXPECT_EQ(r.bottom, 5 + 40);
  RECT single{0, 0, 0, 0};
  // With DT_SINGLELINE the line break counts as a character: 2 + 1 + 4 = 7.
  EXPECT_EQ(DrawTextW(dc, u"ab\ncdef", -1, &single, DT_CALCRECT | DT_SINGLELINE), 20);
  EXPECT_EQ(single.right, 7 * 10);
  EXPECT_EQ(DrawTextW(dc, u"ab", -1, &r, DT_LEFT), 13);
  // DrawTextW takes -1 as "up to the terminator"; here a negative count fails.
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"ab", -1, &size));
  ReleaseDC(nullptr, dc);
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"ab", 2, &size));
  EXPECT_FALSE(GetTextMetricsW(dc, &m));
  DeleteObject(font);
}

}  // namespace
