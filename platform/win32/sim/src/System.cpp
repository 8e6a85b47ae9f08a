// System queries of the simulator: metrics, device contexts, shell, desktop window manager,
// locale, version, and the small rectangle and string helpers.
#include <cstring>

#include "State.h"

namespace win32::sim {

// An entry in metricOverrides wins over the table, for the computed sizes as well as the fixed
// ones. An index that is neither overridden nor listed gives 0.
int Simulator::metric(int index) const {
  if (auto it = s_->metricOverrides.find(index); it != s_->metricOverrides.end()) return it->second;
  switch (index) {
    case SM_CXSCREEN:
      return s_->screenWidth;
    case SM_CYSCREEN:
      return s_->screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CYMENU:
      return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 39;
    case SM_CYSMCAPTION:
      return 17;
    case SM_CXMINIMIZED:
      return 160;
    case SM_CYMINIMIZED:
      return 28;
    case SM_CXPADDEDBORDER:
      return 4;
    // The real system lets a sizable window grow a little beyond the screen and its frame.
    case SM_CXMAXTRACK:
      // With a frame of 8 a side, a screen 1920 wide gives 1920 + 16 + 4 = 1940. The 2LL makes the
      // sum 64 bits wide, so a huge screen knob or override saturates instead of overflowing.
      return detail::Saturate(s_->screenWidth + 2LL * frameOf(WS_THICKFRAME, 0).x + 4);
    case SM_CYMAXTRACK:
      return detail::Saturate(s_->screenHeight + 2LL * frameOf(WS_THICKFRAME, 0).y + 4);
    // A maximised sizable window: the work area with its frame outside.
    case SM_CXMAXIMIZED:
      // Built on the work area, not the screen: 1920 wide with a frame of 8 a side gives 1936.
      return detail::Saturate(detail::Width(WorkArea()) + 2LL * frameOf(WS_THICKFRAME, 0).x);
    case SM_CYMAXIMIZED:
      return detail::Saturate(detail::Height(WorkArea()) + 2LL * frameOf(WS_THICKFRAME, 0).y);
    default:
      return 0;
  }
}

int Simulator::GetSystemMetrics(int index) {
  return metric(index);
}

HDC Simulator::GetDC(HWND hwnd) {
  // A null window is accepted and still gets a context of its own; only a handle that names no
  // live window fails.
  if (hwnd != nullptr && find(hwnd) == nullptr) return nullptr;
  HDC dc = detail::NewHandle<HDC>();
  s_->openDCs.insert(dc);
  return dc;
}

int Simulator::ReleaseDC(HWND, HDC dc) {
  // What was selected into the context goes with it.
  s_->selected.erase(dc);
  // The set decides the result: a second release of the same context finds nothing to erase and
  // returns 0.
  return s_->openDCs.erase(dc) == 1 ? 1 : 0;
}

int Simulator::GetDeviceCaps(HDC dc, int index) {
  // A released or unknown context reports 0. The densities are those of the dpi knobs, whichever
  // window the context was asked for.
  if (s_->openDCs.count(dc) == 0) return 0;
  if (index == LOGPIXELSX) return s_->dpiX;
  if (index == LOGPIXELSY) return s_->dpiY;
  return 0;
}

DWORD Simulator::GetCurrentThreadId() {
  return ThreadId();
}

UINT_PTR Simulator::SHAppBarMessage(DWORD message, APPBARDATA* data) {
  const detail::Taskbar& t = s_->taskbar;
  if (message == ABM_GETSTATE) return t.present ? t.state : 0;
  if (message == ABM_GETTASKBARPOS) {
    // On this failure the caller's structure is left untouched.
    if (!t.present || data == nullptr) return FALSE;
    data->uEdge = t.edge;
    data->rc = t.rc;
    return TRUE;
  }
  return 0;
}

HRESULT Simulator::DwmIsCompositionEnabled(BOOL* enabled) {
  // Counted before the argument check, so failed calls show up in dwmCalls too.
  ++s_->dwmCalls;
  if (enabled == nullptr) return E_INVALIDARG;
  *enabled = s_->composition ? TRUE : FALSE;
  return S_OK;
}

HRESULT Simulator::DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  ++s_->dwmCalls;
  // The failure knob is tested before the arguments, so even an invalid window gets E_NOTIMPL
  // while it is set.
  if (s_->frameBoundsFails) return E_NOTIMPL;
  const detail::Window* w = find(hwnd);
  if (w == nullptr || attribute != DWMWA_EXTENDED_FRAME_BOUNDS || value == nullptr || size < sizeof(RECT))
    return E_INVALIDARG;
  RECT bounds;
  // Gives screen coordinates for a child window as well, whose stored rectangle is relative to its
  // parent.
  GetWindowRect(hwnd, &bounds);
  if (s_->composition && !w->isChild()) {
    const RECT& m = s_->invisibleMargins;
    // Margins of 7, 0, 7, 7 turn {100, 100, 500, 400} into {107, 100, 493, 393}. The right and
    // bottom margins are widened before the minus sign, since negating the smallest 32-bit value
    // would overflow.
    bounds = {detail::Offset(bounds.left, m.left), detail::Offset(bounds.top, m.top),
              detail::Offset(bounds.right, -static_cast<long long>(m.right)),
              detail::Offset(bounds.bottom, -static_cast<long long>(m.bottom))};
  }
  std::memcpy(value, &bounds, sizeof bounds);
  return S_OK;
}

int Simulator::GetLocaleInfoA(LCID, LCTYPE type, LPSTR data, int size) {
  if (type != LOCALE_SABBREVLANGNAME || size < 0) return 0;
  // The count includes the terminating null: "ENU" needs 4. A size of 0 asks for this number
  // without writing; a buffer too small gets 0 and no partial text.
  const int needed = static_cast<int>(s_->locale.size()) + 1;
  if (size == 0) return needed;
  if (data == nullptr || size < needed) return 0;
  std::memcpy(data, s_->locale.c_str(), static_cast<std::size_t>(needed));
  return needed;
}

namespace {

// Takes an unsigned char so that bytes above 0x7F stay positive and sort after ASCII; they are
// returned unfolded.
int Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

int Simulator::lstrcmpA(LPCSTR a, LPCSTR b) {
  // A null string sorts before a string that is present, and two nulls are equal.
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  int caseOrder = 0;
  for (;; ++x, ++y) {
    // A difference in folded letters outranks case: "Ab" against "aC" first notes a case order of
    // 1, then returns -1 because b precedes c. A shorter string sorts first, as its terminator is
    // 0.
    if (int d = Fold(*x) - Fold(*y); d != 0) return Sign(d);
    // Both strings end here, since the folded bytes were just found equal.
    if (*x == 0) return caseOrder;
    // Same letter, other case: lower case first, but only if nothing else tells them apart.
    if (caseOrder == 0 && *x != *y) caseOrder = (*x >= 'a') ? -1 : 1;
  }
}

BOOL Simulator::EqualRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL Simulator::OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  // Each edge saturates on its own, so a rectangle pushed past the 32-bit range shrinks rather
  // than wraps: a right edge at 2147483640 moved by 10 stops at 2147483647.
  rect->left = detail::Offset(rect->left, dx);
  rect->right = detail::Offset(rect->right, dx);
  rect->top = detail::Offset(rect->top, dy);
  rect->bottom = detail::Offset(rect->bottom, dy);
  return TRUE;
}

DWORD Simulator::GetOSMajorVersion() {
  return s_->major;
}
DWORD Simulator::GetOSMinorVersion() {
  return s_->minor;
}

}  // namespace win32::sim
