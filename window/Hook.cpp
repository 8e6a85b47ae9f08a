// The call-window-procedure hook of version-4 systems: one per thread, shared by every
// instance on it and counted, so it goes away with its last user.
#include <exception>

#include "fitscaler/Fitscaler.h"
#include "package/Globals.h"
#include "vcl/Forms.h"
#include "window/Messages.h"
#include "window/WndProc.h"

namespace Fitscaler {

namespace {

thread_local int HookUsers = 0;

}  // namespace

void HookAcquire() {
  ++HookUsers;
  // A failed installation is tried again by the next user that comes along.
  if (HookHandle == nullptr)
    HookHandle = win32::SetWindowsHookExW(win32::WH_CALLWNDPROC, &CallWndProcHook, nullptr,
                                          win32::GetCurrentThreadId());
}

void HookRelease() {
  if (HookUsers == 0) return;
  if (--HookUsers > 0) return;
  if (HookHandle != nullptr) {
    win32::UnhookWindowsHookEx(HookHandle);
    HookHandle = nullptr;
  }
}

void TFitscaler::HoldHook(bool Hold) {
  if (Hold == FHookAcquired) return;
  if (Hold)
    HookAcquire();
  else
    HookRelease();
  FHookAcquired = Hold;
}

win32::LRESULT FX_WINAPI CallWndProcHook(int Code, win32::WPARAM WParam, win32::LPARAM LParam) {
  try {
    if (Code < 0) return win32::CallNextHookEx(HookHandle, Code, WParam, LParam);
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
