// Holds the system's drawing lock on one window for as long as it lives, so that the lock
// is released on every path out of a pass, errors included.
#pragma once

#include "win32/win32.h"

namespace Fitscaler {

class TDrawingLock {
 public:
  explicit TDrawingLock(win32::HWND Wnd) { win32::LockWindowUpdate(Wnd); }
  ~TDrawingLock() { win32::LockWindowUpdate(nullptr); }
  TDrawingLock(const TDrawingLock&) = delete;
  TDrawingLock& operator=(const TDrawingLock&) = delete;
};

}  // namespace Fitscaler
