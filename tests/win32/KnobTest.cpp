// The simulator's knobs and the system queries that answer from them.
#include <gtest/gtest.h>

#include <cstring>

#include "Desk.h"

namespace fxtest {
namespace {

#if INTPTR_MAX == INT64_MAX
// The fields add up as 4 bytes of cbSize, 4 of padding, an 8-byte handle, two 4-byte fields, a
// 16-byte RECT and an 8-byte lParam.
static_assert(sizeof(APPBARDATA) == 48, "APPBARDATA keeps the 64-bit layout of the shell");
#endif

// Several defaults are sums of others. A frame side is 4 + 4 of padding = 8, so the widest track
// size is 1920 + 2 * 8 + 4 = 1940, and the maximised size is 1920 + 16 by 1040 + 16, with the
// height taken from the work area. The index 999 has no metric and gives 0.
TEST(SimulatorKnobs, DefaultMetrics) {
  Desk desk;
  const std::pair<int, int> cases[] = {
      {SM_CXSCREEN, 1920},   {SM_CYSCREEN, 1080},   {SM_CYCAPTION, 23},     {SM_CYSMCAPTION, 17},
      {SM_CXFRAME, 4},       {SM_CYFRAME, 4},       {SM_CXPADDEDBORDER, 4}, {SM_CXFIXEDFRAME, 3},
      {SM_CYFIXEDFRAME, 3},  {SM_CXBORDER, 1},      {SM_CXMINTRACK, 136},   {SM_CYMINTRACK, 39},
      {SM_CXMAXTRACK, 1940}, {SM_CYMAXTRACK, 1100}, {SM_CXMAXIMIZED, 1936}, {SM_CYMAXIMIZED, 1056},
      {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 28},  {SM_CYMENU, 19},        {999, 0},
  };
  for (auto [index, value] : cases) EXPECT_EQ(GetSystemMetrics(index), value) << "index " << index;
}

// The override touches the horizontal frame alone, so the sides and the bottom differ: 2 + 4 = 6
// left and right, still 4 + 4 = 8 below, and 30 + 8 = 38 above.
TEST(SimulatorKnobs, MetricOverridesReachEverythingDerivedFromThem) {
  Desk desk;
  desk.sim.SetMetric(SM_CXFRAME, 2);
  desk.sim.SetMetric(SM_CYCAPTION, 30);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 2);
  RECT r{0, 0, 100, 100};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(r, (RECT{-6, -38, 106, 108}));
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), 1920 + 12 + 4);
  // A value set on the derived metric itself wins over the sum checked above.
  desk.sim.SetMetric(SM_CXMAXTRACK, 5000);
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), 5000);
  // The screen metrics are the screen.
  desk.sim.SetMetric(SM_CXSCREEN, 1600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  EXPECT_EQ(desk.sim.WorkArea(), (RECT{0, 0, 1600, 1040}));
}

TEST(SimulatorKnobs, Version) {
  const std::pair<DWORD, DWORD> versions[] = {{4, 0}, {4, 10}, {5, 1}, {6, 1}, {10, 0}};
  for (auto [major, minor] : versions) {
    Desk desk;
    desk.sim.SetVersion(major, minor);
    EXPECT_EQ(GetOSMajorVersion(), major);
    EXPECT_EQ(GetOSMinorVersion(), minor);
  }
  Desk fresh;
  EXPECT_EQ(GetOSMajorVersion(), 10u);
  EXPECT_EQ(GetOSMinorVersion(), 0u);
}

// The two axes get different densities, 144 and 120, so swapped axes would fail. OpenDCs counts a
// context from GetDC until its ReleaseDC.
TEST(SimulatorKnobs, DensityThroughTheScreenDeviceContext) {
  Desk desk;
  desk.sim.SetDpi(144, 120);
  const HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(desk.sim.OpenDCs(), 1);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 144);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  EXPECT_EQ(GetDeviceCaps(dc, 8), 0);
  const HDC second = GetDC(nullptr);
  EXPECT_NE(second, dc);
  EXPECT_EQ(desk.sim.OpenDCs(), 2);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  // The handle died with the first release: releasing it again gives 0, and so does the density
  // query on it, while the second context stays open.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
  EXPECT_EQ(ReleaseDC(nullptr, second), 1);
  EXPECT_EQ(desk.sim.OpenDCs(), 0);

  const HWND gone = desk.Form();
  DestroyWindow(gone);
  EXPECT_EQ(GetDC(gone), nullptr);
  // The first Desk still exists with its 144 by 120, yet the calls below answer from the newer
  // one, which has the default 96.
  Desk fresh;
  const HDC defaultDc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(defaultDc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(defaultDc, LOGPIXELSY), 96);
  ReleaseDC(nullptr, defaultDc);
}

// Each row turns the knobs of its own Desk and then compares the shell's edge and rectangle, the
// state flags and the work area. A visible bar is cut off the screen: 30 pixels at the top leave
// {0, 30, 1920, 1080}. An auto-hidden bar keeps its rectangle but takes nothing from the work
// area.
TEST(SimulatorKnobs, Taskbar) {
  struct Case {
    const char* name;
    std::function<void(sim::Simulator&)> knobs;
    UINT edge;
    RECT rc;
    UINT state;
    RECT workArea;
  };
  const Case cases[] = {
      {"default",
       [](sim::Simulator&) {},
       ABE_BOTTOM,
       {0, 1040, 1920, 1080},
       ABS_ALWAYSONTOP,
       {0, 0, 1920, 1040}},
      {"top",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_TOP, 30, false); },
       ABE_TOP,
       {0, 0, 1920, 30},
       ABS_ALWAYSONTOP,
       {0, 30, 1920, 1080}},
      {"left",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_LEFT, 60, false); },
       ABE_LEFT,
       {0, 0, 60, 1080},
       ABS_ALWAYSONTOP,
       {60, 0, 1920, 1080}},
      {"right, auto-hidden",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_RIGHT, 60, true); },
       ABE_RIGHT,
       {1860, 0, 1920, 1080},
       ABS_ALWAYSONTOP | ABS_AUTOHIDE,
       {0, 0, 1920, 1080}},
      {"the screen changes, the taskbar keeps its edge and thickness",
       [](sim::Simulator& s) {
         // The order matters: the bar is placed first, so the later screen change has to refit it,
         // still 60 wide but now 1024 high.
         s.SetTaskbar(ABE_LEFT, 60, false);
         s.SetScreen(1280, 1024);
       },
       ABE_LEFT,
       {0, 0, 60, 1024},
       ABS_ALWAYSONTOP,
       {60, 0, 1280, 1024}},
      {"the shell's raw answer (Wine without a window manager)",
       [](sim::Simulator& s) {
         s.SetScreen(1280, 1024);
         // The rectangle comes back as given. The expected state 3 is ABS_AUTOHIDE (1) with
         // ABS_ALWAYSONTOP (2), and auto-hide leaves the work area at the full screen.
         s.SetTaskbarRect(ABE_BOTTOM, {0, 1023, 1280, 1024}, ABS_AUTOHIDE | ABS_ALWAYSONTOP);
       },
       ABE_BOTTOM,
       {0, 1023, 1280, 1024},
       3,
       {0, 0, 1280, 1024}},
      {"a raw rectangle keeps its thickness when the screen changes",
       [](sim::Simulator& s) {
         s.SetTaskbarRect(ABE_TOP, {0, 0, 1920, 50}, ABS_ALWAYSONTOP);
         s.SetScreen(1600, 900);
       },
       ABE_TOP,
       {0, 0, 1600, 50},
       ABS_ALWAYSONTOP,
       {0, 50, 1600, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    c.knobs(desk.sim);
    APPBARDATA data{};
    data.cbSize = sizeof data;
    EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), static_cast<UINT_PTR>(TRUE));
    EXPECT_EQ(data.uEdge, c.edge);
    EXPECT_EQ(data.rc, c.rc);
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), c.state);
    EXPECT_EQ(desk.sim.WorkArea(), c.workArea);
  }
}

// Without a taskbar both queries return 0 and the structure must stay as it was; 77 and {1, 2, 3,
// 4} would reveal a write. SetTaskbar brings the bar back.
TEST(SimulatorKnobs, NoTaskbar) {
  Desk desk;
  desk.sim.RemoveTaskbar();
  APPBARDATA data{};
  data.cbSize = sizeof data;
  data.uEdge = 77;
  data.rc = {1, 2, 3, 4};
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), 0u);
  EXPECT_EQ(data.uEdge, 77u);
  EXPECT_EQ(data.rc, (RECT{1, 2, 3, 4}));
  EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), 0u);
  EXPECT_EQ(desk.sim.WorkArea(), (RECT{0, 0, 1920, 1080}));
  desk.sim.SetTaskbar(ABE_BOTTOM, 40, false);
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), 1u);
}

// The form lies at {100, 100, 900, 700}. The default margins take 7 pixels off the left, right and
// bottom and none off the top, which gives {107, 100, 893, 693}.
TEST(SimulatorKnobs, DesktopComposition) {
  struct Case {
    const char* name;
    std::function<void(sim::Simulator&)> knobs;
    BOOL enabled;
    HRESULT result;
    RECT bounds;  // what DWMWA_EXTENDED_FRAME_BOUNDS writes; {-1, ...} when nothing is written
  };
  const RECT untouched{-1, -1, -1, -1};
  const Case cases[] = {
      {"off: the window rectangle", [](sim::Simulator&) {}, FALSE, S_OK, kFormRect},
      {"on: shrunk by the invisible margins",
       [](sim::Simulator& s) { s.SetComposition(true); },
       TRUE,
       S_OK,
       {107, 100, 893, 693}},
      {"on with other margins",
       [](sim::Simulator& s) {
         // The margins run left, top, right, bottom: 100 + 1, 100 + 2, 900 - 3, 700 - 4.
         s.SetComposition(true, {1, 2, 3, 4});
       },
       TRUE,
       S_OK,
       {101, 102, 897, 696}},
      {"the query fails as under Wine",
       [](sim::Simulator& s) {
         s.SetComposition(true);
         s.SetFrameBoundsQueryFails(true);
       },
       TRUE, E_NOTIMPL, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    c.knobs(desk.sim);
    const HWND form = desk.Form();
    // 99 is neither TRUE nor FALSE, so a call that left it unwritten would fail the comparison.
    BOOL enabled = 99;
    EXPECT_EQ(DwmIsCompositionEnabled(&enabled), S_OK);
    EXPECT_EQ(enabled, c.enabled);
    RECT bounds = untouched;
    EXPECT_EQ(DwmGetWindowAttribute(form, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds), c.result);
    EXPECT_EQ(bounds, c.bounds);
    EXPECT_EQ(desk.sim.DwmCalls(), 2);
  }
}

TEST(SimulatorKnobs, FrameBoundsRefusesBadArguments) {
  Desk desk;
  desk.sim.SetComposition(true);
  const HWND form = desk.Form();
  const HWND child = desk.Child(form, {10, 10, 60, 30});
  RECT r{};
  EXPECT_EQ(DwmGetWindowAttribute(form, 1, &r, sizeof r), E_INVALIDARG);
  EXPECT_EQ(DwmGetWindowAttribute(form, DWMWA_EXTENDED_FRAME_BOUNDS, &r, 8), E_INVALIDARG);
  EXPECT_EQ(DwmGetWindowAttribute(form, DWMWA_EXTENDED_FRAME_BOUNDS, nullptr, sizeof r), E_INVALIDARG);
  EXPECT_EQ(DwmIsCompositionEnabled(nullptr), E_INVALIDARG);
  // Child windows have no invisible margins.
  EXPECT_EQ(DwmGetWindowAttribute(child, DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r), S_OK);
  EXPECT_EQ(r, WindowRect(child));
  // Refused calls are counted too: four refusals and the child's successful query make five.
  EXPECT_EQ(desk.sim.DwmCalls(), 5);
}

// The result counts the terminating zero, so "ENU" gives 4 and "DEUX" gives 5. Size 0 asks for the
// length without a buffer; size 3 is one too small, returns 0 and leaves the buffer alone.
TEST(SimulatorKnobs, LocaleAbbreviation) {
  struct Case {
    const char* locale;
    LCTYPE type;
    int size;
    int result;
    const char* buffer;  // after the call, from "xxxxxx"
  };
  const Case cases[] = {
      {nullptr, LOCALE_SABBREVLANGNAME, 0, 4, "xxxxxx"}, {nullptr, LOCALE_SABBREVLANGNAME, 6, 4, "ENU"},
      {nullptr, LOCALE_SABBREVLANGNAME, 4, 4, "ENU"},    {nullptr, LOCALE_SABBREVLANGNAME, 3, 0, "xxxxxx"},
      {"JPN", LOCALE_SABBREVLANGNAME, 6, 4, "JPN"},      {"JPN", 0x2, 6, 0, "xxxxxx"},
      {"DEUX", LOCALE_SABBREVLANGNAME, 0, 5, "xxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.locale ? c.locale : "default") << " size " << c.size);
    Desk desk;
    if (c.locale) desk.sim.SetLocale(c.locale);
    char buffer[7] = "xxxxxx";
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, c.type, c.size == 0 ? nullptr : buffer, c.size), c.result);
    EXPECT_STREQ(buffer, c.buffer);
  }
}

// Letters decide first and case breaks ties: "a" precedes "B", where a byte comparison would say
// the opposite, and "a" precedes "A". "Ab" precedes "aC" because b comes before c. Null sorts
// before a string, and two nulls are equal.
TEST(SimulatorKnobs, StringOrderOfLstrcmpA) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"JPN", "JPN", 0},  {"ENU", "JPN", -1}, {"JPN", "ENU", 1},     {"a", "B", -1},   {"B", "a", 1},
      {"a", "A", -1},     {"A", "a", 1},      {"Ab", "aC", -1},      {"abc", "ab", 1}, {"", "", 0},
      {nullptr, "a", -1}, {"a", nullptr, 1},  {nullptr, nullptr, 0},
  };
  Desk desk;
  for (const Case& c : cases) {
    const int r = lstrcmpA(c.a, c.b);
    // lstrcmpA promises a sign and no particular size, so the result is reduced to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
  }
}

// A null rectangle makes these helpers answer FALSE. Offsets are added per axis: left 1 - 10 = -9,
// top 2 + 20 = 22.
TEST(SimulatorKnobs, RectangleHelpers) {
  Desk desk;
  RECT a{1, 2, 3, 4};
  const RECT same{1, 2, 3, 4};
  const RECT other{1, 2, 3, 5};
  EXPECT_EQ(EqualRect(&a, &same), TRUE);
  EXPECT_EQ(EqualRect(&a, &other), FALSE);
  EXPECT_EQ(EqualRect(&a, nullptr), FALSE);
  EXPECT_EQ(OffsetRect(&a, -10, 20), TRUE);
  EXPECT_EQ(a, (RECT{-9, 22, -7, 24}));
  EXPECT_EQ(OffsetRect(nullptr, 1, 1), FALSE);
}

}  // namespace
}  // namespace fxtest
