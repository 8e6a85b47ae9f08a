// The system a scenario runs on: the knobs that its environment lines turn, and the one
// user action (a border drag) that programs cannot do through the Win32 subset. (The
// custom style is the program's own setting, which the runner makes itself.)
#pragma once

#include <stdexcept>
#include <string>

#include "win32/win32.h"

namespace fitx {

// An environment line that the system cannot be made to match; the runner reports it at the line.
class EnvironmentRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Environment {
 public:
  virtual ~Environment() = default;
  virtual void Screen(int width, int height) = 0;
  virtual void Dpi(int x, int y) = 0;
  virtual void Version(int major, int minor) = 0;
  // edge: ABE_TOP, ABE_LEFT, ABE_RIGHT or ABE_BOTTOM.
  virtual void Taskbar(win32::UINT edge, int thickness, bool autoHide) = 0;
  virtual void NoTaskbar() = 0;
  // Desktop composition with the invisible frame margins it puts around windows.
  virtual void Composition(bool on, const win32::RECT& margins) = 0;
  virtual void Locale(const std::string& abbreviation) = 0;
  // A monitor at `rect` on the virtual screen with its density; the primary one is the screen and
  // lies at the origin. Returns its handle.
  virtual win32::HMONITOR Monitor(const win32::RECT& rect, int dpi, bool primary) = 0;
  // The user changes a monitor's scale in the settings.
  virtual void MonitorDpi(win32::HMONITOR monitor, int dpi) = 0;
  // The user drags a border (WMSZ_* edge) until the window has the outer rectangle given.
  virtual void DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) = 0;
  // A snapshot step (numbered from 1) of the form whose window is given: a system with a screen
  // saves what it shows; the run's own pictures are drawn from the model either way.
  virtual void Snapshot(win32::HWND window, int number, const std::string& label) = 0;
};

}  // namespace fitx
