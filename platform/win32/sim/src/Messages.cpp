// Delivery of sent messages (the thread's WH_CALLWNDPROC hooks, then the window procedure), the hook
// chain, and the default window procedure.
#include <algorithm>

#include "State.h"

namespace win32::sim {

namespace {

// Restores a counter or a stack on every way out, exceptions included.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};

struct FrameGuard {
  std::vector<detail::HookFrame>& frames;
  ~FrameGuard() { frames.pop_back(); }
};

// The copy a hook gets instead of the message's own structure.
union StructCopy {
  MINMAXINFO minMax;
  RECT rect;
  WINDOWPOS pos;
};

LPARAM CopyForHooks(UINT msg, WPARAM wParam, LPARAM lParam, StructCopy& copy) {
  if (lParam == 0) return lParam;
  switch (msg) {
    case WM_GETMINMAXINFO:
      copy.minMax = *reinterpret_cast<const MINMAXINFO*>(lParam);
      return reinterpret_cast<LPARAM>(&copy.minMax);
    case WM_SIZING:
      copy.rect = *reinterpret_cast<const RECT*>(lParam);
      return reinterpret_cast<LPARAM>(&copy.rect);
    case WM_NCCALCSIZE:
      if (wParam != FALSE) return lParam;
      copy.rect = *reinterpret_cast<const RECT*>(lParam);
      return reinterpret_cast<LPARAM>(&copy.rect);
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
      copy.pos = *reinterpret_cast<const WINDOWPOS*>(lParam);
      return reinterpret_cast<LPARAM>(&copy.pos);
    default:
      return lParam;
  }
}

}  // namespace

LRESULT Simulator::SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return deliver(hwnd, msg, wParam, lParam, false);
}

LRESULT Simulator::send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return deliver(hwnd, msg, wParam, lParam, true);
}

LRESULT Simulator::deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromSystem) {
  detail::Window* target = find(hwnd);
  if (target == nullptr) return 0;
  target->Count(msg);
  if (s_->logging)
    s_->log.push_back({hwnd, msg, wParam, lParam, s_->depth, detail::DetailOf(msg, wParam, lParam)});
  DepthGuard depth(s_->depth);

  if (!s_->hooks.empty()) {
    StructCopy copy;
    // A message of the program's own reaches the hooks as it is, even on the real system.
    const LPARAM hookParam =
        fromSystem && s_->hookSeesCopies ? CopyForHooks(msg, wParam, lParam, copy) : lParam;
    CWPSTRUCT cwp{hookParam, wParam, msg, hwnd};
    detail::HookFrame frame{{}, 0};
    for (auto it = s_->hooks.rbegin(); it != s_->hooks.rend(); ++it) frame.chain.push_back(it->handle);
    // The first hook runs as if the chain had just passed the message on to it.
    frame.running = static_cast<std::size_t>(-1);
    s_->hookFrames.push_back(std::move(frame));
    FrameGuard pop{s_->hookFrames};
    CallNextHookEx(nullptr, HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
  }

  // Only a hook can have freed the window since it was found.
  const detail::Window* w = s_->hooks.empty() ? target : find(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  ProgramCode program;
  return w->proc(hwnd, msg, wParam, lParam);
}

HHOOK Simulator::SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_CALLWNDPROC || proc == nullptr || threadId != ThreadId()) return nullptr;
  const HHOOK hook = detail::NewHandle<HHOOK>();
  s_->hooks.push_back({hook, proc});
  return hook;
}

LRESULT Simulator::CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  // The chain position belongs to the message being delivered, not to the handle passed in.
  if (s_->hookFrames.empty()) return 0;
  const std::size_t frame = s_->hookFrames.size() - 1;
  const std::vector<HHOOK>& chain = s_->hookFrames[frame].chain;
  for (std::size_t i = s_->hookFrames[frame].running + 1; i < chain.size(); ++i) {
    auto hook = std::find_if(s_->hooks.begin(), s_->hooks.end(),
                             [&](const detail::Hook& h) { return h.handle == chain[i]; });
    if (hook == s_->hooks.end()) continue;  // removed while the chain ran
    const HOOKPROC proc = hook->proc;
    // By index: nested messages push frames and may move the vector.
    struct Restore {
      std::vector<detail::HookFrame>& frames;
      std::size_t frame;
      std::size_t previous;
      ~Restore() { frames[frame].running = previous; }
    } restore{s_->hookFrames, frame, std::exchange(s_->hookFrames[frame].running, i)};
    ProgramCode program;
    return proc(code, wParam, lParam);
  }
  return 0;
}

BOOL Simulator::UnhookWindowsHookEx(HHOOK hook) {
  auto it = std::find_if(s_->hooks.begin(), s_->hooks.end(),
                         [&](const detail::Hook& h) { return h.handle == hook; });
  if (it == s_->hooks.end()) return FALSE;
  s_->hooks.erase(it);
  return TRUE;
}

LRESULT Simulator::CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  ProgramCode program;
  return proc(hwnd, msg, wParam, lParam);
}

LRESULT Simulator::DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_NCCREATE:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZING:
      return TRUE;
    case WM_NCCALCSIZE:
      if (wParam == FALSE && lParam != 0) {
        auto* r = reinterpret_cast<RECT*>(lParam);
        *r = detail::ClientOf(*r, frameOf(w->style, w->exStyle, frameDpi(*w)));
      }
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos == nullptr || (pos->flags & SWP_NOSIZE) != 0 || !detail::Tracked(w->style)) return 0;
      const MINMAXINFO m = minMaxInfo(hwnd);
      // A minimised window keeps its small size.
      detail::ClampToTrack(m, pos->cx, pos->cy, !IsIconic(hwnd));
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos == nullptr) return 0;
      // One snapshot for both messages: a move inside WM_MOVE leaves WM_SIZE with the old size.
      const RECT c = w->client;
      const detail::ShowState show = w->show;
      if ((pos->flags & SWP_NOCLIENTMOVE) == 0) send(hwnd, WM_MOVE, 0, detail::MoveParam(c));
      if ((pos->flags & SWP_NOCLIENTSIZE) == 0 || (pos->flags & detail::SWP_STATECHANGED) != 0)
        send(hwnd, WM_SIZE, detail::SizeKind(show), detail::SizeParam(show, c));
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace win32::sim
