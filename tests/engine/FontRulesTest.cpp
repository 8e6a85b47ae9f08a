// The roundings and font sizes of a pass, defined for every double, and the ParentFont
// handling around one control's scaling.
#include <cmath>
#include <limits>
#include <vector>

#include "Fixture.h"
#include "engine/FontRules.h"
#include "engine/Rounding.h"

namespace fxtest {
namespace {

// Checks the number rules with plain tables, then runs the ParentFont step against a real button
// on a form. The form's font is set to size 10, so a button that takes its parent's font reads 10.
// Those tests follow the order of a pass: a record is made, HoldParentFont compares it with the
// control, and RestoreParentFont hands the flag back. The record carries the flag between the two
// calls.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Rounding, TruncAndHalfUpSaturateAndGiveZeroForNaN) {
  struct Row {
    double v;
    std::int32_t trunc, halfUp;
  };
  const std::vector<Row> rows{
      {13.5, 13, 14},
      {112.5, 112, 113},
      {14.4, 14, 14},
      {-15.0, -15, -14},
      {-14.5, -14, -14},
      {-0.4, 0, 0},
      {0.0, 0, 0},
      {2147483646.6, 2147483646, kMax},
      {2147483647.0, kMax, kMax},
      {1e300, kMax, kMax},
      {kInf, kMax, kMax},
      {-2147483648.0, kMin, kMin + 1},
      {-2147483648.4, kMin, kMin + 1},
      {-1e300, kMin, kMin},
      {-kInf, kMin, kMin},
      {kNaN, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Fitscaler::Trunc(r.v), r.trunc) << r.v;
    EXPECT_EQ(Fitscaler::HalfUp(r.v), r.halfUp) << r.v;
  }
}

// One product, two roundings: 9 x 1.5 = 13.5 gives 13 for a control and 14 for the form. Only a
// control's zero is raised to 1; negative results stay negative. Zero times infinity is NaN, hence
// 1 and 0.
TEST(FontRules, ControlSizesTruncateAndNeverReachZeroFormSizesRoundHalfUp) {
  struct Row {
    std::int32_t base;
    double f;
    std::int32_t control, form;
  };
  const std::vector<Row> rows{
      {9, 1.5, 13, 14},        {9, 1.0, 9, 9},          {1, 0.5, 1, 1},        {1, 0.4, 1, 0},
      {0, 2.0, 1, 0},          {8, 0.0, 1, 0},          {-9, 1.5, -13, -13},   {12, 0.75, 9, 9},
      {kMax, 2.0, kMax, kMax}, {kMin, 2.0, kMin, kMin}, {9, kInf, kMax, kMax}, {9, -kInf, kMin, kMin},
      {9, kNaN, 1, 0},         {0, kInf, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.base << " x " << r.f);
    EXPECT_EQ(Fitscaler::ControlFontSize(r.base, r.f), r.control);
    EXPECT_EQ(Fitscaler::FormFontSize(r.base, r.f), r.form);
  }
}

class ParentFontAroundScaling : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->Font()->SetSize(10);
    button = Add<vcl::TButton>(u"Button1", 0, 0, 10, 10);
  }
  vcl::TButton* button = nullptr;
};

TEST_F(ParentFontAroundScaling, HoldSwitchesParentFontOffAndRestorePutsItBack) {
  button->SetParentFont(true);
  const PCtrlInfo r = Record(u"Button1", 0, 0, 10, 10, 10, true);
  Fitscaler::HoldParentFont(StateOf(*fx).Basis.PrevScaleF, *r, *button);
  EXPECT_FALSE(button->ParentFont());
  EXPECT_TRUE(r->ParentFont);
  // Stands in for the pass setting a scaled size while the flag is off; the record must still hold
  // true for the restore.
  button->Font()->SetSize(30);
  Fitscaler::RestoreParentFont(*r, *button);
  EXPECT_TRUE(button->ParentFont());
  // True takes the parent's font again.
  EXPECT_EQ(button->Font()->Size(), 10);
  EXPECT_EQ(r->FontSize, 10);
}

// When the flag differs from the recorded one, the old base no longer fits the control's font, so
// it is taken anew as present size over the last factor: 12 / 1.5 = 8. A zero factor cannot be
// divided by, so the base 9 stays.
TEST_F(ParentFontAroundScaling, ParentFontSwitchedByTheProgramRederivesTheBaseSize) {
  struct Row {
    const char* what;
    bool recordedParentFont;  // flag when the base was taken
    bool nowParentFont;       // flag the program set since
    int presentSize;
    double prevScaleF;
    int baseAfter, oldSizeAfter;
  };
  const std::vector<Row> rows{
      {"turned off at F 1.5", true, false, 12, 1.5, 8, 12},
      {"turned on at F 2", false, true, 10, 2.0, 5, 10},
      {"unchanged keeps the base", false, false, 12, 1.5, 9, 99},
      {"zero factor keeps the base but follows the flag", true, false, 12, 0.0, 9, 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StateOf(*fx).Records.Ctrls->Clear();
    const PCtrlInfo r = Record(u"Button1", 0, 0, 10, 10, 9, row.recordedParentFont);
    // A marker value: 99 surviving shows that the base was not taken again.
    r->OldFontSize = 99;
    button->SetParentFont(row.nowParentFont);
    // With ParentFont on, the size comes from the form, so the row's 10 repeats the form's size
    // and is not set here.
    if (!row.nowParentFont) button->Font()->SetSize(row.presentSize);
    StateOf(*fx).Basis.PrevScaleF = row.prevScaleF;
    Fitscaler::HoldParentFont(StateOf(*fx).Basis.PrevScaleF, *r, *button);
    EXPECT_EQ(r->FontSize, row.baseAfter);
    EXPECT_EQ(r->OldFontSize, row.oldSizeAfter);
    EXPECT_EQ(r->ParentFont, row.nowParentFont);
    EXPECT_EQ(r->OrgParentFont, row.nowParentFont);
    Fitscaler::RestoreParentFont(*r, *button);
    EXPECT_EQ(button->ParentFont(), row.nowParentFont);
  }
}

TEST_F(ParentFontAroundScaling, RecordWithoutFontLeavesTheControlAlone) {
  button->SetParentFont(true);
  // Without a font size the record has no font, yet its ParentFont is true. A restore that skipped
  // the HasFont check would therefore switch the button's flag back on.
  const PCtrlInfo r = Record(u"Button1", 0, 0, 10, 10);
  Fitscaler::HoldParentFont(StateOf(*fx).Basis.PrevScaleF, *r, *button);
  EXPECT_TRUE(button->ParentFont());
  button->SetParentFont(false);
  Fitscaler::RestoreParentFont(*r, *button);
  EXPECT_FALSE(button->ParentFont());
}

}  // namespace
}  // namespace fxtest
