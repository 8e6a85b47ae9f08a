// Reading the real system's answers and giving them to a simulator.
#include "tests/native/SystemFacts.h"

namespace fxnative {

namespace {

// Every metric the simulator derives frames, track sizes and the maximised placement from.
constexpr int kMetrics[] = {
    win32::SM_CXSCREEN,    win32::SM_CYSCREEN,    win32::SM_CXVSCROLL,   win32::SM_CYHSCROLL,
    win32::SM_CYCAPTION,   win32::SM_CXBORDER,    win32::SM_CYBORDER,    win32::SM_CXDLGFRAME,
    win32::SM_CYDLGFRAME,  win32::SM_CYMENU,      win32::SM_CXMIN,       win32::SM_CYMIN,
    win32::SM_CXFRAME,     win32::SM_CYFRAME,     win32::SM_CXMINTRACK,  win32::SM_CYMINTRACK,
    win32::SM_CYSMCAPTION, win32::SM_CXMINIMIZED, win32::SM_CYMINIMIZED, win32::SM_CXMAXTRACK,
    win32::SM_CYMAXTRACK,  win32::SM_CXMAXIMIZED, win32::SM_CYMAXIMIZED, win32::SM_CXPADDEDBORDER,
};

}  // namespace

// The answers come from whichever backend is installed at the moment of the call, so the native
// one has to be in place first; with a simulator installed, this would only read the simulator's
// own settings back.
SystemFacts ReadSystemFacts() {
  SystemFacts f;
  for (int index : kMetrics) f.Metrics[index] = win32::GetSystemMetrics(index);
  win32::HDC dc = win32::GetDC(nullptr);
  f.DpiX = win32::GetDeviceCaps(dc, win32::LOGPIXELSX);
  f.DpiY = win32::GetDeviceCaps(dc, win32::LOGPIXELSY);
  win32::ReleaseDC(nullptr, dc);

  win32::APPBARDATA bar{};
  bar.cbSize = sizeof bar;
  f.TaskbarState = static_cast<win32::UINT>(win32::SHAppBarMessage(win32::ABM_GETSTATE, &bar));
  // This call fills in the edge and rectangle copied below, so the copies have to follow it.
  // InstallSimulatorLike uses them only when HasTaskbar is true.
  f.HasTaskbar = win32::SHAppBarMessage(win32::ABM_GETTASKBARPOS, &bar) != 0;
  f.TaskbarEdge = bar.uEdge;
  f.TaskbarRect = bar.rc;

  win32::BOOL composition = win32::FALSE;
  f.Composition = win32::DwmIsCompositionEnabled(&composition) == win32::S_OK && composition != win32::FALSE;
  if (f.Composition) {
    // The probe has a sizing frame but no WS_VISIBLE, so it is measured without being shown. With
    // composition off it isn't made, and the frame query flag and margins keep their defaults of
    // false and zero.
    win32::HWND probe = win32::CreateWindowExW(0, u"STATIC", u"", win32::WS_OVERLAPPEDWINDOW, 40, 40, 300,
                                               200, nullptr, nullptr, nullptr, nullptr);
    win32::RECT window{}, bounds{};
    win32::GetWindowRect(probe, &window);
    f.FrameBoundsQueryFails = win32::DwmGetWindowAttribute(probe, win32::DWMWA_EXTENDED_FRAME_BOUNDS, &bounds,
                                                           sizeof bounds) != win32::S_OK;
    // The RECT holds four widths here, not a position. If the window spans 40 to 340 and its
    // visible frame 47 to 333, left is 47 - 40 = 7 and right is 340 - 333 = 7.
    if (!f.FrameBoundsQueryFails)
      f.InvisibleMargins = {bounds.left - window.left, bounds.top - window.top, window.right - bounds.right,
                            window.bottom - bounds.bottom};
    win32::DestroyWindow(probe);
  }
  char locale[16] = {};
  win32::GetLocaleInfoA(win32::LOCALE_USER_DEFAULT, win32::LOCALE_SABBREVLANGNAME, locale, sizeof locale);
  f.Locale = locale;
  f.Major = win32::GetOSMajorVersion();
  f.Minor = win32::GetOSMinorVersion();
  return f;
}

// The facts must hold both screen metrics, because at() throws std::out_of_range when one is
// absent; facts built by hand need them too.
win32::sim::Simulator& InstallSimulatorLike(const SystemFacts& f) {
  win32::sim::Simulator& sim = win32::sim::Install();
  sim.SetScreen(f.Metrics.at(win32::SM_CXSCREEN), f.Metrics.at(win32::SM_CYSCREEN));
  for (const auto& [index, value] : f.Metrics) sim.SetMetric(index, value);
  sim.SetDpi(f.DpiX, f.DpiY);
  if (f.HasTaskbar)
    sim.SetTaskbarRect(f.TaskbarEdge, f.TaskbarRect, f.TaskbarState);
  else
    sim.RemoveTaskbar();
  if (f.Composition)
    sim.SetComposition(true, f.InvisibleMargins);
  else
    sim.SetComposition(false);
  sim.SetFrameBoundsQueryFails(f.FrameBoundsQueryFails);
  sim.SetLocale(f.Locale);
  sim.SetVersion(f.Major, f.Minor);
  return sim;
}

}  // namespace fxnative
