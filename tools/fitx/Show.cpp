// fitx show: the form opens on real windows and the program waits for the user, who resizes,
// maximises, restores and moves it until closing it; the component does its work meanwhile, and
// with --dump each resize pass prints the form.
#include "tools/fitx/Show.h"

#include <optional>
#include <ostream>

#include "tools/fitx/Cli.h"
#include "tools/fitx/Help.h"
#if defined(FITX_NATIVE)
#include "fitscaler/Fitscaler.h"
#include "tools/fitx/Capture.h"
#include "tools/fitx/Dump.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/ReadForm.h"
#include "win32/native.h"
#include "window/Unit.h"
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
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (optionsEnded || a.empty() || a[0] != '-') {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "-h" || a == "--help") {
      out << ShowHelp();
      return 0;
    } else if (a == "--version") {
      out << VersionLine();
      return 0;
    } else if (a == "--dump") {
      options.dump = true;
    } else {
      err << "fitx: unknown option " << a << "\n" << ShowHelp();
      return 2;
    }
  }
  if (positional.size() != 1) {
    err << "fitx: show takes one form file\n" << ShowHelp();
    return 2;
  }
  if (positional[0].empty()) {
    err << "fitx: the form file name is empty\n";
    return 2;
  }
  options.form = positional[0];
  return std::nullopt;
}

#if defined(FITX_NATIVE)
int ShowForm(const ShowOptions& options, std::ostream& out) {
  const std::string text = ReadInput(options.form);
  win32::native::Install();
  Fitscaler::InitializeUnit();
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
