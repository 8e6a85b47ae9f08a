// The whole screen's device context, held for one measurement and released on every path.
#pragma once

#include "win32/win32.h"

namespace Fitscaler {

class TScreenDC {
 public:
  TScreenDC() : dc_(win32::GetDC(nullptr)) {}
  ~TScreenDC() { win32::ReleaseDC(nullptr, dc_); }
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;

  // Pixels per logical inch: LOGPIXELSX or LOGPIXELSY.
  int Caps(int index) const { return win32::GetDeviceCaps(dc_, index); }

 private:
  win32::HDC dc_;
};

}  // namespace Fitscaler
