// Run-time type information by name: which classes publish what, reading and writing
// through it, creation by class name, published methods, palette pages and the version.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Themes.h"
#include "win32/sim.h"

namespace {

using namespace vcl;

// What one class is expected to publish: a flag is true when a property of that name must be
// found, inherited ones included, and false when it must be absent.
struct Published {
  const char* cls;
  bool font, parentFont, caption, text;
};

class PublishedProps : public testing::TestWithParam<Published> {};

TEST_P(PublishedProps, FontCaptionAndTextAsTheClassPublishes) {
  const Published& p = GetParam();
  TClass cls = FindClass(p.cls);
  // Asserted because the lookups that follow all start from this class; the name is added to the
  // output to tell the rows apart.
  ASSERT_NE(cls, nullptr) << p.cls;
  EXPECT_EQ(GetPropInfo(cls, "Font") != nullptr, p.font) << p.cls;
  EXPECT_EQ(GetPropInfo(cls, "ParentFont") != nullptr, p.parentFont) << p.cls;
  EXPECT_EQ(GetPropInfo(cls, "Caption") != nullptr, p.caption) << p.cls;
  EXPECT_EQ(GetPropInfo(cls, "Text") != nullptr, p.text) << p.cls;
  // Every control inherits its bounds and every component its name.
  EXPECT_NE(GetPropInfo(cls, "Name"), nullptr);
  EXPECT_NE(GetPropInfo(cls, "Left"), nullptr);
  EXPECT_NE(GetPropInfo(cls, "Height"), nullptr);
}

// The mixed rows matter most: forms publish Font without ParentFont, edits and memos have Text in
// place of Caption, a list box has neither, and a shape or bevel has none of the four.
INSTANTIATE_TEST_SUITE_P(
    Classes, PublishedProps,
    testing::Values(
        Published{"TButton", true, true, true, false}, Published{"TCheckBox", true, true, true, false},
        Published{"TEdit", true, true, false, true}, Published{"TMemo", true, true, false, true},
        Published{"TListBox", true, true, false, false}, Published{"TLabel", true, true, true, false},
        Published{"TPanel", true, true, true, false}, Published{"TShape", false, false, false, false},
        Published{"TBevel", false, false, false, false}, Published{"TForm", true, false, true, false},
        Published{"TGenericForm", true, false, true, false}, Published{"TFrame", true, true, false, false}));

TEST(Rtti, LookupIgnoresCaseAndKnowsKinds) {
  TClass button = &TButton::StaticClassInfo();
  const TPropInfo* font = GetPropInfo(button, "font");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Kind, TTypeKind::tkClass);
  EXPECT_EQ(font->TypeName, "TFont");
  EXPECT_EQ(GetPropInfo(button, "Nonsense"), nullptr);
  const TPropInfo* visible = GetPropInfo(button, "Visible");
  ASSERT_NE(visible, nullptr);
  // A boolean is described like an enumeration with two names, and the default is an index into
  // them: 1 stands for "True".
  EXPECT_EQ(visible->EnumNames, (std::vector<std::string>{"False", "True"}));
  EXPECT_TRUE(visible->HasDefault);
  EXPECT_EQ(visible->Default, 1);
  const TPropInfo* left = GetPropInfo(button, "Left");
  EXPECT_FALSE(left->HasDefault);
  // A timer is a component but not a control, so it has a Tag and no bounds.
  EXPECT_EQ(GetPropInfo(&TTimer::StaticClassInfo(), "Left"), nullptr);
  EXPECT_NE(GetPropInfo(&TTimer::StaticClassInfo(), "Tag"), nullptr);

  const TPropInfo* style = GetPropInfo(&TFont::StaticClassInfo(), "Style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->Kind, TTypeKind::tkSet);
  // The names stand in the order of the enumeration's values, so a value can serve directly as an
  // index.
  EXPECT_EQ(style->EnumNames[fsStrikeOut], "fsStrikeOut");
}

TEST(Rtti, PropertiesReadAndWriteThroughTheSetters) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* button = new TButton(&form);
  button->SetParent(panel);
  TClass cls = button->ClassType();

  GetPropInfo(cls, "Left")->SetOrd(*button, -12);
  EXPECT_EQ(button->Left(), -12);
  GetPropInfo(cls, "Caption")->SetStr(*button, u"Ok");
  EXPECT_EQ(button->GetText(), u"Ok");
  EXPECT_EQ(GetPropInfo(cls, "Caption")->GetStr(*button), u"Ok");
  // The write has to go through SetName, not straight to a member, as the owner can find the
  // button by its new name at once.
  GetPropInfo(cls, "Name")->SetStr(*button, u"OkButton");
  EXPECT_EQ(form.FindComponent(u"okbutton"), button);

  // Values out of the property's type are refused before they reach the setter.
  EXPECT_THROW(GetPropInfo(cls, "Width")->SetOrd(*button, std::int64_t{1} << 31), EPropertyError);
  EXPECT_THROW(GetPropInfo(cls, "Visible")->SetOrd(*button, 2), EPropertyError);
  EXPECT_THROW(GetPropInfo(&TForm::StaticClassInfo(), "BorderStyle")->SetOrd(form, 6), EPropertyError);
  // The width still has its first value, so the refused write did not reach the control in
  // shortened form.
  EXPECT_EQ(button->Width(), 0);

  // Font.Size goes through the font, which makes the control keep its own font.
  const TPropInfo* font = GetPropInfo(cls, "Font");
  // While the button follows its parent's font there is nothing of its own to store; this turns
  // true below, once the size is set.
  EXPECT_FALSE(font->IsStored(*button));
  // This gives the control's own font object and not a copy, so writing to one of its properties
  // changes the button. The property is then looked up in the font's class, not in the button's.
  TObject* sub = font->GetObject(*button);
  ASSERT_EQ(sub, button->Font());
  GetPropInfo(sub->ClassType(), "Size")->SetOrd(*sub, 14);
  EXPECT_EQ(button->Font()->Size(), 14);
  EXPECT_FALSE(button->ParentFont());
  EXPECT_TRUE(font->IsStored(*button));
}

TEST(Rtti, StorageRules) {
  TForm form(nullptr);
  TClass formClass = form.ClassType();
  EXPECT_FALSE(GetPropInfo(formClass, "Name")->IsStored(form));
  EXPECT_FALSE(GetPropInfo(formClass, "Width")->IsStored(form));
  EXPECT_FALSE(GetPropInfo(formClass, "Height")->IsStored(form));
  // Left has no storage rule at all, so this tests whether the function is there and does not call
  // it, unlike the lines around it.
  EXPECT_FALSE(GetPropInfo(formClass, "Left")->IsStored);
  EXPECT_TRUE(GetPropInfo(formClass, "Font")->IsStored(form));  // a form keeps its own font
  // The form replaces the default it inherits: for a button the default of Visible is 1.
  EXPECT_EQ(GetPropInfo(formClass, "Visible")->Default, 0);
  EXPECT_EQ(GetPropInfo(formClass, "BorderStyle")->Default, bsSizeable);

  // A property published again stays in its ancestor's place, once.
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(formClass)) names.push_back(p->Name);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Width"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Visible"), 1);
  // Gives the index of a name's first place in the list, so that the order of two properties can
  // be compared.
  const auto pos = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  // Properties of ancestors come before those a class adds itself. Width and Visible are published
  // again for the form but keep their earlier places, ahead of ClientWidth.
  EXPECT_LT(pos("Name"), pos("Left"));
  EXPECT_LT(pos("Width"), pos("Visible"));
  EXPECT_LT(pos("Visible"), pos("ClientWidth"));
  EXPECT_LT(pos("BorderStyle"), pos("ClientWidth"));
}

TEST(Registry, EveryModelClassIsCreatedByName) {
  TComponent owner(nullptr);
  for (const char* name : {"TButton", "TCheckBox", "TEdit", "TMemo", "TListBox", "TLabel", "TPanel", "TShape",
                           "TBevel", "TTimer", "TFrame", "TForm", "TGenericForm"}) {
    TClass cls = FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    ASSERT_TRUE(cls->Create) << name;
    // The new object gets the owner passed here, which frees it at the end of the test; nothing is
    // deleted by hand.
    auto* object = cls->Create(&owner);
    EXPECT_EQ(object->ClassType(), cls);
    auto* component = dynamic_cast<TComponent*>(object);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Owner(), &owner);
  }
  // One for each name in the list above, so this number has to change together with that list.
  EXPECT_EQ(owner.ComponentCount(), 13);
  EXPECT_EQ(FindClass("tbutton"), &TButton::StaticClassInfo());
  EXPECT_EQ(FindClass("TNoSuchClass"), nullptr);
  // TControl can be found, which lets it serve as an ancestor, but it has no creating function, so
  // callers must test Create before calling it.
  EXPECT_FALSE(FindClass("TControl")->Create);
  EXPECT_TRUE(FindClass("TForm")->InheritsFrom(FindClass("TWinControl")));
  EXPECT_FALSE(FindClass("TLabel")->InheritsFrom(FindClass("TWinControl")));
}

// A form class with a published event handler, as form files bind events by method name.
class TEventForm : public TForm {
 public:
  using TForm::TForm;
  // Keeps the sender so that the test can tell both that the handler ran and what it was given.
  void ButtonClick(TObject* sender) { clicked = sender; }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c;
      // The registry goes by this string and not by the C++ name of the class, so FindClass needs
      // exactly this name, apart from case.
      c.ClassName = "TEventFormForRegistry";
      c.Parent = &TForm::StaticClassInfo();
      // The owner comes in as a plain TObject and is cast down unchecked, so callers must pass a
      // TComponent or null.
      c.Create = [](TObject* owner) -> TObject* { return new TEventForm(static_cast<TComponent*>(owner)); };
      // The entry joins the handler's name, the name of its event type and its code address, so it
      // can be found by name or by code.
      c.Methods.push_back({"ButtonClick", "TNotifyEvent", MethodCode<&TEventForm::ButtonClick>()});
      return c;
    }();
    return info;
  }
  TClass ClassType() const override { return &StaticClassInfo(); }
  TObject* clicked = nullptr;
};

TEST(Registry, RegisteringTwiceIsHarmlessAClashIsRefused) {
  RegisterClass(&TEventForm::StaticClassInfo());
  // The same description under the same name is accepted again. A clash is a different description
  // with a name already taken, as with the one named TButton below.
  RegisterClass(&TEventForm::StaticClassInfo());
  EXPECT_EQ(FindClass("TEventFormForRegistry"), &TEventForm::StaticClassInfo());
  TClassInfo impostor;
  impostor.ClassName = "TButton";
  EXPECT_THROW(RegisterClass(&impostor), EComponentError);
  // The refused registration must not have replaced the entry that was there.
  EXPECT_EQ(FindClass("TButton"), &TButton::StaticClassInfo());
}

TEST(Methods, FoundByNameAndByCodeAndCallable) {
  TEventForm form(nullptr);
  void* code = form.MethodAddress("buttonclick");
  ASSERT_EQ(code, MethodCode<&TEventForm::ButtonClick>());
  EXPECT_EQ(form.MethodAddress("Missing"), nullptr);
  const TMethodEntry* entry = FindMethodByCode(form.ClassType(), code);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name, "ButtonClick");
  // A null code address matches no method, so an event with no handler gives no entry.
  EXPECT_EQ(FindMethodByCode(form.ClassType(), nullptr), nullptr);

  TMethod method{code, &form};
  // The code address is called as an ordinary function whose first argument is the object, taken
  // from Data. The cast must match the handler's parameters exactly, since the compiler can no
  // longer check them.
  reinterpret_cast<void (*)(void*, TObject*)>(method.Code)(method.Data, &form);
  EXPECT_EQ(form.clicked, &form);
}

TEST(Palette, PagesKeepClassesOnceAndRegisterThem) {
  // Pages are shared by the whole program, so the test starts from an empty palette and can count
  // them exactly.
  ClearPalette();
  TClassInfo gadget;
  gadget.ClassName = "TPaletteGadget";
  gadget.Parent = &TComponent::StaticClassInfo();
  RegisterComponents(u"Extra", {&gadget, &TTimer::StaticClassInfo()});
  RegisterComponents(u"Extra", {&gadget});
  RegisterComponents(u"Другая", {&TButton::StaticClassInfo()});
  const auto& pages = PalettePages();
  ASSERT_EQ(pages.size(), 2u);
  // Classes stay in the order of registration, and the second call for the same page adds to it
  // without listing the gadget again.
  EXPECT_EQ(pages.at(u"Extra"), (std::vector<TClass>{&gadget, &TTimer::StaticClassInfo()}));
  // Placing a class on a page also registers it, so FindClass knows it without a separate
  // RegisterClass.
  EXPECT_EQ(FindClass("TPaletteGadget"), &gadget);
  ClearPalette();
  EXPECT_TRUE(PalettePages().empty());
}

TEST(Environment, StyleFlagAndVersionFromTheSystem) {
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  TStyleManager::SetCustomStyleActive(true);
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  // The flag is static and outlives this test, so it is put back for those that run after it.
  TStyleManager::SetCustomStyleActive(false);

  auto& sim = win32::sim::Install();
  sim.SetVersion(5, 1);
  EXPECT_EQ(Win32MajorVersion(), 5);
  EXPECT_EQ(Win32MinorVersion(), 1);
  // The system is at least a given version when its major number is higher, or equal with a minor
  // number at least as high. Against 5.1, 4.10 passes although 10 is more than 1, and 6.0 fails
  // although 0 is less.
  struct {
    int major, minor;
    bool ok;
  } const cases[] = {{4, 10, true}, {5, 0, true}, {5, 1, true}, {5, 2, false}, {6, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CheckWin32Version(c.major, c.minor), c.ok) << c.major << "." << c.minor;
  sim.SetVersion(10, 0);
  // The major number decides first here too: 10 is above 6, so the minor number 0 against 2 does
  // not count.
  EXPECT_TRUE(CheckWin32Version(6, 2));
}

}  // namespace
