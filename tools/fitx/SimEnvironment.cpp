// Scenario knobs onto the simulator's knobs.
#include "tools/fitx/SimEnvironment.h"

#include "vcl/Themes.h"
#include "win32/sim.h"

namespace fitx {

SimEnvironment::SimEnvironment() : sim_(win32::sim::Install()) {
  vcl::TStyleManager::SetCustomStyleActive(false);
}

SimEnvironment::~SimEnvironment() {
  vcl::TStyleManager::SetCustomStyleActive(false);
}

void SimEnvironment::Screen(int width, int height) {
  sim_.SetScreen(width, height);
}

void SimEnvironment::Dpi(int x, int y) {
  sim_.SetDpi(x, y);
}

void SimEnvironment::Version(int major, int minor) {
  sim_.SetVersion(static_cast<win32::DWORD>(major), static_cast<win32::DWORD>(minor));
}

void SimEnvironment::Taskbar(TaskbarEdge edge, int thickness, bool autoHide) {
  win32::UINT abe = edge == TaskbarEdge::Top     ? win32::ABE_TOP
                    : edge == TaskbarEdge::Left  ? win32::ABE_LEFT
                    : edge == TaskbarEdge::Right ? win32::ABE_RIGHT
                                                 : win32::ABE_BOTTOM;
  sim_.SetTaskbar(abe, thickness, autoHide);
}

void SimEnvironment::NoTaskbar() {
  sim_.RemoveTaskbar();
}

void SimEnvironment::Composition(bool on, const win32::RECT& margins) {
  if (on)
    sim_.SetComposition(true, margins);
  else
    sim_.SetComposition(false);
}

void SimEnvironment::Locale(const std::string& abbreviation) {
  sim_.SetLocale(abbreviation);
}

void SimEnvironment::CustomStyle(bool active) {
  vcl::TStyleManager::SetCustomStyleActive(active);
}

void SimEnvironment::DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) {
  sim_.DragBorder(window, edge, rect);
}

}  // namespace fitx
