// fitx show: the form opens on real windows and the program waits for the user, who resizes,
// maximises, restores and moves it until closing it; the component does its work meanwhile, and
// with --dump each resize pass prints the form.
#include "tools/fitx/Show.h"

#include <optional>
#include <ostream>

#include "tools/fitx/Cli.h"
#include "tools/fitx/Help.h"
#include "tools/fitx/Options.h"
#if defined(FITX_NATIVE)
#include "component/Tools.h"
#include "tools/fitx/Capture.h"
#include "tools/fitx/Dump.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/ReadForm.h"
#include "win32/native.h"
#endif

namespace fitx {

namespace {

struct ShowOptions {
  std::string form;
  bool dump = false;
};

// Returns the status to end with when the arguments ask for no window (help, a mistake).
std::optional<int> ParseShowArguments(const std::vector<std::string>& args, ShowOptions& options,
                                      std::ostream& out, std::ostream& err) {
  std::optional<CommandLine> line = ParseCommandLine(args, ShowOptionTable(), ShowHelp(), err);
  if (!line) return 2;
  if (line->help || line->version) {
    out << (line->help ? ShowHelp() : VersionLine());
    return 0;
  }
  if (line->positional.size() != 1) {
    err << "fitx: show takes one form file\n" << ShowHelp();
    return 2;
  }
  if (line->positional[0].empty()) {
    err << "fitx: the form file name is empty\n";
    return 2;
  }
  options.form = line->positional[0];
  options.dump = line->Has("--dump");
  return std::nullopt;
}

#if defined(FITX_NATIVE)
int ShowForm(const ShowOptions& options, std::ostream& out) {
  const std::string text = ReadInput(options.form);
  win32::native::Install();
  Fitscaler::StartUnit();
  ScenarioForm* shown = nullptr;
  int passes = 0;
  auto form = ReadForm(text, options.form, [&](double x, double y) {
    if (!options.dump || shown == nullptr) return;
    out << "# resize " << ++passes << '\n' << FormatDump(CaptureForm(*shown), Scales{x, y});
    out.flush();
  });
  shown = form.get();
  form->Show();
  win32::native::MessageLoop(form->Handle());
  return 0;
}
#endif

}  // namespace

std::span<const OptionEntry> ShowOptionTable() {
  static const OptionEntry table[] = {{"--dump", nullptr, "print the form after every resize"}};
  return table;
}

int ShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ShowOptions options;
  if (std::optional<int> status = ParseShowArguments(args, options, out, err)) return *status;
#if defined(FITX_NATIVE)
  try {
    return ShowForm(options, out);
  } catch (const std::exception&) {
    return ReportFailure(err);
  }
#else
  err << "fitx: show opens real windows and needs the Windows build (fitx.exe, on Windows or Wine)\n";
  return 2;
#endif
}

}  // namespace fitx
