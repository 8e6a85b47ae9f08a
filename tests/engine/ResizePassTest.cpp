// The resize pass: scales, bounds and fonts from the base values, the guards, which
// controls are walked, the drawing lock, the maximised correction and OnExitResize.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "engine/Rounding.h"
#include "vcl/Themes.h"

namespace fxtest {
namespace {

using win32::SIZE_MAXIMIZED;
using win32::SIZE_MINIMIZED;
using win32::SIZE_RESTORED;

// Receives OnExitResize as a bound method, the way a form file binds it.
struct TReceiver {
  // One entry is added per event, in firing order, so a test can tell a nested pass from the outer
  // one.
  std::vector<std::pair<double, double>> calls;
  // Optional extra step for one test. It runs after the scales are stored, so a call that ends in
  // an exception still leaves its entry.
  std::function<void()> also;
  void ExitResize(vcl::TObject* sender, double x, double y) {
    EXPECT_NE(dynamic_cast<TFitscaler*>(sender), nullptr);
    calls.emplace_back(x, y);
    if (also) also();
  }
};

// Fixture for direct runs of the pass on a form with a 400 x 300 reference size and font size 9. X
// is the client width over 400, Y the client height over 300, and the font factor F the smaller of
// the two.
class ResizePass : public FormTest {
 protected:
  // The tables call this again after form.reset(), so everything a row may have changed has to be
  // set up here.
  void SetUp() override {
    FormTest::SetUp();
    // Assigning a fresh value keeps the member's address, which is what the event binding below
    // holds.
    receiver = TReceiver{};
    form->Font()->SetSize(9);
    ReferenceSize(400, 300, 9);
    fx->SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&TReceiver::ExitResize>(&receiver));
  }
  // Hands a client size straight to ResizeCtrls without resizing the window. The sizes are cut to
  // 16 bits, as in a size message, so 65535 is the largest usable value.
  void Pass(int clientWidth, int clientHeight, win32::WPARAM kind = SIZE_RESTORED) {
    ResizeCtrls(StateOf(*fx), form->Handle(), kind, static_cast<win32::WORD>(clientWidth),
                static_cast<win32::WORD>(clientHeight));
  }
  struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
  };
  static Bounds Of(const vcl::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

  TReceiver receiver;
};

// Bounds are the base times the scale plus one half, cut toward zero: 75 * 1.5 = 112.5 gives 113,
// but -10 * 1.5 = -15 gives -14. A control's font is cut down, the form's is rounded half up: 9 *
// 1.5 = 13.5 gives 13 and 14. Results of 0 become 1, positions included. Density divides out: 600
// / 400 * 96 / 144 = 1.
TEST_F(ResizePass, BoundsAndFontsFollowTheScalesWithTheirRoundings) {
  // Serves twice in the last row: as a design density that makes X enormous, and as the value that
  // left and width saturate to.
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    const char* what;
    int ownerW, ownerH, designW, designH, runW, runH, clientW, clientH;
    int base[4];  // left, top, width, height
    int baseFont;
    int expected[4];
    int font, formFont;
    double x, y;
  };
  // clang-format off
  const std::vector<Row> rows{
      {"X 1.5, Y 2",                              400, 300, 96,   96, 96,  96,  600,   600, {10, 20, 75, 30},   9, {15, 40, 113, 60},     13, 14, 1.5,            2.0},
      {"negative positions round toward zero",    400, 300, 96,   96, 96,  96,  600,   600, {-10, -20, 75, 30}, 9, {-14, -39, 113, 60},   13, 14, 1.5,            2.0},
      {"density 96 on 144 gives the base back",   400, 300, 96,   96, 144, 144, 600,   450, {10, 20, 75, 30},   9, {10, 20, 75, 30},      9,  9,  1.0,            1.0},
      {"F 0.5 keeps a control font at 1",         400, 300, 96,   96, 96,  96,  200,   300, {10, 20, 75, 30},   1, {5, 20, 38, 30},       1,  5,  0.5,            1.0},
      {"zero results become 1",                   400, 300, 96,   96, 96,  96,  160,   300, {0, 0, 1, 0},       9, {1, 1, 1, 1},          3,  4,  0.4,            1.0},
      {"run density 0 keeps X at 1",              400, 300, 96,   96, 0,   96,  4000,  300, {10, 20, 75, 30},   9, {10, 20, 75, 30},      9,  9,  1.0,            1.0},
      {"reference width 0 keeps X at 1",          0,   300, 96,   96, 96,  96,  4000,  600, {10, 20, 75, 30},   9, {10, 40, 75, 60},      9,  9,  1.0,            2.0},
      {"a scale past the 32-bit range saturates", 1,   300, kMax, 96, 1,   96,  65535, 300, {10, -20, 75, 30},  9, {kMax, -19, kMax, 30}, 9,  9,  65535.0 * kMax, 1.0},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    form.reset();
    SetUp();
    // Replaces what ReferenceSize stored. A zero here or in a run density must leave that axis at
    // scale 1 instead of dividing by zero.
    StateOf(*fx).Basis.ReferenceWidth = r.ownerW;
    StateOf(*fx).Basis.ReferenceHeight = r.ownerH;
    StateOf(*fx).Basis.DesignDpiW = r.designW;
    StateOf(*fx).Basis.DesignDpiH = r.designH;
    StateOf(*fx).Basis.RunDpiW = r.runW;
    StateOf(*fx).Basis.RunDpiH = r.runH;
    // A label has no window: the values reach the control as computed, however large.
    auto* control = Add<vcl::TLabel>(u"Label1", 7, 7, 7, 7);
    // With ParentFont on, the label would end up showing the form's size, 14 in the first row, and
    // not its own 13.
    control->SetParentFont(false);
    Record(u"Label1", r.base[0], r.base[1], r.base[2], r.base[3], r.baseFont);
    Pass(r.clientW, r.clientH);
    EXPECT_EQ(Of(*control), (Bounds{r.expected[0], r.expected[1], r.expected[2], r.expected[3]}));
    EXPECT_EQ(control->Font()->Size(), r.font);
    EXPECT_EQ(form->Font()->Size(), r.formFont);
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0], std::make_pair(r.x, r.y));
    const PCtrlInfo rec = FindCtrl(StateOf(*fx), u"Label1");
    // The Old fields hold what the pass has just applied, while the base fields keep the recorded
    // values. The next pass scales from the base again, so rounding errors do not add up from one
    // resize to the next.
    EXPECT_EQ((Bounds{rec->OldLeft, rec->OldTop, rec->OldWidth, rec->OldHeight}), Of(*control));
    EXPECT_EQ(rec->OldFontSize, r.font);
    EXPECT_EQ((Bounds{rec->Left, rec->Top, rec->Width, rec->Height}),
              (Bounds{r.base[0], r.base[1], r.base[2], r.base[3]}));
    EXPECT_EQ(StateOf(*fx).Basis.PrevScaleX, r.x);
    EXPECT_EQ(StateOf(*fx).Basis.PrevScaleY, r.y);
    // Fonts follow the smaller scale, so 1.5 by 2 gives 1.5.
    EXPECT_EQ(StateOf(*fx).Basis.PrevScaleF, std::min(r.x, r.y));
    EXPECT_TRUE(StateOf(*fx).Link.IsResized);
  }
}

// The guard depends on the kind of size message. Without it a client size of 0 x 0 would shrink
// the controls and fonts to their minimum. It comes before the lock, the event and the IsResized
// flag.
TEST_F(ResizePass, MinimisedChangesNothing) {
  auto* button = Add<vcl::TButton>(u"Button1", 7, 7, 7, 7);
  Record(u"Button1", 10, 20, 75, 30, 9);
  sim->ResetCounts();
  Pass(0, 0, SIZE_MINIMIZED);
  EXPECT_EQ(Of(*button), (Bounds{7, 7, 7, 7}));
  EXPECT_EQ(form->Font()->Size(), 9);
  EXPECT_TRUE(receiver.calls.empty());
  EXPECT_FALSE(StateOf(*fx).Link.IsResized);
  EXPECT_EQ(sim->LockCalls(), 0);
}

TEST_F(ResizePass, WithoutRecordsTheFormFontStillFollowsAndTheEventFires) {
  // Start values that differ from this pass's 2, 1.5 and 1.5, so that any write to them shows. The
  // scales are published as recorded controls are handled, and here there are none.
  StateOf(*fx).Basis.PrevScaleX = 0.75;
  StateOf(*fx).Basis.PrevScaleY = 0.5;
  StateOf(*fx).Basis.PrevScaleF = 0.5;
  Add<vcl::TButton>(u"Unrecorded", 7, 7, 7, 7);
  Pass(800, 450);
  // F is the smaller of 800 / 400 and 450 / 300, and 9 * 1.5 = 13.5 rounds up to 14.
  EXPECT_EQ(form->Font()->Size(), 14);
  ASSERT_EQ(receiver.calls.size(), 1u);
  EXPECT_EQ(receiver.calls[0], std::make_pair(2.0, 1.5));
  EXPECT_TRUE(StateOf(*fx).Link.IsResized);
  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleX, 0.75);
  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleY, 0.5);
  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleF, 0.5);
}

// Both scales are 2. The first record of a repeated name wins, so Twice goes to 20 and not 100. A
// frame's child needs a record that names that very frame, and an excluded frame takes its
// children with it. The walk goes one level into frames: Inner is scaled as a child of Frame1, but
// Deep inside it is left alone.
TEST_F(ResizePass, WhichControlsAreWalked) {
  auto* first = Add<vcl::TButton>(u"Twice", 0, 0, 1, 1);
  auto* frame = Add<vcl::TFrame>(u"Frame1", 0, 0, 1, 1);
  auto* child = Add<vcl::TEdit>(u"Edit1", 0, 0, 1, 1, frame);
  auto* stranger = Add<vcl::TEdit>(u"Edit2", 0, 0, 1, 1, frame);
  auto* excludedFrame = Add<vcl::TFrame>(u"Frame2", 0, 0, 1, 1);
  auto* excludedChild = Add<vcl::TEdit>(u"Edit3", 0, 0, 1, 1, excludedFrame);
  auto* inner = Add<vcl::TFrame>(u"Inner", 0, 0, 1, 1, frame);
  auto* innerChild = Add<vcl::TEdit>(u"Deep", 0, 0, 1, 1, inner);
  // A component that is not a control, owned by the form like the others: the walk has to step
  // over it.
  new vcl::TTimer(form.get());
  Record(u"Twice", 10, 10, 10, 10);
  Record(u"Twice", 50, 50, 50, 50);
  Record(u"Frame1", 20, 20, 20, 20);
  Record(u"Edit1", 30, 30, 30, 30, 0, false, u"Frame1");
  Record(u"Edit2", 30, 30, 30, 30, 0, false, u"Frame2");  // another frame's name
  Record(u"Frame2", 20, 20, 20, 20);
  Record(u"Edit3", 30, 30, 30, 30, 0, false, u"Frame2");
  Record(u"Inner", 40, 40, 40, 40, 0, false, u"Frame1");
  Record(u"Deep", 40, 40, 40, 40, 0, false, u"Inner");
  // Written in lower case on purpose: names in the exclusion list match without regard to case.
  fx->SetNoResizeCtl(u"frame2");
  Pass(800, 600);
  EXPECT_EQ(Of(*first), (Bounds{20, 20, 20, 20}));
  EXPECT_EQ(Of(*frame), (Bounds{40, 40, 40, 40}));
  EXPECT_EQ(Of(*child), (Bounds{60, 60, 60, 60}));
  EXPECT_EQ(Of(*stranger), (Bounds{0, 0, 1, 1}));
  EXPECT_EQ(Of(*excludedFrame), (Bounds{0, 0, 1, 1}));
  EXPECT_EQ(Of(*excludedChild), (Bounds{0, 0, 1, 1}));
  EXPECT_EQ(Of(*inner), (Bounds{80, 80, 80, 80}));
  EXPECT_EQ(Of(*innerChild), (Bounds{0, 0, 1, 1}));
}

TEST_F(ResizePass, FontExclusionsAndResizeFontOff) {
  auto* own = Add<vcl::TButton>(u"Own", 0, 0, 1, 1);
  auto* listed = Add<vcl::TButton>(u"Listed", 0, 0, 1, 1);
  auto* inherits = Add<vcl::TButton>(u"Inherits", 0, 0, 1, 1);
  auto* shape = Add<vcl::TShape>(u"Shape1", 0, 0, 1, 1);
  own->SetParentFont(false);
  listed->SetParentFont(false);
  shape->Font()->SetSize(5);
  Record(u"Own", 10, 10, 10, 10, 9);
  Record(u"Listed", 10, 10, 10, 10, 9);
  // The flag after the size records that the control was taking its parent's font.
  Record(u"Inherits", 10, 10, 10, 10, 9, true);
  Record(u"Shape1", 10, 10, 10, 10);
  fx->SetNoResizeFntCtl(u"LISTED");

  Pass(600, 600);  // F 1.5
  EXPECT_EQ(own->Font()->Size(), 13);
  // Being listed holds back the font alone; the bounds still scale by 1.5 and 2.
  EXPECT_EQ(listed->Font()->Size(), 9);
  EXPECT_EQ(Of(*listed), (Bounds{15, 20, 15, 20}));
  // Back to ParentFont after its step: it shows the form's font, rounded half up.
  EXPECT_TRUE(inherits->ParentFont());
  EXPECT_EQ(inherits->Font()->Size(), 14);
  EXPECT_EQ(form->Font()->Size(), 14);
  EXPECT_EQ(shape->Font()->Size(), 5);

  // The form's own name in the list keeps the form's font at 14 where F 2 would give 18. Listed is
  // no longer excluded, and Own is scaled from its base: 9 * 2 = 18, not from the 13 it had.
  fx->SetNoResizeFntCtl(u"Form1");
  Pass(800, 800);  // F 2
  EXPECT_EQ(form->Font()->Size(), 14);
  EXPECT_EQ(own->Font()->Size(), 18);

  fx->SetNoResizeFntCtl(u"");
  fx->SetResizeFont(false);
  own->SetParentFont(false);
  // With fonts off, the sizes stay as the last pass left them and ParentFont stays as it was, on
  // or off. The bounds still follow X and Y: 10 * 0.5 = 5 and 10 * 1 = 10.
  Pass(200, 300);  // X 0.5, Y 1, F 0.5
  EXPECT_EQ(own->Font()->Size(), 18);
  EXPECT_EQ(form->Font()->Size(), 14);
  EXPECT_TRUE(inherits->ParentFont());
  EXPECT_FALSE(own->ParentFont());
  EXPECT_EQ(Of(*own), (Bounds{5, 10, 5, 10}));
  // The event reports X and Y, whether or not fonts are scaled.
  ASSERT_EQ(receiver.calls.size(), 3u);
  EXPECT_EQ(receiver.calls.back(), std::make_pair(0.5, 1.0));
}

// A control recorded with its parent's font that now has its own gets a new base: its current size
// divided by PrevScaleF. That factor is overwritten after each form control, so the order of the
// controls decides which value is used. A gets 12 / 2 = 6, then 6 * 1.5 = 9; B gets 12 / 1.5 = 8,
// then 8 * 1.5 = 12.
TEST_F(ResizePass, ScalesArePublishedAfterEachFormControlSoLaterRebasesUseTheRunningFactor) {
  auto* a = Add<vcl::TButton>(u"A", 0, 0, 1, 1);
  auto* b = Add<vcl::TButton>(u"B", 0, 0, 1, 1);
  Record(u"A", 10, 10, 10, 10, 9, true);
  Record(u"B", 10, 10, 10, 10, 9, true);
  // Both were taking the form's font; the program gives them their own now.
  a->Font()->SetSize(12);
  b->Font()->SetSize(12);
  StateOf(*fx).Basis.PrevScaleF = 2.0;
  Pass(600, 450);  // F 1.5
  // A is rebased with the previous pass's 2.0, B with this pass's 1.5.
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"A")->Font->Size(), 6);
  EXPECT_EQ(a->Font()->Size(), 9);
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"B")->Font->Size(), 8);
  EXPECT_EQ(b->Font()->Size(), 12);
}

TEST_F(ResizePass, ControlsAreMovedUnderTheLockAndEverythingAfterItRunsUnlocked) {
  auto* button = Add<vcl::TButton>(u"Button1", 0, 0, 1, 1);
  // Creates the window beforehand, so that the pass has a real window to move and the moves can be
  // counted.
  button->Handle();
  Record(u"Button1", 10, 10, 10, 10);
  // Both variables start with the value the test rejects, so it also fails if the handler does not
  // run.
  win32::HWND lockedDuringEvent = form->Handle();
  bool resizedDuringEvent = true;
  receiver.also = [&] {
    lockedDuringEvent = sim->LockedWindow();
    resizedDuringEvent = StateOf(*fx).Link.IsResized;
  };
  sim->ResetCounts();
  Pass(800, 600);
  EXPECT_GT(sim->MovesWhileLocked(), 0);
  // One call takes the lock and one releases it.
  EXPECT_EQ(sim->LockCalls(), 2);
  EXPECT_EQ(sim->LockedWindow(), nullptr);
  EXPECT_EQ(lockedDuringEvent, nullptr);
  // IsResized is set after the handler returns, so a handler still sees the state from before the
  // pass.
  EXPECT_FALSE(resizedDuringEvent);
}

// Bounds and font changes must not move a window twice, and sibling windows must travel together.
// The label has no window, so it is missing from the per-window checks.
TEST_F(ResizePass, EachWindowMovesOncePerPassInOneBatchPerParentAndTheFormRedrawsOnce) {
  auto* button = Add<vcl::TButton>(u"Button1", 0, 0, 1, 1);
  auto* edit = Add<vcl::TEdit>(u"Edit1", 0, 0, 1, 1);
  auto* frame = Add<vcl::TFrame>(u"Frame1", 0, 0, 1, 1);
  auto* child = Add<vcl::TButton>(u"Child1", 0, 0, 1, 1, frame);
  Add<vcl::TLabel>(u"Label1", 0, 0, 1, 1);
  Record(u"Button1", 10, 10, 10, 10, 9);
  Record(u"Edit1", 30, 10, 10, 10, 9, true);
  Record(u"Frame1", 50, 50, 100, 100);
  Record(u"Child1", 5, 5, 20, 20, 0, false, u"Frame1");
  Record(u"Label1", 60, 10, 10, 10);
  form->Show();
  // The second size starts from controls the first has already scaled, which shows that the counts
  // hold for repeated passes too.
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{600, 450}}) {
    SCOPED_TRACE(width);
    sim->ResetCounts();
    Pass(width, height);
    for (vcl::TWinControl* c : std::vector<vcl::TWinControl*>{button, edit, frame, child}) {
      SCOPED_TRACE(std::string(c->Name().begin(), c->Name().end()));
      EXPECT_EQ(sim->MessageCount(c->Handle(), win32::WM_WINDOWPOSCHANGED), 1);
      EXPECT_LE(sim->MessageCount(c->Handle(), win32::WM_SETFONT), 1);
      win32::RECT rc{};
      win32::GetClientRect(c->Handle(), &rc);
      // Compares the real window with the control's own fields: a batch that was never carried out
      // would leave the two apart.
      EXPECT_EQ(std::make_pair(rc.right, rc.bottom), std::make_pair(c->Width(), c->Height()));
    }
    EXPECT_EQ(sim->DeferredBatches(), 2);  // the form's children, the frame's
    EXPECT_EQ(sim->PaintsWhileLocked(), 1);
    EXPECT_EQ(sim->Repaints(form->Handle()), 0);
  }
}

TEST_F(ResizePass, ErrorsGoOnToTheCallerWithTheWindowUnlocked) {
  struct TFailingButton : vcl::TButton {
    using vcl::TButton::TButton;
    void SetBounds(int l, int t, int w, int h) override {
      // 20 is the base 10 at scale 2, so the error comes from inside the pass and not from
      // creating the button.
      if (l == 20) throw vcl::EInvalidOperation(u"setter");
      vcl::TButton::SetBounds(l, t, w, h);
    }
  };
  struct Row {
    const char* what;
    bool failSetter;
  };
  for (const Row& row : {Row{"a control's setter", true}, Row{"OnExitResize", false}}) {
    SCOPED_TRACE(row.what);
    form.reset();
    SetUp();
    Add<TFailingButton>(u"Button1", 0, 0, 1, 1);
    // The base left picks the source of the error: 10 lands on 20 and the setter throws, while 1
    // lands on 2 and the pass gets as far as the event handler.
    Record(u"Button1", row.failSetter ? 10 : 1, 10, 10, 10);
    receiver.also = [] { throw vcl::EInvalidOperation(u"handler"); };
    EXPECT_THROW(Pass(800, 600), vcl::EInvalidOperation);
    EXPECT_EQ(sim->LockedWindow(), nullptr);
    // The flag is set at the end of a pass, so an error on the way leaves it off.
    EXPECT_FALSE(StateOf(*fx).Link.IsResized);
  }
}

// Sets the custom style for one test and clears it again on every path.
struct TCustomStyle {
  // The style flag is static and shared by every form in the process; left on, it would change how
  // later tests' windows are corrected.
  TCustomStyle() { vcl::TStyleManager::SetCustomStyleActive(true); }
  ~TCustomStyle() { vcl::TStyleManager::SetCustomStyleActive(false); }
};

// Fixture for passes that move the form's own window. These tests compare the outer rectangle in
// screen coordinates, not the client area.
class Maximised : public ResizePass {
 protected:
  win32::RECT WindowRect() {
    win32::RECT rc{};
    win32::GetWindowRect(form->Handle(), &rc);
    return rc;
  }
  void PlaceWindow(int left, int top, int width, int height) {
    win32::MoveWindow(form->Handle(), left, top, width, height, win32::TRUE);
    const win32::RECT rc = WindowRect();
    // Confirms that size limits have not clamped the window, since the expected positions are
    // worked out from exactly this size.
    ASSERT_EQ(rc.right - rc.left, width);
    ASSERT_EQ(rc.bottom - rc.top, height);
  }
};

// The window is shifted, never resized. With the work area ending at 1040 above a bottom taskbar,
// a height of 1000 moves the top from 100 to 40; with the area ending at 1080 it moves to 80. On
// the right, 1920 - 800 gives 1120. A window that already fits stays put.
TEST_F(Maximised, WithAMaximumSizeTheWindowIsMovedBackIntoTheWorkArea) {
  struct Row {
    const char* what;
    win32::UINT edge;
    int thickness;
    bool validTaskbar;
    int left, top, width, height;
    int expectedLeft, expectedTop;
  };
  const std::vector<Row> rows{
      {"taskbar at the bottom", win32::ABE_BOTTOM, 40, true, 100, 100, 800, 1000, 100, 40},
      {"taskbar at the top", win32::ABE_TOP, 40, true, 100, 100, 800, 1000, 100, 80},
      {"taskbar ignored", win32::ABE_BOTTOM, 40, false, 100, 100, 800, 1000, 100, 80},
      {"sticking out on the right", win32::ABE_BOTTOM, 40, true, 1500, 10, 800, 600, 1120, 10},
      {"inside the area", win32::ABE_BOTTOM, 40, true, 100, 100, 800, 600, 100, 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    form.reset();
    SetUp();
    sim->SetTaskbar(r.edge, r.thickness, false);
    StateOf(*fx).Limits.MaxWidth = 800;
    StateOf(*fx).Limits.MaxHeight = 1000;
    StateOf(*fx).Settings.ValidTaskbar = r.validTaskbar;
    PlaceWindow(r.left, r.top, r.width, r.height);
    Pass(600, 600, SIZE_MAXIMIZED);
    const win32::RECT rc = WindowRect();
    EXPECT_EQ(rc.left, r.expectedLeft);
    EXPECT_EQ(rc.top, r.expectedTop);
    EXPECT_EQ(rc.right - rc.left, r.width);
    EXPECT_EQ(rc.bottom - rc.top, r.height);
  }
}

TEST_F(Maximised, UnderACustomStyleWithoutMaximumTheEdgesGoToTheProposedSize) {
  TCustomStyle style;
  // Raises the largest size a window may be given, so the system does not cut the enlarged window
  // short.
  sim->SetMetric(win32::SM_CXMAXTRACK, 4000);
  sim->SetMetric(win32::SM_CYMAXTRACK, 4000);
  StateOf(*fx).Link.MaxSize = {1936, 1056};
  PlaceWindow(-8, -8, 800, 600);
  Pass(600, 600, SIZE_RESTORED);
  // A restored window is not corrected: its right edge stays at -8 + 800 = 792.
  EXPECT_EQ(WindowRect().right, 792);
  Pass(600, 600, SIZE_MAXIMIZED);
  const win32::RECT rc = WindowRect();
  EXPECT_EQ(rc.left, -8);
  EXPECT_EQ(rc.top, -8);
  // The proposed size is taken as the position of the right and bottom edges while left and top
  // stay: 1936 + 8 = 1944 wide and 1056 + 8 = 1064 high.
  EXPECT_EQ(rc.right - rc.left, 1944);
  EXPECT_EQ(rc.bottom - rc.top, 1064);

  // The version-4 hook's pass has no such branch.
  PlaceWindow(-8, -8, 800, 600);
  ResizeCtrls(StateOf(*fx), form->Handle(), SIZE_MAXIMIZED, 600, 600, false);
  EXPECT_EQ(WindowRect().right, 792);
}

// The window procedure in front of the form's: runs the pass for every size message, as
// the component's own window procedure does.
TFitscaler* gSizing = nullptr;
win32::WNDPROC gFormProc = nullptr;
// The pass runs before the message goes on to the form's own procedure. With gSizing null the
// messages are simply passed through.
win32::LRESULT FX_WINAPI SizingProc(win32::HWND wnd, win32::UINT msg, win32::WPARAM wParam,
                                    win32::LPARAM lParam) {
  if (msg == win32::WM_SIZE && wParam != SIZE_MINIMIZED && gSizing) {
    ResizeCtrls(StateOf(*gSizing), wnd, wParam, win32::LOWORD(lParam), win32::HIWORD(lParam));
  }
  return win32::CallWindowProcW(gFormProc, wnd, msg, wParam, lParam);
}

// The outer pass lays out the controls and then moves the window. That sends a size message at
// once, and a whole nested pass, event included, runs before the outer one goes on to its own
// event. The first recorded call therefore holds the nested scales, the second the outer 800 / 400
// and 600 / 300.
TEST_F(Maximised, AMoveInsideThePassRunsANestedPassFirst) {
  TCustomStyle style;
  sim->SetMetric(win32::SM_CXMAXTRACK, 4000);
  sim->SetMetric(win32::SM_CYMAXTRACK, 4000);
  auto* button = Add<vcl::TButton>(u"Button1", 0, 0, 1, 1);
  Record(u"Button1", 100, 100, 100, 100);
  StateOf(*fx).Link.MaxSize = {1192, 892};
  // Done before the procedure is installed, so that this move does not start a pass of its own.
  PlaceWindow(0, 0, 600, 500);
  gSizing = fx;
  gFormProc = reinterpret_cast<win32::WNDPROC>(win32::SetWindowLongPtrW(
      form->Handle(), win32::GWLP_WNDPROC, reinterpret_cast<win32::LONG_PTR>(&SizingProc)));

  Pass(800, 600, SIZE_MAXIMIZED);
  // Turns the procedure into a plain pass-through, so size messages after this point start no more
  // passes.
  gSizing = nullptr;

  win32::RECT client{};
  // The nested pass saw the client area, which is smaller than the window by its borders and
  // caption, so its scales are worked out from the real size.
  win32::GetClientRect(form->Handle(), &client);
  const double innerX = client.right / 400.0;
  const double innerY = client.bottom / 300.0;
  ASSERT_EQ(receiver.calls.size(), 2u);
  EXPECT_EQ(receiver.calls[0], std::make_pair(innerX, innerY));
  EXPECT_EQ(receiver.calls[1], std::make_pair(2.0, 2.0));
  // The nested pass was the last to lay the controls out.
  EXPECT_EQ(button->Left(), Fitscaler::HalfUp(100 * innerX));
  EXPECT_EQ(button->Height(), Fitscaler::HalfUp(100 * innerY));
  // Two passes took the lock, one inside the other's run, and neither may leave it behind.
  EXPECT_EQ(sim->LockedWindow(), nullptr);
}

}  // namespace
}  // namespace fxtest
