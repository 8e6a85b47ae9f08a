// Random forms that follow their monitor (MonitorAware) taken along random paths over a desktop
// of five monitors: moves, a monitor's density changed by the user, maximise, minimise and
// restore. Wherever the form stands in the normal state, its layout (client size, fonts, every
// control's bounds, the scales OnExitResize last reported) must be the layout of the same form
// started there; so the end of a path is the start on the last monitor, and coming back to a
// monitor gives that monitor's layout again. A failure prints its seed and a fitx scenario that
// reproduces it.
//
// FX_MONITOR_PATHS sets how many forms (one path each) a run tries, FX_MONITOR_SEED the first
// seed: FX_MONITOR_PATHS=20000 for a long run, FX_MONITOR_PATHS=1 FX_MONITOR_SEED=N for seed N.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "FormLayout.h"

namespace fxtest {
namespace {

constexpr int kDensities[] = {96, 120, 144, 168, 192, 240, 288};
constexpr int kDesignDensities[] = {96, 120, 144, 168, 192};

struct Screen {
  const char* Name;
  win32::RECT Rect;
};
// The primary first. E is small: a large form on it is held by its work area.
constexpr Screen kDesk[] = {
    {"A", {0, 0, 1920, 1080}},       {"B", {-2560, -360, 0, 1080}}, {"C", {1920, -1200, 5760, 960}},
    {"D", {-640, 1080, 2360, 3080}}, {"E", {5760, 0, 7360, 900}},
};
constexpr int kScreens = static_cast<int>(std::size(kDesk));

class Random {
 public:
  explicit Random(std::uint32_t seed) : gen_(seed) {}
  // 0 .. n-1; the engine's output is the same everywhere, the library's distributions are not.
  int Below(int n) { return static_cast<int>(gen_() % static_cast<std::uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T, std::size_t N>
  T Of(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::mt19937 gen_;
};

// A form file with frames, panels, own fonts and inherited ones, exclusions from the pass and
// from the font scaling, an odd design size and one of the design densities; {LEFT} and {TOP}
// stand for where it opens.
class FormMaker {
 public:
  explicit FormMaker(Random& r) : r_(r) {}

  std::string Make() {
    width_ = r_.Between(160, 660);
    height_ = r_.Between(110, 500);
    const int dpi = r_.Of(kDesignDensities);
    std::string body;
    const int count = r_.Between(2, 8);
    for (int i = 0; i < count; ++i) body += Control("  ", width_, height_, true);
    std::string scaler = "  object Fitscaler1: TFitscaler\n    MonitorAware = True\n";
    if (!names_.empty() && r_.Chance(40)) scaler += "    NoResizeCtl = '" + SomeNames() + "'\n";
    if (!names_.empty() && r_.Chance(40)) scaler += "    NoResizeFntCtl = '" + SomeNames() + "'\n";
    scaler += "    DesignFrmW = " + std::to_string(width_) + "\n    DesignFrmH = " + std::to_string(height_) +
              "\n    DesignDpiW = " + std::to_string(dpi) + "\n    DesignDpiH = " + std::to_string(dpi) +
              "\n  end\n";
    return "object Form1: TForm1\n  Left = {LEFT}\n  Top = {TOP}\n  BorderStyle = bsSizeable\n"
           "  ClientWidth = " +
           std::to_string(width_) + "\n  ClientHeight = " + std::to_string(height_) +
           "\n  Font.Size = " + std::to_string(r_.Between(7, 14)) + "\n" + scaler + body + "end\n";
  }

 private:
  std::string Bounds(const std::string& in, int w, int h) {
    const int width = r_.Between(8, std::max(8, w / 2));
    const int height = r_.Between(6, std::max(6, h / 3));
    return in + "  Left = " + std::to_string(r_.Between(0, std::max(0, w - width))) + "\n" + in +
           "  Top = " + std::to_string(r_.Between(0, std::max(0, h - height))) + "\n" + in +
           "  Width = " + std::to_string(width) + "\n" + in + "  Height = " + std::to_string(height) + "\n";
  }

  std::string OwnFont(const std::string& in) {
    if (!r_.Chance(35)) return "";
    return in + "  ParentFont = False\n" + in + "  Font.Size = " + std::to_string(r_.Between(6, 22)) + "\n";
  }

  std::string Control(const std::string& in, int w, int h, bool container) {
    std::string name(1, 'C');
    name += std::to_string(names_.size() + 1);
    names_.push_back(name);
    const int kind = r_.Below(container ? 5 : 3);
    static const char* const kClasses[] = {"TButton", "TLabel", "TEdit", "TPanel", "TFrame"};
    std::string text = in + (kind == 4 ? "inline " : "object ") + name + ": " + kClasses[kind] + "\n" +
                       Bounds(in, w, h) + OwnFont(in);
    if (kind >= 3) {
      const int children = r_.Between(1, 3);
      for (int i = 0; i < children; ++i) text += Control(in + "  ", w / 2 + 8, h / 3 + 6, false);
    }
    return text + in + "end\n";
  }

  std::string SomeNames() {
    std::string list;
    const int n = r_.Between(1, 2);
    for (int i = 0; i < n; ++i)
      list += (i ? ";" : "") + names_[static_cast<std::size_t>(r_.Below(static_cast<int>(names_.size())))];
    return list;
  }

  Random& r_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::string> names_;
};

std::string At(const std::string& form, int left, int top) {
  std::string text = form;
  text.replace(text.find("{LEFT}"), 6, std::to_string(left));
  text.replace(text.find("{TOP}"), 5, std::to_string(top));
  return text;
}

// One step of a path, as a scenario line says it.
struct Step {
  enum Kind { Move, Density, Maximize, Minimize, Restore } What;
  int X = 0;  // Move: where; Density: the monitor and its new density
  int Y = 0;

  std::string Line() const {
    switch (What) {
      case Move:
        return "move " + std::to_string(X) + " " + std::to_string(Y);
      case Density:
        return std::string("monitordpi ") + kDesk[X].Name + " " + std::to_string(Y);
      case Maximize:
        return "maximize";
      case Minimize:
        return "minimize";
      case Restore:
        return "restore";
    }
    return "";
  }
};

// A spot near a monitor's top-left corner: the larger part of the form is on that monitor
// whatever its size.
win32::POINT SpotOn(Random& r, int screen) {
  const win32::RECT& m = kDesk[screen].Rect;
  return {m.left + r.Between(0, 120), m.top + r.Between(0, 80)};
}

struct Case {
  std::uint32_t Seed;
  std::string Form;  // with {LEFT} and {TOP}
  int Densities[kScreens];
  win32::POINT Start;
  std::vector<Step> Path;
};

Case MakeCase(std::uint32_t seed) {
  Random r(seed);
  Case c{seed, FormMaker(r).Make(), {}, {}, {}};
  // Five different densities.
  std::vector<int> pool(std::begin(kDensities), std::end(kDensities));
  for (int& d : c.Densities) {
    const auto at = static_cast<std::ptrdiff_t>(r.Below(static_cast<int>(pool.size())));
    d = pool[static_cast<std::size_t>(at)];
    pool.erase(pool.begin() + at);
  }
  c.Start = SpotOn(r, r.Below(kScreens));
  const int steps = r.Between(3, 12);
  for (int i = 0; i < steps; ++i) {
    const int roll = r.Below(100);
    if (roll < 62) {
      const win32::POINT p = SpotOn(r, r.Below(kScreens));
      c.Path.push_back({Step::Move, p.x, p.y});
    } else if (roll < 74) {
      const int screen = r.Below(kScreens);
      c.Path.push_back({Step::Density, screen, r.Of(kDensities)});
    } else if (roll < 84) {
      c.Path.push_back({Step::Maximize});
    } else if (roll < 92) {
      c.Path.push_back({Step::Minimize});
    } else {
      c.Path.push_back({Step::Restore});
    }
  }
  c.Path.push_back({Step::Restore});
  return c;
}

struct ScaleReceiver {
  double X = 0;
  double Y = 0;
  void Exit(vcl::TObject*, double x, double y) {
    X = x;
    Y = y;
  }
};

class MonitorPathTest : public WindowTest {
 protected:
  void TearDown() override {
    forms_.clear();
    EXPECT_TRUE(errors.empty());
    WindowTest::TearDown();
  }

  // A fresh desktop for the case: the primary and four more monitors at their densities.
  void Desk(const Case& c) {
    forms_.clear();
    sim = &win32::sim::Install();
    Reinitialize();
    sim->SetScreen(1920, 1080);
    sim->SetDpi(c.Densities[0], c.Densities[0]);
    handles_.assign(1, sim->PrimaryMonitor());
    for (int i = 1; i < kScreens; ++i) handles_.push_back(sim->AddMonitor(kDesk[i].Rect, c.Densities[i]));
    win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }

  // Reads the form at (left, top), reports its scales to `receiver`, and shows it.
  vcl::TGenericForm& Start(const std::string& text, ScaleReceiver& receiver) {
    forms_.emplace_back(new vcl::TGenericForm(nullptr));
    vcl::TGenericForm& form = *forms_.back();
    vcl::ReadComponent(form, text);
    auto* scaler = dynamic_cast<TFitscaler*>(form.FindComponent(u"Fitscaler1"));
    scaler->SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&ScaleReceiver::Exit>(&receiver));
    form.Show();
    return form;
  }

  static void Apply(const Step& s, win32::HWND wnd, win32::sim::Simulator& desk,
                    const std::vector<win32::HMONITOR>& handles) {
    switch (s.What) {
      case Step::Move: {
        // As fitx moves a window: MoveWindow at its present size.
        win32::RECT r{};
        win32::GetWindowRect(wnd, &r);
        win32::MoveWindow(wnd, s.X, s.Y, r.right - r.left, r.bottom - r.top, win32::TRUE);
        break;
      }
      case Step::Density:
        desk.SetMonitorDpi(handles[static_cast<std::size_t>(s.X)], s.Y);
        break;
      case Step::Maximize:
        win32::ShowWindow(wnd, win32::SW_MAXIMIZE);
        break;
      case Step::Minimize:
        win32::ShowWindow(wnd, win32::SW_MINIMIZE);
        break;
      case Step::Restore:
        win32::ShowWindow(wnd, win32::SW_RESTORE);
        break;
    }
  }

  static std::string Layout(const vcl::TForm& form, const ScaleReceiver& scales) {
    std::ostringstream out;
    out.precision(17);
    out << Dump(form) << "scales x=" << scales.X << " y=" << scales.Y << '\n';
    return out.str();
  }

  // Runs the case; empty when every check held, else what failed with a scenario to reproduce it.
  std::string Run(const Case& c) {
    Desk(c);
    ScaleReceiver travelled;
    // The forms go before the receivers their last messages may still report to.
    struct Clear {
      std::vector<FormPtr>& Forms;
      ~Clear() { Forms.clear(); }
    } clear{forms_};
    vcl::TGenericForm& form = Start(At(c.Form, c.Start.x, c.Start.y), travelled);
    const win32::HWND wnd = form.Handle();
    // The layout of the form started on a monitor, by the monitor and its density now.
    std::map<std::pair<win32::HMONITOR, int>, std::string> started;
    std::string lines;
    for (std::size_t i = 0; i < c.Path.size(); ++i) {
      const Step& step = c.Path[i];
      lines += step.Line() + "\n";
      Apply(step, wnd, *sim, handles_);
      if (win32::IsIconic(wnd) || win32::IsZoomed(wnd)) continue;
      const win32::HMONITOR on = win32::MonitorFromWindow(wnd, win32::MONITOR_DEFAULTTONEAREST);
      const int dpi = static_cast<int>(win32::GetDpiForWindow(wnd));
      win32::RECT r{};
      win32::GetWindowRect(wnd, &r);
      auto& there = started[{on, dpi}];
      if (there.empty()) {
        ScaleReceiver fresh;
        there = Layout(Start(At(c.Form, r.left, r.top), fresh), fresh);
        forms_.pop_back();
      }
      const std::string now = Layout(form, travelled);
      if (now != there) return Report(c, lines, r.left, r.top, now, there);
    }
    return "";
  }

  // The seed, the two form files and the scenario that shows the difference with fitx.
  static std::string Report(const Case& c, const std::string& lines, int left, int top,
                            const std::string& now, const std::string& there) {
    std::string monitors;
    for (int i = 0; i < kScreens; ++i) {
      const win32::RECT& m = kDesk[i].Rect;
      monitors += std::string("monitor ") + kDesk[i].Name + " " + std::to_string(m.left) + " " +
                  std::to_string(m.top) + " " + std::to_string(m.right - m.left) + " " +
                  std::to_string(m.bottom - m.top) + " dpi " + std::to_string(c.Densities[i]) +
                  (i == 0 ? " primary" : "") + "\n";
    }
    std::ostringstream out;
    out << "seed " << c.Seed << " (FX_MONITOR_PATHS=1 FX_MONITOR_SEED=" << c.Seed
        << "): after the last step of the scenario the form differs from the same form started where "
           "it stands\n--- travelled:\n"
        << now << "--- started there:\n"
        << there << "--- form.dfm:\n"
        << At(c.Form, c.Start.x, c.Start.y) << "--- there.dfm:\n"
        << At(c.Form, left, top)
        << "--- path.fitx (fitx run form.dfm path.fitx: the last two dumps differ in their client, ctl or "
           "scales lines):\n"
        << monitors << "load\nshow\n"
        << lines << "dump\nload there.dfm\nshow\ndump\n";
    return out.str();
  }

  std::vector<win32::HMONITOR> handles_;
  std::vector<FormPtr> forms_;
};

std::uint32_t FromEnvironment(const char* name, std::uint32_t otherwise) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return otherwise;
  return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
}

TEST_F(MonitorPathTest, EveryPathEndsAsTheFormStartedThere) {
  const std::uint32_t first = FromEnvironment("FX_MONITOR_SEED", 1);
  const std::uint32_t count = FromEnvironment("FX_MONITOR_PATHS", 1000);
  int failures = 0;
  for (std::uint32_t seed = first; seed - first < count && failures < 3; ++seed) {
    const std::string failure = Run(MakeCase(seed));
    if (failure.empty()) continue;
    ++failures;
    ADD_FAILURE() << failure;
  }
}

}  // namespace
}  // namespace fxtest
