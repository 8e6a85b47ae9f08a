// Ownership versus parent, names unique within an owner, freeing, and published fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;

// Writes its name into a log when it is freed, to show the order of freeing.
class LoggingButton : public TButton {
 public:
  // The log is held by reference and written to in the destructor, so it must outlive the button
  // and the form that frees it.
  LoggingButton(TComponent* owner, std::vector<UnicodeString>& log) : TButton(owner), log_(log) {}
  // This body runs before the destructors of the base classes, so Name() still gives the
  // component's name here.
  ~LoggingButton() override { log_.push_back(Name()); }

 private:
  std::vector<UnicodeString>& log_;
};

// One pair of names for two components of the same owner: existing goes to the first, attempt to
// the second, and refused tells whether the second SetName must throw.
struct NameCase {
  const char16_t* existing;
  const char16_t* attempt;
  bool refused;
};

class NameRefusal : public testing::TestWithParam<NameCase> {};

TEST_P(NameRefusal, SameOwnerIgnoresLetterCase) {
  const NameCase& c = GetParam();
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  first->SetName(c.existing);
  auto* second = new TComponent(&owner);
  // A known name to begin with, so that the refused branch can show that a failed SetName leaves
  // the old name in place.
  second->SetName(u"Other");
  if (c.refused) {
    try {
      second->SetName(c.attempt);
      // FAIL() records the failure and returns from the test without throwing, so the handler
      // below sees only what SetName throws.
      FAIL() << "name accepted";
    } catch (const EComponentError& e) {
      // The message quotes the name as it was asked for, not as the first component spells it:
      // with Button1 taken, an attempt at BUTTON1 is reported as BUTTON1.
      EXPECT_EQ(e.Message(), u"A component named " + UnicodeString(c.attempt) + u" already exists");
    }
    EXPECT_EQ(second->Name(), u"Other");
  } else {
    second->SetName(c.attempt);
    EXPECT_EQ(second->Name(), c.attempt);
  }
}

// The rows marked false bound the rule from the other side. Sharp s does not fold to "ss", so
// Straße and Strasse may stand side by side. Empty and blank names do not clash: two components of
// one owner may both carry " ", and the name is kept as given.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRefusal,
    testing::Values(NameCase{u"Button1", u"Button1", true}, NameCase{u"Button1", u"BUTTON1", true},
                    NameCase{u"Ärger", u"äRGER", true},              // Latin-1
                    NameCase{u"Łódź", u"łÓDŹ", true},                // Latin Extended-A
                    NameCase{u"ΣΟΦΙΑ", u"σοφια", true},              // Greek
                    NameCase{u"Кнопка", u"кНОПКА", true},            // Cyrillic
                    NameCase{u"ԱԲ", u"աբ", true},                    // Armenian
                    NameCase{u"ＡＢＣ", u"ａｂｃ", true},            // fullwidth forms
                    NameCase{u"\U00010400x", u"\U00010428X", true},  // Deseret, a surrogate pair
                    NameCase{u"Button1", u"Button2", false}, NameCase{u"Straße", u"Strasse", false},
                    NameCase{u"", u"", false}, NameCase{u" ", u" ", false}, NameCase{u"\t", u"  ", false}));

// A name stands in form files' object lines and in texts that list names separated by
// blanks: only identifiers (letters of any script) are accepted, owned or not.
TEST(Names, OnlyIdentifiersAreAccepted) {
  struct Case {
    UnicodeString name;
    bool accepted;
  };
  // The two long rows fix the limit: 255 letters pass and 256 are refused. Digits are accepted
  // after the first place only, so x9 may follow an underscore but 1st is refused.
  const std::vector<Case> cases{
      {u"Button1", true},
      {u"_x9", true},
      {u"\u00e9", true},  // é
      {u"Stra\u00dfe_2", true},
      {u"\u30dc\u30bf\u30f3", true},  // katakana
      {u"\U00010400x", true},         // a letter outside the basic plane
      {UnicodeString(255, u'a'), true},
      {UnicodeString(256, u'a'), false},
      {u"1st", false},
      {u"a b", false},
      {u"a b owner=X", false},
      {u"x\nctl Fake", false},
      {u"it's", false},
      {u"a-b", false},
      {u"a.b", false},
      {u"\u00a0x", false},                          // no-break space
      {u"a\u3000b", false},                         // ideographic space
      {u"a\u2028b", false},                         // line separator
      {u"\u00d7", false},                           // multiplication sign
      {u"x\U0001F600", false},                      // a pictograph
      {UnicodeString(1, u'\xD800') + u"x", false},  // unpaired surrogate
  };
  for (const Case& c : cases) {
    // Each name is tried with and without an owner, since the rule about characters must not
    // depend on the check for duplicates, which needs an owner.
    for (bool owned : {false, true}) {
      TComponent owner(nullptr);
      TComponent loose(nullptr);
      // Owner and loose are made anew on each pass, so no name from an earlier row can clash. The
      // owned target is freed by its owner at the end of the pass.
      TComponent* target = owned ? new TComponent(&owner) : &loose;
      target->SetName(u"Before");
      if (c.accepted) {
        target->SetName(c.name);
        EXPECT_EQ(target->Name(), c.name) << ToUtf8(c.name);
        // Only an owned component can be looked up again, which also shows that the owner's search
        // handles the accepted name, letters outside the basic plane included.
        if (owned) {
          EXPECT_EQ(owner.FindComponent(c.name), target) << ToUtf8(c.name);
        }
        continue;
      }
      try {
        target->SetName(c.name);
        // Unlike FAIL(), this records the failure and goes on, so one wrongly accepted name does
        // not hide the rows after it.
        ADD_FAILURE() << "accepted " << ToUtf8(c.name);
      } catch (const EComponentError& e) {
        EXPECT_NE(e.Message().find(u"is not a valid component name"), UnicodeString::npos);
        // The message must stay on one line even when the refused name holds a line break, as the
        // row with "x\nctl Fake" does.
        EXPECT_EQ(e.Message().find(u'\n'), UnicodeString::npos);
      }
      EXPECT_EQ(target->Name(), u"Before") << ToUtf8(c.name);
    }
  }
}

// The check for duplicates must leave out the component being renamed: Edit1 and EDIT1 are equal
// once case is ignored, so the component would otherwise clash with itself. It also looks at one
// owner only, so a and b may each have an Edit1.
TEST(Names, ACaseOnlyRenameOfItselfAndOtherOwnersAreAccepted) {
  TComponent a(nullptr);
  TComponent b(nullptr);
  auto* one = new TComponent(&a);
  auto* two = new TComponent(&b);
  one->SetName(u"Edit1");
  two->SetName(u"Edit1");
  one->SetName(u"EDIT1");
  EXPECT_EQ(one->Name(), u"EDIT1");
  EXPECT_EQ(a.FindComponent(u"edit1"), one);
  EXPECT_EQ(b.FindComponent(u"Edit1"), two);
}

TEST(Names, FindComponentFollowsRenamesAndFreeing) {
  TComponent owner(nullptr);
  auto* c = new TComponent(&owner);
  c->SetName(u"Öl");
  EXPECT_EQ(owner.FindComponent(u"öL"), c);
  c->SetName(u"Wasser");
  EXPECT_EQ(owner.FindComponent(u"Öl"), nullptr);
  // The old name is free again.
  auto* d = new TComponent(&owner);
  // This differs from the first component's old name only in case, so it would be refused if the
  // owner still held an entry for that old name.
  d->SetName(u"öl");
  delete c;
  EXPECT_EQ(owner.FindComponent(u"Wasser"), nullptr);
  EXPECT_EQ(owner.FindComponent(u"ÖL"), d);
  EXPECT_EQ(owner.FindComponent(u" "), nullptr);
}

TEST(Ownership, ParentAndOwnerAreSeparate) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* button = new TButton(&form);
  button->SetParent(panel);
  auto* label = new TLabel(&form);
  label->SetParent(panel);

  // Components are listed in the order they were created. The count is asserted, not just
  // expected, because the indexes below would be out of range if it were wrong.
  ASSERT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(form.Components(0), panel);
  EXPECT_EQ(form.Components(1), button);
  EXPECT_EQ(form.Components(2), label);
  // The panel is the parent of two controls yet owns nothing, since all three were constructed
  // with the form as owner.
  EXPECT_EQ(panel->ComponentCount(), 0);
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(button->Parent(), panel);
  ASSERT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(panel->Controls(0), button);
  EXPECT_EQ(form.ControlCount(), 1);

  // SetParent takes the button out of the panel's list and adds it to the form's. The label moves
  // up from index 1 to 0, and the form now has two child controls, panel and button, while the
  // owner stays the same.
  button->SetParent(&form);
  EXPECT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0), label);
  EXPECT_EQ(form.ControlCount(), 2);
  EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);
}

TEST(Ownership, AControlCannotBecomeItsAncestorsChild) {
  TForm form(nullptr);
  auto* outer = new TPanel(&form);
  outer->SetParent(&form);
  auto* inner = new TPanel(&form);
  inner->SetParent(outer);
  // The inner panel already sits on the outer one, so accepting this would close the chain of
  // parents into a loop that never reaches the form. The refusal must come before anything is
  // changed: the outer panel is still on the form afterwards.
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_EQ(outer->Parent(), &form);
}

TEST(Ownership, FreeingAControlLeavesOwnerAndParentConsistent) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* a = new TButton(&form);
  a->SetParent(panel);
  auto* b = new TButton(&form);
  b->SetParent(panel);
  const auto version = form.ComponentsVersion();

  delete a;
  // Only growth is checked here; a holder of an older number can tell from it that the list of
  // components has changed.
  EXPECT_GT(form.ComponentsVersion(), version);
  ASSERT_EQ(form.ComponentCount(), 2);
  // The list closes up after a removal: b was at index 2, behind the panel and a, and is now at 1.
  EXPECT_EQ(form.Components(1), b);
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0), b);

  // A windowed control frees the controls placed on it, whoever owns them.
  delete panel;
  // The form owned both the panel and b. Freeing the panel also freed b, its child, and each had
  // to leave the form's list, or the form would free them a second time.
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.ControlCount(), 0);
}

TEST(Ownership, FreeingFreesOwnedComponentsLastFirst) {
  // Declared outside the block so that it is still alive when the form's destructor frees the
  // buttons that write to it.
  std::vector<UnicodeString> log;
  {
    TForm form(nullptr);
    auto* frame = new TFrame(&form);
    frame->SetParent(&form);
    // These two get an owner but no parent, so they are not freed as children of a window, only
    // when the form frees what it owns.
    for (const char16_t* name : {u"A", u"B"}) (new LoggingButton(&form, log))->SetName(name);
    // What a frame contains belongs to the frame, one level down.
    auto* inside = new LoggingButton(frame, log);
    inside->SetName(u"InFrame");
    inside->SetParent(frame);
    // The form counts the frame, A and B; the button inside the frame is counted by the frame
    // alone.
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(frame->ComponentCount(), 1);
  }
  // The frame goes with its window's children first (it is the form's child control),
  // then the form's remaining components, last first.
  EXPECT_EQ(log, (std::vector<UnicodeString>{u"InFrame", u"B", u"A"}));
}

TEST(Ownership, VersionCountsEveryInsertionAndRemoval) {
  TComponent owner(nullptr);
  const auto start = owner.ComponentsVersion();
  auto* a = new TComponent(&owner);
  new TComponent(&owner);
  delete a;
  // Two insertions and one removal make three steps. The second component is still owned when this
  // is checked and is freed with the owner.
  EXPECT_EQ(owner.ComponentsVersion(), start + 3);
}

// Whatever can make a held component pointer or name stale moves the model's epoch; what
// cannot (same name again, bounds) leaves it, so holders do not search again for nothing.
TEST(Ownership, ModelEpochMovesWithEveryRenameInsertionRemovalAndDestruction) {
  TForm form(nullptr);
  auto* frame = new TFrame(&form);
  frame->SetName(u"Frame1");
  auto* button = new TButton(&form);
  button->SetName(u"Button1");
  struct Row {
    const char* what;
    std::function<void()> act;
    bool moves;
  };
  // The rows run in this order and build on each other: the second repeats the name set by the
  // first, the fifth frees the label that the fourth inserted, and the last frees the frame, after
  // which no row may use it.
  const std::vector<Row> rows{
      {"rename", [&] { button->SetName(u"Button2"); }, true},
      {"same name again", [&] { button->SetName(u"Button2"); }, false},
      {"bounds", [&] { button->SetBounds(1, 2, 3, 4); }, false},
      {"insertion", [&] { new TLabel(frame); }, true},
      {"removal and destruction", [&] { delete frame->Components(0); }, true},
      {"unowned destruction", [&] { delete new TComponent(nullptr); }, true},
      {"frame destruction", [&] { delete frame; }, true},
  };
  for (const Row& row : rows) {
    // The epoch is read through a free function and belongs to no single component, which is why
    // even freeing a component without an owner can move it. Rows compare for a difference, not
    // for a fixed step.
    const auto before = ModelEpoch();
    row.act();
    EXPECT_EQ(ModelEpoch() != before, row.moves) << row.what;
  }
}

TEST(Ownership, DesigningReachesEverythingOwned) {
  TForm form(nullptr);
  auto* frame = new TFrame(&form);
  auto* inside = new TLabel(frame);
  form.SetDesigning(true);
  // The label is owned by the frame, not by the form, so the flag has to be passed down through
  // two levels of ownership.
  EXPECT_TRUE(inside->ComponentState().Contains(TComponentStateItem::csDesigning));
  EXPECT_TRUE(form.ComponentState().Contains(TComponentStateItem::csDesigning));
  form.SetDesigning(false);
  EXPECT_FALSE(frame->ComponentState().Contains(TComponentStateItem::csDesigning));
}

// Records whether csDesigning was already set while its own constructor ran.
class TDesignProbe : public TComponent {
 public:
  // The base constructor has finished when the member is initialised, so the flag can be seen here
  // only if TComponent takes it over from the owner during its own construction. Setting it after
  // the constructor returned would be too late for this probe.
  explicit TDesignProbe(TComponent* owner)
      : TComponent(owner),
        designedAtConstruction(ComponentState().Contains(TComponentStateItem::csDesigning)) {}
  // Const, so a later change of the designing state cannot alter what was recorded.
  const bool designedAtConstruction;
};

TEST(Ownership, AComponentPlacedOnADesignedOwnerIsDesignedFromItsConstructorOn) {
  TForm designed(nullptr);
  designed.SetDesigning(true);
  TForm running(nullptr);
  EXPECT_TRUE((new TDesignProbe(&designed))->designedAtConstruction);
  EXPECT_FALSE((new TDesignProbe(&running))->designedAtConstruction);
}

// A form class with published fields, as a form file's root class is written in C++.
class TFieldsForm : public TForm {
 public:
  using TForm::TForm;
  // The class description is built once, on the first call, and its address then stands for the
  // class. Asking for the parent's description inside the lambda makes sure that one is built
  // first, whatever the order of use.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c;
      c.ClassName = "TFieldsForm";
      c.Parent = &TForm::StaticClassInfo();
      // Each entry pairs a name with a function that gives the address of the member within a
      // given object. The cast is unchecked, so it may only be called with a TFieldsForm or a
      // class derived from it.
      c.Fields.push_back(
          {"OkButton", [](TObject& o) -> void* { return &static_cast<TFieldsForm&>(o).OkButton; }});
      c.Fields.push_back(
          {"Panel1", [](TObject& o) -> void* { return &static_cast<TFieldsForm&>(o).Panel1; }});
      return c;
    }();
    return info;
  }
  // Virtual, so code that holds only a base reference still gets the description of the object's
  // real class, with its published fields.
  TClass ClassType() const override { return &StaticClassInfo(); }
  TButton* OkButton = nullptr;
  TPanel* Panel1 = nullptr;
};

// Publishes no fields of its own, so a search that starts here finds OkButton and Panel1 only by
// following Parent.
class TDerivedFieldsForm : public TFieldsForm {
 public:
  using TFieldsForm::TFieldsForm;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c;
      c.ClassName = "TDerivedFieldsForm";
      c.Parent = &TFieldsForm::StaticClassInfo();
      return c;
    }();
    return info;
  }
  TClass ClassType() const override { return &StaticClassInfo(); }
};

// Moving a component among its owner's: the order of the others is kept, an index past
// either end is held to the list, and the moved one still leaves from its new place (the
// list knows where each is, holes left by freed components included). The owner's watches
// hear nothing: it owns the same components.
struct MoveCase {
  const char* freedFirst;  // freed before the move: leaves a hole ("C") or an empty front ("A")
  const char* moved;
  // Counts places among the components that remain after freedFirst is gone. Values below zero
  // mean the first place, and values past the end mean the last: of five, 99 puts A behind E.
  int index;
  const char* order;  // after the move
};

class MoveComponent : public testing::TestWithParam<MoveCase> {};

// Counts calls of every kind together, since the test needs to know only that there were none.
class CountingWatch final : public TOwnedWatch {
 public:
  void OwnedInserted(TComponent&, TComponent&, int) override { ++told; }
  void OwnedRemoved(TComponent&, TComponent&, int) override { ++told; }
  void OwnedRenamed(TComponent&, TComponent&, const UnicodeString&, int) override { ++told; }
  int told = 0;
};

// Joins the names in index order without separators. With names of one letter each, the result can
// be compared with a plain string such as "ADBCE".
std::string Order(const TComponent& owner) {
  std::string order;
  for (int i = 0; i < owner.ComponentCount(); ++i) order += ToUtf8(owner.Components(i)->Name());
  return order;
}

TEST_P(MoveComponent, KeepsTheOthersInOrder) {
  const MoveCase& c = GetParam();
  TComponent owner(nullptr);
  for (const char* name : {"A", "B", "C", "D", "E"}) (new TComponent(&owner))->SetName(FromUtf8(name));
  // An empty string means that nothing is freed: its first character is the terminator, which
  // tests as false.
  if (*c.freedFirst) delete owner.FindComponent(FromUtf8(c.freedFirst));
  // Attached only after the five insertions and the optional removal, so the count covers the move
  // alone.
  CountingWatch watch;
  owner.AddOwnedWatch(&watch);
  const auto version = owner.ComponentsVersion();
  TComponent* moved = owner.FindComponent(FromUtf8(c.moved));
  moved->SetComponentIndex(c.index);
  EXPECT_EQ(Order(owner), c.order);
  EXPECT_EQ(watch.told, 0);
  // The version grows on a move although the watch is told nothing. This holds even for the row
  // that moves C to index 2, where it already is.
  EXPECT_GT(owner.ComponentsVersion(), version);
  // Freeing the moved component right after the move shows that it is taken out at its new place
  // and not at its old one. The watch's count was checked before this, as a removal is no longer
  // part of the move.
  delete moved;
  std::string rest = c.order;
  rest.erase(rest.find(c.moved), 1);
  EXPECT_EQ(Order(owner), rest);
  // The watch is declared after the owner and so is destroyed first. It must be detached here, or
  // the owner would be left with a pointer to a dead object while it frees the rest.
  owner.RemoveOwnedWatch(&watch);
}

// The index applies to the list without the moved component. Moving B to 3 leaves A, C, D, E and
// puts B behind D, giving ACDBE. With C freed first, moving A to 2 leaves B, D, E and gives BDAE.
INSTANTIATE_TEST_SUITE_P(Places, MoveComponent,
                         testing::Values(MoveCase{"", "D", 1, "ADBCE"}, MoveCase{"", "B", 3, "ACDBE"},
                                         MoveCase{"", "E", 0, "EABCD"}, MoveCase{"", "A", 99, "BCDEA"},
                                         MoveCase{"", "C", -5, "CABDE"}, MoveCase{"", "C", 2, "ABCDE"},
                                         MoveCase{"C", "E", 1, "AEBD"}, MoveCase{"C", "A", 2, "BDAE"},
                                         MoveCase{"A", "E", 0, "EBCD"}, MoveCase{"A", "B", 3, "CDEB"}));

TEST(Fields, ClassFieldsAreFoundThroughAncestorsIgnoringCase) {
  TDerivedFieldsForm form(nullptr);
  EXPECT_EQ(form.FieldAddress(u"OkButton"), &form.OkButton);
  EXPECT_EQ(form.FieldAddress(u"okbutton"), &form.OkButton);
  EXPECT_EQ(form.FieldAddress(u"Panel1"), &form.Panel1);
  EXPECT_EQ(form.FieldAddress(u"Missing"), nullptr);
  EXPECT_EQ(form.FieldAddress(u""), nullptr);
}

TEST(Fields, FreeingOrRenamingAComponentClearsItsField) {
  TFieldsForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetName(u"OkButton");
  // The test fills the fields by hand; what it checks is that they are cleared when the component
  // goes or loses the name.
  form.OkButton = button;
  auto* panel = new TPanel(&form);
  panel->SetName(u"Panel1");
  form.Panel1 = panel;

  delete button;
  EXPECT_EQ(form.OkButton, nullptr);
  EXPECT_EQ(form.Panel1, panel);
  panel->SetName(u"Renamed");
  // The panel is still alive, but the field belongs to the name Panel1, which the component no
  // longer has.
  EXPECT_EQ(form.Panel1, nullptr);
}

TEST(Fields, AFieldReferringToAnotherComponentIsLeftAlone) {
  TFieldsForm form(nullptr);
  auto* named = new TButton(&form);
  named->SetName(u"OkButton");
  auto* other = new TButton(&form);
  other->SetName(u"Spare");
  // The field now holds a component other than the one that bears its name. Clearing must
  // therefore compare the pointer and not go by the name alone, both for the rename and for the
  // freeing below.
  form.OkButton = other;
  named->SetName(u"Renamed");
  EXPECT_EQ(form.OkButton, other);
  named->SetName(u"OkButton");
  delete named;
  EXPECT_EQ(form.OkButton, other);
}

TEST(Fields, GenericFormGivesFieldsByName) {
  TGenericForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetName(u"Edit1");
  // The edit already exists, so the new field takes it up at once. No component is named Later, so
  // that field gets a slot holding null.
  form.AddField(u"Edit1");
  form.AddField(u"Later");

  // The address is that of the slot, not of the component, so null here means that there is no
  // such field, while a null in the slot means that the field is empty.
  auto* slot = static_cast<TComponent**>(form.FieldAddress(u"EDIT1"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, edit);
  auto* later = static_cast<TComponent**>(form.FieldAddress(u"Later"));
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(*later, nullptr);
  EXPECT_EQ(form.FieldAddress(u"Unknown"), nullptr);

  // Adding a field again keeps its slot and value.
  form.AddField(u"edit1");
  // The names differ only in case and so mean the same field. The address must not change, since
  // holders such as slot above keep it.
  EXPECT_EQ(form.FieldAddress(u"Edit1"), slot);

  delete edit;
  // The slot belongs to the form, so it can still be read after the edit is freed, and the form
  // has cleared it.
  EXPECT_EQ(*slot, nullptr);
  form.RemoveField(u"Later");
  EXPECT_EQ(form.FieldAddress(u"Later"), nullptr);
}

}  // namespace
