// Deferred window positions of the simulator: batches recorded by DeferWindowPos and carried out by
// EndDeferWindowPos in the real system's order, and RedrawWindow.
#include "State.h"

namespace win32::sim {

namespace {

// How many windows ahead of the one being moved a batch asks for the next one's state.
constexpr std::size_t kPrefetchAhead = 4;
constexpr std::size_t kLine = 64;

// A large batch walks windows that have long left the caches, and what each one's procedure
// does in between hides the walk from the processor's own prefetching: the batch asks for the
// state of windows[i] a few windows before it reaches it, and for the start of what its user
// data points at (a procedure commonly keeps its object there). Only the cache sees this: a
// prefetch of an address that is no object's is harmless.
void Prefetch(const detail::State& s, const std::vector<HWND>& windows, std::size_t i) {
#if defined(__GNUC__)
  if (i >= windows.size()) return;
  const detail::Window* w = s.windows.Find(windows[i]);
  if (w == nullptr) return;
  // What a move reads: the window's fields up to its inline message counts, in cache lines.
  const char* last = reinterpret_cast<const char*>(&w->counts) + kLine;
  for (const char* at = reinterpret_cast<const char*>(w); at < last; at += kLine) __builtin_prefetch(at);
  __builtin_prefetch(reinterpret_cast<const void*>(w->userData));
#else
  (void)s;
  (void)windows;
  (void)i;
#endif
}

}  // namespace

HDWP Simulator::BeginDeferWindowPos(int numWindows) {
  if (numWindows < 0) return nullptr;
  const HDWP info = detail::NewHandle<HDWP>();
  s_->deferred[info].entries.reserve(static_cast<std::size_t>(numWindows));
  return info;
}

HDWP Simulator::DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                               UINT flags) {
  auto batch = s_->deferred.find(info);
  if (batch == s_->deferred.end()) return nullptr;
  detail::Window* w = find(hwnd);
  std::vector<WINDOWPOS>& entries = batch->second.entries;
  if (w == nullptr || (!entries.empty() && w->parent != batch->second.parent)) {
    s_->deferred.erase(batch);
    return nullptr;
  }
  batch->second.parent = w->parent;
  flags &= ~detail::SWP_STATECHANGED;
  std::unordered_map<HWND, std::size_t>& slots = batch->second.slots;
  const auto listed = w->deferredIn == info || slots.empty() ? slots.end() : slots.find(hwnd);
  if (w->deferredIn == info || listed != slots.end()) {
    WINDOWPOS& e = entries[w->deferredIn == info ? w->deferredSlot : listed->second];
    if ((flags & SWP_NOMOVE) == 0) {
      e.x = x;
      e.y = y;
      e.flags &= ~SWP_NOMOVE;
    }
    if ((flags & SWP_NOSIZE) == 0) {
      e.cx = cx;
      e.cy = cy;
      e.flags &= ~SWP_NOSIZE;
    }
    e.flags |= flags & ~(SWP_NOMOVE | SWP_NOSIZE);
    return info;
  }
  // A mark of a batch still open keeps leading there; this batch lists the window itself.
  if (w->deferredIn != nullptr && s_->deferred.contains(w->deferredIn)) {
    slots.emplace(hwnd, entries.size());
  } else {
    w->deferredIn = info;
    w->deferredSlot = entries.size();
  }
  entries.push_back({hwnd, insertAfter, x, y, cx, cy, flags});
  return info;
}

BOOL Simulator::EndDeferWindowPos(HDWP info) {
  auto batch = s_->deferred.find(info);
  if (batch == s_->deferred.end()) return FALSE;
  std::vector<WINDOWPOS> entries = std::move(batch->second.entries);
  s_->deferred.erase(batch);
  ++s_->deferredBatches;
  // Every window hears of its change before any window changes. The handles are kept apart: a
  // procedure may write anything into the structure it is given.
  std::vector<HWND> windows;
  for (const WINDOWPOS& e : entries) windows.push_back(e.hwnd);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Prefetch(*s_, windows, i + kPrefetchAhead);
    if (find(windows[i]) == nullptr || !posChanging(windows[i], entries[i])) windows[i] = nullptr;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Prefetch(*s_, windows, i + kPrefetchAhead);
    if (windows[i] != nullptr) posChanged(windows[i], entries[i]);
  }
  return TRUE;
}

BOOL Simulator::RedrawWindow(HWND hwnd, const RECT*, HRGN, UINT flags) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  if ((flags & RDW_INVALIDATE) != 0) repaint(*w, false);
  return TRUE;
}

}  // namespace win32::sim
