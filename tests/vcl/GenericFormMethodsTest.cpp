// Methods that a generic form publishes at run time: a form file's events bind to them by
// name, are written back under that name, and stay the business of the form that added them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/sim.h"

namespace {

using namespace vcl;

// A component with one event, (Sender, XScale, YScale), as a scaling component has.
class TScaleSource : public TComponent {
 public:
  using TComponent::TComponent;
  // The class description is built on the first call and shared from then on. Its accessors cast
  // without a check, so they must be given a TScaleSource.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c;
      c.ClassName = "TScaleSource";
      c.Parent = &TComponent::StaticClassInfo();
      // The owner arrives as a TObject and is cast unchecked, so callers must pass a TComponent or
      // null.
      c.Create = [](TObject* owner) -> TObject* { return new TScaleSource(static_cast<TComponent*>(owner)); };
      TPropInfo event;
      event.Name = "OnScaled";
      event.Kind = TTypeKind::tkMethod;
      event.TypeName = "TScaledEvent";
      event.GetMethod = [](const TObject& o) { return static_cast<const TScaleSource&>(o).OnScaled; };
      event.SetMethod = [](TObject& o, const TMethod& m) { static_cast<TScaleSource&>(o).OnScaled = m; };
      c.Props.push_back(event);
      return c;
    }();
    return info;
  }
  TClass ClassType() const override { return &StaticClassInfo(); }

  // An unbound event does nothing. Otherwise Code is called as a plain function with Data as its
  // first argument, so whatever is bound must have exactly this signature; the cast hides a
  // mismatch from the compiler.
  void Fire(double x, double y) {
    if (OnScaled.Assigned())
      reinterpret_cast<void (*)(void*, TObject*, double, double)>(OnScaled.Code)(OnScaled.Data, this, x, y);
  }
  TMethod OnScaled;
};

struct Call {
  void* self;
  TObject* sender;
  double x, y;
};
// Global because RecordScaled is a plain function with nowhere else to store its calls; SetUp
// empties it so that no test sees another's calls.
std::vector<Call> calls;

// The parameters must match the cast in Fire: self receives the event's Data, here the form that
// published the method.
void RecordScaled(void* self, TObject* sender, double x, double y) {
  calls.push_back({self, sender, x, y});
}

// Counts matches that do not overlap, since the search resumes after the whole needle. The needle
// must not be empty, or the position would never advance.
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

const char* const kFile =
    "object Form1: TForm1\n"
    "  object Source1: TScaleSource\n"
    "    OnScaled = FormScaled\n"
    "  end\n"
    "  object Source2: TScaleSource\n"
    "    OnScaled = formscaled\n"
    "  end\n"
    "end\n";

class GenericFormMethods : public testing::Test {
 protected:
  void SetUp() override {
    win32::sim::Install();
    // The reader creates the sources from the class name in the file, so the class must be
    // registered before a file is read.
    RegisterClass(&TScaleSource::StaticClassInfo());
    calls.clear();
  }
  // The name must exist in the form, as the result is dereferenced directly; a component of
  // another class throws std::bad_cast.
  static TScaleSource& Source(TComponent& form, const char16_t* name) {
    return dynamic_cast<TScaleSource&>(*form.FindComponent(name));
  }
};

TEST_F(GenericFormMethods, EventsBindByNameAndAreWrittenBackUnderIt) {
  TGenericForm form(nullptr);
  // The method has to be published before the file is read, because the reader looks the name up
  // as it meets the event.
  form.AddMethod("FormScaled", "TScaledEvent", reinterpret_cast<void*>(&RecordScaled));
  ReadComponent(form, kFile);

  Source(form, u"Source1").Fire(1.5, 2.0);
  Source(form, u"Source2").Fire(0.5, 0.25);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].self, &form);
  EXPECT_EQ(calls[0].sender, &Source(form, u"Source1"));
  EXPECT_EQ(calls[0].x, 1.5);
  EXPECT_EQ(calls[0].y, 2.0);
  EXPECT_EQ(calls[1].sender, &Source(form, u"Source2"));
  EXPECT_EQ(calls[1].y, 0.25);

  // Both bindings are written under the name as published, and read again the same.
  const std::string written = WriteComponent(form);
  // The indent and line end in the needle pin the exact spelling, so the binding read as
  // formscaled must have come out as FormScaled. The next count rules out further event lines.
  EXPECT_EQ(Count(written, "    OnScaled = FormScaled\n"), 2) << written;
  EXPECT_EQ(Count(written, "OnScaled"), 2) << written;
  TGenericForm again(nullptr);
  again.AddMethod("FormScaled", "TScaledEvent", reinterpret_cast<void*>(&RecordScaled));
  ReadComponent(again, written);
  EXPECT_EQ(WriteComponent(again), written);
}

TEST_F(GenericFormMethods, MethodsBelongToTheFormThatAddedThem) {
  TGenericForm with(nullptr);
  TGenericForm without(nullptr);
  EXPECT_EQ(with.ClassType(), &TGenericForm::StaticClassInfo());
  with.AddMethod("FormScaled", "TScaledEvent", reinterpret_cast<void*>(&RecordScaled));

  // Adding a method gives this form a class description of its own, derived from the shared one.
  // The class name and inherited properties such as WindowState remain, and other forms do not see
  // the method.
  EXPECT_NE(with.ClassType(), &TGenericForm::StaticClassInfo());
  EXPECT_TRUE(with.InheritsFrom(&TGenericForm::StaticClassInfo()));
  EXPECT_EQ(with.ClassName(), "TGenericForm");
  EXPECT_NE(GetPropInfo(with.ClassType(), "WindowState"), nullptr);
  EXPECT_EQ(with.MethodAddress("FORMSCALED"), reinterpret_cast<void*>(&RecordScaled));
  EXPECT_EQ(without.ClassType(), &TGenericForm::StaticClassInfo());
  EXPECT_EQ(without.MethodAddress("FormScaled"), nullptr);

  try {
    ReadComponent(without, kFile);
    ADD_FAILURE() << "read without the method";
  } catch (const EParserError& e) {
    EXPECT_NE(std::string(e.what()).find("Unknown method 'FormScaled'"), std::string::npos) << e.what();
    EXPECT_EQ(e.Line(), 3);
  }
  // An event handed to another form's method is not written by this one.
  TGenericForm reader(nullptr);
  reader.AddMethod("FormScaled", "TScaledEvent", reinterpret_cast<void*>(&RecordScaled));
  ReadComponent(reader, kFile);
  // Code still points to the published function, but Data now names another form. Both must match
  // for the event to be written, so of the two bindings Source2's alone remains.
  Source(reader, u"Source1").OnScaled.Data = &with;
  EXPECT_EQ(Count(WriteComponent(reader), "OnScaled = FormScaled\n"), 1);
}

TEST_F(GenericFormMethods, AddingANameAgainTakesTheNewTypeAndCode) {
  TGenericForm form(nullptr);
  // The name matches but the event type does not, so the reader refuses the binding.
  form.AddMethod("FormScaled", "TNotifyEvent", reinterpret_cast<void*>(&RecordScaled));
  EXPECT_THROW(ReadComponent(form, kFile), EParserError);

  // The plus turns the lambda into a plain function pointer, which the cast to void* needs.
  void* other = reinterpret_cast<void*>(+[](void*, TObject*, double, double) {});
  form.AddMethod("FORMSCALED", "TScaledEvent", other);
  // The name differs just in case, so the entry is replaced rather than a second one added.
  EXPECT_EQ(form.ClassType()->Methods.size(), 1u);
  ReadComponent(form, kFile);
  EXPECT_EQ(Source(form, u"Source1").OnScaled.Code, other);
  // Still written under the first spelling.
  EXPECT_EQ(Count(WriteComponent(form), "OnScaled = FormScaled\n"), 2);
}

TEST_F(GenericFormMethods, RefusesNamesAFileCannotHoldAndMissingCode) {
  TGenericForm form(nullptr);
  // The last name in the list ends in a lone byte E9, which is not complete UTF-8 and so is no
  // letter, unlike the é accepted further down.
  void* code = reinterpret_cast<void*>(&RecordScaled);
  // Letters of any script are a name's (as form files hold them), punctuation is not.
  for (const char* name : {"", "1Scaled", "Form Scaled", "Form.Scaled", "Form\xE2\x80\x93Scaled", "Form\xE9"})
    EXPECT_THROW(form.AddMethod(name, "TScaledEvent", code), EComponentError) << name;
  EXPECT_THROW(form.AddMethod("FormScaled", "TScaledEvent", nullptr), EComponentError);
  // Refused calls leave no trace: the form still uses the shared class description.
  EXPECT_EQ(form.ClassType(), &TGenericForm::StaticClassInfo());
  form.AddMethod("_Form_Scaled2", "TScaledEvent", code);
  EXPECT_EQ(form.MethodAddress("_form_scaled2"), code);
  form.AddMethod("Formé", "TScaledEvent", code);
  EXPECT_EQ(form.MethodAddress("Formé"), code);
}

// A form class of its own that derives from the generic form binds its member functions.
class THandlerForm : public TGenericForm {
 public:
  // Publishing in the constructor makes the method available before any file can be read into the
  // form. MethodCode turns the member function into a code pointer that can be called with the
  // form as first argument.
  THandlerForm() : TGenericForm(nullptr) {
    AddMethod("FormScaled", "TScaledEvent", MethodCode<&THandlerForm::Scaled>());
  }
  void Scaled(TObject* sender, double x, double) {
    senders.push_back(sender);
    last = x;
  }
  std::vector<TObject*> senders;
  double last = 0;
};

TEST_F(GenericFormMethods, ADerivedFormsMemberFunctionsAreCalledOnIt) {
  THandlerForm form;
  ReadComponent(form, kFile);
  Source(form, u"Source2").Fire(3.0, 1.0);
  // Source1 is bound to the same method but was not fired, so a single sender is recorded.
  EXPECT_EQ(form.senders, std::vector<TObject*>{&Source(form, u"Source2")});
  EXPECT_EQ(form.last, 3.0);
}

}  // namespace
