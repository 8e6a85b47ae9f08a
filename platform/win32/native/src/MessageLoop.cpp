// A program's message loop on the real system.

// The subset's declarations must come before <windows.h>, whose macros would rewrite them.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

namespace win32::native {

int MessageLoop(HWND window) {
  const ::HWND real = reinterpret_cast<::HWND>(window);
  ::MSG msg{};
  while (::IsWindow(real)) {
    const ::BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return -1;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace win32::native
