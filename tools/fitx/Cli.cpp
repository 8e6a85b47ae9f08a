// fitx's command line. Everything a run prints or draws is held back until the run has
// finished, so bad input leaves neither a half dump nor half a picture folder.
#include "tools/fitx/Cli.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "tools/fitx/Help.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/Pictures.h"
#include "tools/fitx/Runner.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/Show.h"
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
constexpr const char* kStandardInput = "(standard input)";

Scenario ReadScenario(const RunOptions& options, std::istream& in) {
  if (options.scenario.empty()) return ParseScenario(kDefaultScenario, "(default scenario)");
  if (options.scenario == "-")
    return ParseScenario(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                         kStandardInput);
  return ParseScenario(ReadInput(options.scenario), options.scenario);
}

// A form on the command line must be the one the scenario runs: refused when the scenario
// only ever loads a file of its own, unless that is the same file.
void CheckFormIsUsed(const RunOptions& options, const Scenario& scenario) {
  const Step* own = Runner::OwnFormLoad(scenario);
  if (options.form.empty() || own == nullptr) return;
  namespace fs = std::filesystem;
  const fs::path loaded = fs::path(scenario.file).parent_path() / own->args[0].text;
  std::error_code ec;
  if (fs::equivalent(loaded, options.form, ec)) return;
  throw InputError(scenario.file, own->line, own->args[0].column,
                   "the scenario loads its own form here, so the form file '" + options.form +
                       "' of the command line would not be used (leave it out, or use a bare 'load')");
}

}  // namespace

std::optional<RunOptions> ParseRunArguments(const std::vector<std::string>& args, std::ostream& err) {
  RunOptions options;
  std::vector<std::string> positional;
  std::optional<std::string> scenarioOption;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const std::string& name, std::string* into) {
      if (a == name) {
        if (i + 1 >= args.size()) {
          err << "fitx: " << name << " needs a value\n";
          return false;
        }
        *into = args[++i];
      } else {
        *into = a.substr(name.size() + 1);
      }
      return true;
    };
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "-h" || a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--native") {
      options.native = true;
    } else if (a == "--strict") {
      options.strict = true;
    } else if (a == "--search-path" || a.rfind("--search-path=", 0) == 0) {
      if (!value("--search-path", &options.searchPath.emplace_back())) return std::nullopt;
    } else if (a == "--out" || a.rfind("--out=", 0) == 0) {
      if (!value("--out", &options.outDir)) return std::nullopt;
    } else if (a == "--scenario" || a.rfind("--scenario=", 0) == 0) {
      std::string scenario;
      if (!value("--scenario", &scenario)) return std::nullopt;
      scenarioOption = scenario;
    } else {
      err << "fitx: unknown option " << a << "\n" << RunHelp();
      return std::nullopt;
    }
  }
  if (options.help || options.version) return options;
  if (positional.size() > (scenarioOption ? 1u : 2u)) {
    err << "fitx: too many arguments\n" << RunHelp();
    return std::nullopt;
  }
  const bool formGiven = !positional.empty(), scenarioGiven = scenarioOption || positional.size() > 1;
  if (formGiven) options.form = positional[0];
  if (scenarioGiven) options.scenario = scenarioOption ? *scenarioOption : positional[1];
  // An empty name is a mistake (an unset variable in a script, say), never a request for the demo.
  if ((formGiven && options.form.empty()) || (scenarioGiven && options.scenario.empty())) {
    err << "fitx: the " << (formGiven && options.form.empty() ? "form" : "scenario")
        << " file name is empty\n";
    return std::nullopt;
  }
  if (options.form == "-") {
    err << "fitx: only the scenario can be read from standard input\n";
    return std::nullopt;
  }
  if (options.form.empty() && options.scenario.empty()) {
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
    if (a == "-h" || a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--dpi") {
      if (i + 1 >= args.size()) {
        err << "fitx: --dpi needs a density\n";
        return std::nullopt;
      }
      dpi = args[++i];
    } else if (a == "--search-path") {
      if (i + 1 >= args.size()) {
        err << "fitx: --search-path needs a folder\n";
        return std::nullopt;
      }
      options.searchPath.push_back(args[++i]);
    } else if (a == "--strict") {
      options.strict = true;
    } else if (a.size() > 1 && a[0] == '-') {
      err << "fitx: unknown option " << a << "\n" << SaveHelp();
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (options.help || options.version) return options;
  if (positional.size() != 2) {
    err << "fitx: save needs a form file and an output file\n" << SaveHelp();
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

int RunCommand(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    Scenario scenario = !options.scenarioText.empty() ? ParseScenario(options.scenarioText, "(save)")
                                                      : ReadScenario(options, in);
    if (!options.form.empty()) ReadInput(options.form);
    Runner::Check(scenario);
    CheckFormIsUsed(options, scenario);
    std::unique_ptr<StagedFolder> folder;
    if (!options.outDir.empty()) folder = std::make_unique<StagedFolder>(options.outDir);
    RunResult result;
    std::vector<std::string> screenshotFailures;
    std::size_t screenshots = 0;
    if (options.native) {
#if defined(FITX_NATIVE)
      NativeEnvironment environment(folder ? folder->Path() : std::string());
      Runner runner(environment, options.form);
      runner.SetReadMode(options.strict, options.designing);
      runner.SetSearchPath(options.searchPath);
      result = runner.Run(scenario);
      screenshotFailures = environment.Failures();
      screenshots = environment.Screenshots().size();
#else
      err << "fitx: --native needs the Windows build\n";
      return 2;
#endif
    } else {
      SimEnvironment environment;
      Runner runner(environment, options.form);
      runner.SetReadMode(options.strict, options.designing);
      runner.SetSearchPath(options.searchPath);
      result = runner.Run(scenario);
    }
    for (const std::string& warning : result.warnings) err << warning << '\n';
    for (const SavedForm& saved : result.saved) {
      std::ofstream file(saved.path, std::ios::binary);
      if (!(file << saved.text) || !file.flush())
        throw InputError(saved.path, 0, 0, std::string("cannot write: ") + std::strerror(errno));
      err << "fitx: wrote " << saved.path << "\n";
    }
    std::vector<std::string> written;
    if (folder && !result.pictures.empty()) {
      WritePictures(folder->Path(), result.pictures);
      written = folder->Commit();
    }
    out << result.output;
    if (folder && result.pictures.empty()) err << "fitx: the scenario takes no snapshot: no pictures\n";
    if (!written.empty()) {
      err << "fitx: wrote in " << options.outDir << ":";
      for (const std::string& name : written) err << ' ' << name;
      err << '\n';
    }
    if (screenshots > 0) err << "fitx: " << screenshots << " screenshots in " << options.outDir << "\n";
    for (const std::string& failure : screenshotFailures) err << "fitx: no screenshot " << failure << '\n';
    return screenshotFailures.empty() ? 0 : 1;
  } catch (const std::exception&) {
    return ReportFailure(err);
  }
}

int ReportFailure(std::ostream& err) {
  try {
    throw;
  } catch (const InputError& e) {
    err << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    err << "fitx: " << e.what() << '\n';
    return 1;
  }
}

namespace {

int Dispatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << ProgramHelp();
    return 2;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "--version") {
    out << VersionLine();
    return 0;
  }
  if (args[0] == "help" || args[0] == "-h" || args[0] == "--help") {
    out << ProgramHelp();
    return 0;
  }
  if (args[0] == "show") return ShowCommand(rest, out, err);
  if (args[0] != "run" && args[0] != "save") {
    err << "fitx: unknown command " << args[0] << "\n" << ProgramHelp();
    return 2;
  }
  std::optional<RunOptions> options =
      args[0] == "save" ? ParseSaveArguments(rest, err) : ParseRunArguments(rest, err);
  if (!options) return 2;
  if (options->help || options->version) {
    out << (options->help ? (args[0] == "save" ? SaveHelp() : RunHelp()) : VersionLine());
    return 0;
  }
  return RunCommand(*options, in, out, err);
}

}  // namespace

int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::ostream* tied = err.tie(&out);
  int status = Dispatch(args, in, out, err);
  // An earlier failed write left its reason in errno; a good stream fails, if at all, here.
  if (out.good()) errno = 0;
  if (!out.flush()) {
    const int error = errno;
    out.clear();
    err.tie(nullptr);
    err << "fitx: cannot write the output" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
        << '\n';
    status = 1;
  }
  err.tie(tied);
  return status;
}

}  // namespace fitx
