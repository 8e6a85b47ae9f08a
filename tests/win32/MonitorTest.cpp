// Several monitors of different density in the simulator: the density messages a top-level window
// gets when it crosses monitors or its monitor's density changes, by thread awareness, and the
// monitor queries (which monitor, its areas, its density, metrics at a density).
#include <gtest/gtest.h>

#include <algorithm>

#include "Desk.h"

namespace fxtest {
namespace {

// The primary is the default 1920x1080 screen at 96 dpi; a 150 % monitor lies to its left and a
// 200 % one above it.
constexpr RECT kLeft{-1920, 0, 0, 1080};
// Right and bottom edges are exclusive, so this monitor ends where the primary begins. The corner
// left of it and above the left monitor belongs to no monitor, which the nearest-monitor rows rely
// on.
constexpr RECT kAbove{0, -1200, 1920, 0};

struct Monitors {
  HMONITOR primary;
  HMONITOR left;
  HMONITOR above;
};

// Braced initialisers are evaluated left to right, so the left monitor is added before the one
// above. The enumeration test depends on that order.
Monitors AddMonitors(Desk& desk) {
  return {desk.sim.PrimaryMonitor(), desk.sim.AddMonitor(kLeft, 144), desk.sim.AddMonitor(kAbove, 192)};
}

// The lines of the window position and density messages, nesting kept.
std::vector<std::string> DensityLines(const std::vector<std::string>& log) {
  // "DPI" matches both WM_DPICHANGED and WM_GETDPISCALEDSIZE. Lines are copied with their leading
  // spaces, which tell a message sent from inside another one from a message that follows it.
  std::vector<std::string> kept;
  for (const std::string& line : log)
    if (line.find("WM_WINDOWPOSCHANGED") != std::string::npos || line.find("DPI") != std::string::npos)
      kept.push_back(line);
  return kept;
}

// The size is read back and passed unchanged, which is why the expected lines carry NOSIZE.
void MoveTo(HWND f, int x, int y) {
  const RECT r = WindowRect(f);
  MoveWindow(f, x, y, r.right - r.left, r.bottom - r.top, TRUE);
}

// One row of the crossing table. setup may be null and runs before the form exists; act is the
// only part whose messages are recorded. An empty expected list means that no position or density
// message may arrive.
struct CrossingCase {
  const char* name;
  DPI_AWARENESS_CONTEXT context;
  RECT start;                                         // where the form is made
  std::function<void(Desk&, const Monitors&)> setup;  // before the form is made
  std::function<void(Desk&, const Monitors&, HWND)> act;
  std::vector<std::string> expected;
  UINT dpiAfter;
  double stretchAfter;
};

const std::string kMovedLeft =
    "WM_WINDOWPOSCHANGED(-1000, 100, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)";
// The frame change of a window that stayed where it was after WM_DPICHANGED.
const std::string kFrameLeft =
    "WM_WINDOWPOSCHANGED(-1000, 100, 800x600, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|FRAMECHANGED)";

// The suggested rectangle keeps the top left corner and scales the size by new over old density.
// From 96 to 144, 800x600 becomes 1200x900, so at (-1000, 100) it is {-1000, 100, 200, 1000}; from
// 144 to 96 the width is 533.3, cut to 533. The larger part picks the monitor: at x = -300 the
// form has 300 columns on the left and 500 on the primary and stays at 96, at x = -500 it is the
// reverse.
const std::vector<CrossingCase>& CrossingCases() {
  static const std::vector<CrossingCase> cases = {
      {"per-monitor v2 to a denser monitor on the left",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft, "WM_GETDPISCALEDSIZE(144, 800x600)", "WM_DPICHANGED(144, 144, {-1000, 100, 200, 1000})",
        kFrameLeft},
       144,
       1.0},
      {"per-monitor v2 back from the denser monitor",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       {-1000, 100, -200, 700},
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, 100, 100); },
       {"WM_WINDOWPOSCHANGED(100, 100, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)",
        "WM_GETDPISCALEDSIZE(96, 800x600)", "WM_DPICHANGED(96, 96, {100, 100, 633, 500})",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|FRAMECHANGED)"},
       96,
       1.0},
      {"per-monitor v2, density of its monitor changed in place",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk& d, const Monitors& m, HWND) { d.sim.SetMonitorDpi(m.primary, 120); },
       {"WM_GETDPISCALEDSIZE(120, 800x600)", "WM_DPICHANGED(120, 120, {100, 100, 1100, 850})",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|FRAMECHANGED)"},
       120,
       1.0},
      {"per-monitor v2, density of another monitor changed",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk& d, const Monitors& m, HWND) { d.sim.SetMonitorDpi(m.left, 192); },
       {},
       96,
       1.0},
      {"per-monitor v2 window answers its own size",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       [](Desk&, const Monitors&) {
         // The handler overwrites the proposed size and returns TRUE to have it used: 1000x700 at
         // (-1000, 100) gives {-1000, 100, 0, 800} instead of the scaled rectangle. For other
         // messages nullopt leaves the usual handling in place.
         Desk::React([](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
           if (msg != WM_GETDPISCALEDSIZE) return std::nullopt;
           *reinterpret_cast<SIZE*>(lParam) = {1000, 700};
           return TRUE;
         });
       },
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft, "WM_GETDPISCALEDSIZE(144, 800x600)", "WM_DPICHANGED(144, 144, {-1000, 100, 0, 800})",
        kFrameLeft},
       144,
       1.0},
      {"per-monitor v2 straddling, the larger part on the primary",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -300, 100); },
       {"WM_WINDOWPOSCHANGED(-300, 100, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)"},
       96,
       1.0},
      {"per-monitor v2 straddling, the larger part on the left",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -500, 100); },
       {"WM_WINDOWPOSCHANGED(-500, 100, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)",
        "WM_GETDPISCALEDSIZE(144, 800x600)", "WM_DPICHANGED(144, 144, {-500, 100, 700, 1000})",
        "WM_WINDOWPOSCHANGED(-500, 100, 800x600, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|FRAMECHANGED)"},
       144,
       1.0},
      {"per-monitor v2 onto the monitor above (negative coordinates)",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, 100, -700); },
       {"WM_WINDOWPOSCHANGED(100, -700, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)",
        "WM_GETDPISCALEDSIZE(192, 800x600)", "WM_DPICHANGED(192, 192, {100, -700, 1700, 500})",
        "WM_WINDOWPOSCHANGED(100, -700, 800x600, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|FRAMECHANGED)"},
       192,
       1.0},
      {"per-monitor v2 moved where WM_DPICHANGED suggests: no second change",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
       kFormRect,
       [](Desk&, const Monitors&) {
         Desk::React([](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
           if (msg != WM_DPICHANGED) return std::nullopt;
           const RECT& r = *reinterpret_cast<const RECT*>(lParam);
           // The move happens inside WM_DPICHANGED, hence the indented line in the log, with
           // NOMOVE because the corner is unchanged. At 1200 wide the form has 1000 columns on the
           // left monitor and 200 on the primary, so it does not change monitor again.
           SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
           return 0;
         });
       },
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft, "WM_GETDPISCALEDSIZE(144, 800x600)", "WM_DPICHANGED(144, 144, {-1000, 100, 200, 1000})",
        "  WM_WINDOWPOSCHANGED(-1000, 100, 1200x900, NOMOVE|NOZORDER)"},
       144,
       1.0},
      {"per-monitor (v1) gets WM_DPICHANGED alone",
       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE,
       kFormRect,
       nullptr,
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft, "WM_DPICHANGED(144, 144, {-1000, 100, 200, 1000})"},
       144,
       1.0},
      {"system aware: no messages, the system stretches by monitor over system density",
       DPI_AWARENESS_CONTEXT_SYSTEM_AWARE,
       kFormRect,
       [](Desk& d, const Monitors&) { d.sim.SetDpi(120, 120); },
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft},
       120,
       1.2},
      {"system aware: a density change in place is stretched too",
       DPI_AWARENESS_CONTEXT_SYSTEM_AWARE,
       kFormRect,
       nullptr,
       [](Desk& d, const Monitors& m, HWND) { d.sim.SetMonitorDpi(m.primary, 168); },
       {},
       96,
       1.75},
      {"unaware: no messages, stretched from 96",
       DPI_AWARENESS_CONTEXT_UNAWARE,
       kFormRect,
       [](Desk& d, const Monitors&) { d.sim.SetDpi(120, 120); },
       [](Desk&, const Monitors&, HWND f) { MoveTo(f, -1000, 100); },
       {kMovedLeft},
       96,
       1.5},
  };
  // The table is static, so references to its rows stay valid for the whole run.
  return cases;
}

class Crossing : public ::testing::TestWithParam<std::size_t> {};

// The order of steps matters. The monitors and setup come first, then the thread's awareness, and
// only then the form, because a window takes its awareness from the thread that creates it.
// Creating and showing the form happen before the recording starts.
TEST_P(Crossing, SendsWhatTheAwarenessCallsFor) {
  const CrossingCase& c = CrossingCases()[GetParam()];
  SCOPED_TRACE(c.name);
  Desk desk;
  const Monitors m = AddMonitors(desk);
  if (c.setup) c.setup(desk, m);
  ASSERT_NE(SetThreadDpiAwarenessContext(c.context), nullptr);
  const HWND f = desk.Form(WS_OVERLAPPEDWINDOW, c.start);
  ShowWindow(f, SW_SHOW);
  EXPECT_EQ(DensityLines(desk.Record([&] { c.act(desk, m, f); })), c.expected);
  EXPECT_EQ(GetDpiForWindow(f), c.dpiAfter);
  // The stretch is monitor density over the density the window believes in: 144 / 120 = 1.2 and
  // 168 / 96 = 1.75 when system aware, 144 / 96 = 1.5 when unaware. Per-monitor windows draw at
  // the real density and stay at 1.
  EXPECT_DOUBLE_EQ(desk.sim.StretchFactor(f), c.stretchAfter);
}

// The parameter is a row number and the end of the range is exclusive, so new rows are picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Monitors, Crossing, ::testing::Range<std::size_t>(0, CrossingCases().size()));

TEST(Monitors, PerMonitorFrameFollowsTheDensity) {
  Desk desk;
  AddMonitors(desk);
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // Made on the 150 % monitor: 12-pixel sides (frame 6 + padding 6) and a 35-pixel caption.
  const HWND f = desk.Form(WS_OVERLAPPEDWINDOW, {-1000, 100, -200, 700});
  EXPECT_EQ(GetDpiForWindow(f), 144u);
  // 800 - 2 * 12 = 776 wide and 600 - 35 - 2 * 12 = 541 high. At 96 dpi the same sum with 8 and 23
  // gives 784 by 561.
  EXPECT_EQ(ClientRect(f), (RECT{0, 0, 776, 541}));
  // Back on the primary the frame is the system's again, with the WM_SIZE of the larger client area.
  std::vector<std::string> log = desk.Record([&] { MoveWindow(f, 100, 100, 800, 600, TRUE); });
  EXPECT_EQ(GetDpiForWindow(f), 96u);
  EXPECT_EQ(ClientRect(f), (RECT{0, 0, 784, 561}));
  // The two leading spaces are part of the match: WM_SIZE has to be sent from inside another
  // message, and exactly once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "  WM_SIZE(0, 784x561)"), 1);
  // A system-aware window keeps the system's frame wherever it is.
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
  const HWND g = desk.Form(WS_OVERLAPPEDWINDOW, {-1000, 100, -200, 700});
  EXPECT_EQ(ClientRect(g), (RECT{0, 0, 784, 561}));
}

// The window is maximised on the monitor it is on at that moment, so it is restored and moved
// between the two checks. On the primary the taskbar shortens the work area to 1040, and 1040 + 8
// = 1048.
TEST(Monitors, MaximisedOnAMonitorFillsItsWorkArea) {
  Desk desk;
  AddMonitors(desk);
  const HWND f = desk.Form(WS_OVERLAPPEDWINDOW, {-1000, 100, -200, 700});
  ShowWindow(f, SW_MAXIMIZE);
  // The left monitor has no taskbar: its whole rectangle, with the 8-pixel frame hanging off it.
  EXPECT_EQ(WindowRect(f), (RECT{-1928, -8, 8, 1088}));
  ShowWindow(f, SW_RESTORE);
  MoveWindow(f, 100, 100, 800, 600, TRUE);
  ShowWindow(f, SW_MAXIMIZE);
  EXPECT_EQ(WindowRect(f), (RECT{-8, -8, 1928, 1048}));
}

struct PointCase {
  const char* name;
  POINT pt;
  DWORD flags;
  // A pointer to member lets a row name a monitor without holding its handle, which differs from
  // Desk to Desk.
  HMONITOR Monitors::*expected;  // nullptr: no monitor
};

// The two near-corner points differ by one pixel. From (-101, -100) the left monitor is 100 rows
// away and the one above 101 columns, so left wins; from (-100, -101) the distances are swapped.
TEST(Monitors, MonitorFromPointInsideAndOutsideEveryMonitor) {
  Desk desk;
  const Monitors m = AddMonitors(desk);
  const PointCase cases[] = {
      {"on the primary", {100, 100}, MONITOR_DEFAULTTONULL, &Monitors::primary},
      {"on the left monitor", {-1, 0}, MONITOR_DEFAULTTONULL, &Monitors::left},
      {"on the monitor above", {1919, -1}, MONITOR_DEFAULTTONULL, &Monitors::above},
      {"the primary's right edge is outside it", {1920, 10}, MONITOR_DEFAULTTONULL, nullptr},
      {"outside, null", {-100, -100}, MONITOR_DEFAULTTONULL, nullptr},
      {"outside, primary", {-100, -100}, MONITOR_DEFAULTTOPRIMARY, &Monitors::primary},
      {"outside, nearest is the left monitor", {-101, -100}, MONITOR_DEFAULTTONEAREST, &Monitors::left},
      {"outside, nearest is the monitor above", {-100, -101}, MONITOR_DEFAULTTONEAREST, &Monitors::above},
      {"far below, nearest is the primary", {500, 5000}, MONITOR_DEFAULTTONEAREST, &Monitors::primary},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MonitorFromPoint(c.pt, c.flags), c.expected ? m.*c.expected : nullptr);
  }
}

// Overlap decides: mostlyLeft has 500 of its 800 columns on the left monitor, mostlyAbove has 500
// of its 600 rows on the one above. A rectangle that touches no monitor gives null or the nearest
// one, depending on the flag.
TEST(Monitors, MonitorFromRectAndWindowTakeTheLargerPart) {
  Desk desk;
  const Monitors m = AddMonitors(desk);
  const RECT mostlyLeft{-500, 100, 300, 700};
  const RECT mostlyAbove{100, -500, 900, 100};
  const RECT nowhere{5000, 5000, 5100, 5100};
  EXPECT_EQ(MonitorFromRect(&mostlyLeft, MONITOR_DEFAULTTONULL), m.left);
  EXPECT_EQ(MonitorFromRect(&mostlyAbove, MONITOR_DEFAULTTONULL), m.above);
  EXPECT_EQ(MonitorFromRect(&nowhere, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromRect(&nowhere, MONITOR_DEFAULTTONEAREST), m.primary);
  const HWND f = desk.Form(WS_OVERLAPPEDWINDOW, mostlyLeft);
  EXPECT_EQ(MonitorFromWindow(f, MONITOR_DEFAULTTONULL), m.left);
  // A minimised window is on the monitor it will be restored to.
  ShowWindow(f, SW_MINIMIZE);
  EXPECT_EQ(MonitorFromWindow(f, MONITOR_DEFAULTTONULL), m.left);
  // A child is where its parent puts it.
  ShowWindow(f, SW_RESTORE);
  // Child coordinates start at the parent's client area: -500 + 8 + 600 puts the left edge at x =
  // 108, on the primary, although the parent counts as being on the left monitor.
  const HWND child = desk.Child(f, {600, 0, 700, 50});
  EXPECT_EQ(MonitorFromWindow(child, MONITOR_DEFAULTTONULL), m.primary);
}

TEST(Monitors, MonitorInfoGivesAreasFlagsAndNames) {
  Desk desk;
  const Monitors m = AddMonitors(desk);
  MONITORINFOEXW ex{};
  ex.cbSize = sizeof ex;
  // MONITORINFOEXW begins with the fields of MONITORINFO, which allows the cast; cbSize tells the
  // call that there is room for the device name.
  ASSERT_TRUE(GetMonitorInfoW(m.primary, reinterpret_cast<MONITORINFO*>(&ex)));
  EXPECT_EQ(ex.rcMonitor, (RECT{0, 0, 1920, 1080}));
  EXPECT_EQ(ex.rcWork, (RECT{0, 0, 1920, 1040}));  // the taskbar stays on the primary
  EXPECT_EQ(ex.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(std::u16string(ex.szDevice), u"\\\\.\\DISPLAY1");
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoW(m.left, &info));
  EXPECT_EQ(info.rcMonitor, kLeft);
  EXPECT_EQ(info.rcWork, kLeft);
  EXPECT_EQ(info.dwFlags, 0u);
  info.cbSize = 0;
  EXPECT_FALSE(GetMonitorInfoW(m.left, &info));
  // The size is made valid again so that the null handle is the sole reason for the next refusal.
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));
  // The screen knob is the primary.
  desk.sim.SetScreen(1280, 1024);
  ASSERT_TRUE(GetMonitorInfoW(m.primary, &info));
  EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 1280, 1024}));
}

TEST(Monitors, EnumDisplayMonitorsListsThePrimaryFirstAndHonoursTheClip) {
  Desk desk;
  const Monitors m = AddMonitors(desk);
  using Seen = std::vector<std::pair<HMONITOR, RECT>>;
  // A lambda without captures converts to the plain function pointer the call needs, so the
  // results travel through the LPARAM.
  const MONITORENUMPROC collect = [](HMONITOR h, HDC, RECT* r, LPARAM data) -> BOOL {
    reinterpret_cast<Seen*>(data)->emplace_back(h, *r);
    return TRUE;
  };
  Seen all;
  EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&all)));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, m.primary);
  EXPECT_EQ(all[1].second, kLeft);
  EXPECT_EQ(all[2].first, m.above);
  Seen clipped;
  // The clip crosses x = 0 with 10 columns on either side, and begins at y = 10, below the monitor
  // above, which is therefore left out.
  const RECT clip{-10, 10, 10, 20};
  EnumDisplayMonitors(nullptr, &clip, collect, reinterpret_cast<LPARAM>(&clipped));
  ASSERT_EQ(clipped.size(), 2u);
  EXPECT_EQ(clipped[0].first, m.primary);
  EXPECT_EQ(clipped[1].first, m.left);
  const MONITORENUMPROC stop = [](HMONITOR, HDC, RECT*, LPARAM data) -> BOOL {
    ++*reinterpret_cast<int*>(data);
    return FALSE;
  };
  int calls = 0;
  EnumDisplayMonitors(nullptr, nullptr, stop, reinterpret_cast<LPARAM>(&calls));
  // Returning FALSE ends the enumeration after the first of the three monitors.
  EXPECT_EQ(calls, 1);
}

// The system density is set to 120 while the left monitor keeps 144, so the three kinds of
// awareness give three different answers: 96, 120 and 144. Both per-monitor contexts report the
// same awareness value.
TEST(Monitors, DensityQueriesAnswerAsTheThreadIsAware) {
  Desk desk;
  const Monitors m = AddMonitors(desk);
  desk.sim.SetDpi(120, 120);
  struct Case {
    DPI_AWARENESS_CONTEXT context;
    DPI_AWARENESS awareness;
    UINT leftDpi;
  };
  const Case cases[] = {
      {DPI_AWARENESS_CONTEXT_UNAWARE, DPI_AWARENESS_UNAWARE, 96},
      {DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, DPI_AWARENESS_UNAWARE, 96},
      {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, DPI_AWARENESS_SYSTEM_AWARE, 120},
      {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, DPI_AWARENESS_PER_MONITOR_AWARE, 144},
      {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, DPI_AWARENESS_PER_MONITOR_AWARE, 144},
  };
  // The thread starts system aware.
  EXPECT_EQ(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(reinterpret_cast<std::intptr_t>(c.context)));
    const DPI_AWARENESS_CONTEXT before = GetThreadDpiAwarenessContext();
    // Setting a context returns the one it replaces, and the thread carries it into the next row.
    EXPECT_EQ(SetThreadDpiAwarenessContext(c.context), before);
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), c.awareness);
    UINT x = 0, y = 0;
    ASSERT_EQ(GetDpiForMonitor(m.left, MDT_EFFECTIVE_DPI, &x, &y), S_OK);
    EXPECT_EQ(x, c.leftDpi);
    EXPECT_EQ(y, c.leftDpi);
    // The form is made after the switch, since its density answer depends on the awareness it was
    // created with.
    EXPECT_EQ(GetDpiForWindow(desk.Form(WS_OVERLAPPEDWINDOW, {-1000, 100, -200, 700})), c.leftDpi);
  }
  const auto bogus = reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<std::intptr_t>(-9));
  EXPECT_EQ(SetThreadDpiAwarenessContext(bogus), nullptr);
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(bogus), DPI_AWARENESS_INVALID);
  UINT x = 0, y = 0;
  EXPECT_EQ(GetDpiForMonitor(nullptr, MDT_EFFECTIVE_DPI, &x, &y), E_INVALIDARG);
  EXPECT_EQ(GetDpiForMonitor(m.left, MDT_EFFECTIVE_DPI, nullptr, &y), E_INVALIDARG);
  // GetDeviceCaps keeps the system density.
  const HDC dc = GetDC(nullptr);
  // The last row left the thread per-monitor aware, and the answer is still 120.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  ReleaseDC(nullptr, dc);
}

// Frame metrics scale from 96 dpi and round to the nearest pixel: 23 * 144 / 96 = 34.5 becomes 35,
// 4 * 120 / 96 is 5. The screen width is in real pixels and does not scale, and a density of 0
// gives 0.
TEST(Monitors, MetricsAndFramesAtADensity) {
  Desk desk;
  struct Case {
    int index;
    UINT dpi;
    int expected;
  };
  const Case cases[] = {
      {SM_CYCAPTION, 96, 23},      {SM_CYCAPTION, 144, 35},  {SM_CXFRAME, 192, 8},
      {SM_CXPADDEDBORDER, 120, 5}, {SM_CXSCREEN, 192, 1920}, {SM_CYCAPTION, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GetSystemMetricsForDpi(c.index, c.dpi), c.expected);
  }
  RECT r{0, 0, 100, 100};
  ASSERT_TRUE(AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, 144));
  // Sides are 6 + 6 = 12, and the top is 35 + 12 = 47.
  EXPECT_EQ(r, (RECT{-12, -47, 112, 112}));
  RECT same{0, 0, 100, 100}, plain{0, 0, 100, 100};
  AdjustWindowRectExForDpi(&same, WS_OVERLAPPEDWINDOW, TRUE, 0, 96);
  AdjustWindowRectEx(&plain, WS_OVERLAPPEDWINDOW, TRUE, 0);
  EXPECT_EQ(same, plain);
  // A density of 0 is refused, as it cannot scale a frame.
  EXPECT_FALSE(AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, 0));
}

}  // namespace
}  // namespace fxtest
