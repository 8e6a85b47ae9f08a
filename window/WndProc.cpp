// The replacement window procedure of the form, and how it leaves the window again:
// giving the slot back, or keeping a pass-through for a window whose instance has gone.
#include "window/WndProc.h"

#include <exception>
#include <vector>

#include "vcl/Forms.h"
#include "window/Messages.h"
#include "window/MonitorDpi.h"
#include "window/Unit.h"

namespace Fitscaler {

namespace {

win32::LONG_PTR Self() {
  return reinterpret_cast<win32::LONG_PTR>(&FormWndProc);
}

// A procedure the message can go on to: neither "none" nor FormWndProc itself (an
// instance that replaced another instance's FormWndProc on the same window).
bool Onward(win32::LONG_PTR Proc) {
  return Proc != 0 && Proc != Self();
}

// Messages being passed on, innermost first, each frame on the stack of its PassOn. A third
// party that subclassed the window between two installations of FormWndProc calls it again
// with the same message; the frames tell which procedures that message has already gone
// to, so it can only go further down.
struct TPassOn {
  win32::HWND Wnd;
  win32::UINT Msg;
  win32::WPARAM WParam;
  win32::LPARAM LParam;
  win32::LONG_PTR Target;
  const TPassOn* Outer;
};
thread_local const TPassOn* PassOns = nullptr;

// Where a message for Wnd goes on to. Normally the found instance's previous procedure;
// failing that, a previous procedure of another instance on the window, then the one kept
// for a window whose instance has gone. Zero means the default procedure.
win32::LONG_PTR NextProc(win32::HWND Wnd, const TFitscaler* Found, const std::vector<win32::LONG_PTR>& Used) {
  const auto unused = [&Used](win32::LONG_PTR proc) {
    for (win32::LONG_PTR u : Used)
      if (u == proc) return false;
    return true;
  };
  if (Found != nullptr) {
    const win32::LONG_PTR prev = StateOf(*Found).Link.PrevWndProc;
    if (Onward(prev) && unused(prev)) return prev;
  }
  TUnitState& unit = Unit();
  if (unit.Instances != nullptr) {
    for (const TInstanceEntry& entry : *unit.Instances) {
      const TFitscaler* other = entry.Instance();
      if (other == nullptr) continue;
      const TWindowLink& link = StateOf(*other).Link;
      if (link.OwnerHandle == Wnd && Onward(link.PrevWndProc) && unused(link.PrevWndProc))
        return link.PrevWndProc;
    }
  }
  const auto kept = unit.WndProcFallbacks.find(Wnd);
  if (kept != unit.WndProcFallbacks.end() && unused(kept->second)) return kept->second;
  return 0;
}

win32::LRESULT PassOn(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam,
                      const std::vector<win32::LONG_PTR>& Used) {
  const win32::LONG_PTR next = NextProc(Wnd, FindInstance(Wnd), Used);
  if (next == 0) return win32::DefWindowProcW(Wnd, Msg, WParam, LParam);
  const TPassOn frame{Wnd, Msg, WParam, LParam, next, PassOns};
  PassOns = &frame;
  struct TPop {
    const TPassOn& Frame;
    ~TPop() { PassOns = Frame.Outer; }
  } pop{frame};
  return win32::CallWindowProcW(reinterpret_cast<win32::WNDPROC>(next), Wnd, Msg, WParam, LParam);
}

}  // namespace

win32::LRESULT FX_WINAPI FormWndProc(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam,
                                     win32::LPARAM LParam) {
  std::vector<win32::LONG_PTR> used;
  for (const TPassOn* frame = PassOns; frame != nullptr; frame = frame->Outer)
    if (frame->Wnd == Wnd && frame->Msg == Msg && frame->WParam == WParam && frame->LParam == LParam)
      used.push_back(frame->Target);

  // A message already handled on its way down is only passed further.
  if (used.empty()) HandleMessage(Wnd, Msg, WParam, LParam, WndProcRoute());
  // The size for a new density is the component's to give when it follows the monitor.
  if (used.empty() && Msg == win32::WM_GETDPISCALEDSIZE && AnswerDpiScaledSize(Wnd, WParam, LParam))
    return win32::TRUE;

  win32::LRESULT result = 0;
  try {
    // Looked up again: the handling may have destroyed the instance.
    result = PassOn(Wnd, Msg, WParam, LParam, used);
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
  }
  if (Msg == win32::WM_NCDESTROY) Unit().WndProcFallbacks.erase(Wnd);
  return result;
}

void AttachWindowProc(TFitscaler& Instance, win32::HWND Wnd) {
  win32::LONG_PTR& prev = StateOf(Instance).Link.PrevWndProc;
  prev = win32::SetWindowLongPtrW(Wnd, win32::GWLP_WNDPROC, Self());
  // An instance that never started is not in the registry, so FormWndProc cannot find it.
  if (Onward(prev) && !IsStarted(Instance)) Unit().WndProcFallbacks[Wnd] = prev;
}

void DetachWindowProc(TFitscaler& Instance) {
  TWindowLink& link = StateOf(Instance).Link;
  const win32::LONG_PTR prev = link.PrevWndProc;
  if (prev == 0) return;
  link.PrevWndProc = 0;
  const win32::HWND wnd = link.OwnerHandle;
  if (wnd == nullptr || !win32::IsWindow(wnd)) return;

  // Another instance still attached to this window keeps FormWndProc in the slot; the one
  // stacked on this instance's installation takes over what this one replaced.
  TUnitState& unit = Unit();
  bool shared = false;
  TWindowLink* heir = nullptr;
  if (unit.Instances != nullptr) {
    for (const TInstanceEntry& entry : *unit.Instances) {
      TFitscaler* other = entry.Instance();
      if (other == nullptr || other == &Instance) continue;
      TWindowLink& otherLink = StateOf(*other).Link;
      if (otherLink.OwnerHandle != wnd || otherLink.PrevWndProc == 0) continue;
      shared = true;
      if (heir == nullptr && otherLink.PrevWndProc == Self()) heir = &otherLink;
    }
  }
  if (!Onward(prev)) return;
  if (shared) {
    if (heir != nullptr)
      heir->PrevWndProc = prev;
    else
      unit.WndProcFallbacks[wnd] = prev;
    return;
  }
  // Restoring is only safe while nothing subclassed the window on top of FormWndProc;
  // otherwise FormWndProc stays in the chain as a pass-through to what it replaced.
  if (win32::GetWindowLongPtrW(wnd, win32::GWLP_WNDPROC) == Self())
    win32::SetWindowLongPtrW(wnd, win32::GWLP_WNDPROC, prev);
  else
    unit.WndProcFallbacks[wnd] = prev;
}

}  // namespace Fitscaler
