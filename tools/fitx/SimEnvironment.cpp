// Scenario knobs onto the simulator's knobs.
#include "tools/fitx/SimEnvironment.h"

#include "win32/sim.h"

namespace fitx {

// Installs the simulator and keeps what Install returns in sim_, the one object that the other
// methods here pass their settings to.
SimEnvironment::SimEnvironment() : sim_(win32::sim::Install()) {}

void SimEnvironment::Screen(int width, int height) {
  sim_.SetScreen(width, height);
}

void SimEnvironment::Dpi(int x, int y) {
  sim_.SetDpi(x, y);
}

void SimEnvironment::Version(int major, int minor) {
  // DWORD is unsigned, so both numbers must be zero or more: -1 would turn into 4294967295.
  sim_.SetVersion(static_cast<win32::DWORD>(major), static_cast<win32::DWORD>(minor));
}

void SimEnvironment::Taskbar(win32::UINT edge, int thickness, bool autoHide) {
  sim_.SetTaskbar(edge, thickness, autoHide);
}

void SimEnvironment::NoTaskbar() {
  sim_.RemoveTaskbar();
}

void SimEnvironment::Composition(bool on, const win32::RECT& margins) {
  // Margins count only while composition is on; when off, they are ignored.
  if (on)
    sim_.SetComposition(true, margins);
  else
    sim_.SetComposition(false);
}

void SimEnvironment::Locale(const std::string& abbreviation) {
  sim_.SetLocale(abbreviation);
}

// A primary monitor is not added: the existing screen is resized and its handle returned. Only the
// rectangle's size is used then, so (100, 50, 1380, 770) gives 1280 by 720 and the position is
// dropped.
win32::HMONITOR SimEnvironment::Monitor(const win32::RECT& rect, int dpi, bool primary) {
  if (!primary) return sim_.AddMonitor(rect, dpi);
  sim_.SetScreen(rect.right - rect.left, rect.bottom - rect.top);
  sim_.SetDpi(dpi, dpi);
  return sim_.PrimaryMonitor();
}

void SimEnvironment::MonitorDpi(win32::HMONITOR monitor, int dpi) {
  sim_.SetMonitorDpi(monitor, dpi);
}

void SimEnvironment::DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) {
  sim_.DragBorder(window, edge, rect);
}

}  // namespace fitx
