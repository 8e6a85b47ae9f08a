// Windows of the simulator: classes, creation and destruction, the window-long slots, frames and
// rectangles.
#include <algorithm>

#include "State.h"

namespace win32::sim {

namespace {

// The result is the key of the class table, used alike to register and to look up, so names that
// differ only in the case of ASCII letters are one class. The name must not be null; both callers
// check first.
std::u16string FoldedName(LPCWSTR name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return folded;
}

// A client rectangle grown to the window rectangle around it.
void GrowByFrame(RECT& r, const detail::Frame& f, int menuHeight) {
  // The reverse of ClientOf, with the menu added on top. With a frame of 8 by 8, a caption of 23
  // and a menu of 19, {0, 0, 300, 200} becomes {-8, -50, 308, 208}.
  r.left = detail::Offset(r.left, -static_cast<long long>(f.x));
  r.right = detail::Offset(r.right, f.x);
  r.top = detail::Offset(r.top, -(static_cast<long long>(f.y) + f.caption + menuHeight));
  r.bottom = detail::Offset(r.bottom, f.y);
}

}  // namespace

detail::Window* Simulator::find(HWND hwnd) const {
  return s_->windows.Find(hwnd);
}

// Child windows get an empty frame whatever their border styles, so their client area equals their
// whole rectangle.
detail::Frame Simulator::frameOf(DWORD style, DWORD exStyle, int dpi) const {
  detail::Frame f;
  if ((style & WS_CHILD) != 0) return f;
  const int padded = metricForDpi(SM_CXPADDEDBORDER, dpi);
  if ((style & WS_THICKFRAME) != 0) {
    // The padded border counts on top of the frame metric: 4 + 4 = 8 for a sizing frame, 3 + 4 = 7
    // for a fixed one with the unscaled metrics.
    f.x = detail::Saturate(static_cast<long long>(metricForDpi(SM_CXFRAME, dpi)) + padded);
    f.y = detail::Saturate(static_cast<long long>(metricForDpi(SM_CYFRAME, dpi)) + padded);
  } else if ((style & (WS_DLGFRAME | WS_BORDER)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    f.x = detail::Saturate(static_cast<long long>(metricForDpi(SM_CXFIXEDFRAME, dpi)) + padded);
    f.y = detail::Saturate(static_cast<long long>(metricForDpi(SM_CYFIXEDFRAME, dpi)) + padded);
  }
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask keeps
  // a window with only one of them from getting a caption.
  if ((style & WS_CAPTION) == WS_CAPTION)
    f.caption = metricForDpi((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION, dpi);
  return f;
}

RECT Simulator::computeClient(const detail::Window& w) const {
  const RECT& r = w.rect;
  // A minimised window has an empty client area at its top left corner, so its width and height
  // read as 0.
  if (w.show == detail::ShowState::Minimized) return {r.left, r.top, r.left, r.top};
  return detail::ClientOf(r, frameOf(w.style, w.exStyle, frameDpi(w)));
}

// A child's client rectangle is in its parent's client coordinates, so the origins are added up
// the chain until a top-level window ends it. A child at (10, 20) in a parent whose client area
// starts at (108, 131) lies at (118, 151).
POINT Simulator::clientOriginOnScreen(const detail::Window& w) const {
  const RECT& c = w.client;
  POINT origin{c.left, c.top};
  if (const detail::Window* p = w.isChild() ? find(w.parent) : nullptr) {
    const POINT base = clientOriginOnScreen(*p);
    origin.x += base.x;
    origin.y += base.y;
  }
  return origin;
}

// The visible flag tells only of the window itself; a child counts as shown when the windows above
// it are visible too.
bool Simulator::shownOnScreen(const detail::Window& w) const {
  if (!w.visible) return false;
  const detail::Window* p = w.isChild() ? find(w.parent) : nullptr;
  return p == nullptr || shownOnScreen(*p);
}

// A lock on a window also holds its descendants, so the walk starts at the window itself and
// climbs through its parents.
bool Simulator::heldByLock(const detail::Window& w) const {
  for (const detail::Window* x = &w; x != nullptr; x = x->isChild() ? find(x->parent) : nullptr)
    if (x->hwnd == s_->locked) return true;
  return false;
}

ATOM Simulator::RegisterClassExW(const WNDCLASSEXW* wc) {
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXW) || wc->lpszClassName == nullptr ||
      wc->lpfnWndProc == nullptr)
    return 0;
  // try_emplace leaves an existing entry alone: registering a name again returns 0 and keeps the
  // first procedure. The atom counter then stays where it is.
  auto [it, inserted] = s_->classes.try_emplace(FoldedName(wc->lpszClassName),
                                                detail::WindowClass{wc->lpszClassName, wc->lpfnWndProc});
  if (!inserted) return 0;
  return s_->nextAtom++;
}

HWND Simulator::CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                int y, int width, int height, HWND parent, void* menu, HINSTANCE instance,
                                void* param) {
  if (className == nullptr) return nullptr;
  auto cls = s_->classes.find(FoldedName(className));
  if (cls == s_->classes.end()) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  detail::Window* p = child ? find(parent) : nullptr;
  // Only a child needs a live parent. For other windows the parent argument is passed on in the
  // creation data but not kept as w.parent.
  if (child && p == nullptr) return nullptr;

  const bool overlapped = (style & (WS_CHILD | WS_POPUP)) == 0;
  if (overlapped) style |= WS_CAPTION;
  const bool showNow = (style & WS_VISIBLE) != 0;
  // The window starts hidden and in the normal state. The visible bit is remembered in showNow and
  // acted on at the end, after the creation messages.
  style &= ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);

  const HWND hwnd = detail::NewHandle<HWND>();
  detail::Window& w = s_->windows.Insert(hwnd);
  w.hwnd = hwnd;
  w.parent = child ? parent : nullptr;
  w.aside->className = cls->second.name;
  w.aside->text = windowName ? windowName : u"";
  w.style = style;
  w.exStyle = exStyle;
  // A negative width or height counts as 0, so the right edge never lies left of the left edge.
  w.rect = {x, y, detail::Offset(x, std::max(width, 0)), detail::Offset(y, std::max(height, 0))};
  w.normalRect = w.rect;
  // A per-monitor window starts at the density of the monitor it is made on.
  w.context = s_->threadContext;
  w.dpi = GetAwarenessFromDpiAwarenessContext(w.context) == DPI_AWARENESS_PER_MONITOR_AWARE
              ? monitorDpiOf(w.rect)
              : 0;
  // Needs the styles, rectangle and density set above, because the frame width depends on them.
  w.client = computeClient(w);
  // An overlapped window gets its first WM_SIZE and WM_MOVE from ShowWindow; child and popup
  // windows get them below, after WM_CREATE.
  w.needSize = overlapped;
  // The procedure and the entry in the sibling list must be in place before the first message,
  // since a refused creation removes the window through destroyTree.
  w.proc = cls->second.proc;
  (child ? p->aside->children : s_->topLevel).push_back(hwnd);

  if (detail::Tracked(style)) {
    const MINMAXINFO m = minMaxInfo(hwnd);
    // Looked up again rather than using w, as the window may be gone after the limits were asked
    // for. The same holds after each message below.
    detail::Window* now = find(hwnd);
    if (now == nullptr) return nullptr;
    // Changes width and height themselves, so the creation data below carries the clamped size:
    // with a minimum track width of 136, a request for 50 reports 136.
    detail::ClampToTrack(m, width, height, true);
    now->rect = {x, y, detail::Offset(x, width), detail::Offset(y, height)};
    now->normalRect = now->rect;
    now->client = computeClient(*now);
  }

  CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  // A refusal here ends in destroyTree alone, so the window gets WM_NCDESTROY but no WM_DESTROY. A
  // WM_CREATE answered with -1 goes through DestroyWindow and gets both.
  if (send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    destroyTree(hwnd);
    return nullptr;
  }
  if (detail::Window* now = find(hwnd)) {
    // The procedure gets a copy, so what it writes there does not change the stored rectangles.
    RECT r = now->rect;
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  }
  if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  detail::Window* now = find(hwnd);
  if (now == nullptr) return nullptr;
  if (!now->needSize) {
    // Copied so that WM_MOVE can still be built if the window goes away while handling WM_SIZE.
    const RECT c = now->client;
    send(hwnd, WM_SIZE, SIZE_RESTORED, detail::SizeParam(c));
    send(hwnd, WM_MOVE, 0, detail::MoveParam(c));
  }
  if (showNow && find(hwnd) != nullptr) ShowWindow(hwnd, SW_SHOW);
  return find(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL Simulator::DestroyWindow(HWND hwnd) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  // Only child windows get WM_SHOWWINDOW when destroyed.
  if (w->visible) {
    if (w->isChild())
      ShowWindow(hwnd, SW_HIDE);
    else
      setWindowPos(hwnd, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  }
  // WM_DESTROY goes to the window before its children, WM_NCDESTROY to the children first.
  std::vector<HWND> pending{hwnd};
  // The vector is a stack, and children are pushed in reverse so that the first made is popped
  // first. For a window with children A and B, and C inside A, WM_DESTROY goes to the window, A,
  // C, B.
  while (!pending.empty()) {
    const HWND h = pending.back();
    pending.pop_back();
    // A handler may already have destroyed a window that was still waiting on the stack.
    if (find(h) == nullptr) continue;
    send(h, WM_DESTROY, 0, 0);
    if (const detail::Window* x = find(h))
      pending.insert(pending.end(), x->aside->children.rbegin(), x->aside->children.rend());
  }
  destroyTree(hwnd);
  return TRUE;
}

// Frees the subtree from the bottom up. With detach false the caller must take the handle out of
// the sibling list itself, as the loop over the children does for its own list.
void Simulator::destroyTree(HWND hwnd, bool detach) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return;
  if (!w->aside->children.empty()) {
    // The children leave their list all at once below rather than one by one, which would
    // cost the whole list for each of them.
    for (HWND c : std::vector<HWND>(w->aside->children.begin(), w->aside->children.end()))
      destroyTree(c, false);
    w = find(hwnd);
    if (w == nullptr) return;
    std::erase_if(w->aside->children, [this](HWND c) { return find(c) == nullptr; });
  }
  // The window is still in the table here, so its procedure can use the handle during this last
  // message.
  send(hwnd, WM_NCDESTROY, 0, 0);
  w = find(hwnd);
  if (w == nullptr) return;
  if (detach) {
    // A window freed on its own is most often one of the first or of the last made: look
    // from both ends at once.
    std::deque<HWND>& siblings = w->isChild() ? find(w->parent)->aside->children : s_->topLevel;
    // The two ends move toward each other until they meet. With five siblings and the window at
    // index 3, indices 0, 4, 1 and 3 are looked at.
    for (std::size_t front = 0, back = siblings.size(); front < back; ++front) {
      if (siblings[front] == hwnd) {
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(front));
        break;
      }
      if (siblings[--back] == hwnd) {
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(back));
        break;
      }
    }
  }
  // The lock must not outlive its window, or it would keep naming a dead handle.
  if (s_->locked == hwnd) s_->locked = nullptr;
  // The counters must be copied before Erase, which ends the life of w. Handles are not reused, so
  // the kept entries cannot collide.
  if (!w->counts.empty()) s_->goneCounts[hwnd] = w->counts.All();
  if (w->repaints != 0) s_->goneRepaints[hwnd] = w->repaints;
  s_->windows.Erase(hwnd);
}

BOOL Simulator::IsWindow(HWND hwnd) {
  return find(hwnd) != nullptr ? TRUE : FALSE;
}

// Returns a parent for child windows only; a top-level window created with a parent argument still
// gives null.
HWND Simulator::GetParent(HWND hwnd) {
  const detail::Window* w = find(hwnd);
  return w != nullptr ? w->parent : nullptr;
}

// Returns the previous value. A 0 is therefore ambiguous: an unknown window, an index other than
// these two, or a slot that held 0.
LONG_PTR Simulator::SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  if (index == GWLP_WNDPROC)
    return reinterpret_cast<LONG_PTR>(std::exchange(w->proc, reinterpret_cast<WNDPROC>(value)));
  if (index == GWLP_USERDATA) return std::exchange(w->userData, value);
  return 0;
}

LONG_PTR Simulator::GetWindowLongPtrW(HWND hwnd, int index) {
  const detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(w->proc);
  if (index == GWLP_USERDATA) return w->userData;
  return 0;
}

BOOL Simulator::IsWindowVisible(HWND hwnd) {
  const detail::Window* w = find(hwnd);
  return w != nullptr && shownOnScreen(*w) ? TRUE : FALSE;
}

BOOL Simulator::GetWindowRect(HWND hwnd, RECT* rect) {
  const detail::Window* w = find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = w->rect;
  if (const detail::Window* p = w->isChild() ? find(w->parent) : nullptr) {
    // A child's rectangle is stored relative to the parent's client area, so that area's screen
    // origin is added; the stored rectangle stays as it is.
    const POINT base = clientOriginOnScreen(*p);
    OffsetRect(rect, base.x, base.y);
  }
  return TRUE;
}

BOOL Simulator::GetClientRect(HWND hwnd, RECT* rect) {
  const detail::Window* w = find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, detail::Width(w->client), detail::Height(w->client)};
  return TRUE;
}

BOOL Simulator::AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  // A menu adds height only to windows that are not children.
  GrowByFrame(*rect, frameOf(style, exStyle), (menu && (style & WS_CHILD) == 0) ? metric(SM_CYMENU) : 0);
  return TRUE;
}

BOOL Simulator::AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
  // A density of 0 is refused and leaves the rectangle unchanged.
  if (rect == nullptr || dpi == 0) return FALSE;
  const int at = static_cast<int>(dpi);
  GrowByFrame(*rect, frameOf(style, exStyle, at),
              (menu && (style & WS_CHILD) == 0) ? metricForDpi(SM_CYMENU, at) : 0);
  return TRUE;
}

BOOL Simulator::IsIconic(HWND hwnd) {
  const detail::Window* w = find(hwnd);
  return w != nullptr && w->show == detail::ShowState::Minimized ? TRUE : FALSE;
}

BOOL Simulator::IsZoomed(HWND hwnd) {
  const detail::Window* w = find(hwnd);
  return w != nullptr && w->show == detail::ShowState::Maximized ? TRUE : FALSE;
}

BOOL Simulator::SetWindowTextW(HWND hwnd, LPCWSTR text) {
  detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  // Stored directly without sending a message; a null text becomes an empty one.
  w->aside->text = text ? text : u"";
  return TRUE;
}

}  // namespace win32::sim
