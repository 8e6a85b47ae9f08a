// The command line of fitx: sub-commands and their options, and running them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fitx {

struct RunOptions {
  std::string form;      // empty: the demo (its scenario loads its own form)
  std::string scenario;  // empty: the default scenario, or the demo's
  std::string outDir;    // empty: no pictures (the demo has a default)
  bool native = false;   // on the real system (Windows builds), with screenshots beside the pictures
};

// Parses "run [--native] [FORM [SCENARIO]] [--out DIR]"; a message on `err` and nullopt when the
// arguments are wrong.
std::optional<RunOptions> ParseRunArguments(const std::vector<std::string>& args, std::ostream& err);

// Runs a scenario; the dump goes to `out`, messages to `err`. Returns the exit status:
// 0, or 2 for bad input (nothing is written to `out` or the picture folder then).
int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

// The whole program: argv without the program name.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fitx
