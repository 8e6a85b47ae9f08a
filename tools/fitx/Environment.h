// The system a scenario runs on: the knobs that its environment lines turn, and the one
// user action (a border drag) that programs cannot do through the Win32 subset.
#pragma once

#include <string>

#include "win32/win32.h"

namespace fitx {

enum class TaskbarEdge { Top, Left, Right, Bottom };

class Environment {
 public:
  virtual ~Environment() = default;
  virtual void Screen(int width, int height) = 0;
  virtual void Dpi(int x, int y) = 0;
  virtual void Version(int major, int minor) = 0;
  virtual void Taskbar(TaskbarEdge edge, int thickness, bool autoHide) = 0;
  virtual void NoTaskbar() = 0;
  // Desktop composition with the invisible frame margins it puts around windows.
  virtual void Composition(bool on, const win32::RECT& margins) = 0;
  virtual void Locale(const std::string& abbreviation) = 0;
  virtual void CustomStyle(bool active) = 0;
  // The user drags a border (WMSZ_* edge) until the window has the outer rectangle given.
  virtual void DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) = 0;
};

}  // namespace fitx
