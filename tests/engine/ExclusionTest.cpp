// The ";"-separated exclusion lists: the parse rule, membership ignoring letter case, and
// the rebuild on every run-time assignment.
#include <string>
#include <vector>

#include "Fixture.h"

namespace fxtest {
namespace {

std::vector<std::u16string> Items(const vcl::TStringList& list) {
  std::vector<std::u16string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

TEST_F(FormTest, ParseKeepsEmptyItemsBlanksAndDuplicatesAndDropsATrailingSeparator) {
  const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> cases{
      {u"", {}},
      {u"Button1", {u"Button1"}},
      {u"Button1;Label1", {u"Button1", u"Label1"}},
      {u"Button1;", {u"Button1"}},
      {u";Button1", {u"", u"Button1"}},
      {u"A;;B", {u"A", u"", u"B"}},
      {u";", {u""}},
      {u";;", {u"", u""}},
      {u"Button1; Label1", {u"Button1", u" Label1"}},
      {u"A;a;A", {u"A", u"a", u"A"}},
      {u" ", {u" "}},
  };
  for (const auto& [text, items] : cases) {
    SCOPED_TRACE(vcl::ToUtf8(text));
    fx->SetNoResizeCtl(text);
    EXPECT_EQ(Items(*StateOf(*fx).Records.NoResizeCtls), items);
    fx->SetNoResizeFntCtl(text);
    EXPECT_EQ(Items(*StateOf(*fx).Records.NoResizeFntCtls), items);
  }
}

TEST_F(FormTest, MembershipIgnoresLetterCaseButNotBlanks) {
  fx->SetNoResizeCtl(u"button1; Label1;ÄRGER");
  struct Row {
    const char16_t* name;
    bool listed;
  };
  for (const Row& r : std::vector<Row>{{u"Button1", true},
                                       {u"BUTTON1", true},
                                       {u"Label1", false},
                                       {u" label1", true},
                                       {u"ärger", true},
                                       {u"", false},
                                       {u"Button", false}}) {
    EXPECT_EQ(IsNoResize(StateOf(*fx), r.name), r.listed) << vcl::ToUtf8(r.name);
    // Asked again (the answer may come from memory now): the same.
    EXPECT_EQ(IsNoResize(StateOf(*fx), r.name), r.listed) << vcl::ToUtf8(r.name);
    EXPECT_FALSE(IsNoResizeFnt(StateOf(*fx), r.name));
  }
}

TEST_F(FormTest, AnEmptyItemListsTheEmptyName) {
  fx->SetNoResizeFntCtl(u"A;;B");
  EXPECT_TRUE(IsNoResizeFnt(StateOf(*fx), u""));
  fx->SetNoResizeFntCtl(u"A;B;");
  EXPECT_FALSE(IsNoResizeFnt(StateOf(*fx), u""));
}

TEST_F(FormTest, EveryAssignmentParsesAgainAndLaterAnswersFollow) {
  fx->SetNoResizeCtl(u"Button1");
  EXPECT_TRUE(IsNoResize(StateOf(*fx), u"Button1"));
  fx->SetNoResizeCtl(u"Label1");
  EXPECT_FALSE(IsNoResize(StateOf(*fx), u"Button1"));
  EXPECT_TRUE(IsNoResize(StateOf(*fx), u"label1"));
  // The same text again: the list is built again from the text, changes made to it
  // directly in between are gone.
  StateOf(*fx).Records.NoResizeCtls->Add(u"Extra");
  fx->SetNoResizeCtl(u"Label1");
  EXPECT_EQ(Items(*StateOf(*fx).Records.NoResizeCtls), std::vector<std::u16string>{u"Label1"});
}

}  // namespace
}  // namespace fxtest
