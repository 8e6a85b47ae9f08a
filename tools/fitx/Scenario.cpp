// Scenario parsing: a line is split into words (single quotes keep blanks and allow an
// empty word, '' inside quotes is a quote, # outside quotes ends the line), then the
// words are checked against the signature of the step they start.
#include "tools/fitx/Scenario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>

namespace fitx {

// A line or column of 0 is left out of the place, so "run.txt", 12, 3 gives "run.txt:12:3: ..."
// while 0, 0 gives "run.txt: ...", which suits mistakes that concern a whole file.
InputError::InputError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : "") +
                         (column > 0 ? ":" + std::to_string(column) : "") + ": " + message) {}

namespace {

// One word of a line after quote handling: text has the enclosing quotes removed and '' reduced to
// one quote, while start still points at the word's first byte as written, the opening quote
// included. The quoted flag must travel with the text, since a quoted word is refused as a step
// name and as a number.
struct Word {
  std::string text;
  int column;
  bool quoted;
  std::size_t start = 0;  // byte offset in the line
};

// Both ends are inclusive.
struct Range {
  long long min;
  long long max;
};

// The limits that Number enforces for each numeric kind. The default serves NonNegative, which the
// two halves of a version use; kinds that hold no number do not ask for a range.
Range RangeOf(Kind kind) {
  switch (kind) {
    case Kind::ScreenSize:
      return {1, kMaxScreen};
    case Kind::Density:
      return {kMinDpi, kMaxDpi};
    case Kind::Extent:
      return {0, kMaxScreen};
    case Kind::Coordinate:
      return {-kMaxCoordinate, kMaxCoordinate};
    case Kind::Size:
      return {0, kMaxCoordinate};
    case Kind::FontSize:
      return {1, kMaxFontSize};
    case Kind::Length:
      return {1, kMaxCoordinate};
    default:
      return {0, INT_MAX};
  }
}

// In the order of the system's sizing-edge codes, which count from 1.
const std::vector<std::string> kEdges = {"left",     "right",  "top",        "topleft",
                                         "topright", "bottom", "bottomleft", "bottomright"};

// The systems the component tells apart, as their versions are written.
const std::vector<std::string> kVersions = {"4.0", "4.10", "4.90", "5.0", "5.1",
                                            "6.0", "6.1",  "6.2",  "6.3", "10.0"};

// "4.0, 4.10, ... or 10.0" (or "4.0 4.10 ... 10.0" for the help)
std::string VersionList(const char* between = ", ", const char* beforeLast = " or ") {
  std::string list;
  // The separator goes before each element but the first, and the last one gets its own, so the
  // defaults end in "6.3 or 10.0".
  for (std::size_t i = 0; i < kVersions.size(); ++i)
    list += (i == 0 ? "" : i + 1 == kVersions.size() ? beforeLast : between) + kVersions[i];
  return list;
}

// One row per step: keyword, Op, whether it is an environment line, argument shapes in the order
// they are written, usage and help text. ParseLine checks lines against the shapes, so a new step
// needs its row here. An optional shape belongs after the required ones, because parsing stops at
// the first optional argument that is absent. The table is built on the first call and never
// changes afterwards, which lets other code keep pointers into it.
const std::vector<StepEntry>& Table() {
  static const std::vector<StepEntry> table = {
      {"screen",
       Op::Screen,
       true,
       {{Kind::ScreenSize, "width"}, {Kind::ScreenSize, "height"}},
       "screen W H",
       "primary screen size in pixels (1920 1080)"},
      {"dpi",
       Op::Dpi,
       true,
       {{Kind::Density, "density"}, {Kind::Density, "vertical density", true}},
       "dpi X [Y]",
       "pixel density (96; Y: as X)"},
      {"version",
       Op::Version,
       true,
       {{Kind::Version, "version (MAJOR.MINOR)"}},
       "version MAJOR.MINOR",
       VersionList(" ", " ") + " (10.0)"},
      {"taskbar",
       Op::Taskbar,
       true,
       {{Kind::Choice, "edge", false, {"top", "left", "right", "bottom", "none"}},
        {Kind::Extent, "thickness"},
        {Kind::Choice, "autohide", true, {"autohide"}}},
       "taskbar EDGE THICKNESS [autohide]",
       "top|left|right|bottom; 'taskbar none' (bottom 40)"},
      {"composition",
       Op::Composition,
       true,
       {{Kind::Choice, "on or off", false, {"on", "off"}},
        {Kind::Extent, "left margin"},
        {Kind::Extent, "top margin"},
        {Kind::Extent, "right margin"},
        {Kind::Extent, "bottom margin"}},
       "composition on L T R B",
       "desktop composition, its invisible frame; 'composition off'"},
      {"locale",
       Op::Locale,
       true,
       {{Kind::Word, "language abbreviation"}},
       "locale ABBR",
       "language abbreviation (JPN: Japanese messages)"},
      {"style",
       Op::Style,
       true,
       {{Kind::Choice, "style", false, {"custom", "system"}}},
       "style custom|system",
       "a custom visual style is active or not"},
      {"monitoraware",
       Op::MonitorAware,
       true,
       {{Kind::Choice, "on or off", false, {"on", "off"}}},
       "monitoraware on|off",
       "forms loaded after it follow their monitor or not"},
      {"monitor",
       Op::Monitor,
       true,
       {{Kind::Word, "monitor name"},
        {Kind::Coordinate, "left"},
        {Kind::Coordinate, "top"},
        {Kind::ScreenSize, "width"},
        {Kind::ScreenSize, "height"},
        {Kind::Choice, "dpi", false, {"dpi"}},
        {Kind::Density, "density"},
        {Kind::Choice, "primary", true, {"primary"}}},
       "monitor NAME L T W H dpi D [primary]",
       "one more monitor"},
      {"monitordpi",
       Op::MonitorDpi,
       true,
       {{Kind::Word, "monitor name"}, {Kind::Density, "density"}},
       "monitordpi NAME D",
       "the user sets a monitor's density; its form is told"},
      {"load",
       Op::Load,
       false,
       {{Kind::Word, "form file", true}},
       "load [FILE]",
       "read a form file and start it (none: FORM)"},
      {"show", Op::Show, false, {}, "show", "the form's Show"},
      {"hide", Op::Hide, false, {}, "hide", "the form's Hide"},
      {"move",
       Op::Move,
       false,
       {{Kind::Coordinate, "left"}, {Kind::Coordinate, "top"}},
       "move X Y",
       "move the window (MoveWindow)"},
      {"size",
       Op::Size,
       false,
       {{Kind::Length, "width"}, {Kind::Length, "height", true}},
       "size W H",
       "size the window; N% of the loaded size; 'size N%': both"},
      {"drag",
       Op::Drag,
       false,
       {{Kind::Edge, "edge"}, {Kind::Length, "width"}, {Kind::Length, "height", true}},
       "drag EDGE SIZE [SIZE]",
       "a user drags a side to SIZE, a corner (topleft ...) to W H"},
      {"maximize", Op::Maximize, false, {}, "maximize", "ShowWindow SW_MAXIMIZE"},
      {"minimize", Op::Minimize, false, {}, "minimize", "ShowWindow SW_MINIMIZE"},
      {"restore", Op::Restore, false, {}, "restore", "ShowWindow SW_RESTORE"},
      {"set",
       Op::Set,
       false,
       {{Kind::Word, "property"}, {Kind::Value, "value"}},
       "set PROP VALUE",
       "a TFitscaler property (set FormPos rpMiddleCenter)"},
      {"create",
       Op::Create,
       false,
       {{Kind::Word, "class"},
        {Kind::Name, "name"},
        {Kind::Word, "owner"},
        {Kind::Word, "parent"},
        {Kind::Coordinate, "left"},
        {Kind::Coordinate, "top"},
        {Kind::Size, "width"},
        {Kind::Size, "height"}},
       "create CLASS NAME OWNER PARENT L T W H",
       "a control at run time (NAME '': none)"},
      {"free", Op::Free, false, {{Kind::Name, "name"}}, "free NAME", "free a component"},
      {"rename",
       Op::Rename,
       false,
       {{Kind::Name, "name"}, {Kind::Name, "new name"}},
       "rename NAME NEWNAME",
       "rename a component"},
      {"font",
       Op::Font,
       false,
       {{Kind::Name, "name"}, {Kind::FontSize, "size"}},
       "font NAME SIZE",
       "a control's (or the form's) font size"},
      {"parentfont",
       Op::ParentFont,
       false,
       {{Kind::Name, "name"}, {Kind::Boolean, "true or false"}},
       "parentfont NAME true|false",
       "a control's ParentFont"},
      {"dynamicadd", Op::DynamicAdd, false, {}, "dynamicadd", "the component's DynamicAdd"},
      {"dynamicdelete", Op::DynamicDelete, false, {}, "dynamicdelete", "the component's DynamicDelete"},
      {"enabled",
       Op::Enabled,
       false,
       {{Kind::Boolean, "true or false"}},
       "enabled true|false",
       "the component's Enabled"},
      {"dump", Op::Dump, false, {}, "dump", "print the form (after '# LINE: STEP')"},
      {"snapshot",
       Op::Snapshot,
       false,
       {{Kind::Rest, "label"}},
       "snapshot LABEL",
       "a picture of the form now"},
      {"save",
       Op::Save,
       false,
       {{Kind::Word, "form file"}},
       "save FILE",
       "write the form as it stands, metrics measured now"},
  };
  return table;
}

// Keyword to entry, for the parser.
const std::map<std::string, const StepEntry*, std::less<>>& ByName() {
  // Holds pointers into Table's static vector, valid because that vector is never modified.
  // Keywords are stored as the table writes them, in lower case, so the caller lowers the word
  // before looking it up.
  static const std::map<std::string, const StepEntry*, std::less<>> index = [] {
    std::map<std::string, const StepEntry*, std::less<>> map;
    for (const StepEntry& entry : Table()) map.emplace(entry.name, &entry);
    return map;
  }();
  return index;
}

// Letters to change, add, drop or swap with their neighbour to turn one word into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the cost of turning the first i letters of a into the first j letters of b. The
  // extra row and column stand for the empty prefix, where the cost is simply the number of
  // letters to drop or add.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbouring letters in swapped order cost one edit instead of two. For "szie" and
      // "size", d[3][3] sees "zi" against "iz" and takes d[1][1] + 1 = 1, so the whole distance is
      // 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

std::string Lower(std::string s) {
  // The parameter is unsigned char because tolower is undefined for negative values, which the
  // bytes of non-ASCII letters would be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// A carriage return is not a blank, which is why ParseScenario takes it off the end of a line
// before the line is split.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Columns count characters, not bytes: continuation bytes of UTF-8 take no column. The line
// is asked about from left to right, so the count goes on from the last answer (back to
// the start only when asked about an earlier byte): a line takes time in proportion to its
// length however many words it holds.
class Columns {
 public:
  // Keeps a view of the line and not a copy, so the line's text must outlive this object.
  explicit Columns(std::string_view line) : line_(line) {}
  int At(std::size_t byte) const {
    // An offset past the end counts as the end, so asking for the place just behind the last
    // character is allowed.
    byte = std::min(byte, line_.size());
    if (byte < byte_) {
      byte_ = 0;
      column_ = 1;
    }
    // Each byte that starts a character moves the column on by one. In "é x" the x is byte 3: the
    // two bytes of é add one, the blank adds one, and starting from 1 the answer is 3.
    for (; byte_ < byte; ++byte_)
      if ((static_cast<unsigned char>(line_[byte_]) & 0xC0) != 0x80) ++column_;
    return column_;
  }

 private:
  std::string_view line_;
  // The remembered position is mutable so that const methods such as Fail and EndColumn can ask
  // for columns. column_ is always the 1-based column that belongs to byte_, so the two must be
  // reset together.
  mutable std::size_t byte_ = 0;
  mutable int column_ = 1;
};

// Splits one line and converts its words, throwing every mistake as an InputError at the word's
// column. Split must run before RestFrom and EndColumn, since it sets the end of the text that
// both rely on. The line and the file name are held by reference and must outlive the parser.
class LineParser {
 public:
  LineParser(std::string_view line, const std::string& file, int lineNo)
      : line_(line), columns_(line), file_(file), lineNo_(lineNo) {}

  [[noreturn]] void Fail(int column, const std::string& message) const {
    throw InputError(file_, lineNo_, column, message);
  }

  // Splits the line into words; stops at # outside quotes. Remembers where the text ends.
  std::vector<Word> Split() {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
      while (i < line_.size() && IsBlank(line_[i])) ++i;
      // A # is looked for here at the start of a word as well as inside the bare-word loop, so
      // "size 800 600#note" and "size 800 600 #note" give the same words.
      if (i >= line_.size() || line_[i] == '#') break;
      Word w{"", columns_.At(i), false, i};
      if (line_[i] == '\'') {
        w.quoted = true;
        std::size_t open = i++;
        while (true) {
          // Reported at the opening quote, the only place that shows which word was left open.
          if (i >= line_.size()) Fail(columns_.At(open), "unterminated quoted word");
          if (line_[i] == '\'') {
            // A doubled quote stands for one quote and the word goes on: 'it''s' yields it's. A
            // single quote closes the word, so '' on its own yields an empty word that still
            // counts as an argument.
            if (i + 1 < line_.size() && line_[i + 1] == '\'') {
              w.text += '\'';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          w.text += line_[i++];
        }
        // Refuses text stuck to a closing quote, such as 'a'b, instead of quietly making two words
        // of it.
        if (i < line_.size() && !IsBlank(line_[i]) && line_[i] != '#')
          Fail(columns_.At(i), "expected a blank after the closing quote");
      } else {
        std::size_t start = i;
        while (i < line_.size() && !IsBlank(line_[i]) && line_[i] != '#') {
          // A bare word such as don't is refused at its quote; it has to be written 'don''t'.
          if (line_[i] == '\'') Fail(columns_.At(i), "a quote may only start a word");
          ++i;
        }
        w.text = std::string(line_.substr(start, i - start));
      }
      // Moved forward after each word, so it ends up just behind the last one, before any trailing
      // blanks or comment.
      textEnd_ = i;
      words.push_back(std::move(w));
    }
    return words;
  }

  // The line from a word on, as written, without a comment or trailing blanks.
  std::string RestFrom(const Word& w) const { return std::string(line_.substr(w.start, textEnd_ - w.start)); }

  // The column just after the last word, where a missing argument is reported: 9 for "size 800".
  int EndColumn() const { return columns_.At(textEnd_); }

  // Converts a word to a number within the range, or fails with the message that fits best. The
  // value also has to fit an int, whatever the range, though it is carried as long long.
  long long Number(const Word& w, const ArgShape& shape, Range range) const {
    if (w.quoted) Fail(w.column, std::string(shape.what) + " must be a number, not a quoted word");
    long long v = 0;
    const char* first = w.text.data();
    const char* last = first + w.text.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The whole word must be consumed, so "12x" and "+5" are refused here. This test comes before
    // the overflow test: a long run of digits is read to its end and goes on to "out of range",
    // while the same digits followed by a letter are reported as no whole number.
    if (w.text.empty() || ec == std::errc::invalid_argument || ptr != last)
      Fail(w.column, std::string(shape.what) + " must be a whole number, not '" + w.text + "'");
    if (ec == std::errc::result_out_of_range || v > INT_MAX || v < INT_MIN)
      Fail(w.column, std::string(shape.what) + " '" + w.text + "' is out of range");
    // Ranges that start at 0 or 1 get plainer wording when the value is too small: -5 for a
    // thickness says "must be 0 or more". Values that are too large, and other ranges, get the
    // message with both bounds.
    if (v < range.min && (range.min == 0 || range.min == 1))
      Fail(w.column, std::string(shape.what) + " must be " +
                         (range.min == 0 ? "0 or more" : "greater than 0") + ", not " + w.text);
    if (v < range.min || v > range.max)
      Fail(w.column, std::string(shape.what) + " must be from " + std::to_string(range.min) + " to " +
                         std::to_string(range.max) + ", not " + w.text);
    return v;
  }

  // Turns a word into an Arg by its kind. Edge and Choice store the lower-cased word, which lets
  // later code compare it directly with "none" or "off"; the other kinds keep the text as written.
  // Numbers, booleans and edges also fill in value.
  Arg Convert(const Word& w, const ArgShape& shape) const {
    Arg a{w.text, 0, 0, false, w.column};
    switch (shape.kind) {
      case Kind::NonNegative:
      case Kind::ScreenSize:
      case Kind::Density:
      case Kind::Extent:
      case Kind::Coordinate:
      case Kind::Size:
      case Kind::FontSize:
        a.value = Number(w, shape, RangeOf(shape.kind));
        break;
      case Kind::Length:
        // "150%" is read as 150 with percent set, against the percentage limits and not the pixel
        // ones. A quoted '150%' skips this branch and Number refuses it, and a lone "%" fails
        // because no digits are left.
        if (!w.quoted && !w.text.empty() && w.text.back() == '%') {
          Word number{w.text.substr(0, w.text.size() - 1), w.column, false};
          a.value = Number(number, shape, {1, kMaxPercent});
          a.percent = true;
        } else {
          a.value = Number(w, shape, RangeOf(Kind::Length));
        }
        break;
      case Kind::Word:
        // Only a quoted '' can be empty here.
        if (w.text.empty()) Fail(w.column, std::string(shape.what) + " must not be empty");
        break;
      // These kinds pass through unchecked and may be empty; an empty Name is how create makes a
      // control without a name.
      case Kind::Name:
      case Kind::Value:
      case Kind::Rest:
        break;
      case Kind::Boolean: {
        std::string v = Lower(w.text);
        if (v != "true" && v != "false") Fail(w.column, "expected true or false, not '" + w.text + "'");
        a.value = v == "true";
        break;
      }
      case Kind::Edge:
        a.text = Lower(w.text);
        // The position in kEdges plus one is the system's code: topleft is at index 3 and becomes
        // 4. Reordering that list would change which edge gets dragged.
        if (const auto it = std::find(kEdges.begin(), kEdges.end(), a.text); it != kEdges.end())
          a.value = it - kEdges.begin() + 1;
        else
          Fail(w.column, "unknown edge '" + w.text +
                             "' (left, right, top, bottom, topleft, topright, bottomleft, bottomright)");
        break;
      case Kind::Choice: {
        a.text = Lower(w.text);
        if (std::find(shape.choices.begin(), shape.choices.end(), a.text) == shape.choices.end()) {
          std::string list;
          for (const auto& c : shape.choices) list += (list.empty() ? "" : ", ") + c;
          Fail(w.column, "expected " + std::string(shape.what) + " (" + list + "), not '" + w.text + "'");
        }
        break;
      }
      case Kind::Version: {
        auto dot = w.text.find('.');
        if (dot == std::string::npos)
          Fail(w.column, "expected a version as MAJOR.MINOR, not '" + w.text + "'");
        ArgShape part{Kind::NonNegative, "version"};
        // Both halves are parsed as numbers before the list is consulted, so "6.x" is reported as
        // a bad number and not as an unknown version. "4.10" gives value 4 and minor 10.
        a.value = Number(Word{w.text.substr(0, dot), w.column, false}, part, RangeOf(Kind::NonNegative));
        a.minor = Number(Word{w.text.substr(dot + 1), w.column, false}, part, RangeOf(Kind::NonNegative));
        // Compares the text and not the numbers, so "6.01" is refused although its halves read as
        // 6 and 1.
        if (std::find(kVersions.begin(), kVersions.end(), w.text) == kVersions.end())
          Fail(w.column, "unknown version '" + w.text + "' (" + VersionList() + ")");
        break;
      }
    }
    return a;
  }

 private:
  std::string_view line_;
  Columns columns_;
  const std::string& file_;
  int lineNo_;
  std::size_t textEnd_ = 0;
};

// The arguments a line takes after its first can depend on it: "taskbar none" and "composition off"
// take no more.
std::size_t ExpectedCount(Op op, const std::vector<Arg>& parsedSoFar, std::size_t full) {
  // Relies on Convert having lower-cased the choice, so "taskbar NONE" ends here too. Any word
  // after it is then reported by ParseLine as unexpected.
  if (op == Op::Taskbar && !parsedSoFar.empty() && parsedSoFar[0].text == "none") return 1;
  if (op == Op::Composition && !parsedSoFar.empty() && parsedSoFar[0].text == "off") return 1;
  return full;
}

// The sizes of a drag: a side takes the one size it moves (left and right the width, top and
// bottom the height); a corner the width and the height. A side written with two sizes, as drags
// were once written, reads them as the width and the height (the runner checks that the one the
// side does not move is the window's own).
const ArgShape& DragSize(long long edge, std::size_t index, std::size_t sizesGiven) {
  // Static, because the function returns references to them.
  static const ArgShape width{Kind::Length, "width"}, height{Kind::Length, "height"},
      optionalHeight{Kind::Length, "height", true};
  // The index is the argument's position after the edge, 1 or 2. A corner needs both sizes, so
  // "drag topleft 800" fails with a missing height.
  if (!IsDragSide(edge)) return index == 1 ? width : height;
  if (sizesGiven >= 2) return index == 1 ? width : optionalHeight;
  // With a single size, "drag top 600" reads 600 as the height and "drag left 600" reads it as the
  // width. The second shape is optional, so the loop in ParseLine ends when no word is left.
  const bool across = edge == kDragLeft || edge == kDragRight;
  return index == 1 ? (across ? width : height) : optionalHeight;
}

// Parses one line into a step. A blank or comment-only line sets *empty and returns a default Step
// that the caller must drop.
Step ParseLine(std::string_view line, const std::string& file, int lineNo, bool* empty) {
  LineParser parser(line, file, lineNo);
  std::vector<Word> words = parser.Split();
  *empty = words.empty();
  if (words.empty()) return {};
  const Word& head = words[0];
  const auto& table = ByName();
  // A quoted first word is never taken as a keyword, even if its text matches one.
  auto it = head.quoted ? table.end() : table.find(Lower(head.text));
  if (it == table.end()) {
    const std::string nearest = NearestStep(head.text);
    parser.Fail(head.column, "unknown step '" + head.text + "'" +
                                 (nearest.empty() ? "" : "; did you mean '" + nearest + "'?"));
  }
  const StepEntry& sig = *it->second;

  Step step{sig.op, lineNo, head.column, {}, {}};
  // The number of arguments to read. It starts at the full signature and can shrink inside the
  // loop once the first argument is known.
  std::size_t count = sig.args.size();
  std::size_t w = 1;
  for (std::size_t k = 0; k < count; ++k) {
    // The shapes of a drag's sizes depend on the edge, so the table's own are replaced from the
    // second argument on. By then the edge word has been read, so there are at least two words and
    // the subtraction cannot wrap below zero.
    const ArgShape& shape =
        sig.op == Op::Drag && k > 0 ? DragSize(step.args[0].value, k, words.size() - 2) : sig.args[k];
    if (w >= words.size()) {
      if (shape.optional) break;
      parser.Fail(parser.EndColumn(), "missing " + std::string(shape.what));
    }
    // Takes the remainder of the line as one argument. A single quoted word gives its unquoted
    // text; anything else is taken as written, with inner blanks and quotes kept, so snapshot
    // after  resize keeps both blanks. Setting w to the end marks all the words as used.
    if (shape.kind == Kind::Rest) {
      bool oneQuoted = words.size() - w == 1 && words[w].quoted;
      std::string rest = oneQuoted ? words[w].text : parser.RestFrom(words[w]);
      step.args.push_back(Arg{rest, 0, 0, false, words[w].column});
      w = words.size();
      break;
    }
    step.args.push_back(parser.Convert(words[w++], shape));
    count = ExpectedCount(sig.op, step.args, count);
  }
  // Catches words beyond the signature, including those after "taskbar none" or "composition off".
  if (w < words.size()) parser.Fail(words[w].column, "unexpected '" + words[w].text + "'");
  // One length stands for both sides only as a percentage of the loaded size.
  if (sig.op == Op::Size && step.args.size() == 1 && !step.args[0].percent)
    parser.Fail(parser.EndColumn(), "missing height");
  // Keeps the step as the user wrote it, in its own letter case and spacing, for the heading that
  // a dump prints.
  step.text = parser.RestFrom(head);
  return step;
}

// Labels and names end up in XML and on the console, so the text must be UTF-8.
void CheckUtf8(std::string_view line, const std::string& file, int lineNo) {
  int column = 1;
  for (std::size_t i = 0; i < line.size(); ++column) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    // The leading bits of the first byte tell how many continuation bytes follow: 0xC3 starts with
    // 110 and needs one. A byte that cannot start a character, such as a stray continuation byte,
    // gives -1 and fails.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The bound is tested before the loop reads ahead, so a character cut off by the end of the
    // line is refused and not read past it.
    bool ok = extra >= 0 && i + extra < line.size();
    for (int k = 1; ok && k <= extra; ++k) ok = (static_cast<unsigned char>(line[i + k]) & 0xC0) == 0x80;
    if (!ok) throw InputError(file, lineNo, column, "the text is not valid UTF-8");
    i += static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace

const std::vector<StepEntry>& StepTable() {
  return Table();
}

// Searches by Op, so every Op value in use needs a row in the table. A lacking row is a mistake in
// the program and not in the scenario, hence logic_error instead of InputError.
const StepEntry& EntryOf(Op op) {
  const auto& table = Table();
  const auto it =
      std::find_if(table.begin(), table.end(), [op](const StepEntry& entry) { return entry.op == op; });
  if (it == table.end()) throw std::logic_error("a scenario line is missing from the table of lines");
  return *it;
}

bool IsEnvironment(Op op) {
  return EntryOf(op).environment;
}

// The step closest to a mistyped word, or an empty string if none is close. On equal distances the
// earlier table row wins, because only a smaller distance replaces the best.
std::string NearestStep(std::string_view word) {
  const std::string lower = Lower(std::string(word));
  std::string nearest;
  std::size_t best = std::string::npos;
  for (const StepEntry& entry : Table()) {
    const std::size_t distance = EditDistance(lower, entry.name);
    if (distance < best) {
      best = distance;
      nearest = entry.name;
    }
  }
  // Near enough: a slip of a letter or two in a word long enough that it is not just another word.
  return best <= 2 && best * 3 <= nearest.size() ? nearest : std::string();
}

// Reads the text line by line and stops at the first mistake with an InputError, so a returned
// scenario has passed every check of form. Whether names and properties exist is not checked here.
Scenario ParseScenario(std::string_view text, const std::string& file) {
  Scenario scenario{file, {}};
  // A byte order mark is dropped first; otherwise it would become part of the first word, and that
  // step would not be recognised.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted as well, so the numbers match what an editor shows.
    ++lineNo;
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline uses up the rest of the text, which ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Runs before the line is split, so the column counting in Columns can rely on complete
    // characters.
    CheckUtf8(line, file, lineNo);
    bool empty = false;
    Step step = ParseLine(line, file, lineNo, &empty);
    if (!empty) scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace fitx
