// A form that follows its monitor (MonitorAware True) on a desktop of monitors of different
// density: wherever it started and however it got to a monitor, it looks exactly as if it had
// started there; round trips come back to the same pixels; the size limits and the work area
// are those of the form's monitor. With the switch off a density change is left to the system.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "FormLayout.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "window/MonitorDpi.h"

namespace fxtest {
namespace {

// Common densities (125 % to 300 %), each on a monitor of its own in a row right of the primary
// (1920 x 1080 at 96 dpi), large enough for the form at any of them; a second 96-dpi monitor
// too, so that a move between equal densities is covered.
constexpr int kDensities[] = {120, 144, 168, 192, 288, 96};
constexpr int kMonitorWidth = 2600;
constexpr int kMonitorHeight = 1800;

win32::RECT MonitorRect(std::size_t i) {
  const int left = 1920 + static_cast<int>(i) * kMonitorWidth;
  return {left, 0, left + kMonitorWidth, kMonitorHeight};
}

// A form with a panel holding a label, a frame with a control of its own font, a control with
// an odd size, a control left out of the pass and one left out of the font scaling; the design
// client size is odd in both directions.
std::string MonitorForm(int left, int top, bool aware, const std::string& scalerLines = "") {
  return "object MonForm: TMonForm\n"
         "  Left = " +
         std::to_string(left) + "\n  Top = " + std::to_string(top) +
         "\n"
         "  ClientWidth = 401\n  ClientHeight = 297\n  Font.Size = 9\n"
         "  object Header: TPanel\n"
         "    Left = 0\n    Top = 0\n    Width = 401\n    Height = 41\n"
         "    ParentFont = False\n    Font.Size = 13\n"
         "    object Title: TLabel\n      Left = 7\n      Top = 9\n      Width = 123\n      Height = 17\n    "
         "end\n"
         "  end\n"
         "  inline Address: TFrame\n"
         "    Left = 11\n    Top = 53\n    Width = 257\n    Height = 97\n"
         "    object Street: TEdit\n      Left = 5\n      Top = 7\n      Width = 163\n      Height = 23\n"
         "      ParentFont = False\n      Font.Size = 11\n    end\n"
         "    object City: TLabel\n      Left = 5\n      Top = 41\n      Width = 77\n      Height = 15\n    "
         "end\n"
         "  end\n"
         "  object Notes: TEdit\n    Left = 279\n    Top = 53\n    Width = 111\n    Height = 97\n  end\n"
         "  object Fixed: TButton\n    Left = 13\n    Top = 259\n    Width = 75\n    Height = 25\n  end\n"
         "  object Plain: TButton\n    Left = 313\n    Top = 259\n    Width = 77\n    Height = 27\n"
         "    ParentFont = False\n    Font.Size = 10\n  end\n"
         "  object Fitscaler1: TFitscaler\n"
         "    NoResizeCtl = 'Fixed'\n    NoResizeFntCtl = 'Plain'\n" +
         std::string(aware ? "    MonitorAware = True\n" : "") + scalerLines +
         "    DesignFrmW = 401\n    DesignFrmH = 297\n    DesignDpiW = 96\n    DesignDpiH = 96\n"
         "  end\n"
         "end\n";
}

struct Bounds {
  int Left, Top, Width, Height;
  bool operator==(const Bounds&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "(" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << ")";
}

class MonitorAwareTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (std::size_t i = 0; i < std::size(kDensities); ++i)
      monitors.push_back(sim->AddMonitor(MonitorRect(i), kDensities[i]));
    win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  void TearDown() override {
    loaded.clear();
    EXPECT_TRUE(errors.empty());
    WindowTest::TearDown();
  }

  // Where a form stands on monitor i (-1: the primary).
  static win32::POINT SpotOn(int i) {
    if (i < 0) return {100, 100};
    const win32::RECT r = MonitorRect(static_cast<std::size_t>(i));
    return {r.left + 150, r.top + 120};
  }

  vcl::TGenericForm& Load(const std::string& text) {
    loaded.emplace_back(new vcl::TGenericForm(nullptr));
    vcl::ReadComponent(*loaded.back(), text);
    return *loaded.back();
  }

  vcl::TGenericForm& LoadAt(win32::POINT at, bool aware = true, const std::string& scalerLines = "") {
    return Load(MonitorForm(at.x, at.y, aware, scalerLines));
  }

  vcl::TGenericForm& LoadOn(int monitor, bool aware = true, const std::string& scalerLines = "") {
    return LoadAt(SpotOn(monitor), aware, scalerLines);
  }

  static void MoveTo(vcl::TForm& form, win32::POINT at) {
    win32::SetWindowPos(form.Handle(), nullptr, at.x, at.y, 0, 0,
                        win32::SWP_NOSIZE | win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  }

  static void MoveOnto(vcl::TForm& form, int monitor) { MoveTo(form, SpotOn(monitor)); }

  static TFitscaler& Scaler(const vcl::TComponent& form) {
    return *dynamic_cast<TFitscaler*>(form.FindComponent(u"Fitscaler1"));
  }

  std::vector<win32::HMONITOR> monitors;
  std::vector<FormPtr> loaded;
};

// Monitor indexes into kDensities: 0 = 120, 1 = 144, 2 = 168, 3 = 192, 4 = 288, 5 = 96;
// -1 is the 96-dpi primary.
struct Path {
  int start;
  std::vector<int> moves;  // the last one is where the form ends
};

const std::vector<Path> kPaths{
    {-1, {1}},      {-1, {0, 4, 2}},
    {1, {-1}},      {4, {3, 0, 1, -1, 5}},
    {5, {2, 4, 3}}, {2, {0, 1, 3, 4, 5, -1, 0}},
    {3, {4, 0}},    {0, {3, 3, 2}},
};

TEST_F(MonitorAwareTest, AFormMovedToAMonitorLooksAsIfItHadStartedThere) {
  for (const Path& path : kPaths) {
    const int end = path.moves.back();
    SCOPED_TRACE("from " + std::to_string(path.start) + " to " + std::to_string(end));
    vcl::TGenericForm& travelled = LoadOn(path.start);
    for (int m : path.moves) MoveOnto(travelled, m);
    vcl::TGenericForm& started = LoadOn(end);
    const int dpi = end < 0 ? 96 : kDensities[end];
    EXPECT_EQ(started.ClientWidth(), Fitscaler::RefToPixels(401, dpi, 96));
    EXPECT_EQ(started.ClientHeight(), Fitscaler::RefToPixels(297, dpi, 96));
    EXPECT_EQ(Dump(travelled), Dump(started));
    EXPECT_EQ(win32::GetDpiForWindow(travelled.Handle()), win32::GetDpiForWindow(started.Handle()));
    loaded.clear();
  }
}

// A form designed at 144 dpi opens on a 120-dpi monitor at 333 x 250 (333.3 x 250); moved to
// the 96-dpi primary it is 267 x 200 (266.7 x 200) as if it had started there, not 266 from the
// rounded 333, and at 288 dpi 800 x 600, with the same layout and the same reported scales as
// the form started on each.
TEST_F(MonitorAwareTest, TheSizeItOpensAtDoesNotBecomeItsSizeInDesignPixels) {
  sim->AddMonitor({-2000, -200, 0, 925}, 120);
  const auto form = [](win32::POINT at) {
    return "object Form1: TForm1\n  Left = " + std::to_string(at.x) + "\n  Top = " + std::to_string(at.y) +
           "\n  BorderStyle = bsSizeable\n  ClientWidth = 400\n  ClientHeight = 300\n"
           "  object Fitscaler1: TFitscaler\n    MonitorAware = True\n"
           "    DesignFrmW = 400\n    DesignFrmH = 300\n    DesignDpiW = 144\n    DesignDpiH = 144\n  end\n"
           "  object Button1: TButton\n    Left = 10\n    Top = 10\n    Width = 75\n    Height = 25\n  end\n"
           "end\n";
  };
  struct Receiver {
    double x = 0, y = 0;
    void Exit(vcl::TObject*, double sx, double sy) {
      x = sx;
      y = sy;
    }
  };
  const auto start = [&](win32::POINT at, Receiver& receiver) -> vcl::TGenericForm& {
    vcl::TGenericForm& f = Load(form(at));
    Scaler(f).SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&Receiver::Exit>(&receiver));
    f.Show();
    return f;
  };
  Receiver travelledScales;
  vcl::TGenericForm& travelled = start({-1658, -14}, travelledScales);
  EXPECT_EQ(travelled.ClientWidth(), 333);
  EXPECT_EQ(travelled.ClientHeight(), 250);
  struct Stop {
    win32::POINT at;
    int width, height;
  };
  for (const Stop& stop : {Stop{{96, 203}, 267, 200}, Stop{SpotOn(4), 800, 600}}) {
    SCOPED_TRACE(stop.width);
    MoveTo(travelled, stop.at);
    EXPECT_EQ(travelled.ClientWidth(), stop.width);
    EXPECT_EQ(travelled.ClientHeight(), stop.height);
    Receiver startedScales;
    const vcl::TGenericForm& started = start(stop.at, startedScales);
    EXPECT_EQ(Dump(travelled), Dump(started));
    EXPECT_EQ(travelledScales.x, startedScales.x);
    EXPECT_EQ(travelledScales.y, startedScales.y);
    loaded.pop_back();
  }
}

// A form held by the work area of a small monitor or by its size limits ends, once moved to a
// monitor with room or of more density, at the size it would have had if started there: the
// hold never enters its size in design pixels. The limits are in pixels of the density a form
// starts at, so the form started at the end has them at that density.
TEST_F(MonitorAwareTest, AFormHeldOnTheWayEndsAsIfItHadStartedWhereItEnds) {
  // 96 dpi, too small for the 401 x 297 form and its frame.
  const win32::RECT small{0, 1080, 400, 1330};
  sim->AddMonitor(small, 96);
  const win32::POINT onSmall{small.left, small.top};
  struct Case {
    const char* name;
    std::vector<win32::POINT> path;  // the start first
    std::string limits;              // the travelled form's
    std::string limitsAtEnd;         // the same at the density of the end
  };
  const std::string startSize = "    FormWidth = 600\n    FormHeight = 450\n";
  const Case cases[] = {
      {"area, to a larger monitor of the same density", {onSmall, SpotOn(5)}, "", ""},
      {"area, to a denser monitor", {onSmall, SpotOn(3)}, "", ""},
      {"area, from a larger monitor and on", {SpotOn(5), onSmall, SpotOn(3)}, "", ""},
      {"area, to a larger monitor", {SpotOn(5), onSmall}, "", ""},
      {"starting size beyond the area, to a larger monitor", {onSmall, SpotOn(5)}, startSize, startSize},
      {"maximum size, to a denser monitor",
       {SpotOn(5), SpotOn(3)},
       "    FormMaxWidth = 300\n    FormMaxHeight = 250\n",
       "    FormMaxWidth = 600\n    FormMaxHeight = 500\n"},
      {"maximum size and area, to a denser monitor",
       {onSmall, SpotOn(1)},
       "    FormMaxWidth = 350\n    FormMaxHeight = 300\n",
       "    FormMaxWidth = 525\n    FormMaxHeight = 450\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::TGenericForm& travelled = LoadAt(c.path.front(), true, c.limits);
    travelled.Show();
    for (std::size_t i = 1; i < c.path.size(); ++i) MoveTo(travelled, c.path[i]);
    vcl::TGenericForm& started = LoadAt(c.path.back(), true, c.limitsAtEnd);
    started.Show();
    EXPECT_EQ(Dump(travelled), Dump(started));
    EXPECT_EQ(win32::GetDpiForWindow(travelled.Handle()), win32::GetDpiForWindow(started.Handle()));
    loaded.clear();
  }
}

// Started on a 144-dpi monitor the 401 x 297 design opens at 1.5 times its size with every
// control converted at once, not at its design pixels.
TEST_F(MonitorAwareTest, OpensAtTheDesignClientSizeOfItsMonitorsDensity) {
  const vcl::TGenericForm& form = LoadOn(1);
  EXPECT_EQ(form.ClientWidth(), 602);   // 401 * 1.5 = 601.5, half up
  EXPECT_EQ(form.ClientHeight(), 446);  // 297 * 1.5 = 445.5
  const auto* notes = dynamic_cast<const vcl::TControl*>(form.FindComponent(u"Notes"));
  ASSERT_NE(notes, nullptr);
  // 279, 53, 111, 97 times 602 / 401 across and 446 / 297 down, half up.
  EXPECT_EQ(notes->Left(), 419);
  EXPECT_EQ(notes->Top(), 80);
  EXPECT_EQ(notes->Width(), 167);
  EXPECT_EQ(notes->Height(), 146);
  EXPECT_EQ(form.Font()->Size(), 14);  // 9 * 602 / 401 = 13.5
  // Still the first showing's to place: the start-up pass does not count as the first resize.
  EXPECT_FALSE(StateOf(Scaler(form)).Link.IsResized);
}

TEST_F(MonitorAwareTest, RoundTripsOverMonitorsAndDensityChangesGiveTheSamePixels) {
  vcl::TGenericForm& form = LoadOn(-1);
  win32::MoveWindow(form.Handle(), 100, 100, 523, 377, win32::TRUE);  // an odd size of the user's
  const std::string before = Dump(form);
  const win32::RECT rect = WindowRect(form.Handle());
  const int clientHeight = form.ClientHeight();
  // 100 % -> 150 % -> 200 % -> 125 % -> 100 %, and a longer trip by 300 %.
  for (const std::vector<int>& trip : {std::vector<int>{1, 3, 0, -1}, std::vector<int>{4, 2, 5, 0, -1}}) {
    for (int m : trip) MoveOnto(form, m);
    EXPECT_EQ(Dump(form), before);
    EXPECT_EQ(WindowRect(form.Handle()), rect);
  }
  // A 300 % monitor too low for the form holds it to its work area; that must not shrink it
  // for the monitors after.
  sim->AddMonitor({1920, 2000, 3520, 2900}, 288);
  win32::SetWindowPos(form.Handle(), nullptr, 1970, 2050, 0, 0,
                      win32::SWP_NOSIZE | win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  EXPECT_EQ(win32::GetDpiForWindow(form.Handle()), 288u);
  EXPECT_LT(form.ClientHeight(), 3 * clientHeight);
  MoveOnto(form, 1);
  MoveOnto(form, -1);
  EXPECT_EQ(Dump(form), before);
  EXPECT_EQ(WindowRect(form.Handle()), rect);
  // The primary's density changes under the form and comes back.
  sim->SetMonitorDpi(sim->PrimaryMonitor(), 168);
  EXPECT_NE(Dump(form), before);
  sim->SetMonitorDpi(sim->PrimaryMonitor(), 120);
  sim->SetMonitorDpi(sim->PrimaryMonitor(), 96);
  EXPECT_EQ(Dump(form), before);
  EXPECT_EQ(WindowRect(form.Handle()), rect);
}

// The size limits are in pixels of the density the form started at and scale with the
// density of the monitor it is on when a border drag applies them.
TEST_F(MonitorAwareTest, SizeLimitsScaleWithTheMonitorsDensity) {
  struct Case {
    int start;
    int to;
    win32::POINT least;  // the window size a drag far below the minimum ends at
  };
  const std::string limits = "    FormMinWidth = 400\n    FormMinHeight = 300\n";
  for (const Case& c : {Case{-1, -1, {400, 300}}, Case{-1, 1, {600, 450}}, Case{-1, 3, {800, 600}},
                        Case{1, -1, {267, 200}}, Case{1, 4, {800, 600}}}) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " to " + std::to_string(c.to));
    vcl::TGenericForm& form = LoadOn(c.start, true, limits);
    MoveOnto(form, c.to);
    const win32::RECT r = WindowRect(form.Handle());
    sim->DragBorder(form.Handle(), win32::WMSZ_BOTTOMRIGHT, {r.left, r.top, r.left + 50, r.top + 40});
    const win32::RECT held = WindowRect(form.Handle());
    EXPECT_EQ(held.right - held.left, c.least.x);
    EXPECT_EQ(held.bottom - held.top, c.least.y);
    loaded.clear();
  }
}

// Maximised, the form takes the size of its own monitor's work area and stands where the
// system puts a maximised window on it (its frame off the area's top-left corner), just as on
// the primary, whose area is 1920 x 1040 above the taskbar; not the primary's area at (0, 0).
TEST_F(MonitorAwareTest, AMaximisedFormTakesTheWorkAreaOfItsOwnMonitor) {
  for (const int monitor : {-1, 1, 4}) {
    SCOPED_TRACE(monitor);
    vcl::TGenericForm& form = LoadOn(monitor);
    win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
    const win32::RECT area =
        monitor < 0 ? win32::RECT{0, 0, 1920, 1040} : MonitorRect(static_cast<std::size_t>(monitor));
    const int dpi = monitor < 0 ? 96 : kDensities[monitor];
    const int frame = win32::GetSystemMetricsForDpi(win32::SM_CXFRAME, dpi) +
                      win32::GetSystemMetricsForDpi(win32::SM_CXPADDEDBORDER, dpi);
    EXPECT_EQ(WindowRect(form.Handle()),
              (win32::RECT{area.left - frame, area.top - frame, area.right - frame, area.bottom - frame}));
    loaded.clear();
  }
}

// With a maximum size the maximised form keeps its place on its monitor where it can and is
// held inside that monitor's area (not moved toward the primary's from (0, 0)).
TEST_F(MonitorAwareTest, AMaximumSizedFormStaysInsideItsMonitorWhenMaximised) {
  const win32::RECT area = MonitorRect(1);
  vcl::TGenericForm& form = LoadOn(1, true, "    FormMaxWidth = 700\n    FormMaxHeight = 500\n");
  // Reaching past the monitor's right edge, the larger part still on it.
  win32::SetWindowPos(form.Handle(), nullptr, area.right - 400, 100, 0, 0,
                      win32::SWP_NOSIZE | win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{area.right - 700, 100, area.right, 600}));
}

// Restored from maximised or minimised, the form takes the next size it is given: the
// component's own sizing at the restore (to the size it kept, which changes no rectangle and so
// ends with no WM_WINDOWPOSCHANGED) must not leave that next size taken for a restore.
TEST_F(MonitorAwareTest, ASizeGivenAfterARestoreIsTaken) {
  for (const int monitor : {-1, 1}) {
    for (const int away : {win32::SW_MAXIMIZE, win32::SW_MINIMIZE}) {
      SCOPED_TRACE(std::to_string(monitor) + (away == win32::SW_MAXIMIZE ? " maximised" : " minimised"));
      vcl::TGenericForm& form = LoadOn(monitor);
      const win32::RECT before = WindowRect(form.Handle());
      win32::ShowWindow(form.Handle(), away);
      win32::ShowWindow(form.Handle(), win32::SW_RESTORE);
      ASSERT_EQ(WindowRect(form.Handle()), before);
      win32::MoveWindow(form.Handle(), before.left, before.top, before.right - before.left - 100,
                        before.bottom - before.top - 80, win32::TRUE);
      EXPECT_EQ(WindowRect(form.Handle()),
                (win32::RECT{before.left, before.top, before.right - 100, before.bottom - 80}));
      loaded.clear();
    }
  }
}

// At each of the nine positions the first showing puts the form inside the monitor it opens
// on, at the edge or the middle that the position names.
TEST_F(MonitorAwareTest, FirstShowingPlacesTheFormOnItsOwnMonitor) {
  const char* positions[] = {"rpTopLeft",    "rpTopCenter",    "rpTopRight",
                             "rpMiddleLeft", "rpMiddleCenter", "rpMiddleRight",
                             "rpBottomLeft", "rpBottomCenter", "rpBottomRight"};
  const win32::RECT area = MonitorRect(1);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(positions[i]);
    vcl::TGenericForm& form = LoadOn(1, true, std::string("    FormPos = ") + positions[i] + "\n");
    form.Show();
    const win32::RECT r = WindowRect(form.Handle());
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int column = i % 3;
    const int row = i / 3;
    const int left[] = {area.left, area.left + (area.right - area.left - width) / 2, area.right - width};
    const int top[] = {area.top, area.top + (area.bottom - area.top - height) / 2, area.bottom - height};
    EXPECT_EQ(r.left, left[column]);
    EXPECT_EQ(r.top, top[row]);
    EXPECT_EQ(form.ClientWidth(), 602);  // placing moves the form without sizing it
    loaded.clear();
  }
}

// A control made at run time and recorded on one monitor (by DynamicAdd, or by the refresh
// of the next pass) is scaled from what it was there once the form has moved to another.
// Between the primary and the 144-dpi monitor the factors are 602 / 401 across and 446 / 297
// down.
TEST_F(MonitorAwareTest, ControlsAddedAtRunTimeFollowTheFormToAnotherMonitor) {
  struct Case {
    int addedOn;
    int movedTo;
    bool dynamicAdd;
    Bounds given;
    Bounds after;
  };
  const Case cases[] = {
      {-1, 1, true, {200, 150, 80, 30}, {300, 225, 120, 45}},
      {1, -1, true, {300, 225, 120, 45}, {200, 150, 80, 30}},
      {-1, 1, false, {200, 150, 80, 30}, {300, 225, 120, 45}},
      // Recorded at 302 * 401 / 602 = 201.2 -> 201 (and so on), then doubled at 192 dpi.
      {1, 3, true, {302, 224, 121, 44}, {402, 298, 162, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.addedOn) + (c.dynamicAdd ? " DynamicAdd" : " refresh"));
    vcl::TGenericForm& form = LoadOn(c.addedOn);
    auto* added = new vcl::TButton(&form);
    added->SetName(u"Added");
    added->SetParent(&form);
    added->SetBounds(c.given.Left, c.given.Top, c.given.Width, c.given.Height);
    if (c.dynamicAdd)
      Scaler(form).DynamicAdd();
    else
      new vcl::TTimer(added);  // both component counts change: the next pass refreshes
    MoveOnto(form, c.movedTo);
    EXPECT_EQ((Bounds{added->Left(), added->Top(), added->Width(), added->Height()}), c.after);
    loaded.clear();
  }
}

// What OnExitResize reports stays relative to the form's size on its monitor: about 1 where
// the form has its design size for the monitor's density, whatever that density is.
TEST_F(MonitorAwareTest, ReportsScalesOfTheFormsSizeOnItsMonitor) {
  struct Receiver {
    std::vector<std::pair<double, double>> scales;
    void Exit(vcl::TObject*, double x, double y) { scales.emplace_back(x, y); }
  } receiver;
  vcl::TGenericForm& form = LoadOn(-1);
  Scaler(form).SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&Receiver::Exit>(&receiver));
  MoveOnto(form, 3);  // 192 dpi: 802 x 594
  ASSERT_FALSE(receiver.scales.empty());
  EXPECT_DOUBLE_EQ(receiver.scales.back().first, 802.0 / 401 * 96 / 192);
  EXPECT_DOUBLE_EQ(receiver.scales.back().second, 594.0 / 297 * 96 / 192);
  win32::MoveWindow(form.Handle(), SpotOn(3).x, SpotOn(3).y, 1000, 800, win32::TRUE);
  EXPECT_DOUBLE_EQ(receiver.scales.back().first, form.ClientWidth() / 401.0 * 96 / 192);
}

// The switch is stored only when on, so forms without it are written as before.
TEST_F(MonitorAwareTest, TheSwitchIsWrittenToTheFormFileOnlyWhenOn) {
  for (const bool aware : {false, true}) {
    vcl::TGenericForm& form = LoadOn(-1, aware);
    const std::string text = vcl::WriteComponent(form);
    EXPECT_EQ(text.find("MonitorAware = True") != std::string::npos, aware);
    EXPECT_EQ(text.find("MonitorAware") != std::string::npos, aware);
    loaded.clear();
  }
}

// The arithmetic between densities: half up, a limit of 0 stays "no limit", and values past
// the 32-bit range saturate instead of wrapping.
TEST(MonitorArithmetic, ConvertsBetweenDensitiesHalfUpAndSaturates) {
  struct Case {
    std::int32_t value, from, to, limit;
  };
  for (const Case& c :
       {Case{400, 96, 144, 600}, Case{400, 144, 96, 267}, Case{0, 96, 288, 0}, Case{333, 96, 0, 333},
        Case{2147483647, 96, 288, 2147483647}, Case{-2147483647 - 1, 96, 192, -2147483647 - 1}}) {
    SCOPED_TRACE(std::to_string(c.value) + " from " + std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(Fitscaler::LimitAt(c.value, c.from, c.to), c.limit);
  }
  EXPECT_EQ(Fitscaler::RefToPixels(401, 120, 96), 501);  // 501.25
  EXPECT_EQ(Fitscaler::RefToPixels(401, 144, 96), 602);  // 601.5
  EXPECT_EQ(Fitscaler::RefToPixels(1e12, 288, 96), 2147483647);
  EXPECT_EQ(Fitscaler::RefToPixels(Fitscaler::PixelsToRef(602, 144, 96), 144, 96), 602);
  EXPECT_DOUBLE_EQ(Fitscaler::PixelsToRef(501, 120, 96), 400.8);
}

// With the switch off the component leaves a density change to the system, which keeps the
// window's size (the new frame takes from the client area); with it on the window takes the
// size of its reference size at the new density.
TEST_F(MonitorAwareTest, OnlyTheSwitchTakesOverTheSizeAtADensityChange) {
  for (const bool aware : {false, true}) {
    SCOPED_TRACE(aware ? "aware" : "not aware");
    vcl::TGenericForm& form = LoadOn(-1, aware);
    const win32::RECT before = WindowRect(form.Handle());
    MoveOnto(form, 1);
    const win32::RECT after = WindowRect(form.Handle());
    if (aware) {
      EXPECT_EQ(form.ClientWidth(), 602);
      EXPECT_EQ(form.ClientHeight(), 446);
      EXPECT_EQ(StateOf(Scaler(form)).Basis.RunDpiW, 144);
    } else {
      EXPECT_EQ(after.right - after.left, before.right - before.left);
      EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
      EXPECT_LT(form.ClientWidth(), 401);
      EXPECT_EQ(StateOf(Scaler(form)).Basis.RunDpiW, 96);
    }
    loaded.clear();
  }
}

}  // namespace
}  // namespace fxtest
