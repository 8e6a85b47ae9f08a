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

InputError::InputError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : "") +
                         (column > 0 ? ":" + std::to_string(column) : "") + ": " + message) {}

bool IsEnvironment(Op op) {
  return op <= Op::Style;
}

namespace {

struct Word {
  std::string text;
  int column;
  bool quoted;
  std::size_t start = 0;  // byte offset in the line
};

// Argument kinds of a signature. Numbers of the simulated system are held to ranges in
// which no arithmetic on them can overflow: coordinates and sizes far beyond any screen,
// and screens and densities as large as a window manager takes.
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

struct Range {
  long long min;
  long long max;
};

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

struct ArgSpec {
  Kind kind;
  const char* what;
  bool optional = false;
  std::vector<std::string> choices = {};
};

struct Signature {
  Op op;
  std::vector<ArgSpec> args;
};

const std::map<std::string, Signature, std::less<>>& Signatures() {
  static const std::map<std::string, Signature, std::less<>> table = {
      {"screen", {Op::Screen, {{Kind::ScreenSize, "width"}, {Kind::ScreenSize, "height"}}}},
      {"dpi", {Op::Dpi, {{Kind::Density, "density"}, {Kind::Density, "vertical density", true}}}},
      {"version", {Op::Version, {{Kind::Version, "version (MAJOR.MINOR)"}}}},
      {"taskbar",
       {Op::Taskbar,
        {{Kind::Choice, "edge", false, {"top", "left", "right", "bottom", "none"}},
         {Kind::Extent, "thickness"},
         {Kind::Choice, "autohide", true, {"autohide"}}}}},
      {"composition",
       {Op::Composition,
        {{Kind::Choice, "on or off", false, {"on", "off"}},
         {Kind::Extent, "left margin"},
         {Kind::Extent, "top margin"},
         {Kind::Extent, "right margin"},
         {Kind::Extent, "bottom margin"}}}},
      {"locale", {Op::Locale, {{Kind::Word, "language abbreviation"}}}},
      {"monitor",
       {Op::Monitor,
        {{Kind::Word, "monitor name"},
         {Kind::Coordinate, "left"},
         {Kind::Coordinate, "top"},
         {Kind::ScreenSize, "width"},
         {Kind::ScreenSize, "height"},
         {Kind::Choice, "dpi", false, {"dpi"}},
         {Kind::Density, "density"},
         {Kind::Choice, "primary", true, {"primary"}}}}},
      {"monitordpi", {Op::MonitorDpi, {{Kind::Word, "monitor name"}, {Kind::Density, "density"}}}},
      {"monitoraware", {Op::MonitorAware, {{Kind::Choice, "on or off", false, {"on", "off"}}}}},
      {"style", {Op::Style, {{Kind::Choice, "style", false, {"custom", "system"}}}}},
      {"load", {Op::Load, {{Kind::Word, "form file", true}}}},
      {"show", {Op::Show, {}}},
      {"hide", {Op::Hide, {}}},
      {"move", {Op::Move, {{Kind::Coordinate, "left"}, {Kind::Coordinate, "top"}}}},
      {"size", {Op::Size, {{Kind::Length, "width"}, {Kind::Length, "height", true}}}},
      {"drag", {Op::Drag, {{Kind::Edge, "edge"}, {Kind::Length, "width"}, {Kind::Length, "height"}}}},
      {"maximize", {Op::Maximize, {}}},
      {"minimize", {Op::Minimize, {}}},
      {"restore", {Op::Restore, {}}},
      {"set", {Op::Set, {{Kind::Word, "property"}, {Kind::Value, "value"}}}},
      {"create",
       {Op::Create,
        {{Kind::Word, "class"},
         {Kind::Name, "name"},
         {Kind::Word, "owner"},
         {Kind::Word, "parent"},
         {Kind::Coordinate, "left"},
         {Kind::Coordinate, "top"},
         {Kind::Size, "width"},
         {Kind::Size, "height"}}}},
      {"free", {Op::Free, {{Kind::Name, "name"}}}},
      {"rename", {Op::Rename, {{Kind::Name, "name"}, {Kind::Name, "new name"}}}},
      {"font", {Op::Font, {{Kind::Name, "name"}, {Kind::FontSize, "size"}}}},
      {"parentfont", {Op::ParentFont, {{Kind::Name, "name"}, {Kind::Boolean, "true or false"}}}},
      {"dynamicadd", {Op::DynamicAdd, {}}},
      {"dynamicdelete", {Op::DynamicDelete, {}}},
      {"enabled", {Op::Enabled, {{Kind::Boolean, "true or false"}}}},
      {"dump", {Op::Dump, {}}},
      {"snapshot", {Op::Snapshot, {{Kind::Rest, "label"}}}},
      {"save", {Op::Save, {{Kind::Word, "form file"}}}},
  };
  return table;
}

// In the order of the system's sizing-edge codes, which count from 1.
const std::vector<std::string> kEdges = {"left",     "right",  "top",        "topleft",
                                         "topright", "bottom", "bottomleft", "bottomright"};

// The systems the component tells apart, as their versions are written.
const std::vector<std::string> kVersions = {"4.0", "4.10", "4.90", "5.0", "5.1",
                                            "6.0", "6.1",  "6.2",  "6.3", "10.0"};

// "4.0, 4.10, ... or 10.0"
std::string VersionList() {
  std::string list;
  for (std::size_t i = 0; i < kVersions.size(); ++i)
    list += (i == 0 ? "" : i + 1 == kVersions.size() ? " or " : ", ") + kVersions[i];
  return list;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Columns count characters, not bytes: continuation bytes of UTF-8 take no column. The line
// is asked about from left to right, so the count goes on from the last answer (back to
// the start only when asked about an earlier byte): a line takes time in proportion to its
// length however many words it holds.
class Columns {
 public:
  explicit Columns(std::string_view line) : line_(line) {}
  int At(std::size_t byte) const {
    byte = std::min(byte, line_.size());
    if (byte < byte_) {
      byte_ = 0;
      column_ = 1;
    }
    for (; byte_ < byte; ++byte_)
      if ((static_cast<unsigned char>(line_[byte_]) & 0xC0) != 0x80) ++column_;
    return column_;
  }

 private:
  std::string_view line_;
  mutable std::size_t byte_ = 0;
  mutable int column_ = 1;
};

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
      if (i >= line_.size() || line_[i] == '#') break;
      Word w{"", columns_.At(i), false, i};
      if (line_[i] == '\'') {
        w.quoted = true;
        std::size_t open = i++;
        while (true) {
          if (i >= line_.size()) Fail(columns_.At(open), "unterminated quoted word");
          if (line_[i] == '\'') {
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
        if (i < line_.size() && !IsBlank(line_[i]) && line_[i] != '#')
          Fail(columns_.At(i), "expected a blank after the closing quote");
      } else {
        std::size_t start = i;
        while (i < line_.size() && !IsBlank(line_[i]) && line_[i] != '#') {
          if (line_[i] == '\'') Fail(columns_.At(i), "a quote may only start a word");
          ++i;
        }
        w.text = std::string(line_.substr(start, i - start));
      }
      textEnd_ = i;
      words.push_back(std::move(w));
    }
    return words;
  }

  // The line from a word on, as written, without a comment or trailing blanks.
  std::string RestFrom(const Word& w) const { return std::string(line_.substr(w.start, textEnd_ - w.start)); }

  int EndColumn() const { return columns_.At(textEnd_); }

  long long Number(const Word& w, const ArgSpec& shape, Range range) const {
    if (w.quoted) Fail(w.column, std::string(shape.what) + " must be a number, not a quoted word");
    long long v = 0;
    const char* first = w.text.data();
    const char* last = first + w.text.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (w.text.empty() || ec == std::errc::invalid_argument || ptr != last)
      Fail(w.column, std::string(shape.what) + " must be a whole number, not '" + w.text + "'");
    if (ec == std::errc::result_out_of_range || v > INT_MAX || v < INT_MIN)
      Fail(w.column, std::string(shape.what) + " '" + w.text + "' is out of range");
    if (v < range.min && (range.min == 0 || range.min == 1))
      Fail(w.column, std::string(shape.what) + " must be " +
                         (range.min == 0 ? "0 or more" : "greater than 0") + ", not " + w.text);
    if (v < range.min || v > range.max)
      Fail(w.column, std::string(shape.what) + " must be from " + std::to_string(range.min) + " to " +
                         std::to_string(range.max) + ", not " + w.text);
    return v;
  }

  Arg Convert(const Word& w, const ArgSpec& shape) const {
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
        if (!w.quoted && !w.text.empty() && w.text.back() == '%') {
          Word number{w.text.substr(0, w.text.size() - 1), w.column, false};
          a.value = Number(number, shape, {1, kMaxPercent});
          a.percent = true;
        } else {
          a.value = Number(w, shape, RangeOf(Kind::Length));
        }
        break;
      case Kind::Word:
        if (w.text.empty()) Fail(w.column, std::string(shape.what) + " must not be empty");
        break;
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
        ArgSpec part{Kind::NonNegative, "version"};
        a.value = Number(Word{w.text.substr(0, dot), w.column, false}, part, RangeOf(Kind::NonNegative));
        a.minor = Number(Word{w.text.substr(dot + 1), w.column, false}, part, RangeOf(Kind::NonNegative));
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

// The arguments a step takes depend on its first argument for these two.
std::size_t ExpectedCount(Op op, const std::vector<Arg>& parsedSoFar, std::size_t full) {
  if (op == Op::Taskbar && !parsedSoFar.empty() && parsedSoFar[0].text == "none") return 1;
  if (op == Op::Composition && !parsedSoFar.empty() && parsedSoFar[0].text == "off") return 1;
  return full;
}

Step ParseLine(std::string_view line, const std::string& file, int lineNo, bool* empty) {
  LineParser parser(line, file, lineNo);
  std::vector<Word> words = parser.Split();
  *empty = words.empty();
  if (words.empty()) return {};
  const Word& head = words[0];
  const auto& table = Signatures();
  auto it = head.quoted ? table.end() : table.find(Lower(head.text));
  if (it == table.end()) parser.Fail(head.column, "unknown step '" + head.text + "'");
  const Signature& sig = it->second;

  Step step{sig.op, lineNo, head.column, {}, {}};
  std::size_t count = sig.args.size();
  std::size_t w = 1;
  for (std::size_t k = 0; k < count; ++k) {
    const ArgSpec& shape = sig.args[k];
    if (w >= words.size()) {
      if (shape.optional) break;
      parser.Fail(parser.EndColumn(), "missing " + std::string(shape.what));
    }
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
  if (w < words.size()) parser.Fail(words[w].column, "unexpected '" + words[w].text + "'");
  // One length stands for both sides only as a percentage of the loaded size.
  if (sig.op == Op::Size && step.args.size() == 1 && !step.args[0].percent)
    parser.Fail(parser.EndColumn(), "missing height");
  step.text = parser.RestFrom(head);
  return step;
}

// Labels and names end up in XML and on the console, so the text must be UTF-8.
void CheckUtf8(std::string_view line, const std::string& file, int lineNo) {
  int column = 1;
  for (std::size_t i = 0; i < line.size(); ++column) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    bool ok = extra >= 0 && i + extra < line.size();
    for (int k = 1; ok && k <= extra; ++k) ok = (static_cast<unsigned char>(line[i + k]) & 0xC0) == 0x80;
    if (!ok) throw InputError(file, lineNo, column, "the text is not valid UTF-8");
    i += static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace

Scenario ParseScenario(std::string_view text, const std::string& file) {
  Scenario scenario{file, {}};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    CheckUtf8(line, file, lineNo);
    bool empty = false;
    Step step = ParseLine(line, file, lineNo, &empty);
    if (!empty) scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace fitx
