// The native backend hands each call to the real system with the subset's types: every answer
// equals the real function's, and window procedures and hooks written against the subset receive
// the system's messages and structures intact.
// clang-format off
#include "win32/native.h"
#include <windows.h>
#include <shellapi.h>
#include <dwmapi.h>
// clang-format on

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each question is put twice, once through win32 and once to the global function of the same name,
// and the two answers are compared. No expected value is written down, so the test holds at any
// screen size, density, locale or taskbar position.
TEST(NativeBackend, SystemQueriesAnswerAsTheRealFunctions) {
  win32::native::Install();
  for (int index : {SM_CXSCREEN, SM_CYSCREEN, SM_CYCAPTION, SM_CXFRAME, SM_CYFRAME, SM_CXDLGFRAME,
                    SM_CXMINTRACK, SM_CYMINTRACK, SM_CXMAXTRACK, SM_CYMAXTRACK, SM_CXPADDEDBORDER})
    EXPECT_EQ(win32::GetSystemMetrics(index), ::GetSystemMetrics(index)) << "metric " << index;

  win32::HDC dc = win32::GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  ::HDC realDc = ::GetDC(nullptr);
  EXPECT_EQ(win32::GetDeviceCaps(dc, LOGPIXELSX), ::GetDeviceCaps(realDc, LOGPIXELSX));
  EXPECT_EQ(win32::GetDeviceCaps(dc, LOGPIXELSY), ::GetDeviceCaps(realDc, LOGPIXELSY));
  EXPECT_EQ(win32::ReleaseDC(nullptr, dc), 1);
  ::ReleaseDC(nullptr, realDc);

  win32::APPBARDATA ours{};
  // The structure states its own size before the call, as the shell requires; the real one below
  // does the same.
  ours.cbSize = sizeof ours;
  ::APPBARDATA real{};
  real.cbSize = sizeof real;
  EXPECT_EQ(win32::SHAppBarMessage(ABM_GETSTATE, &ours), ::SHAppBarMessage(ABM_GETSTATE, &real));
  // This second call fills the edge and the rectangle compared below; ABM_GETSTATE answers through
  // its return value alone.
  EXPECT_EQ(win32::SHAppBarMessage(ABM_GETTASKBARPOS, &ours), ::SHAppBarMessage(ABM_GETTASKBARPOS, &real));
  EXPECT_EQ(ours.uEdge, real.uEdge);
  EXPECT_EQ((std::vector<long>{ours.rc.left, ours.rc.top, ours.rc.right, ours.rc.bottom}),
            (std::vector<long>{real.rc.left, real.rc.top, real.rc.right, real.rc.bottom}));

  char ourLocale[16] = {}, realLocale[16] = {};
  EXPECT_EQ(win32::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, ourLocale, sizeof ourLocale),
            ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, realLocale, sizeof realLocale));
  EXPECT_STREQ(ourLocale, realLocale);

  ::OSVERSIONINFOW version{};
  // GetVersionExW fails unless the size is set first.
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(::GetVersionExW(&version));
  EXPECT_EQ(win32::GetOSMajorVersion(), version.dwMajorVersion);
  EXPECT_EQ(win32::GetOSMinorVersion(), version.dwMinorVersion);

  // The order is that of words, not of bytes: by character code 'a' (97) would come after 'B'
  // (66), yet the answer must be negative.
  EXPECT_LT(win32::lstrcmpA("a", "B"), 0);
  EXPECT_GT(win32::lstrcmpA("b", "a"), 0);
  EXPECT_EQ(win32::lstrcmpA("Fit", "Fit"), 0);
}

// What the window procedures and the hook below saw.
struct Seen {
  win32::HWND hwnd = nullptr;
  win32::UINT msg = 0;
  win32::WPARAM wParam = 0;
  win32::LPARAM lParam = 0;
};
// Globals, because the system calls the procedures and the hook with fixed parameters that leave
// no room for a test's own pointer.
Seen baseSaw, subclassSaw, hookSaw;
win32::MINMAXINFO minMax{};
win32::WNDPROC basePrevious = nullptr;
win32::HHOOK hook = nullptr;
// Messages from WM_APP up are left to applications, so the system sends none of its own under this
// number.
constexpr win32::UINT kProbe = WM_APP + 7;

win32::LRESULT FX_WINAPI BaseProc(win32::HWND hwnd, win32::UINT msg, win32::WPARAM wParam,
                                  win32::LPARAM lParam) {
  if (msg == kProbe) {
    baseSaw = {hwnd, msg, wParam, lParam};
    return 11;
  }
  // The structure is copied because the pointer is good only while the message is handled. A later
  // message overwrites the copy, so the last one stays.
  if (msg == WM_GETMINMAXINFO) minMax = *reinterpret_cast<win32::MINMAXINFO*>(lParam);
  return win32::DefWindowProcW(hwnd, msg, wParam, lParam);
}

win32::LRESULT FX_WINAPI SubclassProc(win32::HWND hwnd, win32::UINT msg, win32::WPARAM wParam,
                                      win32::LPARAM lParam) {
  if (msg == kProbe) subclassSaw = {hwnd, msg, wParam, lParam};
  // Only the probe's result is raised by 100; other messages must return what the previous
  // procedure answered, since the system acts on it.
  return win32::CallWindowProcW(basePrevious, hwnd, msg, wParam, lParam) + (msg == kProbe ? 100 : 0);
}

win32::LRESULT FX_WINAPI HookProc(int code, win32::WPARAM wParam, win32::LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const win32::CWPSTRUCT*>(lParam);
  // The hook is called for every message sent to the thread's windows, so others must be passed
  // over to keep the record of the probe.
  if (code == HC_ACTION && cwp->message == kProbe)
    hookSaw = {cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam};
  return win32::CallNextHookEx(hook, code, wParam, lParam);
}

TEST(NativeBackend, ProceduresAndHooksWrittenAgainstTheSubsetSeeTheRealMessages) {
  win32::native::Install();
  win32::WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BaseProc;
  wc.lpszClassName = u"FxNativeBackendTest";
  ASSERT_NE(win32::RegisterClassExW(&wc), 0);
  win32::HWND hwnd = win32::CreateWindowExW(0, u"FxNativeBackendTest", u"probe", WS_OVERLAPPEDWINDOW, 40, 50,
                                            300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(::IsWindow(reinterpret_cast<::HWND>(hwnd)));
  EXPECT_EQ(win32::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<win32::LONG_PTR>(&BaseProc));

  // SubclassProc forwards through basePrevious, so it has to be set before the next message
  // reaches the window.
  basePrevious = reinterpret_cast<win32::WNDPROC>(
      win32::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<win32::LONG_PTR>(&SubclassProc)));
  EXPECT_EQ(basePrevious, &BaseProc);
  hook = win32::SetWindowsHookExW(WH_CALLWNDPROC, HookProc, nullptr, win32::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  // The hook sees the message first, then SubclassProc, which calls BaseProc: 11 from the base
  // plus 100 makes 111. A window of the same thread is called directly, so all three records are
  // filled on return. The negative lParam shows that its sign survives.
  EXPECT_EQ(win32::SendMessageW(hwnd, kProbe, 0x1234, -5), 111);
  for (const Seen* seen : {&hookSaw, &subclassSaw, &baseSaw}) {
    EXPECT_EQ(seen->hwnd, hwnd);
    EXPECT_EQ(seen->msg, kProbe);
    EXPECT_EQ(seen->wParam, 0x1234u);
    EXPECT_EQ(seen->lParam, -5);
  }
  EXPECT_TRUE(win32::UnhookWindowsHookEx(hook));

  ASSERT_TRUE(win32::MoveWindow(hwnd, 60, 70, 320, 240, TRUE));
  win32::RECT ours{};
  ::RECT real{};
  ASSERT_TRUE(win32::GetWindowRect(hwnd, &ours));
  ASSERT_TRUE(::GetWindowRect(reinterpret_cast<::HWND>(hwnd), &real));
  EXPECT_EQ((std::vector<long>{ours.left, ours.top, ours.right, ours.bottom}),
            (std::vector<long>{real.left, real.top, real.right, real.bottom}));
  // Position and size as passed to MoveWindow: the rectangle is 60, 70, 380, 310, so right minus
  // left is 320 and bottom minus top is 240.
  EXPECT_EQ((std::vector<long>{ours.left, ours.top, ours.right - ours.left, ours.bottom - ours.top}),
            (std::vector<long>{60, 70, 320, 240}));
  // The system fills in its default limits before it sends WM_GETMINMAXINFO, so BaseProc's copy
  // must agree with the metrics. One field from each of two different members shows that the
  // layout matches.
  EXPECT_EQ(minMax.ptMaxTrackSize.x, ::GetSystemMetrics(SM_CXMAXTRACK)) << "MINMAXINFO arrives intact";
  EXPECT_EQ(minMax.ptMinTrackSize.y, ::GetSystemMetrics(SM_CYMINTRACK));

  EXPECT_TRUE(win32::DestroyWindow(hwnd));
  EXPECT_FALSE(win32::IsWindow(hwnd));
}

TEST(NativeBackend, DesktopWindowManagerAnswersAsTheLibraryDoes) {
  win32::native::Install();
  // Neither TRUE nor FALSE, so an output that only one of the two calls writes shows up as a
  // difference.
  win32::BOOL ours = -1;
  ::BOOL real = -1;
  EXPECT_EQ(win32::DwmIsCompositionEnabled(&ours), ::DwmIsCompositionEnabled(&real));
  EXPECT_EQ(ours, real);

  ::HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 200, 150,
                                  nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  win32::RECT ourBounds{-1, -1, -1, -1};
  ::RECT realBounds{-1, -1, -1, -1};
  // The window was made by the real system and its handle is only cast, so both calls ask about
  // the same window.
  win32::HRESULT ourResult = win32::DwmGetWindowAttribute(
      reinterpret_cast<win32::HWND>(hwnd), DWMWA_EXTENDED_FRAME_BOUNDS, &ourBounds, sizeof ourBounds);
  EXPECT_EQ(ourResult,
            ::DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &realBounds, sizeof realBounds));
  // The bounds mean something only when the call succeeded; otherwise equal result codes are all
  // that is asked.
  if (SUCCEEDED(ourResult)) {
    EXPECT_EQ((std::vector<long>{ourBounds.left, ourBounds.top, ourBounds.right, ourBounds.bottom}),
              (std::vector<long>{realBounds.left, realBounds.top, realBounds.right, realBounds.bottom}));
  }
  ::DestroyWindow(hwnd);
}

}  // namespace
