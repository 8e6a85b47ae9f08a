// The simulator's installation, knobs and observers.
#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "State.h"

namespace win32::sim {

namespace {
// Owns the simulator in use; the destructor compares itself with this pointer.
std::unique_ptr<Simulator> installed;
}

Simulator& Install() {
  // Replacing the simulator under the model's live windows would leave their controls holding
  // handles of a desktop that is gone, to fail far from here when they are freed.
  if (installed && installed->HeldWindows() != 0)
    throw std::logic_error("win32::sim::Install: " + std::to_string(installed->HeldWindows()) +
                           " windows of the simulated desktop installed before still belong to live forms or "
                           "controls; free the forms first, then install a fresh desktop");
  // The new simulator is fully built before anything is switched, so an exception in its
  // constructor leaves the old one in place.
  auto fresh = std::make_unique<Simulator>();
  SetBackend(fresh.get());
  // Assignment stores the new pointer before deleting the old simulator, whose destructor
  // therefore finds it is no longer installed and leaves the new backend alone.
  installed = std::move(fresh);
  return *installed;
}

std::size_t Simulator::LiveWindows() const {
  return s_->windows.Size();
}

// Counts only windows with nonzero user data, so it can be lower than LiveWindows.
std::size_t Simulator::HeldWindows() const {
  std::size_t held = 0;
  s_->windows.ForEach([&](const detail::Window& w) { held += w.userData != 0; });
  return held;
}

// The reference stays valid only until the next Install.
Simulator& Current() {
  if (!installed)
    throw std::logic_error("win32::sim: no simulator is installed (call win32::sim::Install())");
  return *installed;
}

namespace detail {

std::uintptr_t NextHandleValue() {
  // Multiples of 4 from an arbitrary base, like the real system's handles; never zero.
  static std::atomic<std::uintptr_t> next{kFirstHandle};
  return next.fetch_add(kHandleStep);
}

// Derives the bar's rectangle from its edge and thickness, overwriting the stored one. At 1920 x
// 1080 with thickness 40, a bottom bar is {0, 1040, 1920, 1080}; an unknown edge counts as bottom.
void PlaceTaskbar(State& s) {
  Taskbar& t = s.taskbar;
  const LONG w = s.screenWidth, h = s.screenHeight, k = t.thickness;
  switch (t.edge) {
    case ABE_LEFT:
      t.rc = {0, 0, k, h};
      break;
    case ABE_TOP:
      t.rc = {0, 0, w, k};
      break;
    case ABE_RIGHT:
      t.rc = {detail::Saturate(static_cast<long long>(w) - k), 0, w, h};
      break;
    default:
      t.rc = {0, detail::Saturate(static_cast<long long>(h) - k), w, h};
      break;
  }
}

}  // namespace detail

Simulator::Simulator() : s_(std::make_unique<detail::State>()) {
  detail::PlaceTaskbar(*s_);
  // The primary monitor must always be the first entry. Its empty rectangle and zero density are
  // placeholders: the screen size and system density are read in their stead.
  s_->monitors.push_back({detail::NewHandle<HMONITOR>(), {}, 0});
}

Simulator::~Simulator() {
  if (installed.get() != this) return;
  SetBackend(nullptr);
}

void Simulator::SetVersion(DWORD major, DWORD minor) {
  s_->major = major;
  s_->minor = minor;
}

// Placing the taskbar again also replaces a rectangle given through SetTaskbarRect by one computed
// from its edge and thickness.
void Simulator::SetScreen(int width, int height) {
  s_->screenWidth = width;
  s_->screenHeight = height;
  detail::PlaceTaskbar(*s_);
}

void Simulator::SetDpi(int x, int y) {
  s_->dpiX = x;
  s_->dpiY = y;
  // Drops a density set for the primary monitor by SetMonitorDpi, so that it follows the system
  // again.
  s_->monitors.front().dpi = 0;
}

void Simulator::SetTaskbar(UINT abeEdge, int thickness, bool autoHide) {
  s_->taskbar.present = true;
  s_->taskbar.edge = abeEdge;
  s_->taskbar.thickness = thickness;
  s_->taskbar.state = ABS_ALWAYSONTOP | (autoHide ? ABS_AUTOHIDE : 0);
  detail::PlaceTaskbar(*s_);
}

void Simulator::SetTaskbarRect(UINT abeEdge, RECT rc, UINT state) {
  detail::Taskbar& t = s_->taskbar;
  t.present = true;
  t.edge = abeEdge;
  t.rc = rc;
  t.state = state;
  // The rectangle is kept as given; the thickness is derived from it so that a later SetScreen can
  // place the bar anew.
  t.thickness = (abeEdge == ABE_LEFT || abeEdge == ABE_RIGHT) ? detail::Width(rc) : detail::Height(rc);
}

void Simulator::RemoveTaskbar() {
  // The other taskbar fields stay, but WorkArea ignores them while the bar is absent.
  s_->taskbar.present = false;
}

void Simulator::SetComposition(bool on, RECT invisibleMargins) {
  s_->composition = on;
  s_->invisibleMargins = invisibleMargins;
}

void Simulator::SetFrameBoundsQueryFails(bool fails) {
  s_->frameBoundsFails = fails;
}

void Simulator::SetLocale(std::string abbreviation) {
  s_->locale = std::move(abbreviation);
}

// The screen's width and height go through SetScreen, so the primary monitor, taskbar and work
// area change with them. Other metrics are plain overrides.
void Simulator::SetMetric(int smIndex, int value) {
  if (smIndex == SM_CXSCREEN)
    SetScreen(value, s_->screenHeight);
  else if (smIndex == SM_CYSCREEN)
    SetScreen(s_->screenWidth, value);
  else
    s_->metricOverrides[smIndex] = value;
}

void Simulator::SetHookSeesCopies(bool copies) {
  s_->hookSeesCopies = copies;
}

// An absent or auto-hiding bar takes no space. Otherwise only the bar's inner edge counts: a
// bottom bar starting at 1040 sets the bottom to 1040. The min and max keep a bar placed outside
// the screen from enlarging the area.
RECT Simulator::WorkArea() const {
  RECT area{0, 0, s_->screenWidth, s_->screenHeight};
  const detail::Taskbar& t = s_->taskbar;
  if (!t.present || (t.state & ABS_AUTOHIDE) != 0) return area;
  switch (t.edge) {
    case ABE_LEFT:
      area.left = std::max(area.left, t.rc.right);
      break;
    case ABE_TOP:
      area.top = std::max(area.top, t.rc.bottom);
      break;
    case ABE_RIGHT:
      area.right = std::min(area.right, t.rc.left);
      break;
    default:
      area.bottom = std::min(area.bottom, t.rc.top);
      break;
  }
  return area;
}

void Simulator::StartLog() {
  s_->logging = true;
}
void Simulator::StopLog() {
  s_->logging = false;
}
std::vector<LoggedMessage> Simulator::TakeLog() {
  // Hands over the messages and leaves an empty log; whether logging is on does not change.
  return std::exchange(s_->log, {});
}

// Counts outlive their window: once a handle is no longer found, the counts kept for destroyed
// windows are searched. A message never seen gives 0.
int Simulator::MessageCount(HWND hwnd, UINT msg) const {
  if (const detail::Window* w = find(hwnd)) return w->CountOf(msg);
  const auto it = s_->goneCounts.find(hwnd);
  if (it == s_->goneCounts.end()) return 0;
  for (const auto& [m, n] : it->second)
    if (m == msg) return n;
  return 0;
}

void Simulator::ResetCounts() {
  s_->windows.ForEach([](detail::Window& w) {
    w.counts.clear();
    w.repaints = 0;
  });
  // Counts of destroyed windows are dropped as well, or their old handles would still report them.
  s_->goneCounts.clear();
  s_->goneRepaints.clear();
  s_->lockCalls = 0;
  s_->deferredBatches = 0;
  s_->movesWhileLocked = 0;
  s_->paintsWhileLocked = 0;
}

HWND Simulator::LockedWindow() const {
  return s_->locked;
}
int Simulator::LockCalls() const {
  return s_->lockCalls;
}
int Simulator::DeferredBatches() const {
  return s_->deferredBatches;
}
int Simulator::MovesWhileLocked() const {
  return s_->movesWhileLocked;
}
int Simulator::PaintsWhileLocked() const {
  return s_->paintsWhileLocked;
}
int Simulator::Repaints(HWND hwnd) const {
  // As with MessageCount, a live window answers first, then the record of destroyed ones.
  if (const detail::Window* w = find(hwnd)) return w->repaints;
  const auto it = s_->goneRepaints.find(hwnd);
  return it == s_->goneRepaints.end() ? 0 : it->second;
}
int Simulator::OpenDCs() const {
  return static_cast<int>(s_->openDCs.size());
}
int Simulator::DwmCalls() const {
  return s_->dwmCalls;
}
int Simulator::HookCount() const {
  return static_cast<int>(s_->hooks.size());
}

std::u16string Simulator::WindowText(HWND hwnd) const {
  const detail::Window* w = find(hwnd);
  return w ? w->aside->text : std::u16string();
}

std::u16string Simulator::WindowClass(HWND hwnd) const {
  const detail::Window* w = find(hwnd);
  return w ? w->aside->className : std::u16string();
}

std::vector<HWND> Simulator::Children(HWND hwnd) const {
  const detail::Window* w = find(hwnd);
  // The caller gets a copy, which stays usable while windows are created or destroyed. An unknown
  // handle gives an empty list.
  return w ? std::vector<HWND>(w->aside->children.begin(), w->aside->children.end()) : std::vector<HWND>();
}

std::vector<HWND> Simulator::TopLevelWindows() const {
  return std::vector<HWND>(s_->topLevel.begin(), s_->topLevel.end());
}

DWORD Simulator::ThreadId() const {
  // A fixed value, the same whichever thread asks.
  return 0x1D4C;
}

}  // namespace win32::sim
