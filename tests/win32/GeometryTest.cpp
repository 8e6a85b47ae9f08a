// Frames, client rectangles, the system's MINMAXINFO, track-size clamping and the show states'
// rectangles of the simulator.
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

TEST(SimulatorGeometry, FrameFollowsTheStyle) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    BOOL menu;
    RECT expected;  // around a client {0, 0, 100, 100}
  };
  // A sizing frame is 8 thick and the other frames 7. A caption adds 23 at the top (8 + 23 = 31),
  // a tool window's smaller caption 17 (25), and a menu 19 more (50). A child gets no frame at
  // all, even with border bits and a menu asked for.
  const Case cases[] = {
      {"sizable with caption", WS_OVERLAPPEDWINDOW, 0, FALSE, {-8, -31, 108, 108}},
      {"sizable with caption and menu", WS_OVERLAPPEDWINDOW, 0, TRUE, {-8, -50, 108, 108}},
      {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, FALSE, {-8, -25, 108, 108}},
      {"fixed frame with caption", WS_CAPTION | WS_SYSMENU, 0, FALSE, {-7, -30, 107, 107}},
      {"dialog frame only", WS_POPUP | WS_DLGFRAME, 0, FALSE, {-7, -7, 107, 107}},
      {"thin border", WS_POPUP | WS_BORDER, 0, FALSE, {-7, -7, 107, 107}},
      {"modal dialog frame", WS_POPUP, WS_EX_DLGMODALFRAME, FALSE, {-7, -7, 107, 107}},
      {"sizable pop-up", WS_POPUP | WS_THICKFRAME, 0, FALSE, {-8, -8, 108, 108}},
      {"borderless pop-up", WS_POPUP, 0, FALSE, {0, 0, 100, 100}},
      {"child with border", WS_CHILD | WS_BORDER | WS_THICKFRAME, 0, TRUE, {0, 0, 100, 100}},
  };
  Desk desk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{0, 0, 100, 100};
    EXPECT_EQ(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle), TRUE);
    EXPECT_EQ(r, c.expected);
  }
  EXPECT_EQ(AdjustWindowRectEx(nullptr, WS_OVERLAPPEDWINDOW, FALSE, 0), FALSE);
}

TEST(SimulatorGeometry, ClientRectangleOfEachStyle) {
  struct Case {
    const char* name;
    DWORD style;
    RECT client;
  };
  // The form is 800x600 outside, and the client is what the frame leaves: sizable 800 - 2 * 8 =
  // 784 by 600 - 31 - 8 = 561, fixed 800 - 2 * 7 = 786 by 600 - 30 - 7 = 563.
  const Case cases[] = {
      {"sizable", WS_OVERLAPPEDWINDOW, {0, 0, 784, 561}},
      {"fixed", WS_CAPTION | WS_SYSMENU, {0, 0, 786, 563}},
      // Overlapped windows always get a caption, as on the real system.
      {"overlapped without border bits", WS_OVERLAPPED, {0, 0, 786, 563}},
      {"borderless pop-up", WS_POPUP, {0, 0, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    const HWND form = desk.Form(c.style);
    EXPECT_EQ(WindowRect(form), kFormRect);
    EXPECT_EQ(ClientRect(form), c.client);
  }
}

TEST(SimulatorGeometry, ChildrenLieInTheirParentsClientArea) {
  Desk desk;
  const HWND form = desk.Form();
  const HWND child = desk.Child(form, {10, 10, 60, 30});
  const HWND grandchild = desk.Child(child, {1, 2, 11, 12});
  // Child rectangles are given in the parent's client coordinates. The form's client starts at 100
  // + 8, 100 + 31, so the child is at 108 + 10 = 118, 131 + 10 = 141. The child has no frame, so
  // the grandchild is simply 1, 2 further on.
  EXPECT_EQ(WindowRect(child), (RECT{118, 141, 168, 161}));
  EXPECT_EQ(WindowRect(grandchild), (RECT{119, 143, 129, 153}));
  EXPECT_EQ(ClientRect(child), (RECT{0, 0, 50, 20}));
  EXPECT_EQ(GetParent(grandchild), child);
  EXPECT_EQ(GetParent(form), nullptr);

  MoveWindow(form, 0, 0, 800, 600, TRUE);
  // Moving the form by -100, -100 carries its descendants along, though neither child was moved
  // itself.
  EXPECT_EQ(WindowRect(grandchild), (RECT{19, 43, 29, 53}));
}

// The MINMAXINFO the system fills before it sends WM_GETMINMAXINFO, as the procedure receives it.
TEST(SimulatorGeometry, SystemMinMaxInfo) {
  struct Case {
    const char* name;
    std::function<void(sim::Simulator&)> knobs;
    DWORD style;
    POINT maxSize, maxPosition, minTrack, maxTrack;
  };
  const auto none = [](sim::Simulator&) {};
  // The maximised size is the work area plus the frame on both sides: 1920 + 16 by 1080 - 40 + 16
  // = 1936x1056, placed one frame outside the work area's corner. A taskbar on the left thus gives
  // x = 60 - 8 = 52. The largest track size comes from the whole screen, taskbar or not: 1920 + 16
  // + 4 = 1940 by 1080 + 16 + 4 = 1100.
  const Case cases[] = {
      {"default: taskbar at the bottom",
       none,
       WS_OVERLAPPEDWINDOW,
       {1936, 1056},
       {-8, -8},
       {136, 39},
       {1940, 1100}},
      {"taskbar at the top",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_TOP, 40, false); },
       WS_OVERLAPPEDWINDOW,
       {1936, 1056},
       {-8, 32},
       {136, 39},
       {1940, 1100}},
      {"taskbar on the left",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_LEFT, 60, false); },
       WS_OVERLAPPEDWINDOW,
       {1876, 1096},
       {52, -8},
       {136, 39},
       {1940, 1100}},
      {"taskbar on the right",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_RIGHT, 60, false); },
       WS_OVERLAPPEDWINDOW,
       {1876, 1096},
       {-8, -8},
       {136, 39},
       {1940, 1100}},
      {"auto-hidden taskbar takes nothing",
       [](sim::Simulator& s) { s.SetTaskbar(ABE_BOTTOM, 40, true); },
       WS_OVERLAPPEDWINDOW,
       {1936, 1096},
       {-8, -8},
       {136, 39},
       {1940, 1100}},
      {"no taskbar",
       [](sim::Simulator& s) { s.RemoveTaskbar(); },
       WS_OVERLAPPEDWINDOW,
       {1936, 1096},
       {-8, -8},
       {136, 39},
       {1940, 1100}},
      {"smaller screen",
       [](sim::Simulator& s) { s.SetScreen(1280, 1024); },
       WS_OVERLAPPEDWINDOW,
       {1296, 1000},
       {-8, -8},
       {136, 39},
       {1300, 1044}},
      {"fixed frame", none, WS_CAPTION | WS_SYSMENU, {1934, 1054}, {-7, -7}, {136, 39}, {1940, 1100}},
      {"sizable borderless pop-up: minimum is its frame",
       none,
       WS_POPUP | WS_THICKFRAME,
       {1936, 1056},
       {-8, -8},
       {16, 16},
       {1940, 1100}},
      {"thinner frame metrics",
       [](sim::Simulator& s) {
         // All three metrics are needed to bring the frame down to 2, since the padded border is
         // added to the sizing frame. SM_CXPADDEDBORDER counts vertically too: the height is 1040
         // + 2 * 2 = 1044.
         s.SetMetric(SM_CXFRAME, 2);
         s.SetMetric(SM_CYFRAME, 2);
         s.SetMetric(SM_CXPADDEDBORDER, 0);
       },
       WS_OVERLAPPEDWINDOW,
       {1924, 1044},
       {-2, -2},
       {136, 39},
       {1928, 1088}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    c.knobs(desk.sim);
    std::optional<MINMAXINFO> seen;
    // The handler has to be in place before the form is made, because the message arrives during
    // creation. It copies the structure, as the pointer is only good while the message is being
    // handled; an empty optional afterwards means that the message never came.
    Desk::React([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_GETMINMAXINFO) seen = *reinterpret_cast<const MINMAXINFO*>(lParam);
      return std::nullopt;
    });
    ASSERT_NE(desk.Form(c.style), nullptr);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->ptMaxSize, c.maxSize);
    EXPECT_EQ(seen->ptMaxPosition, c.maxPosition);
    EXPECT_EQ(seen->ptMinTrackSize, c.minTrack);
    EXPECT_EQ(seen->ptMaxTrackSize, c.maxTrack);
    EXPECT_EQ(seen->ptReserved, (POINT{100, 100}));
  }
}

TEST(SimulatorGeometry, SizeChangesAreClampedToTheTrackSizes) {
  struct Case {
    const char* name;
    DWORD style;
    POINT minTrack;  // what the procedure answers; {0, 0} leaves the system's values
    int width, height;
    int expectedWidth, expectedHeight;
  };
  // Width and height are clamped separately, to 136x39 below and 1940x1100 above unless the
  // procedure answers otherwise: 50x20 becomes 136x39, and 100x100 becomes 400x300 under the
  // procedure's own minimum.
  const Case cases[] = {
      {"too small", WS_OVERLAPPEDWINDOW, {0, 0}, 50, 20, 136, 39},
      {"too large", WS_OVERLAPPEDWINDOW, {0, 0}, 3000, 2000, 1940, 1100},
      {"within", WS_OVERLAPPEDWINDOW, {0, 0}, 640, 480, 640, 480},
      {"the procedure's minimum", WS_OVERLAPPEDWINDOW, {400, 300}, 100, 100, 400, 300},
      {"fixed frame too", WS_CAPTION | WS_SYSMENU, {0, 0}, 50, 20, 136, 39},
      // The real system asks only windows with a sizing frame or overlapped windows.
      {"borderless pop-up is not clamped", WS_POPUP, {0, 0}, 10, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    const HWND form = desk.Form(c.style);
    // Set after the form exists, so creation runs with the system's values and only the move below
    // meets the changed minimum. The answer travels in the structure; returning nullopt does not
    // discard what was written there.
    Desk::React([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_GETMINMAXINFO && c.minTrack.x != 0)
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = c.minTrack;
      return std::nullopt;
    });
    MoveWindow(form, 100, 100, c.width, c.height, TRUE);
    const RECT r = WindowRect(form);
    EXPECT_EQ(r.right - r.left, c.expectedWidth);
    EXPECT_EQ(r.bottom - r.top, c.expectedHeight);
  }
}

TEST(SimulatorGeometry, CreationIsClampedToTheTrackSizes) {
  Desk desk;
  // 50x20 grows to the minimum with its top left corner held: 10 + 136 = 146 and 10 + 39 = 49. The
  // pop-up has neither caption nor sizing frame and keeps its 50x20.
  EXPECT_EQ(WindowRect(desk.Form(WS_OVERLAPPEDWINDOW, {10, 10, 60, 30})), (RECT{10, 10, 146, 49}));
  EXPECT_EQ(WindowRect(desk.Form(WS_POPUP, {10, 10, 60, 30})), (RECT{10, 10, 60, 30}));
}

// Windows created or moved against the 32-bit limits: rectangles saturate there, and a
// client area is never wider or taller than what its frame leaves, never negative.
TEST(SimulatorGeometry, CoordinatesSaturateAtThe32BitLimits) {
  constexpr LONG kMax = INT32_MAX;
  struct Case {
    const char* name;
    DWORD style;
    bool create;  // created there, else created at kFormRect and moved there
    RECT client;  // expected GetClientRect
  };
  // Whichever way the window gets there, its right and bottom edges stop at the limit and leave
  // 2x2. A pop-up without a frame has all of that as its client; the sizable frame needs more than
  // 2, so its client becomes empty instead of negative.
  const Case cases[] = {
      {"sizable, created there", WS_OVERLAPPEDWINDOW, true, {0, 0, 0, 0}},
      {"sizable, moved there", WS_OVERLAPPEDWINDOW, false, {0, 0, 0, 0}},
      {"borderless pop-up, created there", WS_POPUP, true, {0, 0, 2, 2}},
      {"borderless pop-up, moved there", WS_POPUP, false, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    const HWND form = desk.Form(c.style, c.create ? RECT{kMax - 2, kMax - 2, kMax + 0, kMax + 0} : kFormRect);
    // kMax - 2 + 200 would wrap to a negative right edge; it has to stop at kMax, and the bottom
    // likewise.
    if (!c.create) MoveWindow(form, kMax - 2, kMax - 2, 200, 150, TRUE);
    const RECT r = WindowRect(form);
    EXPECT_EQ(r.left, kMax - 2);
    EXPECT_EQ(r.right, kMax);
    EXPECT_EQ(r.bottom, kMax);
    EXPECT_EQ(ClientRect(form), c.client);
  }
}

// Values of the system as large as the knobs take: what the simulator works out from them
// (track sizes, the maximised rectangle, the frame bounds under composition, adjusted and
// offset rectangles) saturates at the 32-bit limits instead of wrapping around.
TEST(SimulatorGeometry, SystemValuesSaturateAtThe32BitLimits) {
  constexpr LONG kMax = INT32_MAX;
  constexpr LONG kMin = INT32_MIN;
  {
    Desk desk;
    desk.sim.SetScreen(kMax, kMax);
    // kMax + 20 for the track size and kMax + 16 for the maximised width both pass the limit and
    // stop there.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), kMax);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), kMax);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), kMax - 40 + 16);  // the work area above the taskbar
    const HWND form = desk.Form();
    ShowWindow(form, SW_MAXIMIZE);
    // The width has already saturated to kMax, so the right edge is -8 + kMax, not kMax. The
    // height did not saturate: -8 + (kMax - 24) = kMax - 32, which is the value written here.
    EXPECT_EQ(WindowRect(form), (RECT{-8, -8, kMax - 8, kMax - 40 + 8}));
  }
  {
    Desk desk;
    desk.sim.SetComposition(true, RECT{kMax, kMax, kMax, kMax});
    const HWND form = desk.Form();
    RECT bounds{};
    ASSERT_EQ(DwmGetWindowAttribute(form, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds), S_OK);
    // The insets are taken off each edge by itself: 100 + kMax saturates to kMax, whereas 900 -
    // kMax fits. The result is inverted, left beyond right, and is reported that way.
    EXPECT_EQ(bounds, (RECT{kMax, kMax, 900 - kMax, 700 - kMax}));
  }
  {
    Desk desk;
    desk.sim.SetMetric(SM_CXFRAME, kMax);
    desk.sim.SetMetric(SM_CYCAPTION, kMax);
    RECT r{kMin + 1, kMin + 1, kMax - 1, kMax - 1};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The left and top edges are pushed below kMin by the huge frame and caption, the right edge
    // above kMax by the frame. Starting one short of the limits, the bottom needs only the
    // ordinary frame of 8 to pass kMax.
    EXPECT_EQ(r, (RECT{kMin, kMin, kMax, kMax}));
    r = {kMax - 1, kMin + 1, kMax, kMin + 2};
    OffsetRect(&r, 10, -10);
    // Each edge saturates on its own, so the 1x1 rectangle does not keep its size; it collapses to
    // an empty one in the corner.
    EXPECT_EQ(r, (RECT{kMax, kMin, kMax, kMin}));
    desk.sim.SetMetric(SM_CXMINIMIZED, kMax);
    const HWND form = desk.Form();
    ShowWindow(form, SW_MINIMIZE);
    // Minimised windows are parked at -32000, so even a width of kMax ends within range and
    // nothing saturates.
    EXPECT_EQ(WindowRect(form).right, kMax - 32000);
  }
}

TEST(SimulatorGeometry, MaximiseTakesTheProceduresAnswer) {
  Desk desk;
  const HWND form = desk.Form();
  ShowWindow(form, SW_SHOW);
  Desk::React([](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_GETMINMAXINFO) {
      auto* m = reinterpret_cast<MINMAXINFO*>(lParam);
      m->ptMaxSize = {1000, 700};
      m->ptMaxPosition = {10, 20};
    }
    return std::nullopt;
  });
  ShowWindow(form, SW_MAXIMIZE);
  // The right and bottom edges are position plus size: 10 + 1000 and 20 + 700. The procedure's
  // values replace the work area's entirely.
  EXPECT_EQ(WindowRect(form), (RECT{10, 20, 1010, 720}));
  EXPECT_TRUE(IsZoomed(form));
  EXPECT_FALSE(IsIconic(form));
}

TEST(SimulatorGeometry, ShowStatesKeepTheNormalRectangle) {
  Desk desk;
  const HWND form = desk.Form();
  ShowWindow(form, SW_SHOW);

  ShowWindow(form, SW_MAXIMIZE);
  // Position -8, -8 plus 1936x1056. Taking off the frame leaves 1936 - 16 = 1920 by 1056 - 31 - 8
  // = 1017 for the client.
  EXPECT_EQ(WindowRect(form), (RECT{-8, -8, 1928, 1048}));
  EXPECT_EQ(ClientRect(form), (RECT{0, 0, 1920, 1017}));

  // A size change while maximised keeps the state: WM_SIZE says maximised.
  std::vector<WPARAM> kinds;
  // Recording starts after the maximise above, so the SIZE_MAXIMIZED found at the end can only
  // come from the MoveWindow that follows.
  Desk::React([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_SIZE) kinds.push_back(wParam);
    return std::nullopt;
  });
  MoveWindow(form, 0, 0, 1000, 700, TRUE);
  EXPECT_TRUE(IsZoomed(form));

  ShowWindow(form, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(form));
  EXPECT_FALSE(IsZoomed(form));
  // A minimised window is 160x28 at -32000, -32000 and has an empty client.
  EXPECT_EQ(WindowRect(form), (RECT{-32000, -32000, -31840, -31972}));
  EXPECT_EQ(ClientRect(form), (RECT{0, 0, 0, 0}));

  ShowWindow(form, SW_SHOWNORMAL);
  // The original rectangle returns, not the 1000x700 set while maximised: that move must not
  // overwrite the remembered normal rectangle. SW_SHOWNORMAL also goes straight to normal, without
  // passing through the maximised state.
  EXPECT_EQ(WindowRect(form), kFormRect);
  EXPECT_FALSE(IsIconic(form));
  EXPECT_FALSE(IsZoomed(form));
  EXPECT_EQ(kinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_RESTORED}));
}

}  // namespace
}  // namespace fxtest
