// Scenario knobs checked against the real system, drags and screenshots through the native backend.
#include "tools/fitx/NativeEnvironment.h"

#include <filesystem>

#include "component/Tools.h"
#include "tools/fitx/Pictures.h"
#include "win32/native.h"

namespace fitx {

namespace {

// Each scenario knob asks the system for its current value and compares it exactly with the wanted
// one. A match returns quietly; a difference goes to Refuse, which throws EnvironmentRefused with
// both values in the message, so no code after a Refuse call runs. The constructor installs the
// native backend before any of these queries can be made through the object. Drags and screenshots
// go to that backend, and Snapshot records each outcome in one of two lists instead of throwing
// when the screenshot call reports an error.
[[noreturn]] void Refuse(const std::string& what, const std::string& real) {
  throw EnvironmentRefused("the real system cannot be set to " + what + " (it has " + real + ")");
}

std::string Pair(int a, int b, const char* between) {
  return std::to_string(a) + between + std::to_string(b);
}

// The default covers the bottom edge and any value other than the three named ones.
const char* EdgeName(win32::UINT abe) {
  switch (abe) {
    case win32::ABE_TOP:
      return "top";
    case win32::ABE_LEFT:
      return "left";
    case win32::ABE_RIGHT:
      return "right";
    default:
      return "bottom";
  }
}

// The taskbar as the shell reports it: edge and thickness, or nothing.
struct RealTaskbar {
  // While this is false the other fields hold only their defaults, and Describe ignores them.
  bool present = false;
  win32::UINT edge = win32::ABE_BOTTOM;
  int thickness = 0;
  bool autoHide = false;
  std::string Describe() const {
    if (!present) return "no taskbar";
    return std::string("a taskbar at the ") + EdgeName(edge) + ", " + std::to_string(thickness) + " px" +
           (autoHide ? ", auto-hidden" : "");
  }
};

// Asks the shell twice, for position and then for state. A zero answer to the first call counts as
// no taskbar, and the second is skipped.
RealTaskbar ReadTaskbar() {
  RealTaskbar t;
  win32::APPBARDATA data{};
  data.cbSize = sizeof data;
  if (win32::SHAppBarMessage(win32::ABM_GETTASKBARPOS, &data) == 0) return t;
  t.present = true;
  t.edge = data.uEdge;
  // Thickness is measured across the bar: one at the left with a rectangle 62 wide and 1080 high
  // is 62 thick, not 1080.
  const bool vertical = t.edge == win32::ABE_LEFT || t.edge == win32::ABE_RIGHT;
  t.thickness = vertical ? data.rc.right - data.rc.left : data.rc.bottom - data.rc.top;
  // The state is a set of bits, so the auto-hide bit is masked out rather than compared with the
  // whole value.
  t.autoHide = (win32::SHAppBarMessage(win32::ABM_GETSTATE, &data) & win32::ABS_AUTOHIDE) != 0;
  return t;
}

}  // namespace

NativeEnvironment::NativeEnvironment(std::string screenshotDir) : dir_(std::move(screenshotDir)) {
  win32::native::Install();
}

void NativeEnvironment::Screen(int width, int height) {
  const int w = win32::GetSystemMetrics(win32::SM_CXSCREEN), h = win32::GetSystemMetrics(win32::SM_CYSCREEN);
  if (w != width || h != height) Refuse("a screen of " + Pair(width, height, "x"), Pair(w, h, "x"));
}

void NativeEnvironment::Dpi(int x, int y) {
  const Fitscaler::TScreenDC screen;
  const int realX = screen.Caps(win32::LOGPIXELSX), realY = screen.Caps(win32::LOGPIXELSY);
  if (realX != x || realY != y) Refuse(Pair(x, y, "x") + " dpi", Pair(realX, realY, "x") + " dpi");
}

void NativeEnvironment::Version(int major, int minor) {
  const int realMajor = static_cast<int>(win32::GetOSMajorVersion());
  const int realMinor = static_cast<int>(win32::GetOSMinorVersion());
  if (realMajor != major || realMinor != minor)
    Refuse("version " + Pair(major, minor, "."), "version " + Pair(realMajor, realMinor, "."));
}

void NativeEnvironment::Taskbar(win32::UINT edge, int thickness, bool autoHide) {
  const RealTaskbar real = ReadTaskbar();
  RealTaskbar wanted{true, edge, thickness, autoHide};
  // All four must agree. Presence is tested first because without a taskbar the default edge and
  // thickness mean nothing.
  if (!real.present || real.edge != edge || real.thickness != thickness || real.autoHide != autoHide)
    Refuse(wanted.Describe(), real.Describe());
}

void NativeEnvironment::NoTaskbar() {
  const RealTaskbar real = ReadTaskbar();
  if (real.present) Refuse("no taskbar", real.Describe());
}

// Only the switch can be compared: the system does not report its invisible margins apart from a
// window.
void NativeEnvironment::Composition(bool on, const win32::RECT&) {
  win32::BOOL enabled = win32::FALSE;
  // A failed query counts as composition off, so a scenario asking for "off" passes and one asking
  // for "on" is refused.
  if (win32::DwmIsCompositionEnabled(&enabled) != win32::S_OK) enabled = win32::FALSE;
  if ((enabled != win32::FALSE) != on)
    Refuse(std::string("composition ") + (on ? "on" : "off"),
           std::string("composition ") + (on ? "off" : "on"));
}

void NativeEnvironment::Locale(const std::string& abbreviation) {
  char real[16] = {};
  win32::GetLocaleInfoA(win32::LOCALE_USER_DEFAULT, win32::LOCALE_SABBREVLANGNAME, real, sizeof real);
  // The comparison is case-sensitive: "enu" is refused where the system answers "ENU".
  if (abbreviation != real) Refuse("locale " + abbreviation, std::string("locale ") + real);
}

// Checks place, then primary role, then density, and returns the handle only when all three agree.
// The order matters: the later queries need the handle that the first step finds.
win32::HMONITOR NativeEnvironment::Monitor(const win32::RECT& rect, int dpi, bool primary) {
  struct Found {
    win32::RECT wanted;
    win32::HMONITOR match = nullptr;
    std::string seen;
  } found{rect, nullptr, {}};
  // The lambda captures nothing, because only then does it convert to the plain function pointer
  // the system calls; its state travels through the LPARAM instead.
  const win32::MONITORENUMPROC look = [](win32::HMONITOR h, win32::HDC, win32::RECT* r, win32::LPARAM data) {
    auto& f = *reinterpret_cast<Found*>(data);
    // All four edges must match, so a monitor at the right place with another size is not taken.
    if (win32::EqualRect(r, &f.wanted)) f.match = h;
    // Builds the list for the refusal message, such as "0 0 1920x1080, 1920 0 1280x1024".
    f.seen += (f.seen.empty() ? "" : ", ") + Pair(r->left, r->top, " ") + " " +
              Pair(r->right - r->left, r->bottom - r->top, "x");
    // TRUE keeps the enumeration going, so that the list names every monitor when none matches.
    return win32::TRUE;
  };
  win32::EnumDisplayMonitors(nullptr, nullptr, look, reinterpret_cast<win32::LPARAM>(&found));
  const std::string what = "a monitor at " + Pair(rect.left, rect.top, " ") + " " +
                           Pair(rect.right - rect.left, rect.bottom - rect.top, "x");
  if (found.match == nullptr) Refuse(what, "monitors at " + found.seen);
  win32::MONITORINFO info{};
  // The system reads this size to know which structure it was given, so it must be set before the
  // call.
  info.cbSize = sizeof info;
  win32::GetMonitorInfoW(found.match, &info);
  // Refuses both ways: a monitor wanted as primary that is not, and one wanted as secondary that
  // is the primary.
  if (primary != ((info.dwFlags & win32::MONITORINFOF_PRIMARY) != 0))
    Refuse(what + (primary ? " as the primary" : " besides the primary"),
           primary ? "another primary" : "it as the primary");
  // Starting from zero gives the message a defined number if the query fails.
  win32::UINT x = 0, y = 0;
  if (win32::GetDpiForMonitor(found.match, win32::MDT_EFFECTIVE_DPI, &x, &y) != win32::S_OK ||
      static_cast<int>(y) != dpi)
    Refuse(what + " of " + std::to_string(dpi) + " dpi", std::to_string(y) + " dpi");
  return found.match;
}

void NativeEnvironment::MonitorDpi(win32::HMONITOR, int dpi) {
  // Throws without asking for the current density, even if the monitor already has the wanted one.
  throw EnvironmentRefused("a program cannot set a monitor to " + std::to_string(dpi) +
                           " dpi: that is the user's setting");
}

void NativeEnvironment::DragBorder(win32::HWND window, win32::WPARAM edge, const win32::RECT& rect) {
  win32::native::DragBorder(window, edge, rect);
}

void NativeEnvironment::Snapshot(win32::HWND window, int number, const std::string& label) {
  if (dir_.empty()) return;
  std::filesystem::create_directories(dir_);
  win32::RECT area{};
  win32::GetWindowRect(window, &area);
  // Number 3 with the label "After drag" gives "03-after-drag-screen.png".
  const std::string path =
      (std::filesystem::path(dir_) / (PictureFileStem(number, label) + "-screen.png")).string();
  std::string error;
  if (win32::native::Screenshot(area, path, &error))
    screenshots_.push_back(path);
  else
    failures_.push_back(path + ": " + error);
}

}  // namespace fitx
