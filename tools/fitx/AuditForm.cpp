// Auditing one form: it runs on the simulated desktop at its design density and size and then at
// every density, size and MonitorAware setting asked for; each moment is compared with the design
// one, so that only what scaling broke is reported. Text is measured from the font files on the
// simulated desktop, or by the real system when the form runs on real windows (--native).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "component/Tools.h"
#include "fitscaler/Fitscaler.h"
#include "tools/fitx/AtomicFile.h"
#include "tools/fitx/Audit.h"
#include "tools/fitx/AuditMeasure.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/Runner.h"
#include "tools/fitx/SimEnvironment.h"
#include "tools/fitx/Svg.h"
#include "win32/sim.h"
#if defined(FITX_NATIVE)
#include "tools/fitx/NativeEnvironment.h"
#endif

namespace fitx {

std::string AuditSize::Label() const {
  switch (kind) {
    case Kind::Design:
      return "design";
    case Kind::Percent:
      return std::to_string(width) + " %";
    case Kind::Pixels:
      return std::to_string(width) + "x" + std::to_string(height);
    case Kind::Max:
      break;
  }
  return "max";
}

namespace {

// The line of each control's "object" in a text form file, by name (no letter case); names
// may hold letters of any script, as the reader allows.
std::map<std::string, int> ObjectLines(const std::string& text) {
  static const std::regex object(R"(^\s*(object|inherited|inline)\s+([^\s:]+)\s*:)", std::regex::icase);
  std::map<std::string, int> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (std::regex_search(line, m, object)) {
      std::string name = m[2];
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      lines.emplace(name, number);
    }
  }
  return lines;
}

// A density per axis, as the scenario's "dpi X Y" line sets it.
struct Density {
  int x = 96;
  int y = 96;
  bool operator==(const Density&) const = default;
};

// The density the loaded form's layout was designed at, by the component's own rule (read off
// the started component: its stored DesignDpiW and DesignDpiH, else the form's PixelsPerInch,
// else the screen's); a form that carries no component counts as designed at its PixelsPerInch,
// else at the density it ran at.
Density LoadedDesignDensity(const ScenarioForm* form, Density ran) {
  if (form == nullptr) return ran;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (const auto* scaler = dynamic_cast<const Fitscaler::TFitscaler*>(form->Components(i))) {
      const Fitscaler::TDesignDensity d = Fitscaler::DesignDensityOf(*scaler);
      if (d.X > 0 && d.Y > 0) return {d.X, d.Y};
    }
  if (form->PixelsPerInch() > 0) return {form->PixelsPerInch(), form->PixelsPerInch()};
  return ran;
}

// A design density no screen of the simulated desktop can have cannot be run as the design moment.
// The message names the file's line that gives it (the component's DesignDpiW or DesignDpiH, else
// the form's PixelsPerInch), where the file is text.
void CheckDesignDensity(const std::string& file, const std::string& text, Density design) {
  for (const int value : {design.x, design.y}) {
    if (value >= kMinDpi && value <= kMaxDpi) continue;
    static const std::regex property(
        R"(^\s*(\w+\.)?(DesignDpiW|DesignDpiH|PixelsPerInch)\s*=\s*\+?(\d+)\s*$)", std::regex::icase);
    std::string where = file, source = "PixelsPerInch";
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (std::regex_match(line, m, property) && m[3] == std::to_string(value)) {
        where += ":" + std::to_string(number);
        source = m[2];
        break;
      }
    }
    throw std::runtime_error(where + ": the form is designed at " + std::to_string(value) + " dpi (" +
                             source + "), which no screen the audit runs on has (" + std::to_string(kMinDpi) +
                             " to " + std::to_string(kMaxDpi) + " dpi)");
  }
}

// The scenario of one density and MonitorAware setting: the form as it opens, at its design
// size in the normal state (where the drift check starts: a form that opens maximised comes back
// to a normal window), each size asked for, and back to the design size. Snapshots are taken in
// that order.
// On real windows the screen is the one there is: "max" is its work area.
std::string ScenarioText(Density dpi, bool monitorAware, const std::vector<AuditSize>& sizes,
                         bool realScreen) {
  std::string s = std::string(realScreen ? "" : "screen 1920 1080\n") + "dpi " + std::to_string(dpi.x) + " " +
                  std::to_string(dpi.y) + "\nmonitoraware " + (monitorAware ? "on" : "off") +
                  "\nload\nshow\nsnapshot design\nrestore\nsize 100% 100%\nsnapshot start\n";
  bool maximized = false;
  for (const AuditSize& size : sizes) {
    if (maximized && size.kind != AuditSize::Kind::Max) s += "restore\n";
    switch (size.kind) {
      case AuditSize::Kind::Design:
        s += "size 100% 100%\n";
        break;
      case AuditSize::Kind::Percent:
        s += "size " + std::to_string(size.width) + "% " + std::to_string(size.width) + "%\n";
        break;
      case AuditSize::Kind::Pixels:
        s += "size " + std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
        break;
      case AuditSize::Kind::Max:
        if (!maximized) s += "maximize\n";
        break;
    }
    maximized = size.kind == AuditSize::Kind::Max;
    s += "snapshot size\n";
  }
  if (maximized) s += "restore\n";
  return s + "size 100% 100%\nsnapshot back\n";
}

// Classes whose text is what a user types, not a caption the form's designer gave it.
bool TextIsUserContent(const std::string& className) {
  static const char* const kinds[] = {"TEdit", "TMemo", "TComboBox", "TListBox", "TRichEdit", "TMaskEdit"};
  return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return className == k; });
}

// A caption the audit measures: text the form's designer wrote, in a control that is seen.
bool HasCaption(const ControlView& c) {
  return c.shown && c.font && !c.text.empty() && !TextIsUserContent(c.className);
}

int FontPixels(const ControlView& c, int dpi) {
  return static_cast<int>((static_cast<long long>(*c.font) * dpi + 36) / 72);
}

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t c = b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    c = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i)
      c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

struct Measured {
  long long width = 0;
  std::string face;
};

// The widest line of a control's text in its font at `dpi`.
Measured MeasureText(AuditTextMeasure& measure, const ControlView& c, int dpi) {
  win32::LOGFONTW lf{};
  lf.lfHeight = -FontPixels(c, dpi);
  lf.lfWeight = c.fontBold ? win32::FW_BOLD : win32::FW_NORMAL;
  const std::u16string face = Utf16(c.fontName);
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), lf.lfFaceName);
  Measured m;
  std::u16string text = Utf16(c.text);
  std::erase(text, u'&');  // an accelerator's mark is not drawn
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    m.width = std::max(m.width, measure.Width(lf, std::u16string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  m.face = measure.Face(lf);
  return m;
}

struct Box {
  long long left, top, right, bottom;
};

Box BoxOf(const ControlView& c) {
  return {c.left, c.top, static_cast<long long>(c.left) + c.width, static_cast<long long>(c.top) + c.height};
}

bool Intersect(const Box& a, const Box& b, Box& into) {
  into = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  return into.left < into.right && into.top < into.bottom;
}

// How far a control reaches outside its parent's client area (0: inside).
long long Outside(const FormView& view, const ControlView& c) {
  long long w = view.clientWidth, h = view.clientHeight;
  if (c.parentIndex >= 0) {
    w = view.controls[static_cast<std::size_t>(c.parentIndex)].width;
    h = view.controls[static_cast<std::size_t>(c.parentIndex)].height;
  }
  const Box b = BoxOf(c);
  return std::max({0LL, -b.left, -b.top, b.right - w, b.bottom - h});
}

// The checks of one moment against the design moment; `report` takes each finding.
class Checker {
 public:
  Checker(const std::string& file, const std::map<std::string, int>& lines, const AuditOptions& options,
          AuditTextMeasure& measure)
      : file_(file), lines_(lines), options_(options), measure_(measure) {}

  // The design moment's own faults, by control: the later moments report only what is new.
  void Design(const FormView& view, int dpi, bool aware, std::vector<Finding>& design) {
    design_ = view;
    designDpi_ = dpi;
    faults_ = Faults(view, dpi, aware, "design", design);
  }

  void Compare(const FormView& view, int dpi, bool aware, const std::string& size,
               std::vector<Finding>& into) {
    std::vector<Finding> found;
    Faults(view, dpi, aware, size, found);
    for (Finding& f : found)
      if (faults_.count(Key(f) + f.tag) == 0) into.push_back(std::move(f));
  }

  // The moment with every caption measured as the checks measure it, for its picture.
  FormView WithMeasuredText(FormView view, bool aware) {
    const int fontDpi = aware ? designDpi_ : view.dpi;
    for (ControlView& c : view.controls)
      if (HasCaption(c))
        c.measured = MeasuredText{MeasureText(measure_, c, fontDpi).width, FontPixels(c, fontDpi)};
    return view;
  }

  // Sizing away and back: each control's bounds as they were.
  void Drift(const FormView& start, const FormView& back, int dpi, bool aware, std::vector<Finding>& into) {
    for (std::size_t i = 0; i < start.controls.size() && i < back.controls.size(); ++i) {
      const ControlView &a = start.controls[i], &b = back.controls[i];
      if (a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height) continue;
      Finding f = Make("drift", {a}, dpi, aware, "design");
      f.message = a.name + " moves from " + Bounds(a) + " to " + Bounds(b) + " after sizing away and back";
      f.figures = {{"left", b.left - a.left},
                   {"top", b.top - a.top},
                   {"width", b.width - a.width},
                   {"height", b.height - a.height}};
      into.push_back(std::move(f));
    }
  }

 private:
  static std::string Bounds(const ControlView& c) {
    return std::to_string(c.left) + "," + std::to_string(c.top) + " " + std::to_string(c.width) + "x" +
           std::to_string(c.height);
  }

  static std::string Key(const Finding& f) {
    std::string key = f.kind;
    for (const std::string& c : f.controls) key += "\t" + c;
    return key;
  }

  Finding Make(const std::string& kind, std::initializer_list<ControlView> controls, int dpi, bool aware,
               const std::string& size) const {
    Finding f;
    f.kind = kind;
    f.file = file_;
    for (const ControlView& c : controls) f.controls.push_back(c.name);
    std::string lower = f.controls.empty() ? "" : f.controls.front();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto line = lines_.find(lower);
    f.line = line == lines_.end() ? 1 : line->second;
    f.dpi = dpi;
    f.size = size;
    f.monitorAware = aware;
    return f;
  }

  // Every fault of one moment; returns their keys.
  std::set<std::string> Faults(const FormView& view, int dpi, bool aware, const std::string& size,
                               std::vector<Finding>& into) {
    std::set<std::string> keys;
    auto add = [&](Finding f) {
      keys.insert(Key(f) + f.tag);
      into.push_back(std::move(f));
    };
    // MonitorAware off, text in points is drawn at the system's density while the form keeps its
    // pixels; on, the component converts the fonts with the layout, so their size is in the
    // form's design density.
    const int fontDpi = aware ? designDpi_ : view.dpi;
    for (std::size_t i = 0; i < view.controls.size(); ++i) {
      const ControlView& c = view.controls[i];
      if (!c.shown) continue;
      if (HasCaption(c)) {
        const Measured m = MeasureText(measure_, c, fontDpi);
        const long long room = CaptionSpanOf(c).width;
        if (m.width > room) {
          Finding f = Make("text-cut", {c}, dpi, aware, size);
          f.message = c.name + " '" + c.text + "' needs " + std::to_string(m.width) + " px, has " +
                      std::to_string(room) + " px";
          f.figures = {{"needed", m.width}, {"available", room}};
          f.face = m.face;
          add(std::move(f));
        }
      }
      if (c.font && FontPixels(c, fontDpi) < options_.minFontPx) {
        Finding f = Make("too-small", {c}, dpi, aware, size);
        f.message = c.name + " font is " + std::to_string(FontPixels(c, fontDpi)) + " px, below " +
                    std::to_string(options_.minFontPx) + " px";
        f.figures = {{"fontPx", FontPixels(c, fontDpi)}, {"minimum", options_.minFontPx}};
        f.tag = "\tfont";
        add(std::move(f));
      }
      if (c.width < 4 || c.height < 4) {
        Finding f = Make("too-small", {c}, dpi, aware, size);
        f.message =
            c.name + " is " + std::to_string(c.width) + "x" + std::to_string(c.height) + " px, below 4 px";
        f.figures = {{"width", c.width}, {"height", c.height}, {"minimum", 4}};
        f.tag = "\tsize";
        add(std::move(f));
      }
      if (const long long out = Outside(view, c); out > 0) {
        Finding f = Make("outside", {c}, dpi, aware, size);
        f.message =
            c.name + " reaches " + std::to_string(out) + " px outside " +
            (c.parentIndex >= 0 ? view.controls[static_cast<std::size_t>(c.parentIndex)].name : view.name);
        f.figures = {{"outside", out}};
        add(std::move(f));
      }
    }
    // Siblings, swept in order of their left edges: each pair whose spans in x meet is compared.
    std::map<int, std::vector<std::size_t>> byParent;
    for (std::size_t i = 0; i < view.controls.size(); ++i)
      if (view.controls[i].shown) byParent[view.controls[i].parentIndex].push_back(i);
    for (auto& [parent, ids] : byParent) {
      std::sort(ids.begin(), ids.end(),
                [&](std::size_t a, std::size_t b) { return view.controls[a].left < view.controls[b].left; });
      for (std::size_t x = 0; x < ids.size(); ++x) {
        const Box a = BoxOf(view.controls[ids[x]]);
        for (std::size_t y = x + 1; y < ids.size() && BoxOf(view.controls[ids[y]]).left < a.right; ++y) {
          Box overlap{};
          if (!Intersect(a, BoxOf(view.controls[ids[y]]), overlap)) continue;
          const ControlView &first = view.controls[std::min(ids[x], ids[y])],
                            &second = view.controls[std::max(ids[x], ids[y])];
          Finding f = Make("overlap", {first, second}, dpi, aware, size);
          f.message = first.name + " and " + second.name + " overlap in " + std::to_string(overlap.left) +
                      "," + std::to_string(overlap.top) + " " + std::to_string(overlap.right - overlap.left) +
                      "x" + std::to_string(overlap.bottom - overlap.top);
          f.figures = {{"left", overlap.left},
                       {"top", overlap.top},
                       {"width", overlap.right - overlap.left},
                       {"height", overlap.bottom - overlap.top}};
          add(std::move(f));
        }
      }
    }
    return keys;
  }

  const std::string& file_;
  const std::map<std::string, int>& lines_;
  const AuditOptions& options_;
  AuditTextMeasure& measure_;
  FormView design_;
  int designDpi_ = 96;
  std::set<std::string> faults_;
};

// The text of the form to run: the file's, with a TFitscaler dropped on the form when it has none.
std::string FormToRun(const std::string& text, const std::map<std::string, int>& names, bool add,
                      bool& skipped) {
  static const std::regex has(R"(:\s*TFitscaler\b)", std::regex::icase);
  skipped = false;
  if (std::regex_search(text, has)) return text;
  if (!add) {
    skipped = true;
    return text;
  }
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  const std::size_t lineStart = text.rfind('\n', end) + 1;
  if (end == std::string::npos || text.compare(lineStart, end + 1 - lineStart, "end") != 0) return text;
  // A name no component of the form bears already.
  int n = 1;
  while (names.count("fitscaler" + std::to_string(n)) != 0) ++n;
  return text.substr(0, lineStart) + "  object Fitscaler" + std::to_string(n) + ": TFitscaler\n  end\n" +
         text.substr(lineStart);
}

// A copy of the form, under its own name, alone in a folder of its own in the system's temporary
// folder (so that nothing else there passes for its ancestors); removed when done.
class TemporaryForm {
 public:
  // The folder is made new for this copy alone (mkdtemp refuses a name that exists, and no other
  // user may enter it), so removing the copy and the folder afterwards removes only what this
  // run wrote.
  TemporaryForm(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
      throw WriteError("cannot write a copy of the form in the temporary folder: " + error.message());
#if defined(_WIN32)
    // Without mkdtemp: create_directory makes no folder whose name exists, so the one it makes is
    // as new.
    std::random_device random;
    for (int attempt = 0; folder_.empty(); ++attempt) {
      const fs::path folder = temporary / ("fitx-audit-" + std::to_string(random()));
      if (fs::create_directory(folder, error)) folder_ = folder;
      if (error || (folder_.empty() && attempt == 100))
        throw WriteError("cannot make a folder for a copy of the form in " + temporary.string() + ": " +
                         (error ? error.message() : "every name tried exists"));
    }
#else
    std::string folder = (temporary / "fitx-audit-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) ThrowWriteError(folder, errno);
    folder_ = folder;
#endif
    path_ = (folder_ / fs::path(file).filename()).string();
    try {
      WriteFileAtomically(path_, text);
    } catch (...) {
      fs::remove(folder_, error);
      throw;
    }
  }
  TemporaryForm(const TemporaryForm&) = delete;
  TemporaryForm& operator=(const TemporaryForm&) = delete;
  ~TemporaryForm() {
    std::error_code error;
    std::filesystem::remove(path_, error);
    std::filesystem::remove(folder_, error);
  }
  const std::string& Path() const {
    return path_;
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

std::unique_ptr<AuditTextMeasure> MakeMeasure(bool native) {
#if defined(FITX_NATIVE)
  if (native) return RealTextMeasure();
#endif
  (void)native;
#if defined(FITX_FONT_FILES)
  return FontFileTextMeasure();
#else
  throw std::runtime_error(
      "the audit on the simulator needs the Linux build (text measured from font files)");
#endif
}

std::unique_ptr<Environment> MakeEnvironment(bool real) {
#if defined(FITX_NATIVE)
  if (real) return std::make_unique<NativeEnvironment>(std::string());
#endif
  (void)real;
  return std::make_unique<SimEnvironment>();
}

Density ScreenDensity(bool native) {
#if defined(FITX_NATIVE)
  if (native) {
    const auto [x, y] = RealScreenDpi();
    return {x, y};
  }
#endif
  (void)native;
  return {};
}

// Gives the findings from `from` on the picture of the moment they were found at.
void Illustrate(const FormView& view, const std::string& label, std::vector<Finding>& findings,
                std::size_t from) {
  for (std::size_t i = from; i < findings.size(); ++i) {
    Picture picture{label, view, {}};
    for (std::size_t c = 0; c < view.controls.size(); ++c)
      if (std::find(findings[i].controls.begin(), findings[i].controls.end(), view.controls[c].name) !=
          findings[i].controls.end())
        picture.outlined.push_back(c);
    findings[i].picture = RenderPicture(picture);
  }
}

// Why the user's own file cannot be loaded, if it cannot: the copy that ran has a component more
// near its end, so a position the reader gives there is not the file's.
std::optional<std::string> OwnLoadError(const std::string& file, const std::vector<std::string>& searchPath) {
  try {
    SimEnvironment environment;
    Runner runner(environment, file);
    runner.SetSearchPath(searchPath);
    runner.Run(ParseScenario("load\n", "(audit)"));
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::nullopt;
}

}  // namespace

FormAudit AuditForm(const std::string& file, const AuditOptions& options) {
  FormAudit audit;
  audit.file = file;
  std::string text;
  if (std::optional<std::string> read = ReadInputFile(file, audit.error); read)
    text = std::move(*read);
  else
    return audit;
  bool skipped = false;
  const std::map<std::string, int> lines = ObjectLines(text);
  const std::string toRun = FormToRun(text, lines, options.addComponent, skipped);
  if (skipped) {
    audit.skipped = true;
    return audit;
  }
  std::optional<TemporaryForm> temporary;
  try {
    temporary.emplace(file, toRun);
  } catch (const WriteError& e) {
    audit.error = e.what();
    return audit;
  }
  const TemporaryForm& copy = *temporary;
  std::unique_ptr<AuditTextMeasure> measure;
  try {
    measure = MakeMeasure(options.native);
  } catch (const std::exception& e) {
    audit.error = e.what();
    return audit;
  }
  Checker checker(file, lines, options, *measure);
  const std::vector<std::string> searchPath{std::filesystem::path(file).parent_path().string()};
  const Density screen = ScreenDensity(options.native);
  // One run: its snapshots' views, with the measure installed for the checks made after it.
  // Gives the density the loaded form says it was designed at. With --native a form runs on real
  // windows at the screen's density; a design density the screen is not at runs on the simulator
  // (its text still measured by the real system).
  auto run = [&](Density dpi, bool aware, const std::vector<AuditSize>& sizes, auto&& use) {
    const bool real = options.native && dpi == screen;
    const std::unique_ptr<Environment> environment = MakeEnvironment(real);
    if (!real) win32::sim::Current().SetTextMeasure(measure->ForSimulator());
    Runner runner(*environment, copy.Path());
    runner.SetSearchPath(searchPath);
    RunResult result = runner.Run(ParseScenario(ScenarioText(dpi, aware, sizes, real), "(audit)"));
    use(result.pictures);
    if (!real) win32::sim::Current().SetTextMeasure(nullptr);
    return LoadedDesignDensity(runner.Form(), dpi);
  };
  // Most forms are designed at 96 dpi; a form that says otherwise is run again at its own.
  Density designDpi;
  try {
    for (bool aware : options.monitorAware) {
      std::vector<Finding> design;
      const auto takeDesign = [&](const std::vector<Picture>& pictures) {
        design.clear();
        checker.Design(pictures.front().form, designDpi.x, aware, design);
      };
      if (const Density loaded = run(designDpi, aware, {}, takeDesign); loaded != designDpi) {
        CheckDesignDensity(file, text, loaded);
        designDpi = loaded;
        run(designDpi, aware, {}, takeDesign);
      }
      if (options.design && aware == options.monitorAware.front())
        for (Finding& f : design) {
          f.message = f.kind + ": " + f.message;
          f.kind = "design";
          audit.findings.push_back(std::move(f));
        }
      for (int dpi : options.dpis)
        run({dpi, dpi}, aware, options.sizes, [&](const std::vector<Picture>& pictures) {
          // Pictures: as opened, the start of the drift check, one per size, back.
          for (std::size_t i = 0; i < options.sizes.size() && i + 2 < pictures.size(); ++i) {
            const std::size_t before = audit.findings.size();
            const std::string label = options.sizes[i].Label();
            checker.Compare(pictures[i + 2].form, dpi, aware, label, audit.findings);
            if (!options.htmlDir.empty() && audit.findings.size() > before)
              Illustrate(checker.WithMeasuredText(pictures[i + 2].form, aware),
                         std::to_string(dpi) + " dpi, " + label, audit.findings, before);
          }
          const std::size_t before = audit.findings.size();
          checker.Drift(pictures[1].form, pictures.back().form, dpi, aware, audit.findings);
          if (!options.htmlDir.empty() && audit.findings.size() > before)
            Illustrate(checker.WithMeasuredText(pictures.back().form, aware),
                       std::to_string(dpi) + " dpi, back", audit.findings, before);
        });
    }
  } catch (const std::exception& e) {
    // Messages name the copy that ran; the user knows the form by its own name.
    audit.error = e.what();
    for (std::size_t at; (at = audit.error.find(copy.Path())) != std::string::npos;)
      audit.error.replace(at, copy.Path().size(), file);
    if (toRun != text)
      if (std::optional<std::string> own = OwnLoadError(file, searchPath)) audit.error = *own;
    audit.findings.clear();
  }
  return audit;
}

}  // namespace fitx
