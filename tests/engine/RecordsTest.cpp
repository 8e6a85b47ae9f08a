// Records of controls added at run time: automatic names, the caption and text guards,
// base values divided back from the last pass's scales, the font copy, and a refused name.
#include <string>
#include <vector>

#include "Fixture.h"

namespace fxtest {
namespace {

// Each test places controls on a fresh form, passes them to AddCtrlInfo and reads back the record
// found by name, along with what the call did to the control itself. Base values depend on the
// previous scales held in the shared state, so a test that needs certain scales sets them before
// the call. The record counter lives in that state too and rises for controls that already have a
// name, which is why automatic numbers can have gaps.
TEST_F(FormTest, AutomaticNamesCountEveryRecordBuilt) {
  auto* unnamed = Add<vcl::TButton>(u"", 0, 0, 10, 10);
  auto* named = Add<vcl::TButton>(u"Named", 0, 0, 10, 10);
  auto* blank = Add<vcl::TButton>(u"", 0, 0, 10, 10);
  blank->SetName(u" \t");
  AddCtrlInfo(StateOf(*fx), unnamed, u"", 0);
  AddCtrlInfo(StateOf(*fx), named, u"", 0);
  // A name of blanks counts as no name. The number is 3, not 2, because the named button used one
  // up.
  AddCtrlInfo(StateOf(*fx), blank, u"", 0);
  EXPECT_EQ(unnamed->Name(), u"FitxAdd0001");
  EXPECT_EQ(named->Name(), u"Named");
  EXPECT_EQ(blank->Name(), u"FitxAdd0003");
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 3);
  EXPECT_NE(FindCtrl(StateOf(*fx), u"FitxAdd0001"), nullptr);
  EXPECT_NE(FindCtrl(StateOf(*fx), u"FitxAdd0003"), nullptr);

  // Four digits are a minimum width, not a limit: the next number, 12345, is written in full.
  StateOf(*fx).Records.AddCnt = 12344;
  auto* late = Add<vcl::TButton>(u"", 0, 0, 10, 10);
  AddCtrlInfo(StateOf(*fx), late, u"", 0);
  EXPECT_EQ(late->Name(), u"FitxAdd12345");
}

// The comparison is exact in letter case and looks only at the start of the text. A match clears
// the whole text, not just the prefix, so "FitxAdd label" leaves nothing behind.
TEST_F(FormTest, TextsThatStartWithTheAutomaticPrefixAreCleared) {
  struct Row {
    const char* what;
    bool edit;  // TEdit publishes Text, TButton Caption
    const char16_t* name;
    const char16_t* text;
    const char16_t* after;
  };
  const std::vector<Row> rows{
      {"caption with prefix", false, u"B1", u"FitxAdd label", u""},
      {"caption equal to the prefix", false, u"B2", u"FitxAdd", u""},
      {"caption too short", false, u"B3", u"FitxAd", u"FitxAd"},
      {"caption in other letter case", false, u"B4", u"fitxAdd1", u"fitxAdd1"},
      {"caption with prefix later", false, u"B5", u"A FitxAdd", u"A FitxAdd"},
      {"text with prefix", true, u"E1", u"FitxAdd0001", u""},
      {"text without prefix", true, u"E2", u"hello", u"hello"},
      {"unnamed, text with prefix", true, u"", u"FitxAddX", u""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vcl::TControl* c = r.edit ? static_cast<vcl::TControl*>(Add<vcl::TEdit>(r.name, 0, 0, 5, 5))
                              : Add<vcl::TButton>(r.name, 0, 0, 5, 5);
    // Set after naming, so the row's text is what AddCtrlInfo sees whatever naming did to the
    // caption.
    c->SetText(r.text);
    AddCtrlInfo(StateOf(*fx), c, u"", 0);
    EXPECT_EQ(c->GetText(), r.after);
  }
}

// Dividing undoes the last pass's scaling: 101 / 2.0 = 50.5 gives a base of 51, and 113 / 1.5 =
// 75.33 gives 75. At scale 1 a negative still moves, since -10 + 0.5 truncates to -9. A zero scale
// gives base 0 on its own axis only; the other axis is divided as usual.
TEST_F(FormTest, BaseGeometryIsThePresentBoundsDividedByTheLastScalesRoundedHalfUpTowardZero) {
  struct Row {
    double scaleX, scaleY;
    int left, top, width, height;
    int baseLeft, baseTop, baseWidth, baseHeight;
  };
  const std::vector<Row> rows{
      {2.0, 2.0, 101, 100, 75, 3, 51, 50, 38, 2}, {1.0, 1.0, -10, -11, 0, 1, -9, -10, 0, 1},
      {1.5, 0.5, 15, 7, 113, 9, 10, 14, 75, 18},  {0.0, 1.0, 40, 41, 42, 43, 0, 41, 0, 43},
      {1.0, 0.0, 40, 41, 42, 43, 40, 0, 42, 0},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n);
    const std::u16string name = u"C" + vcl::FormatInt("%d", ++n);
    auto* c = Add<vcl::TButton>(name.c_str(), r.left, r.top, r.width, r.height);
    StateOf(*fx).Basis.PrevScaleX = r.scaleX;
    StateOf(*fx).Basis.PrevScaleY = r.scaleY;
    AddCtrlInfo(StateOf(*fx), c, u"", 0);
    const PCtrlInfo info = FindCtrl(StateOf(*fx), name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Left, r.baseLeft);
    EXPECT_EQ(info->Top, r.baseTop);
    EXPECT_EQ(info->Width, r.baseWidth);
    EXPECT_EQ(info->Height, r.baseHeight);
    // The old values are the present bounds, undivided, even where a zero scale made the base 0.
    EXPECT_EQ(info->OldLeft, r.left);
    EXPECT_EQ(info->OldTop, r.top);
    EXPECT_EQ(info->OldWidth, r.width);
    EXPECT_EQ(info->OldHeight, r.height);
  }
}

// The base size is also rounded half up: 9 / 2.0 = 4.5 gives 5. With factor 0 the present size 12
// becomes the base and the old size stays 0. A control without a published font gets a record with
// ParentFont true, although the test switched the control's own flag off.
TEST_F(FormTest, FontCopyGivesTheBaseSizeAndTheParentFontFlag) {
  struct Row {
    const char* what;
    bool shape;  // TShape publishes no Font
    bool parentFont;
    int size;
    double scaleF;
    bool hasFont;
    int baseSize, oldSize;
    bool recordParentFont;
  };
  const std::vector<Row> rows{
      {"own font at F 1.5", false, false, 12, 1.5, true, 8, 12, false},
      {"own font at F 2", false, false, 9, 2.0, true, 5, 9, false},
      {"parent's font at F 1", false, true, 11, 1.0, true, 11, 11, true},
      {"factor 0 keeps the present size", false, false, 12, 0.0, true, 12, 0, false},
      {"no published font", true, false, 12, 1.5, false, 0, 0, true},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::u16string name = u"F" + vcl::FormatInt("%d", ++n);
    vcl::TControl* c = r.shape ? static_cast<vcl::TControl*>(Add<vcl::TShape>(name.c_str(), 0, 0, 5, 5))
                               : Add<vcl::TButton>(name.c_str(), 0, 0, 5, 5);
    c->Font()->SetSize(r.size);
    c->SetParentFont(r.parentFont);
    // A control with ParentFont on shows its parent's font, so the row's size has to be set on the
    // form to reach the record.
    if (r.parentFont) form->Font()->SetSize(r.size);
    StateOf(*fx).Basis.PrevScaleF = r.scaleF;
    AddCtrlInfo(StateOf(*fx), c, u"", 0);
    const PCtrlInfo info = FindCtrl(StateOf(*fx), name);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->HasFont, r.hasFont);
    if (r.hasFont) {
      EXPECT_EQ(info->FontSize, r.baseSize);
    }
    EXPECT_EQ(info->OldFontSize, r.oldSize);
    EXPECT_EQ(info->ParentFont, r.recordParentFont);
    EXPECT_EQ(info->OrgParentFont, r.recordParentFont);
  }
}

TEST_F(FormTest, PublishedFontCopiesEveryAttributeOrGivesNone) {
  form->Font()->SetName(u"Meiryo");
  form->Font()->SetSize(14);
  form->Font()->SetStyle(1u << vcl::fsBold);
  form->Font()->SetColor(0x123456);
  std::unique_ptr<vcl::TFont> copy = Fitscaler::PublishedFont(*form);
  ASSERT_NE(copy, nullptr);
  // The copy is a separate object, so later changes to the form's font do not reach it.
  EXPECT_NE(copy.get(), form->Font());
  EXPECT_TRUE(copy->SameAs(*form->Font()));

  // A shape has a Font property but does not publish it, and a timer is no control at all; both
  // give null rather than a default font.
  copy = Fitscaler::PublishedFont(*Add<vcl::TShape>(u"Shape1", 0, 0, 5, 5));
  EXPECT_EQ(copy, nullptr);
  copy = Fitscaler::PublishedFont(*new vcl::TTimer(form.get()));
  EXPECT_EQ(copy, nullptr);
}

// Names are unique only within one owner, so the form and the frame can each own a Button1. The
// parent name passed to AddCtrlInfo picks the list, and the differing Left values, 5 and 1, prove
// that each lookup finds its own record.
TEST_F(FormTest, ChildRecordsGoToTheChildListUnderTheirFrame) {
  auto* frame = Add<vcl::TFrame>(u"Frame1", 0, 0, 100, 100);
  auto* inner = Add<vcl::TButton>(u"Button1", 1, 2, 3, 4, frame);
  auto* outer = Add<vcl::TButton>(u"Button1", 5, 6, 7, 8);
  AddCtrlInfo(StateOf(*fx), outer, u"", 0);
  AddCtrlInfo(StateOf(*fx), inner, u"Frame1", 0);
  ASSERT_NE(FindCtrl(StateOf(*fx), u"Button1"), nullptr);
  ASSERT_NE(FindChildCtrl(StateOf(*fx), u"Frame1", u"Button1"), nullptr);
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Button1")->Left, 5);
  EXPECT_EQ(FindChildCtrl(StateOf(*fx), u"Frame1", u"Button1")->Left, 1);
  EXPECT_EQ(FindChildCtrl(StateOf(*fx), u"Frame1", u"Button1")->ParentName, u"Frame1");
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Count(), 1);
  EXPECT_EQ(StateOf(*fx).Records.ChildCtrls->Count(), 1);
}

// The counter goes up before the name is set, and the record is added only after the name is
// accepted. A refusal therefore uses up a number but leaves no half-made record, and a retry does
// not run into the same taken name.
TEST_F(FormTest, ARefusedAutomaticNameLeavesNoRecordButTheCountRaised) {
  // Component names share one space per owner, so a timer, which is never recorded, can still
  // occupy an automatic name.
  auto* holder = new vcl::TTimer(form.get());
  holder->SetName(u"FitxAdd0001");
  auto* unnamed = Add<vcl::TButton>(u"", 0, 0, 10, 10);
  EXPECT_THROW(AddCtrlInfo(StateOf(*fx), unnamed, u"", 0), vcl::EComponentError);
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 1);
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Count(), 0);
  EXPECT_EQ(unnamed->Name(), u"");
  // The next try takes the next number.
  AddCtrlInfo(StateOf(*fx), unnamed, u"", 0);
  EXPECT_EQ(unnamed->Name(), u"FitxAdd0002");
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Count(), 1);
}

}  // namespace
}  // namespace fxtest
