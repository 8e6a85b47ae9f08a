// The environment of a scenario on the real system (Windows, or Wine): its knobs cannot be turned,
// so a line that differs from what the system answers is refused; drags are sent as the system
// sends them, and snapshots also save the screen.
#pragma once

#include <string>
#include <vector>

#include "tools/fitx/Environment.h"

namespace fitx {

class NativeEnvironment : public Environment {
 public:
  // screenshotDir: where snapshots save the screen (<nn>-<label>-screen.png); empty: nowhere.
  explicit NativeEnvironment(std::string screenshotDir);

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
  void Snapshot(win32::HWND window, int number, const std::string& label) override;

  // The screenshots written so far, and the ones that could not be taken (path: reason); a failed
  // screenshot does not stop the run, the command reports it at the end.
  const std::vector<std::string>& Screenshots() const { return screenshots_; }
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  std::string dir_;
  std::vector<std::string> screenshots_;
  std::vector<std::string> failures_;
};

}  // namespace fitx
