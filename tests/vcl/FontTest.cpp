// Fonts and the ParentFont rules: a parent's change reaches the children that take its
// font, a control's own change makes it stop taking it.
#include <gtest/gtest.h>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;

// A setter given the value the font already has stays silent, while two real changes notify twice.
// Assign takes over name, size, style and colour yet notifies once, so a control following the
// font updates once rather than four times.
TEST(Font, SettersNotifyOnlyOnChangeAndAssignCopiesEverythingOnce) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetSize(font.Size());
  font.SetName(font.Name());
  EXPECT_EQ(changes, 0);
  font.SetSize(11);
  // Style is a set of bits and fsBold a bit position, so it has to be shifted before it is passed.
  font.SetStyle(1u << fsBold);
  EXPECT_EQ(changes, 2);

  TFont other;
  other.SetSize(14);
  other.SetName(u"Arial");
  other.SetStyle((1u << fsItalic) | (1u << fsUnderline));
  other.SetColor(0xFF);
  changes = 0;
  font.Assign(other);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(font.SameAs(other));
  EXPECT_EQ(font.Name(), u"Arial");
  EXPECT_EQ(font.Color(), 0xFF);
  // Colour counts in SameAs: this one difference is enough to make the fonts unequal.
  other.SetColor(0);
  EXPECT_FALSE(font.SameAs(other));
}

// form -> panel -> button, and a label on the form; everything takes its parent's font.
struct FontTree : testing::Test {
  // The form owns all three controls, but parentage is set separately, and the font follows the
  // parent: the button is owned by the form and takes the panel's font.
  FontTree() {
    panel = new TPanel(&form);
    panel->SetParent(&form);
    button = new TButton(&form);
    button->SetParent(panel);
    label = new TLabel(&form);
    label->SetParent(&form);
  }
  TForm form{nullptr};
  TPanel* panel;
  TButton* button;
  TLabel* label;
};

TEST_F(FontTree, FormsHaveTheirOwnFontControlsTakeTheirParents) {
  EXPECT_FALSE(form.ParentFont());
  EXPECT_TRUE(panel->ParentFont());
  EXPECT_TRUE(button->ParentFont());
}

TEST_F(FontTree, AFormChangeReachesEveryParentFontDescendant) {
  form.Font()->SetSize(12);
  form.Font()->SetName(u"Verdana");
  for (TControl* c :
       {static_cast<TControl*>(panel), static_cast<TControl*>(button), static_cast<TControl*>(label)}) {
    EXPECT_EQ(c->Font()->Size(), 12);
    EXPECT_EQ(c->Font()->Name(), u"Verdana");
    EXPECT_TRUE(c->ParentFont());
  }
}

TEST_F(FontTree, AnOwnChangeClearsParentFontAndStopsFollowing) {
  button->Font()->SetSize(20);
  EXPECT_FALSE(button->ParentFont());
  EXPECT_TRUE(panel->ParentFont());
  form.Font()->SetSize(9);
  EXPECT_EQ(panel->Font()->Size(), 9);
  EXPECT_EQ(button->Font()->Size(), 20);
}

TEST_F(FontTree, APanelWithItsOwnFontPassesItDownButNotUp) {
  // The panel's change clears its own flag, but the bold it hands down leaves the button's flag
  // set: an inherited font is not an own change.
  panel->Font()->SetStyle(1u << fsBold);
  EXPECT_FALSE(panel->ParentFont());
  EXPECT_EQ(button->Font()->Style(), 1u << fsBold);
  EXPECT_TRUE(button->ParentFont());
  EXPECT_EQ(form.Font()->Style(), 0u);
  form.Font()->SetSize(15);
  // The default size is not assumed here; it is enough that 15 stopped at the panel and so missed
  // the button below it.
  EXPECT_NE(panel->Font()->Size(), 15);
  EXPECT_NE(button->Font()->Size(), 15);
}

TEST_F(FontTree, SwitchingParentFontOnTakesTheParentsFontAtOnce) {
  panel->Font()->SetSize(16);
  // The button differs from the panel in size and colour, so SameAs below holds only if the whole
  // font is taken over, not just the size.
  button->Font()->SetSize(7);
  button->Font()->SetColor(0x00FF00);
  ASSERT_FALSE(button->ParentFont());

  button->SetParentFont(true);
  EXPECT_TRUE(button->ParentFont());
  EXPECT_TRUE(button->Font()->SameAs(*panel->Font()));

  // Off only clears the flag: the font stays, and later parent changes pass it by.
  button->SetParentFont(false);
  EXPECT_EQ(button->Font()->Size(), 16);
  panel->Font()->SetSize(18);
  EXPECT_EQ(button->Font()->Size(), 16);
  // A whole-font assignment is a change of the control's own font too.
  button->SetParentFont(true);
  // The button already has the panel's font of size 18 at this point, so assigning a font clears
  // the flag even when no value differs.
  button->SetFont(*panel->Font());
  EXPECT_FALSE(button->ParentFont());
}

TEST_F(FontTree, ReparentingTakesTheNewParentsFontOnlyWhenParentFont) {
  auto* other = new TPanel(&form);
  other->SetParent(&form);
  other->Font()->SetSize(30);
  button->SetParent(other);
  EXPECT_EQ(button->Font()->Size(), 30);
  EXPECT_TRUE(button->ParentFont());

  label->Font()->SetSize(5);
  label->SetParent(other);
  EXPECT_EQ(label->Font()->Size(), 5);
  EXPECT_FALSE(label->ParentFont());
}

// The size has to pass through panel and frame to reach the edit, which is owned by the frame and
// not by the form.
TEST_F(FontTree, AFormChangeReachesThroughAFrame) {
  auto* frame = new TFrame(&form);
  frame->SetParent(panel);
  auto* inFrame = new TEdit(frame);
  inFrame->SetParent(frame);
  form.Font()->SetSize(13);
  EXPECT_EQ(frame->Font()->Size(), 13);
  EXPECT_EQ(inFrame->Font()->Size(), 13);
  EXPECT_TRUE(inFrame->ParentFont());
}

TEST(FontParent, WithoutAParentSwitchingOnKeepsTheFont) {
  TButton button(nullptr);
  button.Font()->SetSize(22);
  // There is no parent to copy from, so just the flag changes and size 22 remains.
  button.SetParentFont(true);
  EXPECT_TRUE(button.ParentFont());
  EXPECT_EQ(button.Font()->Size(), 22);
}

}  // namespace
