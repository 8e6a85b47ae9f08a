// The scenario's environment lines: they set the simulated (or real) system up through the
// environment, and name the monitors that later lines and the dump refer to.
#include <climits>
#include <stdexcept>

#include "tools/fitx/Runner.h"
#include "vcl/Themes.h"

namespace fitx {

void Runner::ApplyEnvironment(const Step& step) {
  const std::vector<Arg>& a = step.args;
  auto n = [&](std::size_t i) { return static_cast<int>(a[i].value); };
  switch (step.op) {
    case Op::Screen:
      environment_.Screen(n(0), n(1));
      break;
    case Op::Dpi:
      environment_.Dpi(n(0), a.size() > 1 ? n(1) : n(0));
      break;
    case Op::Version:
      environment_.Version(n(0), static_cast<int>(a[0].minor));
      break;
    case Op::Taskbar: {
      const std::string& edge = a[0].text;
      if (edge == "none") {
        environment_.NoTaskbar();
        break;
      }
      const win32::UINT abe = edge == "top"     ? win32::ABE_TOP
                              : edge == "left"  ? win32::ABE_LEFT
                              : edge == "right" ? win32::ABE_RIGHT
                                                : win32::ABE_BOTTOM;
      environment_.Taskbar(abe, n(1), a.size() > 2);
      break;
    }
    case Op::Composition:
      if (a[0].text == "off")
        environment_.Composition(false, win32::RECT{0, 0, 0, 0});
      else
        environment_.Composition(true, win32::RECT{n(1), n(2), n(3), n(4)});
      break;
    case Op::Locale:
      environment_.Locale(a[0].text);
      break;
    case Op::Monitor:
      AddMonitor(a[0].text, a[1].value, a[2].value, a[3].value, a[4].value, n(6), a.size() > 7);
      break;
    case Op::MonitorDpi:
      environment_.MonitorDpi(MonitorNamed(a[0].text), n(1));
      break;
    case Op::MonitorAware:
      monitorAware_ = a[0].text == "on";
      break;
    case Op::Style:
      vcl::TStyleManager::SetCustomStyleActive(a[0].text == "custom");
      break;
    // Steps on the form: Apply hands them to ActOnForm.
    case Op::Load:
    case Op::Show:
    case Op::Hide:
    case Op::Move:
    case Op::Size:
    case Op::Drag:
    case Op::Maximize:
    case Op::Minimize:
    case Op::Restore:
    case Op::Set:
    case Op::Create:
    case Op::Free:
    case Op::Rename:
    case Op::Font:
    case Op::ParentFont:
    case Op::DynamicAdd:
    case Op::DynamicDelete:
    case Op::Enabled:
    case Op::Dump:
    case Op::Snapshot:
    case Op::Save:
      throw std::logic_error("not an environment line: " + step.text);
  }
}

// The work area is what the taskbar leaves of the screen; a taskbar that covers it all is
// not a system the component can be run on.
void Runner::CheckTaskbarFits(const Step& step) const {
  const std::vector<Arg>& a = step.args;
  if (a[0].text == "none") return;
  const bool vertical = a[0].text == "left" || a[0].text == "right";
  const int screen = win32::GetSystemMetrics(vertical ? win32::SM_CXSCREEN : win32::SM_CYSCREEN);
  if (a[1].value >= screen)
    Mistake(a[1], "a taskbar " + a[1].text + " pixels thick leaves no room on a screen " +
                      std::to_string(screen) + " pixels " + (vertical ? "wide" : "high"));
}

// The scenario runs as a program that declares per-monitor-v2 awareness once it names monitors; the
// monitor it started with is the primary, named "screen" until a primary monitor line names it.
void Runner::AddMonitor(const std::string& name, long long left, long long top, long long width,
                        long long height, int dpi, bool primary) {
  for (const NamedMonitor& m : monitors_)
    if (m.name == name) throw EnvironmentRefused("a monitor named " + name + " is already there");
  if (primary && (left != 0 || top != 0)) throw EnvironmentRefused("the primary monitor lies at 0 0");
  if (left + width > INT_MAX || top + height > INT_MAX)
    throw EnvironmentRefused("the monitor reaches beyond the virtual screen's coordinates");
  const win32::RECT rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                         static_cast<int>(top + height)};
  const win32::HMONITOR first = win32::MonitorFromPoint({0, 0}, win32::MONITOR_DEFAULTTOPRIMARY);
  if (monitors_.empty()) {
    // A system without the second version (Wine 8) takes the first.
    if (win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == nullptr)
      win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    monitors_.push_back({"screen", first});
  }
  for (const NamedMonitor& m : monitors_) {
    win32::MONITORINFO info{};
    info.cbSize = sizeof info;
    if ((primary && m.handle == first) || !win32::GetMonitorInfoW(m.handle, &info)) continue;
    const win32::RECT& o = info.rcMonitor;
    if (rect.left < o.right && o.left < rect.right && rect.top < o.bottom && o.top < rect.bottom)
      throw EnvironmentRefused("monitor " + name + " overlaps monitor " + m.name);
  }
  const win32::HMONITOR handle = environment_.Monitor(rect, dpi, primary);
  if (primary)
    for (NamedMonitor& m : monitors_)
      if (m.handle == handle) m.name = name;
  if (!primary) monitors_.push_back({name, handle});
}

win32::HMONITOR Runner::MonitorNamed(const std::string& name) const {
  for (const NamedMonitor& m : monitors_)
    if (m.name == name) return m.handle;
  throw EnvironmentRefused("no monitor is named " + name);
}

}  // namespace fitx
