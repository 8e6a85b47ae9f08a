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

// The lines a scenario may hold. The table of lines (StepTable) describes each; every switch
// over them names every one, so that a line added here and not handled fails to compile.
enum class Op {
  Screen,
  Dpi,
  Version,
  Taskbar,
  Composition,
  Locale,
  Style,
  MonitorAware,
  Monitor,
  MonitorDpi,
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

// Argument kinds of a line. Numbers of the simulated system are held to ranges in which no
// arithmetic on them can overflow: coordinates and sizes far beyond any screen, and screens and
// densities as large as a window manager takes.
enum class Kind {
  NonNegative,  // integer >= 0
  ScreenSize,   // 1 to kMaxScreen
  Density,      // kMinDpi to kMaxDpi
  Extent,       // 0 to kMaxScreen: a taskbar's thickness, a frame margin
  Coordinate,   // -kMaxCoordinate to kMaxCoordinate
  Size,         // 0 to kMaxCoordinate
  FontSize,     // 1 to kMaxFontSize
  Length,       // 1 to kMaxCoordinate, or N% with N from 1 to kMaxPercent
  Word,         // a non-empty word
  Name,         // a component name: a word, or '' for none
  Value,        // any word, '' included
  Boolean,      // true or false
  Edge,         // an edge or corner of a border drag
  Version,      // MAJOR.MINOR
  Choice,       // one of the words in `choices`
  Rest,         // the rest of the line, as written
};

struct ArgShape {
  Kind kind;
  const char* what;  // named in messages: "width"
  bool optional = false;
  std::vector<std::string> choices = {};
};

// One kind of line: its keyword, its arguments, and its line of help.
struct StepEntry {
  const char* name;  // the keyword: "size"
  Op op;
  // Sets up the simulated system (a screen, a taskbar, a monitor...) rather than acts on the form.
  bool environment;
  std::vector<ArgShape> args;
  std::string usage;  // as the help and the README write it: "size W H"
  std::string help;   // one line
};

// Every line a scenario may hold, in the order the help lists them: the environment's first.
const std::vector<StepEntry>& StepTable();
const StepEntry& EntryOf(Op op);

// The edges of a border drag, numbered as the system's sizing-edge codes (WMSZ_*).
enum DragEdge : long long {
  kDragLeft = 1,
  kDragRight,
  kDragTop,
  kDragTopLeft,
  kDragTopRight,
  kDragBottom,
  kDragBottomLeft,
  kDragBottomRight,
};

// A side moves one edge and takes one size; a corner moves two and takes two.
inline bool IsDragSide(long long edge) {
  return edge == kDragLeft || edge == kDragRight || edge == kDragTop || edge == kDragBottom;
}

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

// True for the lines that set up the simulated system rather than act on the form.
bool IsEnvironment(Op op);

// The known keyword nearest to an unknown one, when one is near enough to be what was meant
// ("maximise": "maximize"); empty otherwise.
std::string NearestStep(std::string_view word);

}  // namespace fitx
