// Monitors of the simulator: which monitor a rectangle, point or window is on, their work areas
// and densities, the threads' density awareness, metrics at a density, and the density messages
// of per-monitor windows.
#include <algorithm>
#include <cstdint>
#include <string>

#include "State.h"

namespace win32::sim {

using detail::Height;
using detail::Width;

namespace {

// Area shared by two rectangles. Coordinates are widened to 64 bits before subtracting, so extreme
// LONG values cannot wrap. Rectangles that merely touch, or an empty one, give 0: {0,0,100,100}
// and {90,50,200,200} share 10 * 50 = 500.
long long Overlap(const RECT& a, const RECT& b) {
  const long long w = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
  const long long h = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The squared distance between two rectangles; 0 where they meet.
long long Gap(const RECT& a, const RECT& b) {
  // With well-formed rectangles at most one of the two differences is positive on each axis, and
  // the leading 0 covers an overlap on that axis. 30 apart across and 40 apart down gives 900 +
  // 1600 = 2500; the root is not needed, since the result is only compared with other gaps.
  const long long dx = std::max<long long>(
      {0, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right});
  const long long dy = std::max<long long>(
      {0, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom});
  return dx * dx + dy * dy;
}

bool PerMonitor(DPI_AWARENESS_CONTEXT c) {
  return c == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE || c == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
}

// The contexts are small negative pseudo-handles, so a numeric range check covers all five; null
// fails it.
bool KnownContext(DPI_AWARENESS_CONTEXT c) {
  const auto v = reinterpret_cast<std::intptr_t>(c);
  return v <= -1 && v >= -5;
}

// The first monitor is the primary one: its stored rectangle is ignored and the screen size is
// read instead, so SetScreen takes effect without touching the monitor list.
RECT MonitorRect(const detail::State& s, std::size_t i) {
  return i == 0 ? RECT{0, 0, s.screenWidth, s.screenHeight} : s.monitors[i].rect;
}

// A stored density of 0 means the monitor has none of its own and follows the system density.
int MonitorDpi(const detail::State& s, std::size_t i) {
  return s.monitors[i].dpi != 0 ? s.monitors[i].dpi : s.dpiY;
}

// Clears a window's mark of handling its own density change on every way out.
struct ChangingGuard {
  detail::State& s;
  HWND hwnd;
  ~ChangingGuard() {
    // The window is looked up again because its procedure may have destroyed it while the guard
    // was alive.
    if (detail::Window* w = s.windows.Find(hwnd)) w->dpiChanging = false;
  }
};

// Metrics that describe a size on the screen, and so grow with the density.
bool ScalesWithDpi(int index) {
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYCAPTION:
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CYMENU:
    case SM_CXMIN:
    case SM_CYMIN:
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXMINTRACK:
    case SM_CYMINTRACK:
    case SM_CYSMCAPTION:
    case SM_CXPADDEDBORDER:
      return true;
    default:
      return false;
  }
}

}  // namespace

HMONITOR Simulator::PrimaryMonitor() const {
  return s_->monitors.front().handle;
}

// Windows already lying in the new rectangle are not told about it here. A density of 0 makes the
// monitor follow the system density.
HMONITOR Simulator::AddMonitor(RECT rect, int dpi) {
  const HMONITOR handle = detail::NewHandle<HMONITOR>();
  s_->monitors.push_back({handle, rect, dpi});
  return handle;
}

void Simulator::SetMonitorDpi(HMONITOR monitor, int dpi) {
  auto it = std::find_if(s_->monitors.begin(), s_->monitors.end(),
                         [&](const detail::Monitor& m) { return m.handle == monitor; });
  if (it == s_->monitors.end() || dpi <= 0) return;
  // The density must be stored before the loop, since followMonitor reads it back through
  // monitorDpiOf.
  it->dpi = dpi;
  // An index survives a window procedure that adds a monitor during the loop, where the iterator
  // might not.
  const auto index = static_cast<std::size_t>(it - s_->monitors.begin());
  // The loop runs over a copy because the messages sent by followMonitor may create or destroy
  // windows; each handle is looked up again before use.
  for (HWND hwnd : std::vector<HWND>(s_->topLevel.begin(), s_->topLevel.end()))
    if (const detail::Window* w = find(hwnd); w != nullptr && monitorIndexOf(w->rect) == index)
      followMonitor(hwnd);
}

// How much the screen enlarges a window: its monitor's density over the density the window is
// told. A DPI-unaware window, told 96, on a monitor at 144 gives 1.5. A child answers for its
// top-level window, and an unknown handle gives 1.0.
double Simulator::StretchFactor(HWND hwnd) const {
  const detail::Window* w = find(hwnd);
  while (w != nullptr && w->isChild()) w = find(w->parent);
  if (w == nullptr) return 1.0;
  const int told = const_cast<Simulator*>(this)->GetDpiForWindow(w->hwnd);
  // A minimised window is parked at a fixed position that says nothing about its monitor, so its
  // restore rectangle decides.
  const RECT& r = w->show == detail::ShowState::Minimized ? w->normalRect : w->rect;
  return static_cast<double>(monitorDpiOf(r)) / told;
}

// Picks the monitor with the largest overlap, or the nearest one if none overlaps. Both
// comparisons are strict, so a tie goes to the earlier monitor, and the result is always a valid
// index.
std::size_t Simulator::monitorIndexOf(const RECT& r) const {
  std::size_t best = 0;
  long long most = 0;
  for (std::size_t i = 0; i < s_->monitors.size(); ++i)
    if (const long long o = Overlap(r, MonitorRect(*s_, i)); o > most) {
      most = o;
      best = i;
    }
  if (most > 0) return best;
  // Here best is still 0, which matches starting the search from the primary monitor's gap.
  long long nearest = Gap(r, MonitorRect(*s_, 0));
  for (std::size_t i = 1; i < s_->monitors.size(); ++i)
    if (const long long g = Gap(r, MonitorRect(*s_, i)); g < nearest) {
      nearest = g;
      best = i;
    }
  return best;
}

int Simulator::monitorDpiOf(const RECT& r) const {
  return MonitorDpi(*s_, monitorIndexOf(r));
}

HMONITOR Simulator::MonitorFromRect(const RECT* rect, DWORD flags) {
  if (rect == nullptr) return nullptr;
  const std::size_t i = monitorIndexOf(*rect);
  // monitorIndexOf gives an index even for a rectangle off every monitor, so the overlap is tested
  // again to tell a real hit from a merely nearest one. An empty rectangle has no overlap and is
  // therefore left to the flags.
  if (Overlap(*rect, MonitorRect(*s_, i)) > 0 || (flags & MONITOR_DEFAULTTONEAREST) != 0)
    return s_->monitors[i].handle;
  return (flags & MONITOR_DEFAULTTOPRIMARY) != 0 ? PrimaryMonitor() : nullptr;
}

HMONITOR Simulator::MonitorFromPoint(POINT pt, DWORD flags) {
  for (std::size_t i = 0; i < s_->monitors.size(); ++i) {
    const RECT m = MonitorRect(*s_, i);
    // Right and bottom edges are exclusive: with monitors meeting at x = 1920, that column belongs
    // to the right-hand one.
    if (pt.x >= m.left && pt.x < m.right && pt.y >= m.top && pt.y < m.bottom) return s_->monitors[i].handle;
  }
  // A rectangle without size never overlaps anything, so MonitorFromRect settles a point off every
  // monitor by the flags alone.
  const RECT spot{pt.x, pt.y, pt.x, pt.y};
  return MonitorFromRect(&spot, flags);
}

HMONITOR Simulator::MonitorFromWindow(HWND hwnd, DWORD flags) {
  const detail::Window* w = find(hwnd);
  if (w == nullptr) return nullptr;
  // A minimised window belongs where it will be restored.
  RECT r = w->normalRect;
  if (w->show != detail::ShowState::Minimized) GetWindowRect(hwnd, &r);
  return MonitorFromRect(&r, flags);
}

BOOL Simulator::GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  // The caller must set cbSize first; it also decides whether the device name is written below.
  if (info == nullptr || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
    return FALSE;
  auto it = std::find_if(s_->monitors.begin(), s_->monitors.end(),
                         [&](const detail::Monitor& m) { return m.handle == monitor; });
  if (it == s_->monitors.end()) return FALSE;
  const auto i = static_cast<std::size_t>(it - s_->monitors.begin());
  info->rcMonitor = MonitorRect(*s_, i);
  // The taskbar lies on the primary monitor, so the others offer their whole rectangle as work
  // area.
  info->rcWork = i == 0 ? WorkArea() : info->rcMonitor;
  info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXW)) {
    // Device names count from 1, so the monitor at index 1 is DISPLAY2.
    const std::string ascii = "\\\\.\\DISPLAY" + std::to_string(i + 1);
    auto* ex = reinterpret_cast<MONITORINFOEXW*>(info);
    // Clearing the whole array first also supplies the terminating zero, which the copy does not
    // write.
    std::fill(std::begin(ex->szDevice), std::end(ex->szDevice), u'\0');
    std::copy(ascii.begin(), ascii.end(), ex->szDevice);
  }
  return TRUE;
}

BOOL Simulator::EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
  if (proc == nullptr) return FALSE;
  // The list as it is now: a procedure may add monitors.
  std::vector<std::pair<HMONITOR, RECT>> list;
  for (std::size_t i = 0; i < s_->monitors.size(); ++i) {
    const RECT m = MonitorRect(*s_, i);
    // A monitor that only touches the clip rectangle is left out. The procedure receives a pointer
    // into this list, so writing through it does not alter the monitor.
    if (clip == nullptr || Overlap(m, *clip) > 0) list.emplace_back(s_->monitors[i].handle, m);
  }
  for (auto& [handle, rect] : list) {
    ProgramCode program;
    if (!proc(handle, dc, &rect, data)) break;
  }
  return TRUE;
}

// The answer depends on the awareness of the top-level window, not on that of the calling thread.
// An unknown handle gives 0.
UINT Simulator::GetDpiForWindow(HWND hwnd) {
  const detail::Window* w = find(hwnd);
  while (w != nullptr && w->isChild()) w = find(w->parent);
  if (w == nullptr) return 0;
  // This is the density the window was last given, which followMonitor updates; it is not read
  // from the monitor anew.
  if (PerMonitor(w->context)) return static_cast<UINT>(w->dpi);
  if (GetAwarenessFromDpiAwarenessContext(w->context) == DPI_AWARENESS_UNAWARE)
    return USER_DEFAULT_SCREEN_DPI;
  return static_cast<UINT>(s_->dpiY);
}

HRESULT Simulator::GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) {
  auto it = std::find_if(s_->monitors.begin(), s_->monitors.end(),
                         [&](const detail::Monitor& m) { return m.handle == monitor; });
  if (it == s_->monitors.end() || type != MDT_EFFECTIVE_DPI || dpiX == nullptr || dpiY == nullptr)
    return E_INVALIDARG;
  // Unlike GetDpiForWindow, this goes by the thread's context: the same monitor at 144 reports 144
  // to a per-monitor thread, the system density to a system-aware one and 96 to an unaware one.
  const DPI_AWARENESS awareness = GetAwarenessFromDpiAwarenessContext(s_->threadContext);
  if (awareness == DPI_AWARENESS_PER_MONITOR_AWARE) {
    *dpiX = *dpiY = static_cast<UINT>(MonitorDpi(*s_, static_cast<std::size_t>(it - s_->monitors.begin())));
  } else if (awareness == DPI_AWARENESS_SYSTEM_AWARE) {
    *dpiX = static_cast<UINT>(s_->dpiX);
    *dpiY = static_cast<UINT>(s_->dpiY);
  } else {
    *dpiX = *dpiY = USER_DEFAULT_SCREEN_DPI;
  }
  return S_OK;
}

DPI_AWARENESS_CONTEXT Simulator::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  if (!KnownContext(context)) return nullptr;
  // The previous context is returned so that the caller can put it back later; a rejected context
  // leaves the thread's as it was.
  return std::exchange(s_->threadContext, context);
}

DPI_AWARENESS_CONTEXT Simulator::GetThreadDpiAwarenessContext() {
  return s_->threadContext;
}

DPI_AWARENESS Simulator::GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
  if (context == DPI_AWARENESS_CONTEXT_UNAWARE || context == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED)
    return DPI_AWARENESS_UNAWARE;
  if (context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE) return DPI_AWARENESS_SYSTEM_AWARE;
  if (PerMonitor(context)) return DPI_AWARENESS_PER_MONITOR_AWARE;
  return DPI_AWARENESS_INVALID;
}

// The base metric is taken to hold at the system density and is scaled from there. MulDiv rounds
// to nearest: 17 at 96 becomes 26 at 144, from 25.5. A density of 0 or less means unscaled.
int Simulator::metricForDpi(int index, int dpi) const {
  if (dpi <= 0 || dpi == s_->dpiY || !ScalesWithDpi(index)) return metric(index);
  return MulDiv(metric(index), dpi, s_->dpiY);
}

int Simulator::GetSystemMetricsForDpi(int index, UINT dpi) {
  if (dpi == 0) return 0;
  return metricForDpi(index, static_cast<int>(dpi));
}

// Only a top-level per-monitor V2 window has its frame scaled by the system. The 0 given for
// others is what metricForDpi treats as no scaling.
int Simulator::frameDpi(const detail::Window& w) const {
  return !w.isChild() && w.context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 ? w.dpi : 0;
}

// Moves maximise values worked out for the primary monitor to the monitor the window is on. It
// runs after the program has answered WM_GETMINMAXINFO, so m may hold the program's own values.
void Simulator::onMonitorOf(const detail::Window& w, MINMAXINFO& m) const {
  if (w.isChild()) return;
  // The restore rectangle is used because the window may be minimised at this moment.
  const std::size_t i = monitorIndexOf(w.normalRect);
  if (i == 0) return;
  const RECT primary = WorkArea();
  const RECT area = MonitorRect(*s_, i);
  const detail::Frame f = frameOf(w.style, w.exStyle, frameDpi(w));
  // Only a size still equal to the primary monitor's default is replaced; a size the program chose
  // itself is kept.
  if (m.ptMaxSize.x == Width(primary) + 2 * f.x && m.ptMaxSize.y == Height(primary) + 2 * f.y)
    m.ptMaxSize = {Width(area) + 2 * f.x, Height(area) + 2 * f.y};
  // The position is shifted even if the program set it. With the work area starting at 0 and a
  // monitor at 1920, a left of -8 becomes 1912.
  m.ptMaxPosition.x = detail::Offset(m.ptMaxPosition.x, static_cast<long long>(area.left) - primary.left);
  m.ptMaxPosition.y = detail::Offset(m.ptMaxPosition.y, static_cast<long long>(area.top) - primary.top);
}

// Tells a per-monitor window that its density changed, suggests a rectangle in proportion and then
// settles its frame. The window may be destroyed by either message, so it is looked up again after
// each.
void Simulator::followMonitor(HWND hwnd) {
  detail::Window* w = find(hwnd);
  // The dpiChanging test stops recursion: a WM_DPICHANGED handler normally moves the window, and
  // posChanged then calls back into this method.
  if (w == nullptr || w->isChild() || !PerMonitor(w->context) || w->dpiChanging ||
      w->show == detail::ShowState::Minimized)
    return;
  const int dpi = monitorDpiOf(w->rect);
  const int old = w->dpi;
  if (dpi == old || old <= 0) return;
  const RECT r = w->rect;
  // The whole window is scaled by the ratio of densities: 800 x 600 going from 96 to 144 becomes
  // 1200 x 900.
  SIZE size{MulDiv(Width(r), dpi, old), MulDiv(Height(r), dpi, old)};
  if (w->context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) {
    // A V2 window may choose another size: it starts from the current one, and its value counts
    // only if the procedure returns nonzero.
    SIZE asked{Width(r), Height(r)};
    if (send(hwnd, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&asked)) != 0)
      size = asked;
    w = find(hwnd);
    if (w == nullptr) return;
  }
  // Set before WM_DPICHANGED so that GetDpiForWindow already gives the new density inside the
  // handler.
  w->dpi = dpi;
  w->dpiChanging = true;
  ChangingGuard guard{*s_, hwnd};
  // The top left corner stays put, and negative sizes are clamped to 0.
  RECT suggested{r.left, r.top, detail::Offset(r.left, std::max<LONG>(size.cx, 0)),
                 detail::Offset(r.top, std::max<LONG>(size.cy, 0))};
  // Both words carry the same density, as horizontal and vertical do not differ: 144 gives
  // 0x00900090.
  const WPARAM both = static_cast<WPARAM>(MAKELPARAM(static_cast<WORD>(dpi), static_cast<WORD>(dpi)));
  send(hwnd, WM_DPICHANGED, both, reinterpret_cast<LPARAM>(&suggested));
  // A window that did not size itself to the suggestion still gets the frame of its new density.
  w = find(hwnd);
  if (w == nullptr) return;
  // If the client area no longer fits the frame, a frame change is forced. It neither moves nor
  // sizes the window, so posChanged does not come back here.
  const RECT client = computeClient(*w);
  if (client.left != w->client.left || client.top != w->client.top || Width(client) != Width(w->client) ||
      Height(client) != Height(w->client))
    setWindowPos(hwnd, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace win32::sim
