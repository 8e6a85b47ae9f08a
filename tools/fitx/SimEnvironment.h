// The environment of a scenario on the simulator: installing it gives a fresh simulated
// system with its default knobs.
#pragma once

#include "tools/fitx/Environment.h"

namespace win32::sim {
class Simulator;
}

namespace fitx {

class SimEnvironment : public Environment {
 public:
  SimEnvironment();

  void Screen(int width, int height) override;
  void Dpi(int x, int y) override;
  void Version(int major, int minor) override;
  void Taskbar(win32::UINT edge, int thickness, bool autoHide) override;
  void NoTaskbar() override;
  void Composition(bool on, const win32::RECT& margins) override;
  void Locale(const std::string& abbreviation) override;
  win32::HMONITOR Monitor(const win32::RECT& rect, int dpi, bool primary) override;
  void MonitorDpi(win32::HMONITOR monitor, int dpi) override;
  void DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) override;
  // The simulated system has no screen to save.
  void Snapshot(win32::HWND, int, const std::string&) override {}

 private:
  win32::sim::Simulator& sim_;
};

}  // namespace fitx
