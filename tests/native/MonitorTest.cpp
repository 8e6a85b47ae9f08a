// Monitors and density on the real system (under Wine: one monitor at the prefix's density of
// 144): the native backend's answers, the awareness contexts' values, and a real window given the
// density messages by the test.
// clang-format off
#include "win32/native.h"
// The subset's contexts, before the real header's macros of the same names take over.
const win32::DPI_AWARENESS_CONTEXT kOurContexts[] = {
    win32::DPI_AWARENESS_CONTEXT_UNAWARE, win32::DPI_AWARENESS_CONTEXT_SYSTEM_AWARE,
    win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
    win32::DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED};
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<long> Sides(const win32::RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

TEST(NativeMonitors, AwarenessContextsAreTheSystemsValues) {
  const DPI_AWARENESS_CONTEXT real[] = {DPI_AWARENESS_CONTEXT_UNAWARE, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE,
                                        DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE,
                                        DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
                                        DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED};
  for (std::size_t i = 0; i < std::size(real); ++i)
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(kOurContexts[i]), reinterpret_cast<std::intptr_t>(real[i]));
}

TEST(NativeMonitors, OneMonitorAtThePrefixsDensity) {
  win32::native::Install();
  // As the programs' manifests declare: the thread is told each monitor's own density. Wine 8
  // refuses the second version of per-monitor awareness (Windows 10 1703) and takes the first.
  if (win32::SetThreadDpiAwarenessContext(kOurContexts[3]) == nullptr) {
    ASSERT_NE(win32::SetThreadDpiAwarenessContext(kOurContexts[2]), nullptr);
  }
  EXPECT_EQ(win32::GetAwarenessFromDpiAwarenessContext(win32::GetThreadDpiAwarenessContext()),
            win32::DPI_AWARENESS_PER_MONITOR_AWARE);

  std::vector<std::pair<win32::HMONITOR, win32::RECT>> seen;
  const win32::MONITORENUMPROC collect = [](win32::HMONITOR h, win32::HDC, win32::RECT* r,
                                            win32::LPARAM data) {
    reinterpret_cast<decltype(seen)*>(data)->emplace_back(h, *r);
    return TRUE;
  };
  ASSERT_TRUE(win32::EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<win32::LPARAM>(&seen)));
  ASSERT_EQ(seen.size(), 1u);
  const win32::HMONITOR only = seen[0].first;
  const win32::RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_EQ(Sides(seen[0].second), Sides(screen));

  win32::MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(win32::GetMonitorInfoW(only, reinterpret_cast<win32::MONITORINFO*>(&info)));
  EXPECT_EQ(Sides(info.rcMonitor), Sides(screen));
  ::RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(Sides(info.rcWork), (std::vector<long>{work.left, work.top, work.right, work.bottom}));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_FALSE(std::u16string(info.szDevice).empty());

  win32::UINT x = 0, y = 0;
  ASSERT_EQ(win32::GetDpiForMonitor(only, win32::MDT_EFFECTIVE_DPI, &x, &y), S_OK);
  EXPECT_EQ(x, 144u);
  EXPECT_EQ(y, 144u);

  EXPECT_EQ(win32::MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL), only);
  EXPECT_EQ(win32::MonitorFromPoint({-10, -10}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(win32::MonitorFromPoint({-10, -10}, MONITOR_DEFAULTTOPRIMARY), only);
  EXPECT_EQ(win32::MonitorFromPoint({-10, -10}, MONITOR_DEFAULTTONEAREST), only);
  const win32::RECT outside{-500, -500, -400, -400};
  EXPECT_EQ(win32::MonitorFromRect(&outside, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(win32::MonitorFromRect(&outside, MONITOR_DEFAULTTONEAREST), only);

  // The frame at a density: the caption grows with it.
  EXPECT_EQ(win32::GetSystemMetricsForDpi(SM_CYCAPTION, 144), ::GetSystemMetricsForDpi(SM_CYCAPTION, 144));
  win32::RECT ours{0, 0, 400, 300};
  ::RECT real{0, 0, 400, 300};
  ASSERT_TRUE(win32::AdjustWindowRectExForDpi(&ours, WS_OVERLAPPEDWINDOW, FALSE, 0, 192));
  ::AdjustWindowRectExForDpi(&real, WS_OVERLAPPEDWINDOW, FALSE, 0, 192);
  EXPECT_EQ(Sides(ours), (std::vector<long>{real.left, real.top, real.right, real.bottom}));
  win32::SetThreadDpiAwarenessContext(kOurContexts[1]);
}

// A window procedure written against the subset that follows WM_DPICHANGED's rectangle and answers
// WM_GETDPISCALEDSIZE with a size of its own, as a per-monitor program does.
struct Seen {
  win32::WPARAM dpiChanged = 0;
  win32::SIZE asked{};
};
Seen seenByProc;

win32::LRESULT FX_WINAPI Follower(win32::HWND hwnd, win32::UINT msg, win32::WPARAM wParam,
                                  win32::LPARAM lParam) {
  if (msg == WM_GETDPISCALEDSIZE) {
    auto* size = reinterpret_cast<win32::SIZE*>(lParam);
    seenByProc.asked = *size;
    *size = {size->cx * 2, size->cy * 2};
    return TRUE;
  }
  if (msg == WM_DPICHANGED) {
    seenByProc.dpiChanged = wParam;
    const auto& r = *reinterpret_cast<const win32::RECT*>(lParam);
    win32::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  return win32::DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(NativeMonitors, ARealWindowFollowsTheDensityMessagesItIsGiven) {
  win32::native::Install();
  win32::WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Follower;
  wc.lpszClassName = u"FxNativeMonitorTest";
  ASSERT_NE(win32::RegisterClassExW(&wc), 0);
  const win32::HWND hwnd = win32::CreateWindowExW(0, u"FxNativeMonitorTest", u"Monitors", WS_OVERLAPPEDWINDOW,
                                                  100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  win32::ShowWindow(hwnd, SW_SHOW);

  win32::SIZE size{400, 300};
  EXPECT_EQ(win32::SendMessageW(hwnd, WM_GETDPISCALEDSIZE, 192, reinterpret_cast<win32::LPARAM>(&size)),
            TRUE);
  EXPECT_EQ(seenByProc.asked.cx, 400);
  EXPECT_EQ(size.cx, 800);
  EXPECT_EQ(size.cy, 600);

  win32::RECT suggested{50, 60, 50 + 600, 60 + 450};
  win32::SendMessageW(hwnd, WM_DPICHANGED, MAKELPARAM(144, 144), reinterpret_cast<win32::LPARAM>(&suggested));
  EXPECT_EQ(seenByProc.dpiChanged, static_cast<win32::WPARAM>(MAKELPARAM(144, 144)));
  win32::RECT now{};
  ASSERT_TRUE(win32::GetWindowRect(hwnd, &now));
  EXPECT_EQ(Sides(now), Sides(suggested));
  win32::DestroyWindow(hwnd);
}

// What the simulator copies: DefWindowProcW moves nothing on WM_DPICHANGED, and answers
// WM_GETDPISCALEDSIZE with FALSE (the system then scales linearly).
TEST(NativeMonitors, TheDefaultProcedureLeavesTheWindowWhereItIs) {
  win32::native::Install();
  const win32::HWND hwnd = win32::CreateWindowExW(0, u"STATIC", u"Monitors", WS_OVERLAPPEDWINDOW, 100, 100,
                                                  400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  win32::RECT before{};
  win32::GetWindowRect(hwnd, &before);
  win32::SIZE size{400, 300};
  EXPECT_EQ(win32::DefWindowProcW(hwnd, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<win32::LPARAM>(&size)), 0);
  win32::RECT suggested{50, 60, 650, 510};
  win32::DefWindowProcW(hwnd, WM_DPICHANGED, MAKELPARAM(144, 144),
                        reinterpret_cast<win32::LPARAM>(&suggested));
  win32::RECT after{};
  win32::GetWindowRect(hwnd, &after);
  EXPECT_EQ(Sides(after), Sides(before));
  win32::DestroyWindow(hwnd);
}

}  // namespace
