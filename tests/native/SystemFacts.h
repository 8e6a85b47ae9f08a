// What the real system answers to every query the component and the model make, read through
// the native backend, so that a simulator can be set up to answer the same.
#pragma once

#include <map>
#include <string>

#include "win32/sim.h"

namespace fxnative {

struct SystemFacts {
  std::map<int, int> Metrics;
  int DpiX = 0;
  int DpiY = 0;
  win32::UINT TaskbarEdge = 0;
  win32::RECT TaskbarRect{};
  win32::UINT TaskbarState = 0;
  bool HasTaskbar = false;
  bool Composition = false;
  // DwmGetWindowAttribute(DWMWA_EXTENDED_FRAME_BOUNDS) on a sizeable window: whether it fails
  // (Wine does not implement it), else the invisible margins around the visible frame.
  bool FrameBoundsQueryFails = false;
  win32::RECT InvisibleMargins{};
  std::string Locale;
  win32::DWORD Major = 0;
  win32::DWORD Minor = 0;
};

// Reads the facts through the installed backend (the native one, here: the probe for the frame
// bounds makes a window of the system's STATIC class).
SystemFacts ReadSystemFacts();

// Installs a fresh simulator that answers as the system the facts were read from.
win32::sim::Simulator& InstallSimulatorLike(const SystemFacts& facts);

}  // namespace fxnative
