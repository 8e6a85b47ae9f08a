// What a run prints and draws: the dump after its heading, the error lines of refused
// operations, and the form as the dump and the pictures show it.
#include <filesystem>

#include "tools/fitx/Capture.h"
#include "tools/fitx/Dump.h"
#include "tools/fitx/Runner.h"

namespace fitx {

namespace {

// One line whatever the text holds: a control character becomes a blank.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
  return text;
}

}  // namespace

// "# 7: size 800 600": the step that the dump follows.
std::string Runner::DumpHeading() const {
  const Step& after = previous_ != nullptr ? *previous_ : *step_;
  return "# " + std::to_string(after.line) + ": " + OneLine(after.text) + "\n";
}

// The place is the scenario's file name and the line of the step that was refused.
void Runner::Error(const std::string& message) {
  out_ << "error ";
  if (scenario_ != nullptr && step_ != nullptr)
    out_ << std::filesystem::path(scenario_->file).filename().string() << ':' << step_->line << ": ";
  out_ << OneLine(message) << '\n';
}

FormView Runner::Capture() {
  FormView view = CaptureForm(*form_);
  if (monitors_.empty()) return view;
  const win32::HWND wnd = form_->Handle();
  const win32::HMONITOR on = win32::MonitorFromWindow(wnd, win32::MONITOR_DEFAULTTONEAREST);
  view.monitor = "-";
  for (const NamedMonitor& m : monitors_)
    if (m.handle == on) view.monitor = m.name;
  win32::UINT x = 0, y = 0;
  if (win32::GetDpiForMonitor(on, win32::MDT_EFFECTIVE_DPI, &x, &y) == win32::S_OK)
    view.monitorDpi = static_cast<int>(y);
  view.dpi = static_cast<int>(win32::GetDpiForWindow(wnd));
  return view;
}

}  // namespace fitx
