// The command line of fitx: sub-commands and their options, and running them.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/fitx/Options.h"

namespace fitx {

struct RunOptions {
  std::string form;       // empty: the scenario's own load step, or the demo
  std::string scenario;   // empty: the default scenario, or the demo's; "-": standard input
  std::string outDir;     // empty: no pictures (the demo has a default)
  bool native = false;    // on the real system (Windows builds), with screenshots beside the pictures
  bool strict = false;    // a class or property the model does not know is an error, not a warning
  int codePage = 0;       // of form files that are not UTF-8 (0: the reader's default, 1252)
  int writeCodePage = 0;  // of saved text (0: as read)
  // Folders where an inherited form's ancestors are looked for after the form's own (--search-path).
  std::vector<std::string> searchPath;
  // fitx save: the scenario is this text, and forms load as a designer opens them.
  std::string scenarioText;
  bool designing = false;
  bool help = false;     // print the command's help instead
  bool version = false;  // print the version instead
};

// The options of run and of save (tools/fitx/Options.h), for parsing and for their help.
std::span<const OptionEntry> RunOptionTable();
std::span<const OptionEntry> SaveOptionTable();

// Parses "run [--native] [--out DIR] [--scenario FILE] [--] [FORM [SCENARIO]]"; a message on
// `err` and nullopt when the arguments are wrong.
std::optional<RunOptions> ParseRunArguments(const std::vector<std::string>& args, std::ostream& err);

// Parses "save [--dpi X] [--strict] [--] FORM OUT" into the run that loads FORM in the designer's
// state on a screen of X pixels per inch (96 unless given) and writes it to OUT.
std::optional<RunOptions> ParseSaveArguments(const std::vector<std::string>& args, std::ostream& err);

// Runs a scenario; the dump goes to `out`, messages to `err`. Returns the exit status:
// 0, 1 when something could not be written, or 2 for bad input (nothing is written to `out` or
// the picture folder then). `in` is read when the scenario is "-".
int RunCommand(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

// Inside a handler of the exception that ended a command: says what went wrong on `err` and
// returns the exit status, 2 for bad input (with its file, line and column), 1 for anything else.
int ReportFailure(std::ostream& err);

// The program's own file, as argv[0] names it: the demo's examples are looked for beside it.
void SetProgramFile(const std::string& argv0);

// The whole program: argv without the program name. Writes to `err` only after flushing `out`, and
// fails (status 1) when `out` cannot be written.
int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace fitx
