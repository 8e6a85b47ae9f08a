// The backend dispatch, the simulator's installation, and its window bookkeeping.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Desk.h"

namespace fxtest {
namespace {

TEST(Win32Dispatch, NoBackendIsAClearError) {
  sim::Install();
  SetBackend(nullptr);
  EXPECT_THROW(GetSystemMetrics(SM_CXSCREEN), std::logic_error);
  EXPECT_THROW(CurrentBackend(), std::logic_error);
  sim::Simulator& s = sim::Install();
  EXPECT_EQ(&CurrentBackend(), &s);
  EXPECT_EQ(&sim::Current(), &s);
}

TEST(Win32Dispatch, InstallGivesAFreshSimulator) {
  HWND old;
  {
    Desk desk;
    desk.sim.SetDpi(144, 144);
    desk.sim.SetHookSeesCopies(false);
    old = desk.Form();
    ASSERT_EQ(IsWindow(old), TRUE);
  }
  Desk desk;
  EXPECT_EQ(IsWindow(old), FALSE);
  EXPECT_TRUE(desk.sim.TopLevelWindows().empty());
  EXPECT_EQ(desk.sim.HookCount(), 0);
  const HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  ReleaseDC(nullptr, dc);
  // Handles are never reused, so a stale one stays stale.
  EXPECT_NE(desk.Form(), old);
}

TEST(Win32Dispatch, HandlesAreNeverReused) {
  Desk desk;
  std::vector<HWND> seen;
  for (int i = 0; i < 50; ++i) {
    const HWND h = desk.Form();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), h), seen.end());
    seen.push_back(h);
    DestroyWindow(h);
    EXPECT_EQ(IsWindow(h), FALSE);
  }
}

// A handle of another kind, a number that no handle has, or a handle whose window went (with a
// thousand windows around it made and freed, and others made after it) finds no window; the live
// ones are found whatever came between their making.
TEST(SimulatorWindows, OnlyLiveWindowHandlesFindWindows) {
  Desk desk;
  const HWND form = desk.Form();
  LOGFONTW lf{};
  const HFONT font = CreateFontIndirectW(&lf);
  std::vector<HWND> gone;
  for (int i = 0; i < 1000; ++i) gone.push_back(desk.Child(form, {0, 0, 5, 5}));
  // Enough handles of other kinds that the next windows are numbered far from the first ones.
  for (int i = 0; i < 3000; ++i) DeleteObject(CreateFontIndirectW(&lf));
  const HWND late = desk.Child(form, {1, 2, 4, 8});
  for (const HWND h : gone) DestroyWindow(h);
  const HWND reused = desk.Child(form, {5, 6, 12, 14});
  EXPECT_EQ(desk.sim.LiveWindows(), 3u);
  EXPECT_EQ(desk.sim.Children(form), (std::vector<HWND>{late, reused}));
  // Each handle leads to its own window's state.
  const RECT a = WindowRect(late), b = WindowRect(reused);
  EXPECT_EQ((RECT{b.left - a.left, b.top - a.top, a.right - a.left, a.bottom - a.top}), (RECT{4, 4, 3, 6}));
  EXPECT_EQ((RECT{0, 0, b.right - b.left, b.bottom - b.top}), (RECT{0, 0, 7, 8}));
  for (const HWND h : {late, reused, form}) EXPECT_EQ(IsWindow(h), TRUE);
  for (const HWND h : {gone.front(), gone[500], gone.back()}) EXPECT_EQ(IsWindow(h), FALSE);
  const std::uintptr_t number = reinterpret_cast<std::uintptr_t>(late);
  for (const std::uintptr_t v :
       {std::uintptr_t{0}, std::uintptr_t{4}, number + 1, number + 2, number + 4096 * 4, ~std::uintptr_t{0},
        reinterpret_cast<std::uintptr_t>(font)})
    EXPECT_EQ(IsWindow(reinterpret_cast<HWND>(v)), FALSE) << std::hex << v;
  DeleteObject(font);
}

// Every kind of message is counted however many kinds a window gets, until the counts are
// reset, and the counts stay readable once the window has gone.
TEST(SimulatorObservation, CountsOfManyKindsOfMessage) {
  Desk desk;
  const HWND form = desk.Form();
  desk.sim.ResetCounts();
  constexpr UINT kFirstOwnMessage = 0x0400;  // a program's own messages start here
  constexpr UINT kinds = 40;
  for (UINT k = 0; k < kinds; ++k)
    for (UINT n = 0; n <= k; ++n) SendMessageW(form, kFirstOwnMessage + k, 0, 0);
  const auto expectCounts = [&](int scale) {
    for (UINT k = 0; k < kinds; ++k)
      EXPECT_EQ(desk.sim.MessageCount(form, kFirstOwnMessage + k), scale * static_cast<int>(k + 1)) << k;
    EXPECT_EQ(desk.sim.MessageCount(form, kFirstOwnMessage + kinds), 0);
  };
  expectCounts(1);
  DestroyWindow(form);
  expectCounts(1);
  desk.sim.ResetCounts();
  expectCounts(0);
}

// A window keeps only its latest few kinds at hand: kinds that take turns, more of them than it
// keeps, go out and come back on every round, and each count still comes out exact, messages
// past 16 bits among them.
TEST(SimulatorObservation, CountsStayExactWhileKindsTakeTurns) {
  Desk desk;
  const HWND form = desk.Form();
  desk.sim.ResetCounts();
  const std::vector<UINT> kinds = {0x0400, 0x0401, 0x0402, 0x0403,  0x0404,
                                   0x0405, 0x0406, 0x0407, 0x10000, 0x0408};
  constexpr int rounds = 5;
  for (int round = 0; round < rounds; ++round)
    for (std::size_t k = 0; k < kinds.size(); ++k)
      // Each kind once more per round than the one before it, so that a count taken for another
      // kind's shows.
      for (std::size_t n = 0; n <= k; ++n) SendMessageW(form, kinds[k], 0, 0);
  for (std::size_t k = 0; k < kinds.size(); ++k)
    EXPECT_EQ(desk.sim.MessageCount(form, kinds[k]), rounds * static_cast<int>(k + 1))
        << std::hex << kinds[k];
  // One kind again, then the others: the first stays counted once it has been pushed out.
  SendMessageW(form, kinds[0], 0, 0);
  for (std::size_t k = 1; k < kinds.size(); ++k) SendMessageW(form, kinds[k], 0, 0);
  for (std::size_t k = 0; k < kinds.size(); ++k)
    EXPECT_EQ(desk.sim.MessageCount(form, kinds[k]), rounds * static_cast<int>(k + 1) + 1)
        << std::hex << kinds[k];
  DestroyWindow(form);
  EXPECT_EQ(desk.sim.MessageCount(form, kinds[3]), rounds * 4 + 1);
}

TEST(SimulatorWindows, ClassesAndCreation) {
  Desk desk;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Desk::Proc;
  wc.lpszClassName = u"deskwindow";
  EXPECT_EQ(RegisterClassExW(&wc), 0) << "the name is taken, letter case aside";
  wc.lpszClassName = u"Other";
  EXPECT_NE(RegisterClassExW(&wc), 0);
  wc.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(RegisterClassExW(nullptr), 0);

  EXPECT_EQ(CreateWindowExW(0, u"Unknown", u"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExW(0, u"Other", u"", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr)
      << "a child needs a parent";

  const HWND form = CreateWindowExW(0, u"OTHER", u"Hello", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(desk.sim.WindowClass(form), u"Other");
  EXPECT_EQ(desk.sim.WindowText(form), u"Hello");
  EXPECT_EQ(SetWindowTextW(form, u"Bye"), TRUE);
  EXPECT_EQ(desk.sim.WindowText(form), u"Bye");
  EXPECT_FALSE(IsWindowVisible(form));

  const HWND a = desk.Child(form, {0, 0, 10, 10});
  const HWND b = desk.Child(form, {0, 0, 10, 10}, WS_CHILD);
  EXPECT_EQ(desk.sim.Children(form), (std::vector<HWND>{a, b}));
  EXPECT_EQ(desk.sim.TopLevelWindows(), std::vector<HWND>{form});
  // A visible child of a hidden form is not visible on screen.
  EXPECT_FALSE(IsWindowVisible(a));
  ShowWindow(form, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  EXPECT_FALSE(IsWindowVisible(b));

  DestroyWindow(a);
  EXPECT_EQ(desk.sim.Children(form), std::vector<HWND>{b});
  DestroyWindow(form);
  EXPECT_EQ(IsWindow(b), FALSE);
  EXPECT_TRUE(desk.sim.TopLevelWindows().empty());
  EXPECT_EQ(DestroyWindow(form), FALSE);
}

TEST(SimulatorWindows, AProcedureCanRefuseCreation) {
  for (const UINT refused : {WM_NCCREATE, WM_CREATE}) {
    SCOPED_TRACE(refused == WM_NCCREATE ? "WM_NCCREATE" : "WM_CREATE");
    Desk desk;
    Desk::React([&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == refused) return refused == WM_NCCREATE ? 0 : -1;
      return std::nullopt;
    });
    EXPECT_EQ(desk.Form(), nullptr);
    EXPECT_TRUE(desk.sim.TopLevelWindows().empty());
  }
}

TEST(SimulatorWindows, CreationParameters) {
  Desk desk;
  int marker = 0;
  std::optional<CREATESTRUCTW> seen;
  Desk::React([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_CREATE) seen = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    return std::nullopt;
  });
  CreateWindowExW(WS_EX_TOOLWINDOW, u"DeskWindow", u"T", WS_POPUP, 1, 2, 30, 40, nullptr, nullptr, nullptr,
                  &marker);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->lpCreateParams, &marker);
  EXPECT_EQ(seen->x, 1);
  EXPECT_EQ(seen->y, 2);
  EXPECT_EQ(seen->cx, 30);
  EXPECT_EQ(seen->cy, 40);
  EXPECT_EQ(seen->dwExStyle, WS_EX_TOOLWINDOW);
}

TEST(SimulatorObservation, CountsAndLog) {
  Desk desk;
  const HWND form = desk.Form();
  EXPECT_EQ(desk.sim.MessageCount(form, WM_CREATE), 1);
  ShowWindow(form, SW_SHOW);
  MoveWindow(form, 0, 0, 500, 400, TRUE);
  EXPECT_EQ(desk.sim.MessageCount(form, WM_SIZE), 2);
  EXPECT_EQ(desk.sim.MessageCount(form, WM_GETMINMAXINFO), 2);
  desk.sim.ResetCounts();
  EXPECT_EQ(desk.sim.MessageCount(form, WM_SIZE), 0);

  // Nothing is logged until StartLog, and TakeLog empties the log.
  EXPECT_TRUE(desk.sim.TakeLog().empty());
  desk.sim.StartLog();
  SendMessageW(form, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
  SendMessageW(form, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(-8), static_cast<WORD>(-8)));
  SendMessageW(form, 0x0400, 7, 9);
  desk.sim.StopLog();
  SendMessageW(form, WM_SIZE, 0, 0);
  const std::vector<sim::LoggedMessage> log = desk.sim.TakeLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].hwnd, form);
  EXPECT_EQ(log[0].depth, 0);
  EXPECT_EQ(sim::Simulator::Describe(log[0]), "WM_SIZE(2, 640x480)");
  EXPECT_EQ(sim::Simulator::Describe(log[1]), "WM_MOVE(-8, -8)");
  EXPECT_EQ(sim::Simulator::Describe(log[2]), "0x0400(7, 9)");
  EXPECT_TRUE(desk.sim.TakeLog().empty());
}

}  // namespace
}  // namespace fxtest
