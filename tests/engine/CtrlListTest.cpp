// The record lists: first-match lookups by exact name (and frame name for children),
// removal runs that keep the order, and disposal.
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "Fixture.h"

namespace fxtest {
namespace {

using Fitscaler::TCtrlList;

// The lookup the resize pass makes for a control it walks: by the control's name, under its
// frame's name for a frame's child, from the hint the walk carries.
PCtrlInfo WalkFind(const TCtrlList& list, const vcl::TComponent& control, const vcl::TComponent* frame,
                   int& hint) {
  return list.Find(frame ? std::u16string_view(frame->Name()) : std::u16string_view{}, control.Name(), hint);
}

TCtrlInfo Info(const char16_t* name, int left, const char16_t* parent = u"") {
  TCtrlInfo r;
  r.Name = name;
  r.Left = left;
  r.ParentName = parent;
  return r;
}

std::vector<int> Lefts(const TCtrlList& list) {
  std::vector<int> lefts;
  for (int i = 0; i < list.Count(); ++i) lefts.push_back(list.Items(i) ? list.Items(i)->Left : -1);
  return lefts;
}

TEST(CtrlList, TopLevelLookupTakesTheFirstExactMatch) {
  TCtrlList list(TCtrlList::TKey::Name);
  list.Add(Info(u"Button1", 1));
  list.Add(Info(u"button1", 2));
  list.Add(Info(u"Button1", 3));
  list.Add(Info(u"", 4));
  list.Add(Info(u"", 5));
  // A top-level list ignores ParentName.
  list.Add(Info(u"Other", 6, u"Frame1"));
  struct Row {
    const char16_t* name;
    int left;  // 0: none
  };
  for (const Row& r : std::vector<Row>{
           {u"Button1", 1}, {u"button1", 2}, {u"BUTTON1", 0}, {u"", 4}, {u"Other", 6}, {u"Button1 ", 0}}) {
    const PCtrlInfo found = list.Find(r.name);
    EXPECT_EQ(found ? found->Left : 0, r.left) << vcl::ToUtf8(r.name);
  }
}

TEST(CtrlList, ChildLookupNeedsFrameAndName) {
  TCtrlList list(TCtrlList::TKey::ParentAndName);
  list.Add(Info(u"Edit1", 1, u"Frame1"));
  list.Add(Info(u"Edit1", 2, u"Frame2"));
  list.Add(Info(u"Edit1", 3, u"Frame1"));
  list.Add(Info(u"Frame1", 4, u"Edit1"));
  EXPECT_EQ(list.Find(u"Frame1", u"Edit1")->Left, 1);
  EXPECT_EQ(list.Find(u"Frame2", u"Edit1")->Left, 2);
  EXPECT_EQ(list.Find(u"Edit1", u"Frame1")->Left, 4);
  EXPECT_EQ(list.Find(u"frame1", u"Edit1"), nullptr);
  EXPECT_EQ(list.Find(u"Frame3", u"Edit1"), nullptr);
  // The pair is compared as two strings, never as one joined text.
  EXPECT_EQ(list.Find(u"Frame1E", u"dit1"), nullptr);
}

TEST(CtrlList, AHintNeverOvertakesTheFirstMatch) {
  TCtrlList list(TCtrlList::TKey::ParentAndName);
  list.Add(Info(u"A", 1, u"F"));
  list.Add(Info(u"B", 2, u"F"));
  list.Add(Info(u"A", 3, u"F"));
  list.Add(Info(u"A", 4, u"G"));
  struct Row {
    const char16_t* parent;
    const char16_t* name;
    int hint;
    int left;  // 0: none
    int hintAfter;
  };
  for (const Row& r : std::vector<Row>{{u"F", u"A", 0, 1, 1},
                                       {u"F", u"A", 2, 1, 1},  // slot 2 holds a later duplicate
                                       {u"F", u"B", 1, 2, 2},
                                       {u"G", u"A", 3, 4, 4},
                                       {u"G", u"A", 0, 4, 4},
                                       {u"F", u"C", 1, 0, 1},
                                       {u"F", u"A", 99, 1, 1},
                                       {u"F", u"A", -5, 1, 1}}) {
    int hint = r.hint;
    const PCtrlInfo found = list.Find(r.parent, r.name, hint);
    EXPECT_EQ(found ? found->Left : 0, r.left) << vcl::ToUtf8(r.name) << " from " << r.hint;
    EXPECT_EQ(hint, r.hintAfter) << vcl::ToUtf8(r.name) << " from " << r.hint;
  }
}

// The hinted slot is compared word by word with an overlapping last word: a name that
// differs in any one character, at any length, must not be taken for the slot's record.
TEST(CtrlList, AHintedSlotMatchesOnlyTheSameNameWhateverItsLength) {
  for (std::size_t length = 1; length <= 19; ++length) {
    const std::u16string name(length, u'n');
    for (const bool inParent : {false, true}) {
      TCtrlList list(TCtrlList::TKey::ParentAndName);
      list.Add(Info(inParent ? u"Frame" : name.c_str(), 1, inParent ? name.c_str() : u"Frame"));
      const auto lookup = [&](const std::u16string& key) {
        int hint = 0;
        return inParent ? list.Find(key, u"Frame", hint) : list.Find(u"Frame", key, hint);
      };
      ASSERT_NE(lookup(name), nullptr) << length;
      for (std::size_t at = 0; at < length; ++at) {
        std::u16string other = name;
        other[at] = u'm';
        EXPECT_EQ(lookup(other), nullptr) << "length " << length << ", differs at " << at;
      }
    }
  }
}

// Every row changes something between two walk lookups from the same hint; the second must
// answer what a lookup by the names of that moment answers, never the record found before.
TEST(CtrlList, AWalkLookupNeverAnswersFromAStaleMemory) {
  struct World {
    vcl::TForm form{nullptr};
    vcl::TFrame* frame = nullptr;
    vcl::TLabel* label = nullptr;
    TCtrlList top{TCtrlList::TKey::Name};
    TCtrlList children{TCtrlList::TKey::ParentAndName};
    World() {
      frame = new vcl::TFrame(&form);
      frame->SetName(u"Frame1");
      label = new vcl::TLabel(frame);
      label->SetName(u"Label1");
      top.Add(Info(u"Label1", 1));
      top.Add(Info(u"Label2", 2));
      children.Add(Info(u"Label1", 11, u"Frame1"));
      children.Add(Info(u"Label1", 12, u"Frame2"));
      children.Add(Info(u"Label2", 13, u"Frame1"));
    }
  };
  struct Row {
    const char* what;
    std::function<void(World&)> change;
    int top;  // Left of the record each list must answer; 0: none
    int child;
  };
  const std::vector<Row> rows{
      {"nothing", [](World&) {}, 1, 11},
      {"control renamed", [](World& w) { w.label->SetName(u"Label2"); }, 2, 13},
      {"control renamed to no record", [](World& w) { w.label->SetName(u"Label3"); }, 0, 0},
      {"frame renamed", [](World& w) { w.frame->SetName(u"Frame2"); }, 1, 12},
      {"first records dropped",
       [](World& w) {
         w.top.Dispose(0);
         w.top.Pack();
         w.children.Dispose(0);
         w.children.Pack();
       },
       0, 0},
      {"same name added again at the end",
       [](World& w) {
         w.top.Add(Info(u"Label1", 5));
         w.children.Add(Info(u"Label1", 15, u"Frame1"));
       },
       1, 11},
  };
  for (const Row& row : rows) {
    World w;
    int topHint = 0;
    int childHint = 0;
    ASSERT_EQ(WalkFind(w.top, *w.label, nullptr, topHint)->Left, 1);
    ASSERT_EQ(WalkFind(w.children, *w.label, w.frame, childHint)->Left, 11);
    row.change(w);
    topHint = 0;
    childHint = 0;
    const PCtrlInfo top = WalkFind(w.top, *w.label, nullptr, topHint);
    const PCtrlInfo child = WalkFind(w.children, *w.label, w.frame, childHint);
    EXPECT_EQ(top ? top->Left : 0, row.top) << row.what;
    EXPECT_EQ(child ? child->Left : 0, row.child) << row.what;
  }
}

// A component freed and another made at the same address (as an allocator may well do)
// must not be taken for the first: the new one has no name, so no record.
TEST(CtrlList, AWalkLookupDoesNotMistakeANewComponentAtAFreedAddress) {
  TCtrlList list(TCtrlList::TKey::Name);
  list.Add(Info(u"Label1", 1));
  alignas(vcl::TComponent) unsigned char storage[sizeof(vcl::TComponent)];
  auto* first = new (storage) vcl::TComponent(nullptr);
  first->SetName(u"Label1");
  int hint = 0;
  ASSERT_NE(WalkFind(list, *first, nullptr, hint), nullptr);
  first->~TComponent();
  auto* second = new (storage) vcl::TComponent(nullptr);
  hint = 0;
  EXPECT_EQ(WalkFind(list, *second, nullptr, hint), nullptr);
  second->~TComponent();
}

// The same control looked up under another frame is another question.
TEST(CtrlList, AWalkLookupRemembersTheFrameItWasAskedFor) {
  vcl::TForm form(nullptr);
  auto* frame1 = new vcl::TFrame(&form);
  frame1->SetName(u"Frame1");
  auto* frame2 = new vcl::TFrame(&form);
  frame2->SetName(u"Frame2");
  auto* label = new vcl::TLabel(frame1);
  label->SetName(u"Label1");
  TCtrlList list(TCtrlList::TKey::ParentAndName);
  list.Add(Info(u"Label1", 11, u"Frame1"));
  int hint = 0;
  ASSERT_EQ(WalkFind(list, *label, frame1, hint)->Left, 11);
  hint = 0;
  EXPECT_EQ(WalkFind(list, *label, frame2, hint), nullptr);
}

TEST(CtrlList, RemovalRunKeepsTheOrderAndTheNextRecordOfANameTakesOver) {
  TCtrlList list(TCtrlList::TKey::Name);
  for (int i = 1; i <= 6; ++i) list.Add(Info(i % 2 ? u"Odd" : u"Even", i));
  const auto epoch = TCtrlList::Epoch();
  list.Dispose(0);
  list.Dispose(3);
  list.Dispose(3);  // an empty slot stays empty
  EXPECT_EQ(Lefts(list), (std::vector<int>{-1, 2, 3, -1, 5, 6}));
  EXPECT_NE(TCtrlList::Epoch(), epoch);
  list.Pack();
  EXPECT_EQ(Lefts(list), (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(list.Find(u"Odd")->Left, 3);
  EXPECT_EQ(list.Find(u"Even")->Left, 2);
  list.Add(Info(u"New", 7));
  EXPECT_EQ(list.Find(u"New")->Left, 7);
  EXPECT_EQ(list.Count(), 5);
}

}  // namespace
}  // namespace fxtest
