// What start-up leaves behind besides the converted layout: the reference size, the
// densities (with stand-ins for missing metrics), the instance's entry, the window
// procedure, the counts; and the forms on which it stays inactive.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/component/Fixture.h"
#include "window/Unit.h"
#include "window/WndProc.h"

namespace fxtest {
namespace {

using ::testing::Contains;
using ::testing::Not;

const win32::LONG_PTR kFormWndProc = reinterpret_cast<win32::LONG_PTR>(&Fitscaler::FormWndProc);

bool Listed(const Fitscaler::TInstanceEntry& entry) {
  return Fitscaler::Unit().Instances != nullptr &&
         std::find(Fitscaler::Unit().Instances->begin(), Fitscaler::Unit().Instances->end(), entry) !=
             Fitscaler::Unit().Instances->end();
}

// The reference size is the stored design size; under a custom style, and for a
// missing value, the form's present client size (500 x 350) takes its place.
struct ReferenceCase {
  const char* Name;
  std::string ScalerLines;
  bool CustomStyle;
  int OwnerWidth, OwnerHeight;
};

const ReferenceCase kReferenceCases[] = {
    {"Stored", "    DesignFrmW = 400\n    DesignFrmH = 300\n", false, 400, 300},
    {"CustomStyle", "    DesignFrmW = 400\n    DesignFrmH = 300\n", true, 500, 350},
    {"Missing", "", false, 500, 350},
    {"WidthOnly", "    DesignFrmW = 400\n", false, 400, 350},
    {"HeightZero", "    DesignFrmW = 400\n    DesignFrmH = 0\n", false, 400, 350},
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
  *os << c.Name;
}

class ReferenceSize : public StartupTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceSize, ComesFromTheMetricsOrThePresentClientSize) {
  const ReferenceCase& c = GetParam();
  vcl::TStyleManager::SetCustomStyleActive(c.CustomStyle);
  auto form = LoadText(SmallForm("  ClientWidth = 500\n  ClientHeight = 350\n",
                                 c.ScalerLines + "    DesignDpiW = 96\n    DesignDpiH = 96\n"));
  TFitscaler& fx = Scaler(*form);
  EXPECT_EQ(StateOf(fx).Basis.ReferenceWidth, c.OwnerWidth);
  EXPECT_EQ(StateOf(fx).Basis.ReferenceHeight, c.OwnerHeight);
  EXPECT_EQ(form->ClientWidth(), 500);
  EXPECT_EQ(form->ClientHeight(), 350);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceSize, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A missing density counts as the screen's, each axis on its own, so no ratio is 0; the
// first resize pass then scales from the layout as loaded. Screen 144, form 400 x 300 in
// the metrics, Panel1 designed at (30, 20, 75, 50) with font 12.
struct MissingCase {
  const char* Name;
  std::string DensityLines;
  Bounds Loaded;
  int Font;
  int PassWidth, PassHeight;
  Bounds AfterPass;
};

const MissingCase kMissingCases[] = {
    // A pass at the reference size in screen pixels gives the base back.
    {"Both",
     "    DesignDpiW = 96\n    DesignDpiH = 96\n",
     {45, 30, 113, 75},
     18,
     600,
     450,
     {45, 30, 113, 75}},
    {"None", "", {30, 20, 75, 50}, 12, 800, 600, {60, 40, 150, 100}},
    {"WidthOnly", "    DesignDpiW = 96\n", {45, 20, 113, 50}, 18, 600, 300, {45, 20, 113, 50}},
    {"HeightOnly", "    DesignDpiH = 96\n", {30, 30, 75, 75}, 12, 400, 450, {30, 30, 75, 75}},
    {"Zeros", "    DesignDpiW = 0\n    DesignDpiH = 0\n", {30, 20, 75, 50}, 12, 800, 600, {60, 40, 150, 100}},
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.Name;
}

class MissingDensity : public StartupTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDensity, TakesTheScreenDensityAndScalesFromThePresentLayout) {
  const MissingCase& c = GetParam();
  sim->SetDpi(144, 144);
  auto form =
      LoadText(SmallForm(kClient400x300, "    DesignFrmW = 400\n    DesignFrmH = 300\n" + c.DensityLines));
  TFitscaler& fx = Scaler(*form);
  auto& panel = Get(*form, u"Panel1");
  EXPECT_EQ(BoundsOf(panel), c.Loaded);
  EXPECT_EQ(panel.Font()->Size(), c.Font);
  EXPECT_GT(StateOf(fx).Basis.DesignDpiW, 0);
  EXPECT_GT(StateOf(fx).Basis.DesignDpiH, 0);

  ResizeCtrls(StateOf(fx), form->Handle(), win32::SIZE_RESTORED, static_cast<win32::WORD>(c.PassWidth),
              static_cast<win32::WORD>(c.PassHeight));
  EXPECT_EQ(BoundsOf(panel), c.AfterPass);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingDensity, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A form file with none of the four values loads as it was stored.
TEST_F(StartupTest, FormFileWithoutMetricsLoadsUnconverted) {
  sim->SetDpi(144, 144);
  auto form = LoadText(SmallForm(kClient400x300, ""));
  TFitscaler& fx = Scaler(*form);
  EXPECT_EQ(StateOf(fx).Basis.DesignFrmW, 0);
  EXPECT_EQ(StateOf(fx).Basis.DesignFrmH, 0);
  EXPECT_EQ(StateOf(fx).Basis.ReferenceWidth, 400);
  EXPECT_EQ(StateOf(fx).Basis.ReferenceHeight, 300);
  EXPECT_EQ(form->Font()->Size(), 9);
  EXPECT_EQ(BoundsOf(Get(*form, u"Panel1")), (Bounds{30, 20, 75, 50}));
  EXPECT_EQ(BoundsOf(Get(*form, u"Button1")), (Bounds{100, 100, 64, 25}));
  EXPECT_EQ(Get(*form, u"Panel1").Font()->Size(), 12);
  EXPECT_EQ(StateOf(fx).Records.Ctrls->Count(), 2);
  EXPECT_TRUE(Listed(StateOf(fx).Link.Entry));
}

TEST_F(StartupTest, EntersInstanceListThroughTheFormsField) {
  auto form1 = LoadText(SmallForm(kClient400x300, kMetrics96));
  auto form2 = LoadText(SmallForm(kClient400x300, kMetrics96));
  TFitscaler& fx1 = Scaler(*form1);
  TFitscaler& fx2 = Scaler(*form2);

  ASSERT_NE(StateOf(fx1).Link.Entry.Field, nullptr);
  EXPECT_EQ(StateOf(fx1).Link.Entry.Field, form1->FieldAddress(u"Fitscaler1"));
  EXPECT_EQ(*StateOf(fx1).Link.Entry.Field, &fx1);
  EXPECT_EQ(std::count(Fitscaler::Unit().Instances->begin(), Fitscaler::Unit().Instances->end(),
                       StateOf(fx1).Link.Entry),
            1);
  EXPECT_TRUE(Listed(StateOf(fx2).Link.Entry));
  EXPECT_EQ(Fitscaler::FindInstance(form1->Handle()), &fx1);
  EXPECT_EQ(Fitscaler::FindInstance(form2->Handle()), &fx2);

  EXPECT_EQ(StateOf(fx1).Link.OwnerFormName, u"Form1");
  EXPECT_EQ(StateOf(fx1).Link.OwnerHandle, form1->Handle());
}

TEST_F(StartupTest, StoresTheScreenSizeAsTheMaximisedSize) {
  sim->SetScreen(1280, 1024);
  auto form = LoadText(SmallForm(kClient400x300, kMetrics96));
  EXPECT_EQ(StateOf(Scaler(*form)).Link.MaxSize.x, 1280);
  EXPECT_EQ(StateOf(Scaler(*form)).Link.MaxSize.y, 1024);
}

// From major version 5 the form's window procedure is replaced, also while the
// component is disabled; on version 4 the thread hook serves and the slot stays.
struct VersionCase {
  const char* Name;
  win32::DWORD Major, Minor;
  std::string ScalerLines;
  bool Installed;
};

const VersionCase kVersionCases[] = {
    {"V4_0", 4, 0, "", false},  {"V4_10", 4, 10, "", false},
    {"V5_0", 5, 0, "", true},   {"V6_1", 6, 1, "", true},
    {"V10_0", 10, 0, "", true}, {"V10_0_Disabled", 10, 0, "    Enabled = False\n", true},
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << c.Name;
}

class WindowProcedure : public StartupTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(WindowProcedure, IsReplacedFromVersionFive) {
  const VersionCase& c = GetParam();
  sim->SetVersion(c.Major, c.Minor);
  auto form = LoadText(SmallForm(kClient400x300, c.ScalerLines + kMetrics96));
  TFitscaler& fx = Scaler(*form);
  const win32::LONG_PTR slot = win32::GetWindowLongPtrW(form->Handle(), win32::GWLP_WNDPROC);
  if (c.Installed) {
    EXPECT_EQ(slot, kFormWndProc);
    EXPECT_NE(StateOf(fx).Link.PrevWndProc, 0);
    EXPECT_NE(StateOf(fx).Link.PrevWndProc, kFormWndProc);
  } else {
    EXPECT_NE(slot, kFormWndProc);
    EXPECT_EQ(StateOf(fx).Link.PrevWndProc, 0);
  }
  EXPECT_TRUE(Listed(StateOf(fx).Link.Entry));
}

INSTANTIATE_TEST_SUITE_P(Versions, WindowProcedure, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The form's class has no field of the component's name: start-up stops before it
// converts or records anything.
TEST_F(StartupTest, WithoutAFieldOfItsNameStaysInactive) {
  sim->SetDpi(144, 144);
  const std::size_t before = Fitscaler::Unit().Instances ? Fitscaler::Unit().Instances->size() : 0;
  vcl::TForm form(nullptr);
  vcl::ReadComponent(form, SmallForm(kClient400x300, kMetrics96, "TForm"));
  TFitscaler& fx = Scaler(form);

  EXPECT_EQ(StateOf(fx).Link.Entry.Field, nullptr);
  ASSERT_NE(Fitscaler::Unit().Instances, nullptr);
  EXPECT_EQ(Fitscaler::Unit().Instances->size(), before);
  EXPECT_EQ(StateOf(fx).Records.Ctrls->Count(), 0);
  EXPECT_EQ(StateOf(fx).Records.OwnerFont, nullptr);
  EXPECT_EQ(StateOf(fx).Link.OwnerHandle, nullptr);
  EXPECT_EQ(StateOf(fx).Link.PrevWndProc, 0);
  EXPECT_EQ(StateOf(fx).Records.CtlCnt, 0);
  EXPECT_EQ(form.Font()->Size(), 9);
  EXPECT_EQ(BoundsOf(Get(form, u"Panel1")), (Bounds{30, 20, 75, 50}));
  EXPECT_EQ(Get(form, u"Panel1").Font()->Size(), 12);
  EXPECT_NE(win32::GetWindowLongPtrW(form.Handle(), win32::GWLP_WNDPROC), kFormWndProc);
}

// A component owned by a frame (not a form) stays inactive, and still writes its owner's
// client size.
TEST_F(StartupTest, OwnerThatIsNotAFormStaysInactive) {
  sim->SetDpi(144, 144);
  const std::size_t before = Fitscaler::Unit().Instances ? Fitscaler::Unit().Instances->size() : 0;
  vcl::TFrame frame(nullptr);
  vcl::ReadComponent(frame,
                     "object Frame1: TFrame\n"
                     "  Width = 200\n  Height = 100\n"
                     "  object Edit1: TEdit\n"
                     "    Left = 30\n    Top = 20\n    Width = 75\n    Height = 21\n"
                     "    ParentFont = False\n    Font.Size = 12\n"
                     "  end\n"
                     "  object Fitscaler1: TFitscaler\n" +
                         kMetrics96 +
                         "  end\n"
                         "end\n");
  TFitscaler& fx = Scaler(frame);
  EXPECT_EQ(StateOf(fx).Link.Entry.Field, nullptr);
  EXPECT_EQ(Fitscaler::Unit().Instances->size(), before);
  EXPECT_EQ(StateOf(fx).Records.Ctrls->Count(), 0);
  EXPECT_EQ(StateOf(fx).Link.PrevWndProc, 0);
  EXPECT_EQ(BoundsOf(Get(frame, u"Edit1")), (Bounds{30, 20, 75, 21}));
  EXPECT_EQ(Get(frame, u"Edit1").Font()->Size(), 12);

  const std::string text = vcl::WriteComponent(frame);
  EXPECT_THAT(text, ::testing::HasSubstr("    DesignFrmW = 200\n    DesignFrmH = 100\n"));
}

// The counts match the form as loaded, so the first refresh finds nothing to do: a button
// created afterwards changes the top count alone and is not picked up (had the child
// total been off, the refresh would record it under an automatic name).
TEST_F(StartupTest, CountsMakeTheFirstRefreshDoNothing) {
  sim->SetDpi(144, 144);
  auto form = LoadFile("Frames.dfm");
  TFitscaler& fx = Scaler(*form);
  EXPECT_EQ(StateOf(fx).Records.CtlCnt, 6);       // Frame1, Frame2, Button1, Button2, Timer2, Fitscaler1
  EXPECT_EQ(StateOf(fx).Records.ChildCtlCnt, 5);  // Frame1 owns 4 (its timer too), the listed Frame2 owns 1

  RefreshCtrls(StateOf(fx));
  EXPECT_EQ(StateOf(fx).Records.Ctrls->Count(), 2);
  EXPECT_EQ(StateOf(fx).Records.ChildCtrls->Count(), 3);

  auto* late = new vcl::TButton(form.get());
  late->SetParent(form.get());
  RefreshCtrls(StateOf(fx));
  EXPECT_TRUE(late->Name().empty());
  EXPECT_EQ(StateOf(fx).Records.AddCnt, 0);
  EXPECT_EQ(StateOf(fx).Records.Ctrls->Count(), 2);
}

// In the designer start-up does nothing at all.
TEST_F(StartupTest, DoesNothingInTheDesigner) {
  sim->SetDpi(144, 144);
  auto form = LoadFile("Scaled.dfm", /*designing=*/true);
  TFitscaler& fx = Scaler(*form);
  EXPECT_EQ(StateOf(fx).Link.Entry.Field, nullptr);
  EXPECT_EQ(StateOf(fx).Basis.RunDpiW, 0);
  EXPECT_EQ(StateOf(fx).Basis.ReferenceWidth, 0);
  EXPECT_EQ(form->Font()->Size(), 9);
  EXPECT_EQ(BoundsOf(Get(*form, u"Panel1")), (Bounds{30, 20, 75, 50}));
  EXPECT_FALSE(form->HandleAllocated());
}

}  // namespace
}  // namespace fxtest
