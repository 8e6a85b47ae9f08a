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
  std::string Locale;
  win32::DWORD Major = 0;
  win32::DWORD Minor = 0;
};

// Reads the facts through whatever backend is installed (the native one, here).
SystemFacts ReadSystemFacts();

// Installs a fresh simulator that answers as the system the facts were read from.
win32::sim::Simulator& InstallSimulatorLike(const SystemFacts& facts);

}  // namespace fxnative
