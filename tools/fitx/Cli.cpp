// fitx's command line. Everything a run prints or draws is held back until the run has
// finished, so bad input leaves neither a half dump nor half a picture folder.
#include "tools/fitx/Cli.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

#include "tools/fitx/AtomicFile.h"
#if defined(FITX_AUDIT)
#include "tools/fitx/Audit.h"
#endif
#include "tools/fitx/Convert.h"
#include "tools/fitx/Help.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/Options.h"
#include "tools/fitx/Pictures.h"
#include "tools/fitx/Runner.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/Show.h"
#include "tools/fitx/SimEnvironment.h"
#if defined(FITX_NATIVE)
#include "tools/fitx/NativeEnvironment.h"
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

constexpr const char* kDemoOut = "out/demo";
constexpr const char* kStandardInput = "(standard input)";

// Set by SetProgramFile and read by DemoScenario. It stays empty when the program's place is not
// known, and then only the working folder is used.
std::filesystem::path programFile;

// The demo's scenario among the examples installed with fitx (share/fitscaler/examples beside its
// bin folder; the build tree has the same layout), else among those of the working folder (a
// checkout of the sources).
std::string DemoScenario() {
  namespace fs = std::filesystem;
  const fs::path demo = fs::path("examples") / "scenarios" / "demo.fitx";
  std::error_code error;
  // A program at /usr/bin/fitx leads to /usr/bin/../share/fitscaler/examples/scenarios/demo.fitx,
  // which is returned as /usr/share/fitscaler/examples/scenarios/demo.fitx.
  const fs::path installed = programFile.parent_path() / ".." / "share" / "fitscaler" / demo;
  // With the error code, a lookup that fails counts as "not there" and falls through to the
  // working folder instead of throwing.
  if (!programFile.empty() && fs::exists(installed, error)) return installed.lexically_normal().string();
  return demo.generic_string();
}

// The second argument of ParseScenario stands for the file name, so the built-in text and standard
// input get a bracketed label in its place. Standard input is read to its end before parsing
// starts.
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
  // The form's name is taken relative to the scenario's folder, not the working folder: a/b.fitx
  // loading c.dfm means a/c.dfm. An absolute name replaces the folder altogether.
  const fs::path loaded = fs::path(scenario.file).parent_path() / own->args[0].text;
  std::error_code ec;
  // Compares the files themselves, so different spellings of one path, or a link to it, still
  // match. If either file cannot be found the answer is false and the command line's form is
  // refused below.
  if (fs::equivalent(loaded, options.form, ec)) return;
  throw InputError(scenario.file, own->line, own->args[0].column,
                   "the scenario loads its own form here, so the form file '" + options.form +
                       "' of the command line would not be used (leave it out, or use a bare 'load')");
}

}  // namespace

// The table is static because the returned span only points at it. An entry with nullptr in second
// place is a switch without a value.
std::span<const OptionEntry> RunOptionTable() {
  static const OptionEntry table[] = {
      {"--out", "DIR", "pictures of the snapshots and strip.svg, replacing an earlier run's"},
      {"--scenario", "FILE", "the scenario (when it loads its own form, FORM can be left out)"},
      {"--native", nullptr, "on the real system (Windows build); snapshots also save the screen"},
      {"--strict", nullptr, "a class or property the model does not know is an error, not a warning"},
      {"--encoding", "NAME", "code page of text that is not UTF-8: 1252 (default), 1250, 1251, 932"},
      {"--search-path", "DIR", "one more folder (repeatable) for an inherited form's ancestors", true},
  };
  return table;
}

// There is no --scenario or --out here: ParseSaveArguments writes the scenario itself, and the
// output file is a plain argument.
std::span<const OptionEntry> SaveOptionTable() {
  static const OptionEntry table[] = {
      {"--dpi", "X", "the screen's pixels per inch the form is opened and measured on (96)"},
      {"--strict", nullptr, "a class or property the model does not know is an error, not a warning"},
      {"--encoding", "NAME", "code page of text that is not UTF-8: 1252 (default), 1250, 1251, 932"},
      {"--out-encoding", "NAME", "code page of the text written (default: the one read), or utf-8"},
      {"--search-path", "DIR", "one more folder (repeatable) for an inherited form's ancestors", true},
  };
  return table;
}

// An empty result means the arguments were refused; the checks here write the reason to err first,
// and RunOrSave turns it into status 2.
std::optional<RunOptions> ParseRunArguments(const std::vector<std::string>& args, std::ostream& err) {
  std::optional<CommandLine> line = ParseCommandLine(args, RunOptionTable(), RunHelp(), err);
  if (!line) return std::nullopt;
  RunOptions options;
  options.help = line->help;
  options.version = line->version;
  options.searchPath = line->Values("--search-path");
  // Leaves before the remaining checks, so a request for help is answered even when the other
  // arguments would be refused.
  if (options.help || options.version) return options;
  options.native = line->Has("--native");
  options.strict = line->Has("--strict");
  // A code page of 0 is CodePageOption's refusal. Without the option the default in RunOptions
  // stays.
  if (line->Has("--encoding") &&
      (options.codePage = CodePageOption("--encoding", line->Value("--encoding"), err)) == 0)
    return std::nullopt;
  options.outDir = line->Value("--out");
  const std::vector<std::string>& positional = line->positional;
  const bool scenarioOption = line->Has("--scenario");
  // With --scenario the only plain argument left is the form; without it there may be a form and a
  // scenario.
  if (positional.size() > (scenarioOption ? 1u : 2u)) {
    err << "fitx: too many arguments\n" << RunHelp();
    return std::nullopt;
  }
  // Whether a name was given is kept apart from what it holds, so the check below can tell an
  // empty name from an absent one. "run a.dfm b.fitx" and "run a.dfm --scenario b.fitx" ask for
  // the same run; "run --scenario b.fitx" leaves the form empty.
  const bool formGiven = !positional.empty(), scenarioGiven = scenarioOption || positional.size() > 1;
  if (formGiven) options.form = positional[0];
  if (scenarioGiven) options.scenario = scenarioOption ? line->Value("--scenario") : positional[1];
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
  // Empty names were refused above, so both being empty here means that neither was given. A form
  // alone does not come here: ReadScenario gives it the default scenario. A folder named with
  // --out is kept for the demo too.
  if (options.form.empty() && options.scenario.empty()) {
    options.scenario = DemoScenario();
    if (options.outDir.empty()) options.outDir = kDemoOut;
  }
  return options;
}

// Saving has no run of its own: the arguments become a three-line scenario, which RunCommand
// carries out like any other.
std::optional<RunOptions> ParseSaveArguments(const std::vector<std::string>& args, std::ostream& err) {
  std::optional<CommandLine> line = ParseCommandLine(args, SaveOptionTable(), SaveHelp(), err);
  if (!line) return std::nullopt;
  RunOptions options;
  options.help = line->help;
  options.version = line->version;
  options.searchPath = line->Values("--search-path");
  if (options.help || options.version) return options;
  options.strict = line->Has("--strict");
  // Both options go through the same check; the pointer beside each name says which field receives
  // the code page.
  for (const auto& [name, into] :
       {std::pair{"--encoding", &options.codePage}, std::pair{"--out-encoding", &options.writeCodePage}})
    if (line->Has(name) && (*into = CodePageOption(name, line->Value(name), err)) == 0) return std::nullopt;
  const std::vector<std::string>& positional = line->positional;
  if (positional.size() != 2) {
    err << "fitx: save needs a form file and an output file\n" << SaveHelp();
    return std::nullopt;
  }
  const std::string dpi = line->Value("--dpi", "96");
  // The value is pasted into the scenario text below, so only digits may pass: a space or a
  // newline would add words or lines to it. "-96" and "1.5" are refused as well.
  if (dpi.empty() || dpi.find_first_not_of("0123456789") != std::string::npos) {
    err << "fitx: --dpi needs a whole number, not '" << dpi << "'\n";
    return std::nullopt;
  }
  // Wraps the file name for the scenario text, doubling each quote inside it: it's.dfm becomes
  // 'it''s.dfm', and names with spaces stay one word.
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

// Checks come first, then the run, then the writing. Status 0 is success, 1 a failure on the way
// or a missing screenshot, 2 input that was refused or --native in a build without it.
int RunCommand(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    Scenario scenario = !options.scenarioText.empty() ? ParseScenario(options.scenarioText, "(save)")
                                                      : ReadScenario(options, in);
    // The text read is dropped. The call is here so that a form ReadInput refuses ends the command
    // before the folder is staged or the run begins.
    if (!options.form.empty()) ReadInput(options.form);
    Runner::Check(scenario);
    CheckFormIsUsed(options, scenario);
    // A null folder means that no pictures are wanted; the later steps test for it.
    std::unique_ptr<StagedFolder> folder;
    if (!options.outDir.empty()) folder = std::make_unique<StagedFolder>(options.outDir);
    RunResult result;
    std::vector<std::string> screenshotFailures;
    std::size_t screenshots = 0;
    if (options.native) {
#if defined(FITX_NATIVE)
      // Screenshots are given the staged folder, not the final one, so they take the same way as
      // the pictures.
      NativeEnvironment environment(folder ? folder->Path() : std::string());
      Runner runner(environment, options.form);
      runner.SetReadMode(options.strict, options.designing);
      runner.SetKeepPictures(folder != nullptr);
      runner.SetCodePages(options.codePage, options.writeCodePage);
      runner.SetSearchPath(options.searchPath);
      result = runner.Run(scenario);
      // Copied out here because the environment is gone at the end of this block, while the
      // reports are written further down.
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
      runner.SetKeepPictures(folder != nullptr);
      runner.SetCodePages(options.codePage, options.writeCodePage);
      runner.SetSearchPath(options.searchPath);
      result = runner.Run(scenario);
    }
    for (const std::string& warning : result.warnings) err << warning << '\n';
    // Reached only when the whole run has succeeded: an exception from Run goes to the handler
    // below and no form is saved.
    for (const SavedForm& saved : result.saved) {
      WriteFileAtomically(saved.path, saved.text);
      err << "fitx: wrote " << saved.path << "\n";
    }
    std::vector<std::string> written;
    // Without a snapshot nothing is committed, and a line on err says that there are no pictures.
    if (folder && !result.pictures.empty()) {
      WritePictures(*folder, result.pictures);
      written = folder->Commit();
    }
    // The dump comes after the files, so if writing one of them throws, nothing has been printed
    // on out.
    out << result.output;
    if (folder && result.pictures.empty()) err << "fitx: the scenario takes no snapshot: no pictures\n";
    if (!written.empty()) {
      err << "fitx: wrote in " << options.outDir << ":";
      for (const std::string& name : written) err << ' ' << name;
      err << '\n';
    }
    if (screenshots > 0) err << "fitx: " << screenshots << " screenshots in " << options.outDir << "\n";
    for (const std::string& failure : screenshotFailures) err << "fitx: no screenshot " << failure << '\n';
    // A missing screenshot does not undo the rest: forms, pictures and dump are already written,
    // and only the status tells of it.
    return screenshotFailures.empty() ? 0 : 1;
  } catch (const std::exception&) {
    return ReportFailure(err);
  }
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and without one it would end the program. InputError has to be caught first,
// since the wider clause would take it too. Its text is printed without the "fitx: " prefix.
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

// run and save read their arguments into the run they ask for.
int RunOrSave(std::optional<RunOptions> (*parse)(const std::vector<std::string>&, std::ostream&),
              std::string (*help)(), const std::vector<std::string>& args, std::istream& in,
              std::ostream& out, std::ostream& err) {
  std::optional<RunOptions> options = parse(args, err);
  if (!options) return 2;
  if (options->help || options->version) {
    // When both were asked for, help wins over the version.
    out << (options->help ? help() : VersionLine());
    return 0;
  }
  return RunCommand(*options, in, out, err);
}

// fitx's commands by name: a new command is one more line here and one in ProgramHelp.
struct CommandEntry {
  const char* name;
  // A plain function pointer, so the table's lambdas must not capture anything. They all share
  // this signature; commands that do not read standard input leave its parameter unnamed.
  int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
};

const CommandEntry kCommands[] = {
    {"run", [](const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) { return RunOrSave(ParseRunArguments, RunHelp, args, in, out, err); }},
    {"save", [](const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) { return RunOrSave(ParseSaveArguments, SaveHelp, args, in, out, err); }},
    {"show", [](const std::vector<std::string>& args, std::istream&, std::ostream& out,
                std::ostream& err) { return ShowCommand(args, out, err); }},
    {"convert", [](const std::vector<std::string>& args, std::istream&, std::ostream& out,
                   std::ostream& err) { return ConvertCommand(args, out, err); }},
#if defined(FITX_AUDIT)
    {"audit", [](const std::vector<std::string>& args, std::istream&, std::ostream& out,
                 std::ostream& err) { return AuditCommand(args, out, err); }},
#endif
};

int Dispatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // A bare call is a mistake, so the help goes to err with status 2; when asked for by name, it
  // goes to out with status 0. This return also keeps begin() + 1 below within the list.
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
  for (const CommandEntry& command : kCommands)
    if (args[0] == command.name) return command.run(rest, in, out, err);
  err << "fitx: unknown command " << args[0] << "\n" << ProgramHelp();
  return 2;
}

}  // namespace

// Call it before Main, since the demo's lookup depends on it, and before the working folder
// changes: where /proc/self/exe cannot be read, the started name is completed from the current
// folder. If both ways fail the path is left empty.
void SetProgramFile(const std::string& argv0) {
  std::error_code error;
  // Where the system says which file runs, that answer; else the name the program was started by.
  std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) running = std::filesystem::absolute(argv0, error);
  programFile = error ? std::filesystem::path() : running;
}

int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // While tied, each write to err flushes out first, so the two streams appear in the right order
  // when they share a terminal. The earlier tie is put back before returning.
  std::ostream* tied = err.tie(&out);
  int status = Dispatch(args, in, out, err);
  // An earlier failed write left its reason in errno; a good stream fails, if at all, here.
  if (out.good()) errno = 0;
  // Buffered output may reach its file or pipe only now, so a full disk can show up here after a
  // run that otherwise succeeded; the status then becomes 1.
  if (!out.flush()) {
    // Kept at once, because the calls that follow may change errno.
    const int error = errno;
    out.clear();
    // Untied first, or writing the message would flush the failed stream again.
    err.tie(nullptr);
    err << "fitx: cannot write the output" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
        << '\n';
    status = 1;
  }
  err.tie(tied);
  return status;
}

}  // namespace fitx
