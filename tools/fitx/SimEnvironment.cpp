// Scenario knobs onto the simulator's knobs.
#include "tools/fitx/SimEnvironment.h"

#include "win32/sim.h"

namespace fitx {

SimEnvironment::SimEnvironment() : sim_(win32::sim::Install()) {}

void SimEnvironment::Screen(int width, int height) {
  sim_.SetScreen(width, height);
}

void SimEnvironment::Dpi(int x, int y) {
  sim_.SetDpi(x, y);
}

void SimEnvironment::Version(int major, int minor) {
  sim_.SetVersion(static_cast<win32::DWORD>(major), static_cast<win32::DWORD>(minor));
}

void SimEnvironment::Taskbar(win32::UINT edge, int thickness, bool autoHide) {
  sim_.SetTaskbar(edge, thickness, autoHide);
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

void SimEnvironment::DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) {
  sim_.DragBorder(window, edge, rect);
}

}  // namespace fitx
