// The unit's shared state: initialization and finalization, the composition state taken
// once, Fitscaler::Unit().Instances over the life of forms, and the registration on the palette.
#include <gtest/gtest.h>

#include <memory>

#include "fitscaler/Fitscaler.h"
#include "package/Register.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/sim.h"
#include "window/Unit.h"

namespace fxtest {
namespace {

using namespace Fitscaler;

// A form class with a published field for its component, as a program declares it.
class TUnitForm : public vcl::TForm {
 public:
  TUnitForm() : TForm(nullptr) {}
  static const vcl::TClassInfo& StaticClassInfo() {
    static const vcl::TClassInfo info = [] {
      vcl::TClassInfo c;
      c.ClassName = "TUnitForm";
      c.Parent = &vcl::TForm::StaticClassInfo();
      // The getter returns the address of the field, not the component stored in it. The tests
      // below compare the instance list's entries with that same address. The cast holds because
      // only TUnitForm reports this class info as its own.
      c.Fields.push_back(
          {"Fitscaler1", [](vcl::TObject& o) -> void* { return &static_cast<TUnitForm&>(o).Fitscaler1; }});
      return c;
    }();
    return info;
  }
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }
  vcl::TComponent* Fitscaler1 = nullptr;
};

// The object's name has to match the entry in TUnitForm's Fields, or the component would have no
// field to be found through.
const char* const kForm = "object Form1: TUnitForm\n  object Fitscaler1: TFitscaler\n  end\nend\n";

// Each test starts on a fresh simulator with the unit finalized, so Instances is null until the
// test or a component initializes it. TearDown finalizes and initializes again, leaving a new,
// empty list for whatever runs next in the process. Inside the tests the bare name Unit means this
// fixture, so the function has to be written Fitscaler::Unit().
class Unit : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = &win32::sim::Install();
    FinalizeUnit();
  }
  void TearDown() override {
    FinalizeUnit();
    InitializeUnit();
  }
  win32::sim::Simulator* sim = nullptr;
};

TEST_F(Unit, InitializationCreatesAnEmptyListOnceAndFinalizationFreesIt) {
  ASSERT_EQ(Fitscaler::Unit().Instances, nullptr);
  InitializeUnit();
  ASSERT_NE(Fitscaler::Unit().Instances, nullptr);
  EXPECT_TRUE(Fitscaler::Unit().Instances->empty());

  vcl::TComponent* field = nullptr;
  // One entry, pointing at a null field, marks the list: if the second InitializeUnit replaced or
  // emptied it, the pointer or the size would differ.
  Fitscaler::Unit().Instances->push_back(&field);
  const auto* list = Fitscaler::Unit().Instances.get();
  InitializeUnit();
  EXPECT_EQ(Fitscaler::Unit().Instances.get(), list);
  EXPECT_EQ(Fitscaler::Unit().Instances->size(), 1u);

  FinalizeUnit();
  EXPECT_EQ(Fitscaler::Unit().Instances, nullptr);
}

TEST_F(Unit, TheCompositionStateIsAskedForOnlyFromVersion6) {
  const struct {
    win32::DWORD Major;
    win32::DWORD Minor;
    bool Composition;
    win32::BOOL Expected;
    int Calls;
  } cases[] = {{5, 1, true, 0, 0}, {6, 0, true, 1, 1}, {6, 0, false, 0, 1}, {10, 0, true, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Major << "." << c.Minor << (c.Composition ? " on" : " off"));
    // A new simulator for each row keeps the DwmCalls count from carrying over.
    sim = &win32::sim::Install();
    sim->SetVersion(c.Major, c.Minor);
    sim->SetComposition(c.Composition);
    // Without this, the list left by the row before would make InitializeUnit keep the old
    // composition state.
    FinalizeUnit();
    InitializeUnit();
    EXPECT_EQ(Fitscaler::Unit().DwmComposition != 0, c.Expected != 0);
    EXPECT_EQ(sim->DwmCalls(), c.Calls);
    // Taken once: a later change is not noticed.
    sim->SetComposition(!c.Composition);
    InitializeUnit();
    EXPECT_EQ(Fitscaler::Unit().DwmComposition != 0, c.Expected != 0);
  }
}

TEST_F(Unit, TheFirstRunTimeConstructionInitializesTheUnit) {
  TUnitForm form;
  // The form owns the component and frees it. Construction alone sets up the unit but adds no
  // entry; in the next test, reading the form text does.
  new TFitscaler(&form);
  ASSERT_NE(Fitscaler::Unit().Instances, nullptr);
  EXPECT_TRUE(Fitscaler::Unit().Instances->empty());
}

TEST_F(Unit, InstanceListHoldsOneEntryPerStartedInstance) {
  InitializeUnit();
  auto first = std::make_unique<TUnitForm>();
  auto second = std::make_unique<TUnitForm>();
  vcl::ReadComponent(*first, kForm);
  vcl::ReadComponent(*second, kForm);
  ASSERT_EQ(Fitscaler::Unit().Instances->size(), 2u);
  EXPECT_EQ((*Fitscaler::Unit().Instances)[0], &first->Fitscaler1);
  EXPECT_EQ((*Fitscaler::Unit().Instances)[1], &second->Fitscaler1);
  EXPECT_EQ(FindInstance(second->Handle()), second->Fitscaler1);

  // Destroying a form takes out its own entry only, so the second form's entry moves from index 1
  // to 0 and still leads to its component.
  first.reset();
  ASSERT_EQ(Fitscaler::Unit().Instances->size(), 1u);
  EXPECT_EQ((*Fitscaler::Unit().Instances)[0], &second->Fitscaler1);
  EXPECT_EQ((*Fitscaler::Unit().Instances)[0].Instance(), second->Fitscaler1);
  second.reset();
  EXPECT_TRUE(Fitscaler::Unit().Instances->empty());
}

TEST_F(Unit, DesignedOrUnstartedInstancesNeverEnterTheList) {
  InitializeUnit();
  TUnitForm designed;
  vcl::ReadComponent(designed, kForm, {"", true});
  // A form without a field of the component's name: start-up stops before the list.
  vcl::TForm fieldless(nullptr);
  vcl::ReadComponent(fieldless, "object Form2: TForm\n  object Fitscaler1: TFitscaler\n  end\nend\n");
  EXPECT_TRUE(Fitscaler::Unit().Instances->empty());
}

TEST_F(Unit, RegisterPutsTheOneClassOnItsPage) {
  // The palette is shared by the whole process, so it is emptied first for the page count of 1 to
  // hold, and again at the end so that nothing registered here stays behind.
  vcl::ClearPalette();
  Register();
  const auto& pages = vcl::PalettePages();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages.count(u"ZnCtrl"), 1u);
  ASSERT_EQ(pages.at(u"ZnCtrl").size(), 1u);
  EXPECT_EQ(pages.at(u"ZnCtrl")[0], &TFitscaler::StaticClassInfo());
  vcl::ClearPalette();
}

}  // namespace
}  // namespace fxtest
