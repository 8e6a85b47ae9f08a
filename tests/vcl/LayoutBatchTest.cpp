// Layout batches: what a control's setters and font changes hold back while one is open on its
// form, and what the close makes of it: each window moved once, then the fonts, then one redraw.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LayoutBatch.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using namespace vcl;
using namespace win32;

// A parent whose held work moves its first child and can be told to ask again or to fail.
class TProbeParent : public TPanel {
 public:
  using TPanel::TPanel;
  int runs = 0;
  std::function<void()> also;

 protected:
  void RealignDeferred() override {
    ++runs;
    if (ControlCount() > 0) Controls(0)->SetLeft(Controls(0)->Left() + 100);
    if (also) also();
  }
};

class LayoutBatch : public testing::Test {
 public:
  LayoutBatch() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 800, 600);
    for (TControl* c : {static_cast<TControl*>(a), static_cast<TControl*>(b), static_cast<TControl*>(panel)})
      c->SetParent(&form);
    inner->SetParent(panel);
    label->SetParent(&form);
    form.Show();
    sim.ResetCounts();
  }
  // The window's rectangle in its parent's client area (the form has no frame: a pop-up).
  struct Box {
    LONG left, top, right, bottom;
    bool operator==(const Box&) const = default;
  };
  Box Window(TWinControl* c) {
    RECT r{};
    RECT parent{};
    GetWindowRect(c->Handle(), &r);
    GetWindowRect(c->Parent()->Handle(), &parent);
    return {r.left - parent.left, r.top - parent.top, r.right - parent.left, r.bottom - parent.top};
  }
  int Changed(TWinControl* c) { return sim.MessageCount(c->Handle(), WM_WINDOWPOSCHANGED); }
  // Moves `c` through four setters, as a resize pass does.
  static void Lay(TControl* c, int left, int top, int width, int height) {
    c->SetTop(top);
    c->SetLeft(left);
    c->SetWidth(width);
    c->SetHeight(height);
  }

  sim::Simulator& sim = sim::Install();
  TForm form{nullptr};
  TButton* a = new TButton(&form);
  TEdit* b = new TEdit(&form);
  TProbeParent* panel = new TProbeParent(&form);
  TButton* inner = new TButton(&form);
  TLabel* label = new TLabel(&form);
};

TEST_F(LayoutBatch, SettersReadBackAtOnceAndEachWindowMovesOnceAtTheClose) {
  {
    TLayoutBatch batch(&form);
    Lay(a, 10, 20, 30, 40);
    Lay(b, 50, 60, 70, 80);
    Lay(inner, 5, 6, 7, 8);
    Lay(a, 11, 21, 31, 41);
    EXPECT_EQ(a->Left() + a->Top() + a->Width() + a->Height(), 11 + 21 + 31 + 41);
    EXPECT_EQ(sim.MessageCount(a->Handle(), WM_WINDOWPOSCHANGING), 0);
    EXPECT_EQ(sim.DeferredBatches(), 0);
  }
  EXPECT_EQ(Changed(a), 1);
  EXPECT_EQ(Changed(b), 1);
  EXPECT_EQ(Changed(inner), 1);
  EXPECT_EQ(Changed(panel), 0);
  EXPECT_EQ(Window(a), (Box{11, 21, 42, 62}));
  EXPECT_EQ(Window(b), (Box{50, 60, 120, 140}));
  EXPECT_EQ(Window(inner), (Box{5, 6, 12, 14}));
  EXPECT_EQ(sim.DeferredBatches(), 2);  // the form's children, the panel's
  // Moved without redrawing, then the form and its children redrawn once.
  EXPECT_EQ(sim.Repaints(a->Handle()), 0);
  EXPECT_EQ(sim.Repaints(form.Handle()), 1);

  // Closed: setters move at once again.
  a->SetLeft(300);
  EXPECT_EQ(Changed(a), 2);
  EXPECT_EQ(sim.DeferredBatches(), 2);
}

TEST_F(LayoutBatch, FontsFollowTheMovesWithoutRedrawAndTheOldFontStaysUntilThen) {
  const LRESULT before = SendMessageW(a->Handle(), WM_GETFONT, 0, 0);
  sim.StartLog();
  {
    TLayoutBatch batch(&form);
    form.Font()->SetSize(14);  // reaches every child that takes the form's font
    Lay(a, 10, 20, 30, 40);
    a->Font()->SetSize(16);
    EXPECT_EQ(SendMessageW(a->Handle(), WM_GETFONT, 0, 0), before);
  }
  std::vector<std::string> order;
  int fonts = 0;
  for (const sim::LoggedMessage& m : sim.TakeLog()) {
    if (m.msg == WM_SETFONT) {
      ++fonts;
      EXPECT_EQ(m.lParam, FALSE);
      if (m.hwnd == a->Handle()) order.push_back("font");
    }
    if (m.msg == WM_WINDOWPOSCHANGED && m.hwnd == a->Handle()) order.push_back("move");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"move", "font"}));
  EXPECT_EQ(fonts, 5);  // form, a, b, panel, inner: each once
  EXPECT_EQ(sim.FontOf(reinterpret_cast<HFONT>(SendMessageW(a->Handle(), WM_GETFONT, 0, 0)))->lfHeight, -21);
  EXPECT_EQ(sim.FontOf(reinterpret_cast<HFONT>(before)), nullptr);
  EXPECT_EQ(sim.Repaints(form.Handle()), 1);
}

// The system takes the windows of one parent in a batch: the close makes one batch per parent,
// the parents in the order their first window was moved, each parent's windows in the order
// they were first moved.
TEST_F(LayoutBatch, EachParentsWindowsMoveInOneBatchInTheOrderTheyWereFirstMoved) {
  auto* second = new TPanel(&form);
  second->SetParent(&form);
  auto* deep = new TButton(&form);
  deep->SetParent(second);
  struct Row {
    const char* what;
    std::vector<TWinControl*> moved;  // in this order, inside the batch
    std::vector<TWinControl*> order;  // the order in which their windows hear of the moves
    int batches;
  };
  const std::vector<Row> rows{
      {"one parent", {b, a}, {b, a}, 1},
      {"the form's first, a panel's between them", {a, inner, b}, {a, b, inner}, 2},
      {"a panel's first", {inner, a, deep, b}, {inner, a, b, deep}, 3},
      {"moved again later: still where first moved", {deep, inner, a, deep, inner}, {deep, inner, a}, 3},
  };
  int step = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sim.ResetCounts();
    sim.StartLog();
    {
      TLayoutBatch batch(&form);
      for (TWinControl* c : row.moved) c->SetLeft(c->Left() + 1 + step++ % 3);
    }
    std::vector<HWND> heard;
    for (const sim::LoggedMessage& m : sim.TakeLog())
      if (m.msg == WM_WINDOWPOSCHANGING) heard.push_back(m.hwnd);
    sim.StopLog();
    std::vector<HWND> expected;
    for (TWinControl* c : row.order) expected.push_back(c->Handle());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(sim.DeferredBatches(), row.batches);
  }
}

TEST_F(LayoutBatch, WhatTheCloseHasToDo) {
  struct Row {
    const char* what;
    std::function<void(LayoutBatch&)> inside;  // runs while the batch is open
    int formRepaints;
    int batches;
  };
  const std::vector<Row> rows{
      {"nothing", [](LayoutBatch&) {}, 0, 0},
      {"a setter that changes nothing", [](LayoutBatch& t) { t.a->SetLeft(t.a->Left()); }, 0, 0},
      {"a graphic control redraws on the form once, at the close",
       [](LayoutBatch& t) {
         t.label->SetLeft(40);
         t.label->SetText(u"Name");
       },
       1, 0},
      {"the form's own bounds are not held back (its move redraws it, the close adds nothing)",
       [](LayoutBatch& t) {
         t.form.SetLeft(150);
         EXPECT_EQ(t.Changed(&t.form), 1);
       },
       1, 0},
      {"a control freed in the batch is left out",
       [](LayoutBatch& t) {
         t.a->SetLeft(40);
         delete t.a;
         t.a = nullptr;
         t.b->SetLeft(40);
       },
       1, 1},
      {"a control that lost its window is left out; its new one starts at its bounds",
       [](LayoutBatch& t) {
         t.a->SetLeft(40);
         t.a->SetParent(t.panel);
         EXPECT_EQ(t.Window(t.a).left, 40);
       },
       0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sim.ResetCounts();
    {
      TLayoutBatch batch(&form);
      row.inside(*this);
    }
    EXPECT_EQ(sim.Repaints(form.Handle()), row.formRepaints);
    EXPECT_EQ(sim.DeferredBatches(), row.batches);
    if (a == nullptr) a = new TButton(&form);
    a->SetParent(&form);
  }
}

TEST_F(LayoutBatch, OnlyTheOutermostCloses) {
  {
    TLayoutBatch outer(&form);
    {
      TLayoutBatch again(&form);
      TLayoutBatch onThePanel(panel);
      Lay(inner, 5, 6, 7, 8);
      a->SetLeft(40);
    }
    EXPECT_EQ(Changed(inner), 0);
    EXPECT_EQ(Changed(a), 0);
    a->SetTop(50);
  }
  EXPECT_EQ(Changed(inner), 1);
  EXPECT_EQ(Changed(a), 1);
  EXPECT_EQ(Window(a).top, 50);
  EXPECT_EQ(sim.DeferredBatches(), 2);

  // A batch on the panel alone holds its children back, not the panel, nor the form's.
  sim.ResetCounts();
  {
    TLayoutBatch onThePanel(panel);
    inner->SetLeft(9);
    panel->SetLeft(9);
    a->SetLeft(9);
    EXPECT_EQ(Changed(inner), 0);
    EXPECT_EQ(Changed(panel), 1);
    EXPECT_EQ(Changed(a), 1);
  }
  EXPECT_EQ(Changed(inner), 1);

  // No root: nothing is held back.
  {
    TLayoutBatch none(nullptr);
    inner->SetLeft(3);
    EXPECT_EQ(Changed(inner), 2);
  }
  EXPECT_EQ(sim.DeferredBatches(), 1);
}

TEST_F(LayoutBatch, AnExceptionClosesTheBatchOnItsWayOut) {
  try {
    TLayoutBatch batch(&form);
    Lay(a, 10, 20, 30, 40);
    throw std::runtime_error("setter");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Changed(a), 1);
  EXPECT_EQ(Window(a), (Box{10, 20, 40, 60}));
  a->SetLeft(0);
  EXPECT_EQ(Changed(a), 2);  // nothing is held back any more
}

TEST_F(LayoutBatch, ParentWorkRunsOncePerBatchBeforeTheWindowsMove) {
  EXPECT_FALSE(TLayoutBatch::DeferRealign(*panel));  // no batch: the caller works now
  EXPECT_EQ(panel->runs, 0);
  panel->also = [this] { TLayoutBatch::DeferRealign(*panel); };  // asking again while running
  {
    TLayoutBatch batch(&form);
    EXPECT_TRUE(TLayoutBatch::DeferRealign(*panel));
    inner->SetLeft(5);
    EXPECT_TRUE(TLayoutBatch::DeferRealign(*panel));
    EXPECT_EQ(panel->runs, 0);
  }
  EXPECT_EQ(panel->runs, 1);
  // The work's own move went with the batch: one move to where the work put it.
  EXPECT_EQ(Changed(inner), 1);
  EXPECT_EQ(Window(inner).left, 105);

  // A failing work goes to the application's handler; the windows still move.
  std::string handled;
  Application().OnException = [&](const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      handled = x.what();
    }
  };
  panel->also = [] { throw std::runtime_error("work"); };
  {
    TLayoutBatch batch(&form);
    TLayoutBatch::DeferRealign(*panel);
    a->SetLeft(77);
  }
  Application().OnException = nullptr;
  EXPECT_EQ(handled, "work");
  EXPECT_EQ(Window(a).left, 77);
  EXPECT_EQ(panel->runs, 2);
}

}  // namespace
