// The layout rules of a designer's form that the model applies: anchors when the parent's
// client area changes, size constraints on every size given, every tab sheet on its page
// control's display area, and a form's Position at its first showing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "tests/vcl/Box.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using fxtest::Box;
using fxtest::BoxOf;

class DesignerLayout : public ::testing::Test {
 protected:
  void SetUp() override { win32::sim::Install(); }
};

constexpr unsigned L = 1u << vcl::akLeft, T = 1u << vcl::akTop, R = 1u << vcl::akRight,
                   B = 1u << vcl::akBottom;

// A 40 x 30 child at (10, 5) of a 200 x 100 parent that grows by 100 x 50: each edge held
// keeps its distance; both edges of an axis stretch the child; neither keeps it centred.
// Bounds given afterwards are where the anchors measure from next.
TEST_F(DesignerLayout, AnchorsFollowTheParentsClientArea) {
  struct Case {
    unsigned anchors;
    Box grown;
  };
  const Case cases[] = {
      {L | T, {10, 5, 40, 30}}, {R | B, {110, 55, 40, 30}},     {L | R | T | B, {10, 5, 140, 80}},
      {0, {60, 30, 40, 30}},    {L | R | B, {10, 55, 140, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchors);
    vcl::TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    auto* child = new vcl::TPanel(&parent);
    child->SetParent(&parent);
    child->SetBounds(10, 5, 40, 30);
    child->SetAnchors(c.anchors);
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(BoxOf(*child), c.grown);
    // Placed anew (as a resize pass does), it stays where it was put while the parent keeps
    // its size, and moves from there when the parent changes again.
    child->SetBounds(1, 2, 40, 30);
    parent.SetBounds(5, 5, 300, 150);
    EXPECT_EQ(BoxOf(*child), (Box{1, 2, 40, 30}));
    parent.SetBounds(5, 5, 200, 100);
    if (c.anchors == (R | B)) {
      EXPECT_EQ(BoxOf(*child), (Box{-99, -48, 40, 30}));
    }
  }
}

// A parent realigns only when some child is aligned or anchored otherwise than to the left and
// top, and keeps count of them: whichever way a child comes, changes or goes, a child that is
// still anchored keeps following the parent. Each step ends with the parent grown by 100 x 50
// from 200 x 100 and the anchored child checked, then the parent put back.
TEST_F(DesignerLayout, AnchoredChildrenFollowWhateverCameAndWentBeforeThem) {
  vcl::TPanel parent(nullptr);
  vcl::TPanel other(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  // Anchored before it has a parent: it counts from when it joins one.
  auto* follower = new vcl::TPanel(&parent);
  follower->SetAnchors(R | B);
  follower->SetParent(&parent);
  follower->SetBounds(10, 5, 40, 30);
  auto* plain = new vcl::TPanel(&parent);
  plain->SetParent(&parent);
  auto* aligned = new vcl::TPanel(&parent);
  aligned->SetParent(&parent);
  auto* passing = new vcl::TPanel(&parent);
  passing->SetParent(&parent);
  const auto grownFollows = [&](const char* step) {
    SCOPED_TRACE(step);
    follower->SetBounds(10, 5, 40, 30);
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(BoxOf(*follower), (Box{110, 55, 40, 30}));
    parent.SetBounds(0, 0, 200, 100);
  };
  grownFollows("anchored, then given a parent");
  delete plain;
  grownFollows("a child neither aligned nor anchored freed");
  aligned->SetAlign(vcl::alClient);
  delete aligned;
  grownFollows("a child aligned to the whole area, then freed");
  // Anchored and aligned at once, then neither, then away and back, then freed: each counts once.
  passing->SetAnchors(R | B);
  passing->SetAlign(vcl::alTop);
  passing->SetAnchors(L | T);
  grownFollows("another child aligned while anchored, then anchored as by default");
  passing->SetAlign(vcl::alNone);
  grownFollows("the other neither aligned nor anchored");
  passing->SetAnchors(L | R | T | B);
  passing->SetParent(&other);
  grownFollows("the other anchored, then moved to another parent");
  passing->SetParent(&parent);
  delete passing;
  grownFollows("the other back, then freed");
  follower->SetParent(&other);
  follower->SetParent(&parent);
  grownFollows("the follower moved away and back");
}

// Constraints hold every size given, from a setter or a file, and are written back as read.
TEST_F(DesignerLayout, ConstraintsHoldEverySize) {
  vcl::TPanel panel(nullptr);
  panel.SetConstraints({.MinWidth = 50, .MinHeight = 0, .MaxWidth = 0, .MaxHeight = 20});
  panel.SetBounds(0, 0, 10, 100);
  EXPECT_EQ(BoxOf(panel), (Box{0, 0, 50, 20}));

  const std::string text =
      "object Form1: TGenericForm\n  object Panel1: TPanel\n    Left = 0\n    Top = 0\n    Width = 300\n"
      "    Height = 10\n    Constraints.MaxWidth = 100\n    Constraints.MinHeight = 25\n  end\nend\n";
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, text);
  auto* read = dynamic_cast<vcl::TPanel*>(form.FindComponent(u"Panel1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(BoxOf(*read), (Box{0, 0, 100, 25}));
  read->SetWidth(500);
  EXPECT_EQ(read->Width(), 100);
  const std::string written = vcl::WriteComponent(form);
  EXPECT_NE(written.find("Constraints.MaxWidth = 100"), std::string::npos) << written;
  EXPECT_NE(written.find("Constraints.MinHeight = 25"), std::string::npos) << written;
}

// Shown or hidden, every sheet fills the area under the tabs, after a change of the page
// control's size or font, and whatever bounds the sheet itself is given.
TEST_F(DesignerLayout, EveryTabSheetTakesTheDisplayArea) {
  const std::string text =
      "object Form1: TGenericForm\n  ClientWidth = 400\n  ClientHeight = 300\n"
      "  object Pages: TPageControl\n    Left = 10\n    Top = 10\n    Width = 200\n    Height = 100\n"
      "    ActivePage = Second\n    object First: TTabSheet\n      object Top1: TPanel\n"
      "        Height = 20\n        Align = alTop\n      end\n    end\n    object Second: TTabSheet\n"
      "    end\n  end\nend\n";
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, text);
  auto* pages = dynamic_cast<vcl::TPageControl*>(form.FindComponent(u"Pages"));
  auto* first = dynamic_cast<vcl::TTabSheet*>(form.FindComponent(u"First"));
  auto* second = dynamic_cast<vcl::TTabSheet*>(form.FindComponent(u"Second"));
  auto* top1 = dynamic_cast<vcl::TPanel*>(form.FindComponent(u"Top1"));
  ASSERT_TRUE(pages && first && second && top1);
  auto area = [&] {
    const win32::RECT r = pages->DisplayRect();
    return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  ASSERT_GT(area().top, 0);
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(BoxOf(*first), area());
  EXPECT_EQ(BoxOf(*second), area());
  EXPECT_EQ(BoxOf(*top1), (Box{0, 0, area().width, 20}));

  pages->SetBounds(10, 10, 300, 160);
  EXPECT_EQ(BoxOf(*first), area());
  EXPECT_EQ(BoxOf(*second), area());
  EXPECT_EQ(top1->Width(), 300);

  first->SetBounds(3, 3, 30, 30);
  EXPECT_EQ(BoxOf(*first), area());

  const int before = area().top;
  pages->Font()->SetSize(20);
  EXPECT_GT(area().top, before);
  EXPECT_EQ(BoxOf(*first), area());
  EXPECT_EQ(BoxOf(*second), area());
}

// A form's Position places it when it is first shown, on the monitor it stands on; later
// showings leave it where it is.
TEST_F(DesignerLayout, PositionPlacesTheFormAtItsFirstShowing) {
  struct Case {
    const char* position;
    Box shown;  // window bounds
  };
  // A 1000 x 600 screen with a 40-pixel taskbar at the bottom; the form's window is 200 x 100
  // at (30, 40).
  const Case cases[] = {
      {"poDesigned", {30, 40, 200, 100}},        {"poScreenCenter", {400, 250, 200, 100}},
      {"poDesktopCenter", {400, 250, 200, 100}}, {"poMainFormCenter", {400, 250, 200, 100}},
      {"poDefaultPosOnly", {0, 0, 200, 100}},    {"poDefaultSizeOnly", {30, 40, 750, 420}},
      {"poDefault", {0, 0, 750, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    win32::sim::Simulator& sim = win32::sim::Install();
    sim.SetScreen(1000, 600);
    sim.SetTaskbar(win32::ABE_BOTTOM, 40, false);
    vcl::TGenericForm form(nullptr);
    vcl::ReadComponent(form,
                       std::string("object Form1: TGenericForm\n  Left = 30\n  Top = 40\n  Width = 200\n"
                                   "  Height = 100\n  Position = ") +
                           c.position + "\nend\n");
    form.Show();
    EXPECT_EQ(BoxOf(form), c.shown);
    form.Hide();
    form.SetBounds(5, 6, 200, 100);
    form.Show();
    EXPECT_EQ(BoxOf(form), (Box{5, 6, 200, 100}));
    EXPECT_NE(vcl::WriteComponent(form).find(std::string("Position = ") + c.position), std::string::npos);
  }
}

// On a second monitor, centring uses that monitor; the desktop is every monitor together.
TEST_F(DesignerLayout, CentringUsesTheFormsMonitor) {
  win32::sim::Simulator& sim = win32::sim::Install();
  sim.SetScreen(1000, 600);
  sim.AddMonitor(win32::RECT{1000, 0, 2000, 800}, 96);
  for (auto [position, shown] : {std::pair{"poScreenCenter", Box{1400, 350, 200, 100}},
                                 std::pair{"poDesktopCenter", Box{900, 350, 200, 100}}}) {
    SCOPED_TRACE(position);
    vcl::TGenericForm form(nullptr);
    vcl::ReadComponent(form,
                       std::string("object Form1: TGenericForm\n  Left = 1100\n  Top = 40\n  Width = 200\n"
                                   "  Height = 100\n  Position = ") +
                           position + "\nend\n");
    form.Show();
    EXPECT_EQ(BoxOf(form), shown);
  }
}

}  // namespace
