// fitx's command line. Everything a run prints or draws is held back until the run has
// finished, so bad input leaves neither a half dump nor half a picture folder.
#include "tools/fitx/Cli.h"

#include <iostream>

#include "tools/fitx/InputFile.h"
#include "tools/fitx/Pictures.h"
#include "tools/fitx/Runner.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/SimEnvironment.h"
#if defined(FITX_NATIVE)
#include "tools/fitx/NativeEnvironment.h"
#endif

#ifndef FITX_EXAMPLES_DIR
#define FITX_EXAMPLES_DIR "examples"
#endif

namespace fitx {

namespace {

// For a form given without a scenario: shown, at three sizes around the size it was
// designed with, and maximised.
constexpr const char* kDefaultScenario = R"(show
dump
snapshot shown
size 75% 75%
dump
snapshot 75%
size 125% 125%
dump
snapshot 125%
size 150% 150%
dump
snapshot 150%
maximize
dump
snapshot maximized
)";

constexpr const char* kDemoScenario = FITX_EXAMPLES_DIR "/scenarios/demo.fitx";
constexpr const char* kDemoOut = "out/demo";

std::string Usage() {
  return "usage: fitx run [--native] [--strict] [FORM [SCENARIO]] [--out DIR]\n"
         "       fitx save FORM OUT [--dpi X] [--strict]\n"
         "\n"
         "Runs FORM (a text form file) through SCENARIO on a simulated desktop and prints the\n"
         "form's state at every 'dump' step; with --out, writes a picture of every 'snapshot'\n"
         "step, and a strip of them all, into DIR. Without SCENARIO the form is shown, sized to\n"
         "75%, 125% and 150% of its size and maximised. Without FORM the demo runs: an example\n"
         "form designed at 96 dpi shown on a 144-dpi screen, pictures in " +
         std::string(kDemoOut) +
         ".\n"
         "With --native (Windows builds) the form runs on the real system instead: environment\n"
         "lines must match it, and every snapshot also saves the screen (NN-LABEL-screen.png).\n"
         "A class or property the model does not know is kept (the class shown as a plain\n"
         "control) and warned about; with --strict it is an error.\n"
         "\n"
         "save loads FORM as a designer opens it, on a screen of X pixels per inch (96 by\n"
         "default), and writes it to OUT with the design metrics measured there.\n";
}

std::string ReadFile(const std::string& path) {
  std::string reason;
  std::optional<std::string> text = ReadInputFile(path, reason);
  if (!text) throw InputError(path, 0, 0, "cannot read: " + reason);
  return *text;
}

}  // namespace

std::optional<RunOptions> ParseRunArguments(const std::vector<std::string>& args, std::ostream& err) {
  RunOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--out") {
      if (i + 1 >= args.size()) {
        err << "fitx: --out needs a folder\n";
        return std::nullopt;
      }
      options.outDir = args[++i];
    } else if (a == "--native") {
      options.native = true;
    } else if (a == "--strict") {
      options.strict = true;
    } else if (a.rfind("--out=", 0) == 0) {
      options.outDir = a.substr(6);
    } else if (a.size() > 1 && a[0] == '-') {
      err << "fitx: unknown option " << a << "\n" << Usage();
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() > 2) {
    err << "fitx: too many arguments\n" << Usage();
    return std::nullopt;
  }
  if (!positional.empty()) options.form = positional[0];
  if (positional.size() > 1) options.scenario = positional[1];
  if (options.form.empty()) {
    options.scenario = kDemoScenario;
    if (options.outDir.empty()) options.outDir = kDemoOut;
  }
  return options;
}

std::optional<RunOptions> ParseSaveArguments(const std::vector<std::string>& args, std::ostream& err) {
  RunOptions options;
  std::vector<std::string> positional;
  std::string dpi = "96";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dpi") {
      if (i + 1 >= args.size()) {
        err << "fitx: --dpi needs a density\n";
        return std::nullopt;
      }
      dpi = args[++i];
    } else if (a == "--strict") {
      options.strict = true;
    } else if (a.size() > 1 && a[0] == '-') {
      err << "fitx: unknown option " << a << "\n" << Usage();
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) {
    err << "fitx: save needs a form file and an output file\n" << Usage();
    return std::nullopt;
  }
  if (dpi.empty() || dpi.find_first_not_of("0123456789") != std::string::npos) {
    err << "fitx: --dpi needs a whole number, not '" << dpi << "'\n";
    return std::nullopt;
  }
  auto quoted = [](const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  };
  options.form = positional[0];
  options.designing = true;
  // The density's range is checked by the scenario's own "dpi" line, with its message.
  options.scenarioText = "dpi " + dpi + "\nload\nsave " + quoted(positional[1]) + "\n";
  return options;
}

int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
  try {
    Scenario scenario = !options.scenarioText.empty() ? ParseScenario(options.scenarioText, "(save)")
                        : options.scenario.empty()
                            ? ParseScenario(kDefaultScenario, "(default scenario)")
                            : ParseScenario(ReadFile(options.scenario), options.scenario);
    if (!options.form.empty()) ReadFile(options.form);
    Runner::Check(scenario);
    RunResult result;
    std::vector<std::string> screenshotFailures;
    if (options.native) {
#if defined(FITX_NATIVE)
      NativeEnvironment environment(options.outDir);
      Runner runner(environment, options.form);
      runner.SetReadMode(options.strict, options.designing);
      result = runner.Run(scenario);
      screenshotFailures = environment.Failures();
      if (!environment.Screenshots().empty())
        err << "fitx: " << environment.Screenshots().size() << " screenshots in " << options.outDir << "\n";
#else
      err << "fitx: --native needs the Windows build\n";
      return 2;
#endif
    } else {
      SimEnvironment environment;
      Runner runner(environment, options.form);
      runner.SetReadMode(options.strict, options.designing);
      result = runner.Run(scenario);
    }
    for (const std::string& warning : result.warnings) err << warning << '\n';
    for (const SavedForm& saved : result.saved) {
      std::ofstream file(saved.path, std::ios::binary);
      if (!(file << saved.text) || !file.flush())
        throw InputError(saved.path, 0, 0, std::string("cannot write: ") + std::strerror(errno));
      err << "fitx: wrote " << saved.path << "\n";
    }
    if (!options.outDir.empty() && result.pictures.empty()) {
      err << "fitx: the scenario takes no snapshot: no pictures\n";
    } else if (!options.outDir.empty()) {
      WrittenPictures written = WritePictures(options.outDir, result.pictures);
      err << "fitx: " << written.svg.size() << " SVG" << (written.png.empty() ? "" : " and ")
          << (written.png.empty() ? "" : std::to_string(written.png.size()) + " PNG") << " pictures in "
          << options.outDir << " (strip: " << written.svg.back() << ")\n";
    }
    out << result.output;
    for (const std::string& failure : screenshotFailures) err << "fitx: no screenshot " << failure << '\n';
    return screenshotFailures.empty() ? 0 : 1;
  } catch (const InputError& e) {
    err << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    err << "fitx: " << e.what() << '\n';
    return 1;
  }
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
    out << Usage();
    return 0;
  }
  if (args.empty() || (args[0] != "run" && args[0] != "save")) {
    err << (args.empty() ? "" : "fitx: unknown command " + args[0] + "\n") << Usage();
    return 2;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  std::optional<RunOptions> options =
      args[0] == "save" ? ParseSaveArguments(rest, err) : ParseRunArguments(rest, err);
  if (!options) return 2;
  return RunCommand(*options, out, err);
}

}  // namespace fitx
