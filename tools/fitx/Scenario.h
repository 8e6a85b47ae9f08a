// Scenario files: one step per line, checked word by word so that every mistake is
// reported with its file, line and column before anything runs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fitx {

// A mistake in an input file, placed at a line and column (1-based; 0 when not known).
class InputError : public std::runtime_error {
 public:
  InputError(const std::string& file, int line, int column, const std::string& message);
};

// The ranges that scenario lines accept (the README lists them). Inside them no arithmetic
// of the simulated system or the runner on coordinates can overflow.
constexpr long long kMaxScreen = 32767;  // screen width and height, taskbar, margins
constexpr long long kMinDpi = 24;        // pixel density
constexpr long long kMaxDpi = 960;
constexpr long long kMaxCoordinate = 1'000'000;  // positions (either sign) and sizes
constexpr long long kMaxPercent = 10'000;        // N% sizes
constexpr long long kMaxFontSize = 10'000;       // font sizes in points

enum class Op {
  // Environment of the simulated system.
  Screen,
  Dpi,
  Version,
  Taskbar,
  Composition,
  Locale,
  Monitor,
  MonitorDpi,
  MonitorAware,
  Style,
  // Steps on the form.
  Load,
  Show,
  Hide,
  Move,
  Size,
  Drag,
  Maximize,
  Minimize,
  Restore,
  Set,
  Create,
  Free,
  Rename,
  Font,
  ParentFont,
  DynamicAdd,
  DynamicDelete,
  Enabled,
  Dump,
  Snapshot,
  Save,
};

// One argument as written, with its value where it is a number.
struct Arg {
  std::string text;      // the word, unquoted ('' gives an empty text)
  long long value = 0;   // numbers; version: major; booleans: 0 or 1; edges: 1 to 8, as WMSZ_*
  long long minor = 0;   // version: minor
  bool percent = false;  // sizes written as N%: percent of the form's outer size when loaded
  int column = 0;
};

struct Step {
  Op op;
  int line = 0;
  int column = 0;  // of the keyword
  std::vector<Arg> args;
  std::string text;  // the line as written, without its comment
};

struct Scenario {
  std::string file;  // named in messages; paths in it are relative to its folder
  std::vector<Step> steps;
};

// Parses the text of a scenario; throws InputError at the first mistake.
Scenario ParseScenario(std::string_view text, const std::string& file);

// True for the steps that set up the simulated system rather than act on the form.
bool IsEnvironment(Op op);

}  // namespace fitx
