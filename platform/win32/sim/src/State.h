// The simulator's inner state: windows, classes, hooks, knobs and counters. Shared by the
// simulator's source files only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HandleTable.h"
#include "win32/sim.h"

namespace win32::sim::detail {

// The system's own SetWindowPos flag for a change of show state (maximised, minimised, normal):
// DefWindowProcW(WM_WINDOWPOSCHANGED) then sends WM_SIZE even if the client size is the same.
constexpr UINT SWP_STATECHANGED = 0x8000;

// Where minimised windows go when the shell arranges them out of sight.
constexpr int kMinimizedPos = -32000;

enum class ShowState : std::uint8_t { Normal, Minimized, Maximized };

// Messages delivered to a window since the counters were last reset, by message. A window gets
// few kinds, and a move or a font only a handful: the kinds it got last sit in the window itself,
// the kinds apart from their counts so that a search reads few bytes, and counting one reads no
// memory beyond the window's own. A kind counted moves to the front; the one it pushes out of the
// window, the rare further kinds and messages past 16 bits wait in a list of their own, which a
// kind counted again leaves for the front. So a window moved pass after pass counts each message of
// a move in the one cache line that holds its counts.
class MessageCounts {
 public:
  void Count(UINT msg) {
    if (msg > 0xFFFF) {
      ++Spilled(msg);
      return;
    }
    int n = 1;
    std::size_t at = 0;
    while (at < used_ && kinds_[at] != msg) ++at;
    if (at < used_) {
      n += counts_[at];
    } else {
      if (more_ != nullptr) {
        const auto kept =
            std::find_if(more_->begin(), more_->end(), [msg](const auto& e) { return e.first == msg; });
        if (kept != more_->end()) {
          n += kept->second;
          more_->erase(kept);
        }
      }
      if (used_ < kInline) {
        at = used_++;
      } else {
        // A kind in the window is never also in the list: the one pushed out joins it as it is.
        at = kInline - 1;
        More().emplace_back(kinds_[at], counts_[at]);
      }
    }
    MoveBack(at);
    kinds_[0] = static_cast<std::uint16_t>(msg);
    counts_[0] = n;
  }
  int CountOf(UINT msg) const {
    for (std::size_t i = 0; i < used_; ++i)
      if (kinds_[i] == msg) return counts_[i];
    if (more_ != nullptr)
      for (const auto& [m, n] : *more_)
        if (m == msg) return n;
    return 0;
  }
  bool empty() const { return used_ == 0 && (more_ == nullptr || more_->empty()); }
  void clear() {
    used_ = 0;
    more_.reset();
  }
  // Every count, for keeping once the window has gone.
  std::vector<std::pair<UINT, int>> All() const {
    std::vector<std::pair<UINT, int>> all;
    for (std::size_t i = 0; i < used_; ++i) all.emplace_back(kinds_[i], counts_[i]);
    if (more_ != nullptr) all.insert(all.end(), more_->begin(), more_->end());
    return all;
  }

 private:
  // Six kinds and their counts, with the list of the others, fill 48 bytes.
  static constexpr std::size_t kInline = 6;
  // Moves the first i entries one place back, over entry i.
  void MoveBack(std::size_t i) {
    const auto n = static_cast<std::ptrdiff_t>(i);
    std::move_backward(kinds_.begin(), kinds_.begin() + n, kinds_.begin() + n + 1);
    std::move_backward(counts_.begin(), counts_.begin() + n, counts_.begin() + n + 1);
  }
  // The list of the others, made when first needed.
  std::vector<std::pair<UINT, int>>& More() {
    if (more_ == nullptr) more_ = std::make_unique<std::vector<std::pair<UINT, int>>>();
    return *more_;
  }
  // The count of a kind in the list of the others, entered at 0 when it is not there yet.
  int& Spilled(UINT msg) {
    for (auto& [m, n] : More())
      if (m == msg) return n;
    return More().emplace_back(msg, 0).second;
  }
  std::uint8_t used_ = 0;
  std::array<std::uint16_t, kInline> kinds_{};
  std::array<int, kInline> counts_{};
  std::unique_ptr<std::vector<std::pair<UINT, int>>> more_;
};

// What neither a move nor a message reads of a window: its children, class and name.
struct WindowAside {
  // In order of creation. A deque: a window freed first or last of its siblings (the usual
  // orders) leaves in constant time.
  std::deque<HWND> children;
  std::u16string className;
  std::u16string text;
};

// What a move, a message or a paint reads is all a window holds, in three cache lines (the
// table that holds windows starts each on a line of its own): a deferred batch reads only the
// first, with where the window is; a message also the second, with its procedure and user data,
// and the third, with its message counts. The rest sits apart: a large form's windows, swept one
// after another, then lie close together, and the memory a sweep brings in is what it reads.
struct Window {
  HWND hwnd = nullptr;
  HWND parent = nullptr;  // only for WS_CHILD windows
  DWORD style = 0;
  DWORD exStyle = 0;
  // The deferred batch that holds this window's entry by this mark, and the entry's place in
  // it: a batch finds its windows' entries without a table of its own. A handle is never
  // reused, so a mark left by a batch that has ended matches no later one.
  HDWP deferredIn = nullptr;
  std::size_t deferredSlot = 0;
  RECT rect{};    // screen coordinates, or the parent's client coordinates for a child
  RECT client{};  // the client rectangle in the same coordinates, as of the last change
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  RECT normalRect{};  // the rectangle while neither maximised nor minimised
  int dpi = 0;        // per-monitor windows: the density last sent by WM_DPICHANGED
  int repaints = 0;
  ShowState show = ShowState::Normal;
  bool visible = false;
  bool restoreMaximized = false;  // minimised from maximised: a restore maximises again
  bool needSize = true;           // WM_SIZE/WM_MOVE still owed by the first ShowWindow
  bool dpiChanging = false;       // handling its own WM_DPICHANGED
  MessageCounts counts;
  DPI_AWARENESS_CONTEXT context = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;  // of the thread that made it
  std::unique_ptr<WindowAside> aside = std::make_unique<WindowAside>();

  void Count(UINT msg) { counts.Count(msg); }
  int CountOf(UINT msg) const { return counts.CountOf(msg); }

  bool isChild() const { return (style & WS_CHILD) != 0; }
};

struct WindowClass {
  std::u16string name;  // as registered
  WNDPROC proc;
};

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

// One hook chain being run: the hooks it started with (newest first) and the one running now.
struct HookFrame {
  std::vector<HHOOK> chain;
  std::size_t running;
};

struct Taskbar {
  bool present = true;
  UINT edge = ABE_BOTTOM;
  int thickness = 40;
  UINT state = ABS_ALWAYSONTOP;
  RECT rc{};
};

// A monitor on the virtual screen. The primary's rectangle comes from the screen knob, its
// density from the dpi knob unless SetMonitorDpi gave it another.
struct Monitor {
  HMONITOR handle = nullptr;
  RECT rect{};
  int dpi = 0;  // 0 on the primary: the dpi knob's
};

struct State {
  // Knobs.
  DWORD major = 10;
  DWORD minor = 0;
  int screenWidth = 1920;
  int screenHeight = 1080;
  int dpiX = 96;
  int dpiY = 96;
  Taskbar taskbar;
  bool composition = false;
  RECT invisibleMargins{7, 0, 7, 7};
  bool frameBoundsFails = false;
  std::string locale = "ENU";
  std::map<int, int> metricOverrides;
  bool hookSeesCopies = true;
  std::vector<Monitor> monitors;  // the primary first
  DPI_AWARENESS_CONTEXT threadContext = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;

  // Windows, classes, hooks, device contexts.
  HandleTable<Window> windows;
  std::deque<HWND> topLevel;
  std::unordered_map<std::u16string, WindowClass> classes;  // by name with ASCII letters folded
  ATOM nextAtom = 0xC000;
  std::vector<Hook> hooks;  // oldest first
  std::vector<HookFrame> hookFrames;
  std::set<HDC> openDCs;
  HandleTable<LOGFONTW> fonts;      // live fonts
  std::map<HDC, HGDIOBJ> selected;  // the object last selected into each open device context
  TextMeasure* textMeasure = nullptr;

  // Deferred-position batches begun and neither ended nor abandoned; each window once, in order.
  struct DeferredBatch {
    HWND parent = nullptr;
    std::vector<WINDOWPOS> entries;
    // Where each window's entry is when the window's own mark names another open batch (a
    // window deferred in two batches at once); the others carry their place themselves.
    // Either way a batch of n windows is recorded in O(n), not O(n²).
    std::unordered_map<HWND, std::size_t> slots;
  };
  std::map<HDWP, DeferredBatch> deferred;

  // Lock and counters.
  HWND locked = nullptr;
  int lockCalls = 0;
  int deferredBatches = 0;
  int movesWhileLocked = 0;
  int paintsWhileLocked = 0;
  int dwmCalls = 0;
  // The counters of destroyed windows, kept until the next reset: a test may ask after the
  // window has gone.
  std::unordered_map<HWND, std::vector<std::pair<UINT, int>>> goneCounts;
  std::unordered_map<HWND, int> goneRepaints;

  // Message log.
  bool logging = false;
  std::vector<LoggedMessage> log;
  int depth = 0;
};

// Handle values are never reused in the process, so a stale handle of any simulator stays invalid.
std::uintptr_t NextHandleValue();

template <typename H>
H NewHandle() {
  return reinterpret_cast<H>(NextHandleValue());
}

// Frame thickness per side and caption height of a window style.
struct Frame {
  int x = 0;
  int y = 0;
  int caption = 0;
};

// Coordinates stay in the 32-bit range whatever a caller asks for: sums and differences
// saturate instead of overflowing.
inline LONG Saturate(long long v) {
  return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}
inline LONG Offset(LONG origin, long long extent) {
  return Saturate(origin + extent);
}
inline int Width(const RECT& r) {
  return Saturate(static_cast<long long>(r.right) - r.left);
}
inline int Height(const RECT& r) {
  return Saturate(static_cast<long long>(r.bottom) - r.top);
}
inline LPARAM SizeParam(const RECT& r) {
  return MAKELPARAM(static_cast<WORD>(Width(r)), static_cast<WORD>(Height(r)));
}

// WM_SIZE's kind and size, and WM_MOVE's position, for a client area c in show state show.
inline WPARAM SizeKind(ShowState show) {
  return show == ShowState::Minimized   ? SIZE_MINIMIZED
         : show == ShowState::Maximized ? SIZE_MAXIMIZED
                                        : SIZE_RESTORED;
}
inline LPARAM SizeParam(ShowState show, const RECT& c) {
  return show == ShowState::Minimized ? 0 : SizeParam(c);
}
inline LPARAM MoveParam(const RECT& c) {
  return MAKELPARAM(static_cast<WORD>(c.left), static_cast<WORD>(c.top));
}

// Windows with a sizing frame and overlapped windows are held to their track sizes, as the
// real system holds them.
inline bool Tracked(DWORD style) {
  return (style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0;
}
inline void ClampToTrack(const MINMAXINFO& m, int& cx, int& cy, bool minimum) {
  cx = std::min(cx, static_cast<int>(m.ptMaxTrackSize.x));
  cy = std::min(cy, static_cast<int>(m.ptMaxTrackSize.y));
  if (!minimum) return;
  cx = std::max(cx, static_cast<int>(m.ptMinTrackSize.x));
  cy = std::max(cy, static_cast<int>(m.ptMinTrackSize.y));
}

// The client area inside a window rectangle with frame f; never wider or taller than what
// the frame leaves, never negative.
inline RECT ClientOf(const RECT& r, const Frame& f) {
  RECT c{Offset(r.left, f.x), Offset(r.top, static_cast<long long>(f.y) + f.caption), Offset(r.right, -f.x),
         Offset(r.bottom, -f.y)};
  c.right = std::max(c.right, c.left);
  c.bottom = std::max(c.bottom, c.top);
  return c;
}

// Puts the taskbar's rectangle on its edge of the screen with its thickness.
void PlaceTaskbar(State& s);

// The contents of the structure a message's lParam points to, for the log ("" for none).
std::string DetailOf(UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::sim::detail
