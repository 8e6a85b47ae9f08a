// Start-up converts a form from its design density to the screen's: the form's font,
// the controls' own fonts, the fonts taken from a parent, and the bounds; borderless and
// dialog forms keep their bounds unless they have a starting size (or open maximised).
#include <gmock/gmock.h>

#include "tests/component/Fixture.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;

struct Expected {
  const char16_t* Name;
  Bounds Box;
  int FontSize;     // 0: the control publishes no font and the record has none
  bool ParentFont;  // the flag the record captured
};

struct DensityCase {
  int ScreenDpi;
  int FormFont;
  Expected Controls[4];
};

// Design density 96; every value is Trunc(design / (96 / screen) + 0.5).
const DensityCase kDensityCases[] = {
    {144,
     14,
     {{u"Panel1", {45, 30, 113, 75}, 18, false},
      {u"Label1", {8, 11, 60, 20}, 18, true},  // takes Panel1's converted font
      {u"Button1", {-14, 150, 96, 38}, 14, true},
      {u"Shape1", {300, 15, 75, 75}, 0, true}}},
    {120,
     11,
     {{u"Panel1", {38, 25, 94, 63}, 15, false},
      {u"Label1", {6, 9, 50, 16}, 15, true},
      {u"Button1", {-12, 125, 80, 31}, 11, true},
      {u"Shape1", {250, 13, 63, 63}, 0, true}}},
    // Equal densities change nothing but a negative Left, which rounds toward zero.
    {96,
     9,
     {{u"Panel1", {30, 20, 75, 50}, 12, false},
      {u"Label1", {5, 7, 40, 13}, 12, true},
      {u"Button1", {-9, 100, 64, 25}, 9, true},
      {u"Shape1", {200, 10, 50, 50}, 0, true}}},
};

void PrintTo(const DensityCase& c, std::ostream* os) {
  *os << c.ScreenDpi << " dpi";
}

class DensityConversion : public StartupTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityConversion, ConvertsFontsThenBoundsAndRecordsTheResult) {
  const DensityCase& c = GetParam();
  sim->SetDpi(c.ScreenDpi, c.ScreenDpi);
  auto form = LoadFile("Scaled.dfm");
  TFitscaler& fx = Scaler(*form);

  EXPECT_EQ(form->Font()->Size(), c.FormFont);
  ASSERT_NE(StateOf(fx).Records.OwnerFont, nullptr);
  EXPECT_EQ(StateOf(fx).Records.OwnerFont->Size(), c.FormFont);
  EXPECT_EQ(StateOf(fx).Basis.RunDpiW, c.ScreenDpi);
  EXPECT_EQ(StateOf(fx).Basis.RunDpiH, c.ScreenDpi);

  ASSERT_EQ(StateOf(fx).Records.Ctrls->Count(), 4);
  for (const Expected& e : c.Controls) {
    SCOPED_TRACE(vcl::ToUtf8(e.Name));
    auto& control = Get(*form, e.Name);
    EXPECT_EQ(BoundsOf(control), e.Box);
    PCtrlInfo r = FindCtrl(StateOf(fx), e.Name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(BaseOf(*r), e.Box);
    EXPECT_EQ(OldOf(*r), e.Box);
    EXPECT_TRUE(r->ParentName.empty());
    EXPECT_EQ(r->ChildCtlCnt, 0);
    EXPECT_EQ(r->ParentFont, e.ParentFont);
    EXPECT_EQ(r->OrgParentFont, e.ParentFont);
    EXPECT_EQ(control.ParentFont(), e.ParentFont);
    if (e.FontSize == 0) {
      EXPECT_FALSE(r->HasFont);
      EXPECT_EQ(r->OldFontSize, 0);
    } else {
      ASSERT_TRUE(r->HasFont);
      EXPECT_EQ(control.Font()->Size(), e.FontSize);
      EXPECT_EQ(r->FontSize, e.FontSize);
      EXPECT_EQ(r->OldFontSize, e.FontSize);
    }
  }
  // Nothing of a resize pass has happened yet.
  EXPECT_EQ(StateOf(fx).Basis.PrevScaleX, 1.0);
  EXPECT_EQ(StateOf(fx).Basis.PrevScaleF, 1.0);
  EXPECT_FALSE(StateOf(fx).Link.IsResized);
  EXPECT_EQ(StateOf(fx).Records.AddCnt, 0);
  EXPECT_EQ(sim->OpenDCs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DensityConversion, ::testing::ValuesIn(kDensityCases),
                         [](const auto& info) { return std::to_string(info.param.ScreenDpi) + "dpi"; });

// Which forms keep their design bounds on a 144 screen (design 96); fonts convert always.
struct BorderCase {
  const char* Name;
  std::string FormLines;
  std::string ScalerLines;
  bool BoundsConverted;
};

const BorderCase kBorderCases[] = {
    {"Sizeable", "", "", true},
    {"Single", "  BorderStyle = bsSingle\n", "", true},
    {"Dialog", "  BorderStyle = bsDialog\n", "", false},
    {"DialogWithFormWidth", "  BorderStyle = bsDialog\n", "    FormWidth = 500\n", true},
    {"DialogWithFormHeight", "  BorderStyle = bsDialog\n", "    FormHeight = 400\n", true},
    {"DialogMaximised", "  BorderStyle = bsDialog\n  WindowState = wsMaximized\n", "", false},
    {"Borderless", "  BorderStyle = bsNone\n", "", false},
    {"BorderlessMaximised", "  BorderStyle = bsNone\n  WindowState = wsMaximized\n", "", true},
    {"BorderlessWithFormWidth", "  BorderStyle = bsNone\n", "    FormWidth = 500\n", true},
};

void PrintTo(const BorderCase& c, std::ostream* os) {
  *os << c.Name;
}

class BorderStyles : public StartupTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderStyles, KeepDesignBoundsOnlyForDialogsAndBorderlessFormsWithoutStartingSize) {
  const BorderCase& c = GetParam();
  sim->SetDpi(144, 144);
  auto form = LoadText(SmallForm(kClient400x300 + c.FormLines, c.ScalerLines + kMetrics96));
  TFitscaler& fx = Scaler(*form);

  const Bounds panel = c.BoundsConverted ? Bounds{45, 30, 113, 75} : Bounds{30, 20, 75, 50};
  const Bounds button = c.BoundsConverted ? Bounds{150, 150, 96, 38} : Bounds{100, 100, 64, 25};
  EXPECT_EQ(BoundsOf(Get(*form, u"Panel1")), panel);
  EXPECT_EQ(BoundsOf(Get(*form, u"Button1")), button);
  EXPECT_EQ(BaseOf(*FindCtrl(StateOf(fx), u"Panel1")), panel);
  EXPECT_EQ(BaseOf(*FindCtrl(StateOf(fx), u"Button1")), button);

  EXPECT_EQ(form->Font()->Size(), 14);
  EXPECT_EQ(Get(*form, u"Panel1").Font()->Size(), 18);
  EXPECT_EQ(Get(*form, u"Button1").Font()->Size(), 14);
}

INSTANTIATE_TEST_SUITE_P(Forms, BorderStyles, ::testing::ValuesIn(kBorderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Frames: the frame's record counts what it owns; its controls get child records under
// its name and are converted. A listed control or frame is neither recorded nor touched,
// and neither are the listed frame's controls.
TEST_F(StartupTest, FramesAndExcludedControls) {
  sim->SetDpi(144, 144);
  auto form = LoadFile("Frames.dfm");
  TFitscaler& fx = Scaler(*form);
  auto& frame1 = Get<vcl::TFrame>(*form, u"Frame1");
  auto& frame2 = Get<vcl::TFrame>(*form, u"Frame2");

  std::vector<std::u16string> top, children;
  for (int i = 0; i < StateOf(fx).Records.Ctrls->Count(); ++i)
    top.push_back(StateOf(fx).Records.Ctrls->Items(i)->Name);
  for (int i = 0; i < StateOf(fx).Records.ChildCtrls->Count(); ++i) {
    EXPECT_EQ(StateOf(fx).Records.ChildCtrls->Items(i)->ParentName, u"Frame1");
    EXPECT_EQ(StateOf(fx).Records.ChildCtrls->Items(i)->ChildCtlCnt, 0);
    children.push_back(StateOf(fx).Records.ChildCtrls->Items(i)->Name);
  }
  EXPECT_THAT(top, ElementsAre(u"Frame1", u"Button2"));
  EXPECT_THAT(children, ElementsAre(u"Edit1", u"Label1", u"Shape1"));
  EXPECT_EQ(FindCtrl(StateOf(fx), u"Frame1")->ChildCtlCnt, 4);  // the timer counts too
  EXPECT_EQ(FindCtrl(StateOf(fx), u"Button2")->ChildCtlCnt, 0);

  const struct {
    vcl::TControl& Control;
    Bounds Box;
    int FontSize;
  } converted[] = {
      {frame1, {15, 30, 300, 150}, 14},
      {Get(frame1, u"Edit1"), {45, 30, 113, 32}, 18},
      {Get(frame1, u"Label1"), {8, 11, 60, 20}, 14},
      {Get(frame1, u"Shape1"), {150, 90, 75, 24}, 0},
      {Get(*form, u"Button2"), {180, 300, 113, 38}, 14},
  };
  for (const auto& e : converted) {
    SCOPED_TRACE(vcl::ToUtf8(e.Control.Name()));
    EXPECT_EQ(BoundsOf(e.Control), e.Box);
    PCtrlInfo r = e.Control.Owner() == &frame1 ? FindChildCtrl(StateOf(fx), u"Frame1", e.Control.Name())
                                               : FindCtrl(StateOf(fx), e.Control.Name());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(BaseOf(*r), e.Box);
    EXPECT_EQ(OldOf(*r), e.Box);
    if (e.FontSize != 0) {
      EXPECT_EQ(e.Control.Font()->Size(), e.FontSize);
      ASSERT_TRUE(r->HasFont);
      EXPECT_EQ(r->FontSize, e.FontSize);
    }
  }

  const struct {
    vcl::TControl& Control;
    Bounds Box;
  } untouched[] = {
      {frame2, {220, 20, 160, 100}},
      {Get(frame2, u"Edit2"), {30, 20, 75, 21}},
      {Get(*form, u"Button1"), {30, 200, 75, 25}},
  };
  for (const auto& e : untouched) {
    SCOPED_TRACE(vcl::ToUtf8(e.Control.Name()));
    EXPECT_EQ(BoundsOf(e.Control), e.Box);
    EXPECT_EQ(e.Control.Font()->Size(), 12);
  }
  EXPECT_EQ(FindChildCtrl(StateOf(fx), u"Frame2", u"Edit2"), nullptr);
}

// Every unnamed control gets a record under the empty name, but lookups find the first:
// the second unnamed control is scaled from the first one's record (already converted),
// and its own record keeps its design bounds.
TEST_F(StartupTest, UnnamedControlsShareTheFirstRecordOfTheEmptyName) {
  sim->SetDpi(144, 144);
  auto form = LoadFile("Unnamed.dfm");
  TFitscaler& fx = Scaler(*form);
  auto& first = dynamic_cast<vcl::TControl&>(*form->Components(0));
  auto& second = dynamic_cast<vcl::TControl&>(*form->Components(1));
  ASSERT_TRUE(first.Name().empty() && second.Name().empty());

  ASSERT_EQ(StateOf(fx).Records.Ctrls->Count(), 2);
  PCtrlInfo r1 = StateOf(fx).Records.Ctrls->Items(0);
  PCtrlInfo r2 = StateOf(fx).Records.Ctrls->Items(1);
  EXPECT_TRUE(r1->Name.empty());
  EXPECT_TRUE(r2->Name.empty());
  EXPECT_EQ(FindCtrl(StateOf(fx), u""), r1);

  EXPECT_EQ(first.Font()->Size(), 18);
  EXPECT_EQ(r1->FontSize, 18);
  EXPECT_EQ(second.Font()->Size(), 14);
  EXPECT_EQ(r2->FontSize, 14);

  // First: (30, 20, 75, 50) * 1.5. Second: that again * 1.5.
  EXPECT_EQ(BoundsOf(second), (Bounds{68, 45, 170, 113}));
  EXPECT_EQ(BaseOf(*r1), (Bounds{68, 45, 170, 113}));
  EXPECT_EQ(BaseOf(*r2), (Bounds{200, 100, 64, 25}));
  EXPECT_EQ(OldOf(*r2), (Bounds{0, 0, 0, 0}));
  EXPECT_EQ(BoundsOf(first), (Bounds{45, 30, 113, 75}));
}

}  // namespace
}  // namespace fxtest
