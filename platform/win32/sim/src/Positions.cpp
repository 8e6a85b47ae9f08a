// Position and show state of the simulator's windows: SetWindowPos and its message sequence,
// ShowWindow with maximise, minimise and restore, the system's MINMAXINFO, a border drag, painting
// and LockWindowUpdate.
#include <algorithm>
#include <cstdint>

#include "State.h"

namespace win32::sim {

using detail::Height;
using detail::Offset;
using detail::SizeParam;
using detail::Width;

namespace {

// Releases a device context on every way out.
struct DcGuard {
  Simulator& sim;
  HWND hwnd;
  HDC dc;
  ~DcGuard() { sim.ReleaseDC(hwnd, dc); }
};

}  // namespace

// The window must exist, as the lookup is not checked. The program may rewrite the values and even
// destroy the window in WM_GETMINMAXINFO, so callers must look it up again before using it.
MINMAXINFO Simulator::minMaxInfo(HWND hwnd) {
  const detail::Window& w = *find(hwnd);
  const detail::Frame f = frameOf(w.style, w.exStyle, frameDpi(w));
  RECT area = WorkArea();
  if (w.isChild()) GetClientRect(w.parent, &area);
  MINMAXINFO m{};
  m.ptReserved = {w.rect.left, w.rect.top};
  // Maximised, the frame hangs off the area on every side; the caption stays on it.
  m.ptMaxSize = {Offset(Width(area), 2LL * f.x), Offset(Height(area), 2LL * f.y)};
  m.ptMaxPosition = {Offset(area.left, -static_cast<long long>(f.x)),
                     Offset(area.top, -static_cast<long long>(f.y))};
  // Either style bit is enough for the system's minimum tracking size; a window with neither may
  // shrink until only its frame is left.
  if ((w.style & (WS_DLGFRAME | WS_BORDER)) != 0)
    m.ptMinTrackSize = {metric(SM_CXMINTRACK), metric(SM_CYMINTRACK)};
  else
    m.ptMinTrackSize = {detail::Saturate(2LL * f.x), detail::Saturate(2LL * f.y)};
  m.ptMaxTrackSize = {metric(SM_CXMAXTRACK), metric(SM_CYMAXTRACK)};
  send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
  return m;
}

// Counts one redraw and, for a top-level window whose frame is affected, sends the frame and
// background messages. Those may destroy the window, so the caller must not use w afterwards
// without a new lookup.
void Simulator::repaint(detail::Window& w, bool framed) {
  // A minimised window lies out of sight.
  if (!shownOnScreen(w) || w.show == detail::ShowState::Minimized) return;
  // Painting suppressed by the lock is counted separately and does not add to the window's own
  // repaints.
  if (heldByLock(w)) {
    ++s_->paintsWhileLocked;
    return;
  }
  ++w.repaints;
  // The real system redraws a top-level window's frame and background at once; children are redrawn
  // later from the message loop.
  if (w.isChild() || !framed) return;
  // The handle is copied because w may dangle once WM_NCPAINT has been handled.
  const HWND hwnd = w.hwnd;
  send(hwnd, WM_NCPAINT, 1, 0);
  if (find(hwnd) == nullptr) return;
  DcGuard dc{*this, hwnd, GetDC(hwnd)};
  send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.dc), 0);
}

BOOL Simulator::SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  // The state-change flag is internal to ShowWindow. It is removed here so that a program passing
  // the same bit cannot force a change through posChanged.
  return setWindowPos(hwnd, x, y, cx, cy, flags & ~detail::SWP_STATECHANGED);
}

BOOL Simulator::MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return setWindowPos(hwnd, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Runs in two halves: posChanging lets the window edit the request, then posChanged applies
// whatever is left in pos. A window destroyed in the first half gives FALSE.
BOOL Simulator::setWindowPos(HWND hwnd, int x, int y, int cx, int cy, UINT flags) {
  if (find(hwnd) == nullptr) return FALSE;
  WINDOWPOS pos{hwnd, nullptr, x, y, cx, cy, flags};
  if (!posChanging(hwnd, pos)) return FALSE;
  posChanged(hwnd, pos);
  return TRUE;
}

bool Simulator::posChanging(HWND hwnd, WINDOWPOS& pos) {
  send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  return find(hwnd) != nullptr;
}

void Simulator::posChanged(HWND hwnd, const WINDOWPOS& pos) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return;
  UINT f = pos.flags;
  const RECT before = w->rect;
  const RECT clientBefore = w->client;
  RECT after = before;
  // A move keeps the size. The sizing step comes second so that it measures from the new corner.
  if ((f & SWP_NOMOVE) == 0)
    after = {pos.x, pos.y, Offset(pos.x, Width(before)), Offset(pos.y, Height(before))};
  if ((f & SWP_NOSIZE) == 0) {
    // Negative sizes become 0, so the rectangle never turns inside out.
    after.right = Offset(after.left, std::max(pos.cx, 0));
    after.bottom = Offset(after.top, std::max(pos.cy, 0));
  }
  const bool wasVisible = w->visible;
  // If both flags are given, showing wins over hiding.
  const bool visible = (f & SWP_SHOWWINDOW) != 0 ? true : (f & SWP_HIDEWINDOW) != 0 ? false : wasVisible;
  const bool moved = after.left != before.left || after.top != before.top;
  const bool sized = Width(after) != Width(before) || Height(after) != Height(before);
  // A request that changes nothing ends without WM_WINDOWPOSCHANGED, unless a frame or state
  // change was asked for.
  if (!moved && !sized && visible == wasVisible && (f & (SWP_FRAMECHANGED | detail::SWP_STATECHANGED)) == 0)
    return;

  w->rect = after;
  w->visible = visible;
  // Only the normal state updates the restore rectangle; maximising or minimising thus leaves the
  // place to return to intact.
  if (w->show == detail::ShowState::Normal) w->normalRect = after;
  // computeClient works from the window itself, so the new rectangle has to be stored first.
  w->client = computeClient(*w);
  const RECT clientAfter = w->client;
  const bool clientSized =
      Width(clientAfter) != Width(clientBefore) || Height(clientAfter) != Height(clientBefore);
  // The flags sent out report what happened, not what was asked: a move to the same place is
  // marked as no move.
  if (!moved) f |= SWP_NOMOVE;
  if (!sized) f |= SWP_NOSIZE;
  f |= SWP_NOZORDER;  // z-order is not modelled
  if (clientAfter.left == clientBefore.left && clientAfter.top == clientBefore.top) f |= SWP_NOCLIENTMOVE;
  if (!clientSized) f |= SWP_NOCLIENTSIZE;
  // Moves of the locked window itself are not counted, only those of other windows held by its
  // lock.
  if ((moved || sized) && s_->locked != nullptr && s_->locked != hwnd && heldByLock(*w))
    ++s_->movesWhileLocked;

  if ((f & SWP_NOREDRAW) == 0 && visible && (!wasVisible || moved || sized)) {
    // A pure move counts as a redraw but brings no frame or background messages; showing or
    // resizing does.
    repaint(*w, !wasVisible || sized);
    if (find(hwnd) == nullptr) return;
  }
  // The message carries the full final rectangle, including parts the caller had excluded by
  // flags.
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, after.left, after.top, Width(after), Height(after), f};
  send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // This comes last because it can send further messages and move the window again.
  if (moved || sized) followMonitor(hwnd);
}

// Switches the show state and puts the target rectangle in to, but leaves the moving to the
// caller, who combines the returned flags with its own. The window must exist on entry. A result
// without the state-change flag means nothing changed or the window is gone.
UINT Simulator::minMaximize(HWND hwnd, int cmd, RECT& to) {
  detail::Window* w = find(hwnd);
  constexpr UINT changed = detail::SWP_STATECHANGED | SWP_FRAMECHANGED;
  const auto maximizedRect = [&]() -> bool {
    // The state is switched only after this query, so the program still sees the old state while
    // answering it.
    MINMAXINFO m = minMaxInfo(hwnd);
    w = find(hwnd);
    if (w == nullptr) return false;
    onMonitorOf(*w, m);
    to = {m.ptMaxPosition.x, m.ptMaxPosition.y, Offset(m.ptMaxPosition.x, m.ptMaxSize.x),
          Offset(m.ptMaxPosition.y, m.ptMaxSize.y)};
    w->show = detail::ShowState::Maximized;
    return true;
  };
  switch (cmd) {
    case SW_MINIMIZE:
      if (w->show == detail::ShowState::Minimized) return SWP_NOSIZE | SWP_NOMOVE;
      // Remembered so that a later restore returns to maximised instead of the normal rectangle.
      w->restoreMaximized = w->show == detail::ShowState::Maximized;
      w->show = detail::ShowState::Minimized;
      to = {detail::kMinimizedPos, detail::kMinimizedPos,
            Offset(detail::kMinimizedPos, metric(SM_CXMINIMIZED)),
            Offset(detail::kMinimizedPos, metric(SM_CYMINIMIZED))};
      return changed | SWP_NOACTIVATE | SWP_NOZORDER;
    case SW_MAXIMIZE:
      // A maximised window that is hidden goes on, and has its rectangle worked out afresh.
      if (w->show == detail::ShowState::Maximized && w->visible) return SWP_NOSIZE | SWP_NOMOVE;
      return maximizedRect() ? changed : 0;
    default:  // SW_RESTORE, SW_SHOWNORMAL; ShowWindow asks only for a window not in the normal state
      if (w->show == detail::ShowState::Minimized) {
        // The window may refuse to leave the minimised state.
        if (send(hwnd, WM_QUERYOPEN, 0, 0) == 0) return SWP_NOSIZE | SWP_NOMOVE;
        w = find(hwnd);
        if (w == nullptr) return 0;
        if (w->restoreMaximized) return maximizedRect() ? changed : 0;
      }
      // Set before the caller positions the window, so posChanged treats the new rectangle as the
      // normal one.
      w->show = detail::ShowState::Normal;
      to = w->normalRect;
      return changed;
  }
}

// The result is whether the window was visible before, not whether the call succeeded. The switch
// gathers flags and perhaps a rectangle, and setWindowPos then applies them together.
BOOL Simulator::ShowWindow(HWND hwnd, int cmd) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->visible ? TRUE : FALSE;
  const bool child = w->isChild();
  const UINT childFlags = child ? SWP_NOACTIVATE | SWP_NOZORDER : 0;
  RECT to{};  // the caller's values of SetWindowPos stay zero unless the state changes
  UINT swp = 0;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOW:
      if (wasVisible) return TRUE;
      swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | childFlags;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (w->show == detail::ShowState::Minimized && wasVisible) return TRUE;
      swp = SWP_SHOWWINDOW | SWP_FRAMECHANGED | childFlags | minMaximize(hwnd, SW_MINIMIZE, to);
      break;
    case SW_MAXIMIZE:
      swp = SWP_SHOWWINDOW | SWP_FRAMECHANGED | minMaximize(hwnd, SW_MAXIMIZE, to);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (!wasVisible) swp |= SWP_SHOWWINDOW;
      if (w->show != detail::ShowState::Normal) {
        // SW_SHOWNORMAL means the normal rectangle even for a window minimised from maximised.
        if (cmd == SW_SHOWNORMAL) w->restoreMaximized = false;
        swp |= minMaximize(hwnd, SW_RESTORE, to);
      } else {
        if (wasVisible) return TRUE;
        swp |= SWP_NOSIZE | SWP_NOMOVE;
      }
      if ((swp & detail::SWP_STATECHANGED) == 0) swp |= childFlags;
      break;
    default:
      return wasVisible;
  }
  // minMaximize may have sent messages in which the program destroyed the window.
  if (find(hwnd) == nullptr) return wasVisible;

  // A change of show state brings no WM_SHOWWINDOW, as on the real system.
  const bool show = cmd != SW_HIDE;
  if (show != static_cast<bool>(wasVisible) && cmd != SW_MAXIMIZE && (swp & detail::SWP_STATECHANGED) == 0) {
    send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (find(hwnd) == nullptr) return wasVisible;
  }
  // Without a state change the flags exclude both move and size, so the zero rectangle is never
  // applied.
  setWindowPos(hwnd, to.left, to.top, Width(to), Height(to), swp);

  // An overlapped window gets its first WM_SIZE and WM_MOVE from its first ShowWindow, whatever
  // size changes came before.
  w = find(hwnd);
  if (w != nullptr && w->needSize) {
    // Cleared before sending, so that a ShowWindow call from inside a handler does not repeat the
    // first messages.
    w->needSize = false;
    // Copied because the WM_SIZE handler may destroy the window.
    const RECT c = w->client;
    const detail::ShowState show = w->show;
    send(hwnd, WM_SIZE, detail::SizeKind(show), detail::SizeParam(show, c));
    send(hwnd, WM_MOVE, 0, detail::MoveParam(c));
  }
  return wasVisible;
}

// Plays a whole drag as a single step. The WM_SIZING handler may edit the rectangle, and its
// version is the one applied. The window is checked before each step because a handler may destroy
// it.
void Simulator::DragBorder(HWND hwnd, WPARAM wmszEdge, RECT proposed) {
  if (find(hwnd) == nullptr) return;
  send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RECT rect = proposed;
  if (find(hwnd) != nullptr) send(hwnd, WM_SIZING, wmszEdge, reinterpret_cast<LPARAM>(&rect));
  if (find(hwnd) != nullptr)
    setWindowPos(hwnd, rect.left, rect.top, Width(rect), Height(rect), SWP_NOZORDER | SWP_NOACTIVATE);
  if (find(hwnd) != nullptr) send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// One window at a time can hold the lock: a second request fails, even for the same window, until
// null releases it. Failed and releasing calls are counted too.
BOOL Simulator::LockWindowUpdate(HWND hwnd) {
  ++s_->lockCalls;
  if (hwnd == nullptr) {
    s_->locked = nullptr;
    return TRUE;
  }
  if (s_->locked != nullptr || find(hwnd) == nullptr) return FALSE;
  s_->locked = hwnd;
  return TRUE;
}

}  // namespace win32::sim
