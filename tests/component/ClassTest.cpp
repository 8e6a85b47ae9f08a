// The class itself: published properties by name, defaults, creation by class name, form
// file round trip, the locale test, and what construction and destruction do in each mode.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/Fixture.h"
#include "vcl/FormFile.h"
#include "window/Unit.h"

namespace fxtest {
namespace {

using Fitscaler::Unit;
using vcl::TTypeKind;

// Looks the property up in the class's static type information, so no instance is needed. An
// unknown name throws with that name in the message, and callers can use the returned reference
// without a null test.
const vcl::TPropInfo& Prop(const char* name) {
  const vcl::TPropInfo* p = vcl::GetPropInfo(&TFitscaler::StaticClassInfo(), name);
  if (!p) throw std::runtime_error(std::string("not published: ") + name);
  return *p;
}

TEST(ClassInfo, PublishesThirteenPropertiesInOrderWithTheirTypesAndNoDefaults) {
  struct Row {
    const char* name;
    TTypeKind kind;
    const char* typeName;
  };
  // The order of the rows is part of the expectation: row i is compared with the i-th published
  // property that passes the filter below. Moving a property in the class therefore means moving
  // its row here.
  const std::vector<Row> expected{
      {"FormPos", TTypeKind::tkEnumeration, "TResizeFormPos"},
      {"FormWidth", TTypeKind::tkInteger, "Integer"},
      {"FormHeight", TTypeKind::tkInteger, "Integer"},
      {"FormMaxWidth", TTypeKind::tkInteger, "Integer"},
      {"FormMaxHeight", TTypeKind::tkInteger, "Integer"},
      {"FormMinWidth", TTypeKind::tkInteger, "Integer"},
      {"FormMinHeight", TTypeKind::tkInteger, "Integer"},
      {"ResizeFont", TTypeKind::tkEnumeration, "Boolean"},
      {"NoResizeFntCtl", TTypeKind::tkUString, "string"},
      {"NoResizeCtl", TTypeKind::tkUString, "string"},
      {"Enabled", TTypeKind::tkEnumeration, "Boolean"},
      {"ValidTaskbar", TTypeKind::tkEnumeration, "Boolean"},
      {"OnExitResize", TTypeKind::tkMethod, "TExitResizeEvent"},
  };
  std::vector<const vcl::TPropInfo*> own;
  for (const vcl::TPropInfo* p : vcl::GetPropList(&TFitscaler::StaticClassInfo())) {
    // MonitorAware, the one switch added later, has its own test below.
    if (p->Name != "Name" && p->Name != "Tag" && p->Name != "MonitorAware") own.push_back(p);
  }
  // This has to stop the test on a mismatch, because the loop indexes own by the size of expected
  // and would read past the end of a shorter list.
  ASSERT_EQ(own.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(own[i]->Name, expected[i].name);
    EXPECT_EQ(own[i]->Kind, expected[i].kind);
    EXPECT_EQ(own[i]->TypeName, expected[i].typeName);
    EXPECT_FALSE(own[i]->HasDefault);
  }
  // A name's place in this list is its ordinal: rpDefault is 0 and rpBottomRight is 9. The range
  // test further down relies on this when it stores 9 and expects 10 to be refused.
  EXPECT_EQ(Prop("FormPos").EnumNames,
            (std::vector<std::string>{"rpDefault", "rpTopLeft", "rpTopCenter", "rpTopRight", "rpMiddleLeft",
                                      "rpMiddleCenter", "rpMiddleRight", "rpBottomLeft", "rpBottomCenter",
                                      "rpBottomRight"}));
  EXPECT_EQ(Prop("Enabled").EnumNames, (std::vector<std::string>{"False", "True"}));
}

// Off by default and left out of files while off, so that stored forms read and write as
// they did before the switch existed; published first, ahead of FormPos.
TEST(ClassInfo, PublishesMonitorAwareAsABooleanThatDefaultsToFalse) {
  const vcl::TPropInfo& p = Prop("MonitorAware");
  EXPECT_EQ(p.Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(p.TypeName, "Boolean");
  EXPECT_TRUE(p.HasDefault);
  EXPECT_EQ(p.Default, 0);
  std::vector<std::string> names;
  for (const vcl::TPropInfo* q : vcl::GetPropList(&TFitscaler::StaticClassInfo())) names.push_back(q->Name);
  const auto aware = std::find(names.begin(), names.end(), "MonitorAware");
  const auto pos = std::find(names.begin(), names.end(), "FormPos");
  // Fatal, since aware + 1 on the next line must not be formed from the end iterator. The sum
  // equals pos only when FormPos follows MonitorAware directly.
  ASSERT_NE(aware, names.end());
  EXPECT_EQ(aware + 1, pos);
}

TEST_F(FormTest, RunTimeConstructionSetsDefaultsAndCreatesTheEmptyState) {
  // Booleans are read through GetOrd as well, so True appears as 1: ResizeFont, Enabled and
  // ValidTaskbar start switched on, and the other seven values start at 0.
  const std::vector<std::pair<const char*, std::int64_t>> ordinals{
      {"FormPos", 0},      {"FormWidth", 0},     {"FormHeight", 0}, {"FormMaxWidth", 0}, {"FormMaxHeight", 0},
      {"FormMinWidth", 0}, {"FormMinHeight", 0}, {"ResizeFont", 1}, {"Enabled", 1},      {"ValidTaskbar", 1}};
  for (const auto& [name, value] : ordinals) EXPECT_EQ(Prop(name).GetOrd(*fx), value) << name;
  EXPECT_EQ(Prop("NoResizeCtl").GetStr(*fx), u"");
  EXPECT_EQ(Prop("NoResizeFntCtl").GetStr(*fx), u"");
  EXPECT_FALSE(Prop("OnExitResize").GetMethod(*fx).Assigned());

  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleX, 1.0);
  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleY, 1.0);
  EXPECT_EQ(StateOf(*fx).Basis.PrevScaleF, 1.0);
  // The null checks are fatal because the Count calls that follow dereference these lists. At run
  // time a new instance has lists that exist but are empty; in the designer they stay null, as the
  // next test shows.
  ASSERT_NE(StateOf(*fx).Records.Ctrls, nullptr);
  ASSERT_NE(StateOf(*fx).Records.ChildCtrls, nullptr);
  EXPECT_EQ(StateOf(*fx).Records.Ctrls->Count(), 0);
  EXPECT_EQ(StateOf(*fx).Records.ChildCtrls->Count(), 0);
  ASSERT_NE(StateOf(*fx).Records.NoResizeCtls, nullptr);
  ASSERT_NE(StateOf(*fx).Records.NoResizeFntCtls, nullptr);
  EXPECT_EQ(StateOf(*fx).Records.NoResizeCtls->Count(), 0);
  EXPECT_FALSE(StateOf(*fx).Link.IsResized);
  EXPECT_EQ(StateOf(*fx).Records.AddCnt, 0);
  EXPECT_EQ(StateOf(*fx).Link.Entry.Field, nullptr);
  EXPECT_EQ(StateOf(*fx).Records.OwnerFont, nullptr);
  EXPECT_EQ(StateOf(*fx).Link.PrevWndProc, 0);
  // The unit is initialised by the first run-time instance.
  EXPECT_NE(Unit().Instances, nullptr);
  EXPECT_EQ(StateOf(*fx).OwnerForm(), form.get());
}

TEST_F(FormTest, DesignerConstructionOnlyHoldsValues) {
  // The form must be in design mode before the component is constructed: the constructor decides
  // from csDesigning whether to create the record lists, so switching afterwards would come too
  // late for the null checks below.
  form->SetDesigning(true);
  auto* designed = new TFitscaler(form.get());
  EXPECT_TRUE(designed->ComponentState().Contains(vcl::TComponentStateItem::csDesigning));
  EXPECT_EQ(StateOf(*designed).Records.Ctrls, nullptr);
  EXPECT_EQ(StateOf(*designed).Records.NoResizeCtls, nullptr);
  EXPECT_TRUE(designed->ResizeFont());
  EXPECT_TRUE(designed->Enabled());
  EXPECT_TRUE(designed->ValidTaskbar());
  // The string setters only store.
  designed->SetNoResizeCtl(u"A;B");
  EXPECT_EQ(designed->NoResizeCtl(), u"A;B");
  EXPECT_EQ(StateOf(*designed).Records.NoResizeCtls, nullptr);
  delete designed;
}

TEST_F(FormTest, OwnerThatIsNoFormGivesNoOwnerForm) {
  auto* panel = Add<vcl::TPanel>(u"Panel1", 0, 0, 10, 10);
  auto* onPanel = new TFitscaler(panel);
  // The component accepts an owner that is not a form and answers null here, so code that uses
  // OwnerForm has to allow for null.
  EXPECT_EQ(StateOf(*onPanel).OwnerForm(), nullptr);
}

TEST_F(FormTest, ClassIsCreatedByNameWithItsOwner) {
  const vcl::TClass cls = vcl::FindClass("TFitscaler");
  // Fatal, because cls is dereferenced next. Create returns a plain TObject, and the dynamic_cast
  // then proves that the class found by name really builds a TFitscaler.
  ASSERT_EQ(cls, &TFitscaler::StaticClassInfo());
  vcl::TObject* created = cls->Create(form.get());
  auto* component = dynamic_cast<TFitscaler*>(created);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->Owner(), form.get());
}

TEST_F(FormTest, FileValuesOutOfTheirTypeAreRefused) {
  EXPECT_THROW(Prop("FormPos").SetOrd(*fx, 10), vcl::EPropertyError);
  // 1 << 32 is 4294967296, beyond any 32-bit Integer. Cut down to 32 bits it would become 0 and
  // look valid, so the range must be tested on the 64-bit value. The shift itself needs the 64-bit
  // operand.
  EXPECT_THROW(Prop("FormWidth").SetOrd(*fx, std::int64_t{1} << 32), vcl::EPropertyError);
  EXPECT_THROW(Prop("ResizeFont").SetOrd(*fx, 2), vcl::EPropertyError);
  Prop("FormPos").SetOrd(*fx, 9);
  EXPECT_EQ(fx->FormPos(), Fitscaler::rpBottomRight);
}

TEST(FormFile, PropertiesRoundTripAndEmptyStringsAndUnassignedEventsAreLeftOut) {
  win32::sim::Install();
  vcl::TGenericForm source(nullptr);
  source.SetName(u"Form1");
  auto* fx = new TFitscaler(&source);
  fx->SetName(u"Fitscaler1");
  // The limits are set before the size they bound, and the sizes lie inside them (200 <= 640 <=
  // 900 and 100 <= 480 <= 700), so the round trip compares values that no limit has reason to
  // change.
  fx->SetFormMinWidth(200);
  fx->SetFormMaxWidth(900);
  fx->SetFormWidth(640);
  fx->SetFormMinHeight(100);
  fx->SetFormMaxHeight(700);
  fx->SetFormHeight(480);
  fx->SetResizeFont(false);
  fx->SetValidTaskbar(false);
  fx->SetNoResizeCtl(u"Button1;Label1");
  // These two go straight into the stored settings, bypassing the property setters, so only the
  // stored value matters to the writer.
  StateOf(*fx).Settings.FormPos = Fitscaler::rpBottomCenter;
  StateOf(*fx).Settings.Enabled = false;

  const std::string text = vcl::WriteComponent(source);
  EXPECT_EQ(text.find("NoResizeFntCtl"), std::string::npos) << text;
  EXPECT_EQ(text.find("OnExitResize"), std::string::npos) << text;
  for (const char* written : {"FormPos = rpBottomCenter", "FormWidth = 640", "ResizeFont = False",
                              "Enabled = False", "ValidTaskbar = False", "FormMinHeight = 100"}) {
    EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
  }

  vcl::TGenericForm target(nullptr);
  vcl::ReadComponent(target, text, {"roundtrip.dfm", true});
  auto* read = dynamic_cast<TFitscaler*>(target.FindComponent(u"Fitscaler1"));
  ASSERT_NE(read, nullptr);
  // The copy is compared with the source property by property, not with literals, so values the
  // test never set, if there are any, would be covered too. Enumerations travel as names in the
  // text and must come back as the same ordinal.
  for (const char* name : {"FormPos", "FormWidth", "FormHeight", "FormMaxWidth", "FormMaxHeight",
                           "FormMinWidth", "FormMinHeight", "ResizeFont", "Enabled", "ValidTaskbar"}) {
    EXPECT_EQ(Prop(name).GetOrd(*read), Prop(name).GetOrd(*fx)) << name;
  }
  EXPECT_EQ(read->NoResizeCtl(), u"Button1;Label1");
  EXPECT_EQ(read->NoResizeFntCtl(), u"");
}

TEST(Locale, JapaneseOnlyForTheAbbreviationJpnInAnyLetterCase) {
  auto& sim = win32::sim::Install();
  // "JP" and "JPNX" rule out a match on a prefix in either direction. All cases share one
  // simulator, so the function has to read the locale afresh on each call; a cached first answer
  // would fail at "ENU".
  const std::vector<std::pair<std::string, bool>> cases{{"JPN", true}, {"jpn", true},   {"Jpn", true},
                                                        {"jPn", true}, {"ENU", false},  {"JP", false},
                                                        {"", false},   {"JPNX", false}, {"DEU", false}};
  for (const auto& [abbreviation, japanese] : cases) {
    sim.SetLocale(abbreviation);
    EXPECT_EQ(Fitscaler::UserLocaleIsJapanese(), japanese) << '"' << abbreviation << '"';
  }
}

TEST_F(FormTest, ConstructionAtRunTimeTakesTheLanguageOfTheLocale) {
  sim->SetLocale("jpn");
  // Cleared first, so that the true below can only come from the constructor. The flag belongs to
  // the unit, not to an instance: the second construction switches it back while the first
  // component still exists.
  Fitscaler::Unit().JapaneseUI = false;
  new TFitscaler(form.get());
  EXPECT_TRUE(Fitscaler::Unit().JapaneseUI);
  sim->SetLocale("ENU");
  new TFitscaler(form.get());
  EXPECT_FALSE(Fitscaler::Unit().JapaneseUI);
}

TEST_F(FormTest, DestructionRemovesOnlyItsOwnInstanceEntry) {
  // The instance list holds addresses of the variables that point to components, not the
  // components themselves. Link.Entry tells a component which address is its own, and the
  // destructor removes that one. The test sets up both sides by hand.
  vcl::TComponent* slotA = fx;
  vcl::TComponent* slotB = nullptr;
  auto* other = new TFitscaler(form.get());
  slotB = other;
  StateOf(*fx).Link.Entry = &slotA;
  StateOf(*other).Link.Entry = &slotB;
  Unit().Instances->push_back(&slotA);
  Unit().Instances->push_back(&slotB);
  const std::size_t before = Unit().Instances->size();

  delete fx;
  fx = nullptr;
  EXPECT_EQ(Unit().Instances->size(), before - 1);
  EXPECT_EQ(std::count(Unit().Instances->begin(), Unit().Instances->end(), &slotA), 0);
  EXPECT_EQ(std::count(Unit().Instances->begin(), Unit().Instances->end(), &slotB), 1);
  // Also needed as clean-up: slotB is a local variable, and its address must leave the unit-wide
  // list before the test returns.
  delete other;
  EXPECT_EQ(std::count(Unit().Instances->begin(), Unit().Instances->end(), &slotB), 0);
}

TEST_F(FormTest, DesignerDestructionLeavesTheInstanceListAlone) {
  vcl::TComponent* slot = fx;
  StateOf(*fx).Link.Entry = &slot;
  Unit().Instances->push_back(&slot);
  // The component was built in run-time mode and is switched only now, so it is the mode at
  // destruction that decides whether the entry is removed.
  fx->SetDesigning(true);
  delete fx;
  fx = nullptr;
  EXPECT_EQ(std::count(Unit().Instances->begin(), Unit().Instances->end(), &slot), 1);
  // The destructor left the entry in place, so the test takes it out itself; otherwise the list,
  // which outlives this test, would keep the address of a dead local.
  Unit().Instances->erase(std::find(Unit().Instances->begin(), Unit().Instances->end(), &slot));
}

TEST(VersionFour, EachRunTimeInstanceHoldsTheHookUntilItIsDestroyed) {
  auto& sim = win32::sim::Install();
  // The version must be set before the first component is constructed, as the hook is installed
  // during construction. The instances share one hook: the count stays at 1 with two alive and
  // drops to 0 only with the last.
  sim.SetVersion(4, 0);
  vcl::TForm form(nullptr);
  auto* first = new TFitscaler(&form);
  EXPECT_EQ(sim.HookCount(), 1);
  auto* second = new TFitscaler(&form);
  EXPECT_EQ(sim.HookCount(), 1);
  delete first;
  EXPECT_EQ(sim.HookCount(), 1);
  delete second;
  EXPECT_EQ(sim.HookCount(), 0);

  form.SetDesigning(true);
  // The count is read after the deletion, so this case and the version 5 one below check that
  // creating and destroying a component leaves no hook behind. The last one also has no owner at
  // all.
  delete new TFitscaler(&form);
  EXPECT_EQ(sim.HookCount(), 0);
  sim.SetVersion(5, 0);
  delete new TFitscaler(nullptr);
  EXPECT_EQ(sim.HookCount(), 0);
}

}  // namespace
}  // namespace fxtest
