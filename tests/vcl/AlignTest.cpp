// Alignment: each kind in a parent that grows and shrinks, several aligned children
// sharing one parent in the model's order, and an aligned child inside an aligned panel.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "tests/vcl/Box.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using vcl::TAlign;

using fxtest::Box;
using fxtest::BoxOf;

class Align : public ::testing::Test {
 protected:
  void SetUp() override { win32::sim::Install(); }
};

// A 40 x 30 child at (10, 5) in a 200 x 100 parent that then grows to 300 x 150 and
// shrinks to 20 x 10: the edge it is aligned to holds it, whatever bounds it was given.
TEST_F(Align, EachAlignmentFollowsItsParentAsItGrowsAndShrinks) {
  struct Case {
    TAlign align;
    Box atStart, grown, shrunk;
    Box given;  // after SetBounds(1, 2, 3, 4): only the length across the edge is taken
  };
  const Case cases[] = {
      {vcl::alNone, {10, 5, 40, 30}, {10, 5, 40, 30}, {10, 5, 40, 30}, {1, 2, 3, 4}},
      {vcl::alTop, {0, 0, 200, 30}, {0, 0, 300, 30}, {0, 0, 20, 30}, {0, 0, 20, 4}},
      {vcl::alBottom, {0, 70, 200, 30}, {0, 120, 300, 30}, {0, -20, 20, 30}, {0, 6, 20, 4}},
      {vcl::alLeft, {0, 0, 40, 100}, {0, 0, 40, 150}, {0, 0, 40, 10}, {0, 0, 3, 10}},
      {vcl::alRight, {160, 0, 40, 100}, {260, 0, 40, 150}, {-20, 0, 40, 10}, {17, 0, 3, 10}},
      {vcl::alClient, {0, 0, 200, 100}, {0, 0, 300, 150}, {0, 0, 20, 10}, {0, 0, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    vcl::TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    auto* child = new vcl::TPanel(&parent);
    child->SetParent(&parent);
    child->SetBounds(10, 5, 40, 30);
    child->SetAlign(c.align);
    EXPECT_EQ(BoxOf(*child), c.atStart);
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(BoxOf(*child), c.grown);
    parent.SetBounds(0, 0, 20, 10);
    EXPECT_EQ(BoxOf(*child), c.shrunk);
    // Bounds given to an aligned control are aligned at once.
    child->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(BoxOf(*child), c.given);
  }
}

// Top ones from the top in the order of their Top, bottom ones from the bottom (the lowest
// first), then left, right, and the client over what is left; hidden ones take no room.
TEST_F(Align, SeveralChildrenShareTheParentInTheModelsOrder) {
  vcl::TPanel parent(nullptr);
  parent.SetBounds(0, 0, 400, 300);
  auto add = [&](TAlign align, Box given, bool visible = true) {
    auto* c = new vcl::TPanel(&parent);
    c->SetParent(&parent);
    c->SetBounds(given.left, given.top, given.width, given.height);
    c->SetVisible(visible);
    c->SetAlign(align);
    return c;
  };
  vcl::TPanel* client = add(vcl::alClient, {0, 0, 1, 1});
  vcl::TPanel* top2 = add(vcl::alTop, {0, 50, 10, 20});
  vcl::TPanel* top1 = add(vcl::alTop, {0, -10, 10, 30});
  vcl::TPanel* bottomUpper = add(vcl::alBottom, {0, 200, 10, 25});
  vcl::TPanel* bottomLowest = add(vcl::alBottom, {0, 400, 10, 15});
  vcl::TPanel* left = add(vcl::alLeft, {0, 0, 50, 10});
  vcl::TPanel* right = add(vcl::alRight, {0, 0, 60, 10});
  vcl::TPanel* hidden = add(vcl::alTop, {0, 0, 10, 500}, false);

  EXPECT_EQ(BoxOf(*top1), (Box{0, 0, 400, 30}));
  EXPECT_EQ(BoxOf(*top2), (Box{0, 30, 400, 20}));
  EXPECT_EQ(BoxOf(*bottomLowest), (Box{0, 285, 400, 15}));
  EXPECT_EQ(BoxOf(*bottomUpper), (Box{0, 260, 400, 25}));
  EXPECT_EQ(BoxOf(*left), (Box{0, 50, 50, 210}));
  EXPECT_EQ(BoxOf(*right), (Box{340, 50, 60, 210}));
  EXPECT_EQ(BoxOf(*client), (Box{50, 50, 290, 210}));

  // Showing the hidden one, or giving up an alignment, re-aligns the rest; of two at the
  // same Top the earlier child comes first.
  hidden->SetBounds(0, 0, 10, 40);
  hidden->SetVisible(true);
  EXPECT_EQ(BoxOf(*top1), (Box{0, 0, 400, 30}));
  EXPECT_EQ(BoxOf(*hidden), (Box{0, 30, 400, 40}));
  EXPECT_EQ(BoxOf(*top2), (Box{0, 70, 400, 20}));
  EXPECT_EQ(BoxOf(*client), (Box{50, 90, 290, 170}));
  top1->SetAlign(vcl::alNone);
  EXPECT_EQ(BoxOf(*hidden), (Box{0, 0, 400, 40}));
  EXPECT_EQ(BoxOf(*client), (Box{50, 60, 290, 200}));
}

// Lengths at the ends of the 32-bit range use the area up instead of overflowing it.
TEST_F(Align, ExtremeLengthsSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  vcl::TPanel parent(nullptr);
  parent.SetBounds(0, 0, 100, 100);
  auto add = [&](TAlign align, int width, int height) {
    auto* c = new vcl::TPanel(&parent);
    c->SetParent(&parent);
    c->SetBounds(0, 0, width, height);
    c->SetAlign(align);
    return c;
  };
  vcl::TPanel* top = add(vcl::alTop, 10, 30);
  vcl::TPanel* bottom = add(vcl::alBottom, 10, kMin);
  vcl::TPanel* right = add(vcl::alRight, kMax, 10);
  vcl::TPanel* client = add(vcl::alClient, 1, 1);
  EXPECT_EQ(BoxOf(*top), (Box{0, 0, 100, 30}));
  EXPECT_EQ(BoxOf(*bottom), (Box{0, kMax, 100, kMin}));
  EXPECT_EQ(BoxOf(*right), (Box{100 - kMax, 30, kMax, 70}));
  EXPECT_EQ(BoxOf(*client), (Box{0, 30, 0, 70}));
  top->SetBounds(0, 0, 10, kMax);
  EXPECT_EQ(BoxOf(*top), (Box{0, 0, 100, kMax}));
  EXPECT_EQ(BoxOf(*client), (Box{0, 100, 0, 0}));
}

TEST_F(Align, AlignedChildInsideAnAlignedPanelFollowsBoth) {
  vcl::TPanel form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* side = new vcl::TPanel(&form);
  side->SetParent(&form);
  side->SetBounds(0, 0, 80, 10);
  side->SetAlign(vcl::alLeft);
  auto* header = new vcl::TPanel(&form);
  header->SetParent(side);
  header->SetBounds(0, 0, 10, 24);
  header->SetAlign(vcl::alTop);
  auto* list = new vcl::TListBox(&form);
  list->SetParent(side);
  list->SetAlign(vcl::alClient);
  EXPECT_EQ(BoxOf(*side), (Box{0, 0, 80, 200}));
  EXPECT_EQ(BoxOf(*header), (Box{0, 0, 80, 24}));
  EXPECT_EQ(BoxOf(*list), (Box{0, 24, 80, 176}));
  form.SetBounds(0, 0, 500, 400);
  EXPECT_EQ(BoxOf(*side), (Box{0, 0, 80, 400}));
  EXPECT_EQ(BoxOf(*list), (Box{0, 24, 80, 376}));
  // Moving a child to another parent re-aligns both.
  list->SetParent(&form);
  EXPECT_EQ(BoxOf(*list), (Box{80, 0, 420, 400}));
}

}  // namespace
