// A user's border drag, as the messages the system sends for it.
#include "win32/native.h"

namespace win32::native {

void DragBorder(HWND hwnd, WPARAM edge, const RECT& rect) {
  RECT sizing = rect;
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SendMessageW(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&sizing));
  SetWindowPos(hwnd, nullptr, sizing.left, sizing.top, sizing.right - sizing.left, sizing.bottom - sizing.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace win32::native
