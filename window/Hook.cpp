// The call-window-procedure hook of version-4 systems: one per thread, shared by every
// instance on it and counted, so it goes away with its last user.
#include "window/Hook.h"

#include <exception>

#include "vcl/Forms.h"
#include "window/Messages.h"
#include "window/Unit.h"

namespace Fitscaler {

void HookAcquire() {
  TThreadHook& hook = ThreadHook();
  ++hook.Users;
  // A failed installation is tried again by the next user that comes along.
  if (hook.Handle == nullptr)
    hook.Handle = win32::SetWindowsHookExW(win32::WH_CALLWNDPROC, &CallWndProcHook, nullptr,
                                           win32::GetCurrentThreadId());
}

void HookRelease() {
  TThreadHook& hook = ThreadHook();
  if (hook.Users == 0) return;
  if (--hook.Users > 0) return;
  if (hook.Handle != nullptr) {
    win32::UnhookWindowsHookEx(hook.Handle);
    hook.Handle = nullptr;
  }
}

void HoldHook(TWindowLink& Link, bool Hold) {
  if (Hold == Link.HookAcquired) return;
  if (Hold)
    HookAcquire();
  else
    HookRelease();
  Link.HookAcquired = Hold;
}

win32::LRESULT FX_WINAPI CallWndProcHook(int Code, win32::WPARAM WParam, win32::LPARAM LParam) {
  try {
    if (Code < 0) return win32::CallNextHookEx(ThreadHook().Handle, Code, WParam, LParam);
    if (Code != win32::HC_ACTION) return 0;
    const auto* message = reinterpret_cast<const win32::CWPSTRUCT*>(LParam);
    if (message == nullptr || message->hwnd == nullptr) return 0;
    HandleMessage(message->hwnd, message->message, message->wParam, message->lParam, HookRoute());
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
  }
  return 0;
}

}  // namespace Fitscaler
