// The class itself: published properties by name, defaults, creation by class name, form
// file round trip, the locale test, and what construction and destruction do in each mode.
#include <algorithm>
#include <string>
#include <vector>

#include "Fixture.h"
#include "package/Globals.h"
#include "vcl/FormFile.h"

namespace fxtest {
namespace {

using Fitscaler::InstanceList;
using vcl::TTypeKind;

// Throws instead of returning null, so that a name that is not published fails the test with that
// name in the message and no caller has to check. The reference points into the class information
// and stays usable across instances.
const vcl::TPropInfo& Prop(const char* name) {
  const vcl::TPropInfo* p = vcl::GetPropInfo(&TFitscaler::StaticClassInfo(), name);
  if (!p) throw std::runtime_error(std::string("not published: ") + name);
  return *p;
}

// The table is compared by index, so moving a property in the published list fails here just as a
// missing or retyped one does.
TEST(ClassInfo, PublishesThirteenPropertiesInOrderWithTheirTypesAndNoDefaults) {
  struct Row {
    const char* name;
    TTypeKind kind;
    const char* typeName;
  };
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
    // The list also holds the inherited Name and Tag, which are not among the thirteen of the
    // class itself.
    if (p->Name != "Name" && p->Name != "Tag") own.push_back(p);
  }
  // Must stop the test on a mismatch: the loop below indexes own by the size of expected.
  ASSERT_EQ(own.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(own[i]->Name, expected[i].name);
    EXPECT_EQ(own[i]->Kind, expected[i].kind);
    EXPECT_EQ(own[i]->TypeName, expected[i].typeName);
    EXPECT_FALSE(own[i]->HasDefault);
  }
  EXPECT_EQ(Prop("FormPos").EnumNames,
            (std::vector<std::string>{"rpDefault", "rpTopLeft", "rpTopCenter", "rpTopRight", "rpMiddleLeft",
                                      "rpMiddleCenter", "rpMiddleRight", "rpBottomLeft", "rpBottomCenter",
                                      "rpBottomRight"}));
  // A Boolean is published as an enumeration of two names, which is why the tests below read and
  // write it as ordinal 0 or 1.
  EXPECT_EQ(Prop("Enabled").EnumNames, (std::vector<std::string>{"False", "True"}));
}

// Values are read through the published getters first, then the fields behind them are checked. No
// DynamicAdd has run, so the lists exist but hold nothing.
TEST_F(FormTest, RunTimeConstructionSetsDefaultsAndCreatesTheEmptyState) {
  const std::vector<std::pair<const char*, std::int64_t>> ordinals{
      {"FormPos", 0},      {"FormWidth", 0},     {"FormHeight", 0}, {"FormMaxWidth", 0}, {"FormMaxHeight", 0},
      {"FormMinWidth", 0}, {"FormMinHeight", 0}, {"ResizeFont", 1}, {"Enabled", 1},      {"ValidTaskbar", 1}};
  for (const auto& [name, value] : ordinals) EXPECT_EQ(Prop(name).GetOrd(*fx), value) << name;
  EXPECT_EQ(Prop("NoResizeCtl").GetStr(*fx), u"");
  EXPECT_EQ(Prop("NoResizeFntCtl").GetStr(*fx), u"");
  EXPECT_FALSE(Prop("OnExitResize").GetMethod(*fx).Assigned());

  // A previous scale of 1.0 stands for a form that has not been scaled yet; the three factors are
  // kept apart.
  EXPECT_EQ(fx->FPrevScaleX, 1.0);
  EXPECT_EQ(fx->FPrevScaleY, 1.0);
  EXPECT_EQ(fx->FPrevScaleF, 1.0);
  ASSERT_NE(fx->FCtrls, nullptr);
  ASSERT_NE(fx->FChildCtrls, nullptr);
  EXPECT_EQ(fx->FCtrls->Count(), 0);
  EXPECT_EQ(fx->FChildCtrls->Count(), 0);
  ASSERT_NE(fx->FNoResizeCtls, nullptr);
  ASSERT_NE(fx->FNoResizeFntCtls, nullptr);
  EXPECT_EQ(fx->FNoResizeCtls->Count(), 0);
  EXPECT_FALSE(fx->FIsResized);
  EXPECT_EQ(fx->FAddCnt, 0);
  // Null means that this instance has no entry of its own in InstanceList; the destruction tests
  // below set it by hand.
  EXPECT_EQ(fx->FSelfPointer, nullptr);
  EXPECT_EQ(fx->FOwnerFont, nullptr);
  EXPECT_EQ(fx->lpPrevWndProc, 0);
  // The unit is initialised by the first run-time instance.
  EXPECT_NE(InstanceList, nullptr);
  EXPECT_EQ(fx->OwnerForm(), form.get());
}

// The form goes into design mode before the component is made, because the new component takes its
// mode from its owner while it is constructed. The run-time lists then stay null, so code that
// runs in the designer must not reach for them.
TEST_F(FormTest, DesignerConstructionOnlyHoldsValues) {
  form->SetDesigning(true);
  auto* designed = new TFitscaler(form.get());
  EXPECT_TRUE(designed->ComponentState().Contains(vcl::TComponentStateItem::csDesigning));
  EXPECT_EQ(designed->FCtrls, nullptr);
  EXPECT_EQ(designed->FNoResizeCtls, nullptr);
  EXPECT_TRUE(designed->ResizeFont());
  EXPECT_TRUE(designed->Enabled());
  EXPECT_TRUE(designed->ValidTaskbar());
  // The string setters only store.
  designed->SetNoResizeCtl(u"A;B");
  EXPECT_EQ(designed->NoResizeCtl(), u"A;B");
  EXPECT_EQ(designed->FNoResizeCtls, nullptr);
  // Deleted by hand to run the destructor over an instance whose lists were never created.
  delete designed;
}

// Only the direct owner is considered: a panel is not a form, and OwnerForm answers null rather
// than climbing further. Code that uses it must expect null.
TEST_F(FormTest, OwnerThatIsNoFormGivesNoOwnerForm) {
  auto* panel = Add<vcl::TPanel>(u"Panel1", 0, 0, 10, 10);
  auto* onPanel = new TFitscaler(panel);
  EXPECT_EQ(onPanel->OwnerForm(), nullptr);
}

// Creation goes through the registered class, as it must when only a name in text is known. Create
// returns a plain TObject, so the cast also proves that the real type was built, not a base class.
TEST_F(FormTest, ClassIsCreatedByNameWithItsOwner) {
  const vcl::TClass cls = vcl::FindClass("TFitscaler");
  ASSERT_EQ(cls, &TFitscaler::StaticClassInfo());
  vcl::TObject* created = cls->Create(form.get());
  auto* component = dynamic_cast<TFitscaler*>(created);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->Owner(), form.get());
}

// Each refused value is the first one past its type: FormPos has ten names, ordinals 0 to 9, so 10
// fails; 1 << 32 does not fit a 32-bit Integer; a Boolean ends at 1. The accepted 9 shows that the
// upper bound itself is still allowed.
TEST_F(FormTest, FileValuesOutOfTheirTypeAreRefused) {
  EXPECT_THROW(Prop("FormPos").SetOrd(*fx, 10), vcl::EPropertyError);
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
  // The limits are set before the size, so 640 already lies between 200 and 900, and 480 between
  // 100 and 700, when they are stored.
  fx->SetFormMinWidth(200);
  fx->SetFormMaxWidth(900);
  fx->SetFormWidth(640);
  fx->SetFormMinHeight(100);
  fx->SetFormMaxHeight(700);
  fx->SetFormHeight(480);
  fx->SetResizeFont(false);
  fx->SetValidTaskbar(false);
  fx->SetNoResizeCtl(u"Button1;Label1");
  // These two go straight into the fields, past any setter, since only their way through the text
  // matters here.
  fx->FFormPos = Fitscaler::rpBottomCenter;
  fx->FEnabled = false;

  // NoResizeFntCtl and OnExitResize were never set above, so their names must not occur anywhere
  // in the text.
  const std::string text = vcl::WriteComponent(source);
  EXPECT_EQ(text.find("NoResizeFntCtl"), std::string::npos) << text;
  EXPECT_EQ(text.find("OnExitResize"), std::string::npos) << text;
  for (const char* written : {"FormPos = rpBottomCenter", "FormWidth = 640", "ResizeFont = False",
                              "Enabled = False", "ValidTaskbar = False", "FormMinHeight = 100"}) {
    EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
  }

  vcl::TGenericForm target(nullptr);
  vcl::ReadComponent(target, text, {"roundtrip.dfm", true});
  // The reader has to create the component itself, since the target form starts empty; it is then
  // found by the name the text carried.
  auto* read = dynamic_cast<TFitscaler*>(target.FindComponent(u"Fitscaler1"));
  ASSERT_NE(read, nullptr);
  for (const char* name : {"FormPos", "FormWidth", "FormHeight", "FormMaxWidth", "FormMaxHeight",
                           "FormMinWidth", "FormMinHeight", "ResizeFont", "Enabled", "ValidTaskbar"}) {
    // Compared with the source instance rather than with literals, so a changed value above needs
    // no second change here.
    EXPECT_EQ(Prop(name).GetOrd(*read), Prop(name).GetOrd(*fx)) << name;
  }
  EXPECT_EQ(read->NoResizeCtl(), u"Button1;Label1");
  EXPECT_EQ(read->NoResizeFntCtl(), u"");
}

// JP and JPNX show that the whole abbreviation is compared, neither a prefix of it nor the start
// of a longer one, and the empty string counts as not Japanese.
TEST(Locale, JapaneseOnlyForTheAbbreviationJpnInAnyLetterCase) {
  auto& sim = win32::sim::Install();
  const std::vector<std::pair<std::string, bool>> cases{{"JPN", true}, {"jpn", true},   {"Jpn", true},
                                                        {"jPn", true}, {"ENU", false},  {"JP", false},
                                                        {"", false},   {"JPNX", false}, {"DEU", false}};
  for (const auto& [abbreviation, japanese] : cases) {
    sim.SetLocale(abbreviation);
    EXPECT_EQ(TFitscaler::CheckJapan(), japanese) << '"' << abbreviation << '"';
  }
}

TEST_F(FormTest, ConstructionAtRunTimeTakesTheLanguageOfTheLocale) {
  sim->SetLocale("jpn");
  // Cleared first, so that the true below can only come from the constructor.
  Fitscaler::JapaneseUI = false;
  new TFitscaler(form.get());
  EXPECT_TRUE(Fitscaler::JapaneseUI);
  sim->SetLocale("ENU");
  // JapaneseUI is shared by all instances, and each run-time construction sets it again: the last
  // one made decides, also for those made earlier.
  new TFitscaler(form.get());
  EXPECT_FALSE(Fitscaler::JapaneseUI);
}

// InstanceList holds addresses of pointer variables, not of components, and FSelfPointer tells an
// instance which entry is its own. Two entries are needed to see that the destructor takes out one
// and leaves the other.
TEST_F(FormTest, DestructionRemovesOnlyItsOwnInstanceEntry) {
  vcl::TComponent* slotA = fx;
  vcl::TComponent* slotB = nullptr;
  auto* other = new TFitscaler(form.get());
  slotB = other;
  fx->FSelfPointer = &slotA;
  other->FSelfPointer = &slotB;
  InstanceList->push_back(&slotA);
  InstanceList->push_back(&slotB);
  const std::size_t before = InstanceList->size();

  delete fx;
  // The fixture's member would otherwise keep pointing to the freed component.
  fx = nullptr;
  EXPECT_EQ(InstanceList->size(), before - 1);
  EXPECT_EQ(std::count(InstanceList->begin(), InstanceList->end(), &slotA), 0);
  EXPECT_EQ(std::count(InstanceList->begin(), InstanceList->end(), &slotB), 1);
  delete other;
  EXPECT_EQ(std::count(InstanceList->begin(), InstanceList->end(), &slotB), 0);
}

TEST_F(FormTest, DesignerDestructionLeavesTheInstanceListAlone) {
  vcl::TComponent* slot = fx;
  fx->FSelfPointer = &slot;
  InstanceList->push_back(&slot);
  // Switched after construction, so the instance was built in run-time mode and only its
  // destructor sees design mode.
  fx->SetDesigning(true);
  delete fx;
  fx = nullptr;
  EXPECT_EQ(std::count(InstanceList->begin(), InstanceList->end(), &slot), 1);
  // The entry is the address of a local variable, so it has to leave the shared list before this
  // function returns.
  InstanceList->erase(std::find(InstanceList->begin(), InstanceList->end(), &slot));
}

// The hook is shared: a second instance does not install another, and the count stays at 1 until
// the last of them is gone, whichever is deleted first.
TEST(VersionFour, EachRunTimeInstanceHoldsTheHookUntilItIsDestroyed) {
  auto& sim = win32::sim::Install();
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

  // From here on, anything owned by the form is a designer instance, and none of those may leave a
  // hook behind on version 4.
  form.SetDesigning(true);
  delete new TFitscaler(&form);
  EXPECT_EQ(sim.HookCount(), 0);
  sim.SetVersion(5, 0);
  // A null owner is used because the form is still in design mode; without one the component is a
  // run-time instance, and on version 5 no hook remains after it.
  delete new TFitscaler(nullptr);
  EXPECT_EQ(sim.HookCount(), 0);
}

}  // namespace
}  // namespace fxtest
