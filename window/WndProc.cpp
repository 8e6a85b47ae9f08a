// The replacement window procedure of the form, and how it leaves the window again:
// giving the slot back, or keeping a pass-through for a window whose instance has gone.
#include "window/WndProc.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "fitscaler/Fitscaler.h"
#include "package/Globals.h"
#include "vcl/Forms.h"
#include "window/Messages.h"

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

// Windows whose FormWndProc no instance answers for any more: the procedure it replaced.
std::unordered_map<win32::HWND, win32::LONG_PTR>& Fallbacks() {
  static std::unordered_map<win32::HWND, win32::LONG_PTR> table;
  return table;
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

bool IsStarted(const TFitscaler& Instance) {
  if (InstanceList == nullptr) return false;
  for (void* entry : *InstanceList)
    if (InstanceOf(entry) == &Instance) return true;
  return false;
}

// Where a message for Wnd goes on to. Normally the found instance's previous procedure;
// failing that, a previous procedure of another instance on the window, then the one kept
// for a window whose instance has gone. Zero means the default procedure.
win32::LONG_PTR NextProc(win32::HWND Wnd, const TFitscaler* Found, const std::vector<win32::LONG_PTR>& Used) {
  const auto unused = [&Used](win32::LONG_PTR proc) {
    for (win32::LONG_PTR u : Used)
      if (u == proc) return false;
    return true;
  };
  if (Found != nullptr && Onward(Found->lpPrevWndProc) && unused(Found->lpPrevWndProc))
    return Found->lpPrevWndProc;
  if (InstanceList != nullptr) {
    for (void* entry : *InstanceList) {
      const TFitscaler* other = InstanceOf(entry);
      if (other != nullptr && other->FOwnerHandle == Wnd && Onward(other->lpPrevWndProc) &&
          unused(other->lpPrevWndProc))
        return other->lpPrevWndProc;
    }
  }
  const auto kept = Fallbacks().find(Wnd);
  if (kept != Fallbacks().end() && unused(kept->second)) return kept->second;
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

  win32::LRESULT result = 0;
  try {
    // Looked up again: the handling may have destroyed the instance.
    result = PassOn(Wnd, Msg, WParam, LParam, used);
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
  }
  if (Msg == win32::WM_NCDESTROY) Fallbacks().erase(Wnd);
  return result;
}

void AttachWindowProc(TFitscaler& Instance, win32::HWND Wnd) {
  Instance.lpPrevWndProc = win32::SetWindowLongPtrW(Wnd, win32::GWLP_WNDPROC, Self());
  // An instance that never started is not in InstanceList, so FormWndProc cannot find it.
  if (Onward(Instance.lpPrevWndProc) && !IsStarted(Instance)) Fallbacks()[Wnd] = Instance.lpPrevWndProc;
}

void DetachWindowProc(TFitscaler& Instance) {
  const win32::LONG_PTR prev = Instance.lpPrevWndProc;
  if (prev == 0) return;
  Instance.lpPrevWndProc = 0;
  const win32::HWND wnd = Instance.FOwnerHandle;
  if (wnd == nullptr || !win32::IsWindow(wnd)) return;

  // Another instance still attached to this window keeps FormWndProc in the slot; the one
  // stacked on this instance's installation takes over what this one replaced.
  bool shared = false;
  TFitscaler* heir = nullptr;
  if (InstanceList != nullptr) {
    for (void* entry : *InstanceList) {
      TFitscaler* other = InstanceOf(entry);
      if (other == nullptr || other == &Instance || other->FOwnerHandle != wnd || other->lpPrevWndProc == 0)
        continue;
      shared = true;
      if (heir == nullptr && other->lpPrevWndProc == Self()) heir = other;
    }
  }
  if (!Onward(prev)) return;
  if (shared) {
    if (heir != nullptr)
      heir->lpPrevWndProc = prev;
    else
      Fallbacks()[wnd] = prev;
    return;
  }
  // Restoring is only safe while nothing subclassed the window on top of FormWndProc;
  // otherwise FormWndProc stays in the chain as a pass-through to what it replaced.
  if (win32::GetWindowLongPtrW(wnd, win32::GWLP_WNDPROC) == Self())
    win32::SetWindowLongPtrW(wnd, win32::GWLP_WNDPROC, prev);
  else
    Fallbacks()[wnd] = prev;
}

}  // namespace Fitscaler
