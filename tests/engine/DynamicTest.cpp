// Controls created or freed at run time: DynamicAdd, DynamicDelete, and the refresh that
// runs one of them by itself when both component counts changed.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Fixture.h"

namespace fxtest {
namespace {

using Names = std::vector<std::u16string>;

// Starts each test from a form whose records are already made: two top-level ones and two
// children. The timers are components but not controls, so they count in the component totals and
// never show up among the records; several tests below rely on that gap.
class Dynamic : public FormTest {
 public:
  // Form: Button1, Frame1 owning Edit1 and Edit2 and a timer, and a timer of the form.
  void SetUp() override {
    // The base must run first, since it makes the form and fx that the lines below use. The
    // refresh test calls this method again for each of its rows.
    FormTest::SetUp();
    button1 = Add<vcl::TButton>(u"Button1", 10, 10, 80, 20);
    frame1 = Add<vcl::TFrame>(u"Frame1", 10, 40, 200, 100);
    edit1 = Add<vcl::TEdit>(u"Edit1", 5, 5, 50, 20, frame1);
    edit2 = Add<vcl::TEdit>(u"Edit2", 5, 30, 50, 20, frame1);
    new vcl::TTimer(frame1);
    new vcl::TTimer(form.get());
    fx->DynamicAdd();
  }

  // Reads the records, not the form, so the name of a freed control is still listed as long as its
  // record stays.
  Names Top() const {
    Names names;
    for (int i = 0; i < StateOf(*fx).Records.Ctrls->Count(); ++i)
      names.push_back(StateOf(*fx).Records.Ctrls->Items(i)->Name);
    return names;
  }
  // "Frame/Name" for each child record.
  Names Children() const {
    Names names;
    for (int i = 0; i < StateOf(*fx).Records.ChildCtrls->Count(); ++i) {
      names.push_back(StateOf(*fx).Records.ChildCtrls->Items(i)->ParentName + u"/" +
                      StateOf(*fx).Records.ChildCtrls->Items(i)->Name);
    }
    return names;
  }
  // A frame named `name` owning `children` edits.
  vcl::TFrame* NewFrame(const char16_t* name, int children) {
    // Children are named after the frame: Frame2 with two children gets Frame2E1 and Frame2E2. The
    // empty name leaves the frame unnamed, in which case the children should be added separately.
    auto* frame = Add<vcl::TFrame>(name, 0, 0, 100, 100);
    for (int i = 0; i < children; ++i) {
      const std::u16string childName = std::u16string(name) + u"E" + vcl::FormatInt("%d", i + 1);
      Add<vcl::TEdit>(childName.c_str(), 0, 20 * i, 50, 20, frame);
    }
    return frame;
  }

  vcl::TButton* button1 = nullptr;
  vcl::TFrame* frame1 = nullptr;
  vcl::TEdit* edit1 = nullptr;
  vcl::TEdit* edit2 = nullptr;
};

// ChildCtlCnt exists at two levels: in a record it counts what that one component owns, in Records
// it is the total over the form. Both are 3 here because Frame1 is the only owner. AddCnt is 4,
// one number for each of the two top-level and two child records.
TEST_F(Dynamic, AddRecordsFormControlsAndFrameChildrenAndStoresTheCounts) {
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1"}));
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit1", u"Frame1/Edit2"}));
  // Frame1 owns two edits and a timer.
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Frame1")->ChildCtlCnt, 3);
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Button1")->ChildCtlCnt, 0);
  EXPECT_EQ(StateOf(*fx).Records.CtlCnt, form->ComponentCount());
  EXPECT_EQ(StateOf(*fx).Records.ChildCtlCnt, 3);
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 4);
  // Nothing new: nothing built, the counts stored again.
  StateOf(*fx).Records.CtlCnt = 0;
  // The zero written before this run must be replaced even though no record is added, which shows
  // that the counts are stored on every completed run.
  fx->DynamicAdd();
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Count(), 2);
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 4);
  EXPECT_EQ(StateOf(*fx).Records.CtlCnt, form->ComponentCount());
}

// Two totals decide: the form's component count and the sum of what its components own. If either
// is unchanged, the refresh does nothing, however much was exchanged. Otherwise the net change
// selects additions or removals, never both, so stale records can remain or new controls can stay
// without one.
TEST_F(Dynamic, RefreshActsOnlyWhenBothCountsChangedAndRunsOneDirection) {
  struct Row {
    const char* what;
    std::function<void(Dynamic&)> change;
    Names top;
    Names children;
  };
  const std::vector<Row> rows{
      {"a lone button is not picked up",
       [](Dynamic& t) { t.Add<vcl::TButton>(u"Button2", 0, 0, 10, 10); },
       {u"Button1", u"Frame1"},
       {u"Frame1/Edit1", u"Frame1/Edit2"}},
      {"a freed lone button keeps its record",
       [](Dynamic& t) { delete t.button1; },
       {u"Button1", u"Frame1"},
       {u"Frame1/Edit1", u"Frame1/Edit2"}},
      {"a frame with children is picked up",
       [](Dynamic& t) { t.NewFrame(u"Frame2", 3); },
       {u"Button1", u"Frame1", u"Frame2"},
       {u"Frame1/Edit1", u"Frame1/Edit2", u"Frame2/Frame2E1", u"Frame2/Frame2E2", u"Frame2/Frame2E3"}},
      {"a freed frame is dropped with its children", [](Dynamic& t) { delete t.frame1; }, {u"Button1"}, {}},
      {"more added than freed: additions only",
       [](Dynamic& t) {
         // The form goes up by one (two frames in, one button out) and the child total from 3 to
         // 6. Both rose, so only additions run, and the freed Button1 keeps its record.
         delete t.button1;
         t.NewFrame(u"Frame2", 2);
         t.NewFrame(u"Frame3", 1);
       },
       {u"Button1", u"Frame1", u"Frame2", u"Frame3"},
       {u"Frame1/Edit1", u"Frame1/Edit2", u"Frame2/Frame2E1", u"Frame2/Frame2E2", u"Frame3/Frame3E1"}},
      {"more freed than added: removals only",
       [](Dynamic& t) {
         // The form goes down by one and the child total from 3 to 0. Only removals run, so
         // Button2 is not recorded.
         delete t.frame1;
         delete t.button1;
         t.Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);
       },
       {},
       {}},
      {"as many added as freed: removals only",
       [](Dynamic& t) {
         // The form goes up by one and the child total down by one. Both changed, but the net
         // change is zero, and a tie goes to removals: Edit1 is dropped and Button2 stays out.
         delete t.edit1;
         t.Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);
       },
       {u"Button1", u"Frame1"},
       {u"Frame1/Edit2"}},
      {"as many components as before: nothing",
       [](Dynamic& t) {
         // One out and one in leaves the form's count where it was, so the record of Button1 stays
         // and Button2 has none.
         delete t.button1;
         t.Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);
       },
       {u"Button1", u"Frame1"},
       {u"Frame1/Edit1", u"Frame1/Edit2"}},
      {"a child added to a recorded frame changes only the child total",
       [](Dynamic& t) { t.Add<vcl::TEdit>(u"Edit3", 0, 0, 10, 10, t.frame1); },
       {u"Button1", u"Frame1"},
       {u"Frame1/Edit1", u"Frame1/Edit2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The old form goes first and takes its components, fx included, with it; SetUp then builds a
    // fresh set, so no row sees the changes of another.
    form.reset();
    SetUp();
    row.change(*this);
    // Called directly, without a resize, so the records show the refresh alone.
    RefreshCtrls(StateOf(*fx));
    EXPECT_EQ(Top(), row.top);
    EXPECT_EQ(Children(), row.children);
  }
}

// A frame's children are recorded together with the frame. Frame1 already has its record, so Edit3
// is passed over, while Button2 is new at the top level and is taken.
TEST_F(Dynamic, AddPicksUpALoneButtonButNeverANewChildOfARecordedFrame) {
  auto* button2 = Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);
  Add<vcl::TEdit>(u"Edit3", 0, 0, 10, 10, frame1);
  fx->DynamicAdd();
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1", u"Button2"}));
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit1", u"Frame1/Edit2"}));
  // A new record takes the position the control has at the moment of the call.
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Button2")->Left, button2->Left());
}

TEST_F(Dynamic, FreeingOneChildLowersTheFrameCountButAnEmptiedFrameKeepsItsChildren) {
  delete edit1;
  // One of three components is gone, and the count in the frame's record follows from 3 to 2, the
  // timer included.
  fx->DynamicDelete();
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit2"}));
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Frame1")->ChildCtlCnt, 2);

  // Now free everything the frame owns: with nothing owned, the frame is not looked into.
  while (frame1->ComponentCount() > 0) delete frame1->Components(0);
  fx->DynamicDelete();
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit2"}));
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1"}));
  EXPECT_EQ(StateOf(*fx).Records.CtlCnt, form->ComponentCount());
  // The total is stored as 0 although the record of Edit2 is still there: the counts describe the
  // form, not the records.
  EXPECT_EQ(StateOf(*fx).Records.ChildCtlCnt, 0);
}

// The freed controls are the first record and two that are not neighbours, so the remaining ones
// have to close up over several separate gaps.
TEST_F(Dynamic, RemovalKeepsTheOrderOfTheRemainingRecords) {
  auto* a = Add<vcl::TButton>(u"A", 0, 0, 10, 10);
  Add<vcl::TButton>(u"B", 0, 0, 10, 10);
  auto* c = Add<vcl::TButton>(u"C", 0, 0, 10, 10);
  Add<vcl::TButton>(u"D", 0, 0, 10, 10);
  fx->DynamicAdd();
  delete a;
  delete c;
  delete button1;
  fx->DynamicDelete();
  EXPECT_EQ(Top(), (Names{u"Frame1", u"B", u"D"}));
  // Lookups by name must still work after the records have moved to other slots.
  EXPECT_NE(FindCtrl(StateOf(*fx), u"D"), nullptr);
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"C"), nullptr);
}

// Records are tied to names, not to component addresses. The removal finds a Button1 on the form
// and keeps the record, the addition finds a record and makes none, so the new button at 300 is
// scaled from the old left of 10.
TEST_F(Dynamic, AControlFreedAndReplacedUnderTheSameNameTakesTheOldRecord) {
  FindCtrl(StateOf(*fx), u"Button1")->Left = 10;
  delete button1;
  Add<vcl::TButton>(u"Button1", 300, 300, 5, 5);
  fx->DynamicDelete();
  fx->DynamicAdd();
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1"}));
  EXPECT_EQ(FindCtrl(StateOf(*fx), u"Button1")->Left, 10);
}

TEST_F(Dynamic, ExclusionGuardsAdditionsButNotRemovals) {
  // The entries differ from the control names in letter case on purpose: the exclusion ignores
  // case, unlike the lookup of records, which is exact.
  fx->SetNoResizeCtl(u"button1;FRAME2");
  NewFrame(u"Frame2", 2);
  Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);
  // An excluded frame takes its children with it: neither Frame2 nor its two edits get a record,
  // while Button2, which is not listed, does.
  fx->DynamicAdd();
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1", u"Button2"}));
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit1", u"Frame1/Edit2"}));
  // Listed after it was recorded, Button1 keeps its record while it exists.
  fx->DynamicDelete();
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1", u"Button2"}));
}

// Set-up used the numbers 1 to 4, so the frame gets 5, Inner 6 and the unnamed edit 7. Inner uses
// up a number although it has a name of its own, and the frame must be named before its children,
// whose records carry that name.
TEST_F(Dynamic, AnUnnamedFrameLendsItsAutomaticNameToItsChildren) {
  auto* frame = NewFrame(u"", 0);
  Add<vcl::TEdit>(u"Inner", 0, 0, 10, 10, frame);
  Add<vcl::TEdit>(u"", 0, 0, 10, 10, frame);
  fx->DynamicAdd();
  EXPECT_EQ(frame->Name(), u"FitxAdd0005");
  EXPECT_EQ(Children(),
            (Names{u"Frame1/Edit1", u"Frame1/Edit2", u"FitxAdd0005/Inner", u"FitxAdd0005/FitxAdd0007"}));
}

TEST_F(Dynamic, ARefusedAutomaticNameKeepsEarlierRecordsAndTheOldCounts) {
  auto* holder = new vcl::TTimer(form.get());
  // The timer holds the name in the same owner, so giving it to the unnamed button is refused with
  // an exception. The timer gets no record and uses no number.
  holder->SetName(u"FitxAdd0006");
  Add<vcl::TButton>(u"Button2", 0, 0, 10, 10);  // gets record number 5
  Add<vcl::TButton>(u"", 0, 0, 10, 10);         // would be FitxAdd0006
  Add<vcl::TButton>(u"Button3", 0, 0, 10, 10);
  const int ctlCnt = StateOf(*fx).Records.CtlCnt;
  const int childCnt = StateOf(*fx).Records.ChildCtlCnt;
  EXPECT_THROW(fx->DynamicAdd(), vcl::EComponentError);
  EXPECT_EQ(Top(), (Names{u"Button1", u"Frame1", u"Button2"}));
  // The number is taken before the name is tried, so it stays used after the failure. Button3
  // comes later and is never reached, and the two counts, stored only at the end of a full run,
  // keep their old values.
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 6);
  EXPECT_EQ(StateOf(*fx).Records.CtlCnt, ctlCnt);
  EXPECT_EQ(StateOf(*fx).Records.ChildCtlCnt, childCnt);
}

// The first record with the name gets the new count of 2. The duplicate, at index 2 behind Button1
// and the first Frame1, keeps its 3.
TEST_F(Dynamic, RecordsSharingAFrameNameAreSettledByTheFirst) {
  // A second record for Frame1, as start-up makes for components of equal names.
  Record(u"Frame1", 0, 0, 1, 1)->ChildCtlCnt = 3;
  FindCtrl(StateOf(*fx), u"Frame1")->ChildCtlCnt = 3;
  delete edit1;
  fx->DynamicDelete();
  EXPECT_EQ(Children(), (Names{u"Frame1/Edit2"}));
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Items(1)->ChildCtlCnt, 2);
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Items(2)->ChildCtlCnt, 3);
}

// Whether the children go is decided by the count in the record being removed. The first record,
// with 0, would leave them; the second, with 3, takes them along, so both lists end without
// Frame1.
TEST_F(Dynamic, AGoneFrameDropsItsChildrenOnlyThroughARecordThatCountsThem) {
  // The first Frame1 record counts no children; the second does.
  FindCtrl(StateOf(*fx), u"Frame1")->ChildCtlCnt = 0;
  Record(u"Frame1", 0, 0, 1, 1)->ChildCtlCnt = 3;
  delete frame1;
  fx->DynamicDelete();
  EXPECT_EQ(Top(), (Names{u"Button1"}));
  EXPECT_EQ(Children(), Names{});
}

// Two equal forms take the same random frees, creations and renames, of form controls, of
// frames and of frames' children; at every DynamicAdd and DynamicDelete one of them is told
// that nothing is known of what changed, so that it looks at the whole form. Both must end
// with the same records in the same order, with the same child counts: what the model
// reported is the whole form's answer, not an approximation of it.
class WhatChangedTwin {
 public:
  // Builds its own form instead of using the fixture, because two of them must exist side by side.
  // The start is three frames, F0 to F2, with labels C0 to C2 in each, and four labels of the
  // form, L0 to L3.
  WhatChangedTwin() {
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetName(u"Form1");
    fx = new TFitscaler(form.get());
    fx->SetName(u"Fitscaler1");
    for (int i = 0; i < 3; ++i) NewFrame(i, 3);
    for (int i = 0; i < 4; ++i) NewControl(*form, u"L", i);
    fx->DynamicAdd();
  }

  // Names come from a small range, so clashes within one owner are common. A refused label is
  // deleted again, which leaves the form as if the change had not been tried.
  void NewControl(vcl::TComponent& owner, const char16_t* prefix, int n) {
    auto* label = new vcl::TLabel(&owner);
    try {
      label->SetName(prefix + vcl::FormatInt("%d", n));
      label->SetParent(dynamic_cast<vcl::TWinControl*>(&owner));
    } catch (const vcl::EComponentError&) {
      delete label;
    }
  }
  void NewFrame(int n, int children) {
    auto* frame = new vcl::TFrame(form.get());
    try {
      frame->SetName(u"F" + vcl::FormatInt("%d", n));
      frame->SetParent(form.get());
    } catch (const vcl::EComponentError&) {
      delete frame;
      return;
    }
    for (int i = 0; i < children; ++i) NewControl(*frame, u"C", i);
  }
  // A component of the form (odd pick) or of one of its components (even pick).
  vcl::TComponent* Pick(unsigned pick) {
    const int n = form->ComponentCount();
    // The lowest bit selects the level and the rest the component. With 8 components, a pick of 6
    // gives index 3 and, since 6 is even, that component's first child if it owns any. The form
    // always holds fx, so n is not 0.
    vcl::TComponent* c = form->Components(static_cast<int>(pick / 2 % static_cast<unsigned>(n)));
    // The TFitscaler itself must not be freed or renamed, since both twins go on using it; callers
    // get null instead.
    if (c == fx) return nullptr;
    if (pick % 2 == 0 && c->ComponentCount() > 0)
      c = c->Components(static_cast<int>(pick / 7 % c->ComponentCount()));
    return c;
  }

  // One change, its choices drawn from rng; `whole` makes the twin forget what changed.
  void Change(std::mt19937& rng, bool whole) {
    // Both twins must draw the same numbers in the same order. The common draws are therefore
    // separate statements with a fixed order, and the flag whole never touches rng.
    const auto draw = [&](unsigned n) { return static_cast<int>(rng() % n); };
    const int what = draw(7);
    vcl::TComponent* c = Pick(static_cast<unsigned>(rng()));
    const int n = draw(8);
    switch (what) {
      case 0:
        // Deleting null, when the pick was fx, does nothing.
        delete c;
        break;
      case 1:
        if (c != nullptr) {
          try {
            // A name already used by a sibling is refused and the old one stays; the equal twin is
            // refused in the same way, so the two do not drift apart.
            c->SetName((draw(2) ? u"L" : u"C") + vcl::FormatInt("%d", n));
          } catch (const vcl::EComponentError&) {
          }
        }
        break;
      case 2:
        if (c != nullptr) {
          // Finds the form-level component the pick belongs to: the pick itself or its owner. A
          // label found this way is no frame and gets no child.
          vcl::TComponent* owner = c->Owner() == form.get() ? c : c->Owner();
          if (dynamic_cast<vcl::TFrame*>(owner)) NewControl(*owner, u"C", n);
        }
        break;
      case 3:
        NewControl(*form, u"L", n);
        break;
      case 4:
        // Between 0 and 3 children, so frames that own nothing occur as well.
        NewFrame(n, draw(4));
        break;
      default: {
        Fitscaler::TPending& pending = StateOf(*fx).Records.Pending;
        if (whole) pending.AddUnknown = pending.RemoveUnknown = true;
        // The values 5 and 6 are the two runs, so about two steps in seven compare records that
        // have just been brought up to date.
        if (what == 5)
          fx->DynamicAdd();
        else
          fx->DynamicDelete();
        break;
      }
    }
  }

  // Top-level records come out as name:count and children as frame/name, in list order, so the
  // comparison also catches a wrong order or child count.
  std::vector<std::u16string> Records() const {
    std::vector<std::u16string> out;
    const auto& records = StateOf(*fx).Records;
    for (int i = 0; i < records.Ctrls->Count(); ++i) {
      const PCtrlInfo r = records.Ctrls->Items(i);
      out.push_back(r->Name + u":" + vcl::FormatInt("%d", r->ChildCtlCnt));
    }
    for (int i = 0; i < records.ChildCtrls->Count(); ++i)
      out.push_back(records.ChildCtrls->Items(i)->ParentName + u"/" + records.ChildCtrls->Items(i)->Name);
    return out;
  }

  std::unique_ptr<vcl::TForm> form;
  TFitscaler* fx = nullptr;
};

TEST(DynamicWhatChanged, RecordsMatchTheWholeFormRunAfterRandomChanges) {
  win32::sim::Install();
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
    WhatChangedTwin told, whole;
    // Two engines with equal seeds: a shared one would give each twin different changes.
    std::mt19937 rngTold(seed), rngWhole(seed);
    for (int step = 0; step < 200; ++step) {
      told.Change(rngTold, false);
      whole.Change(rngWhole, true);
      // Stops at the first difference, because every later step would start from records that
      // already differ. The seed and step are enough to repeat the case.
      ASSERT_EQ(told.Records(), whole.Records()) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace fxtest
