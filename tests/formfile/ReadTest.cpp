// Reading form files: values of every kind, ownership and parents (frames included),
// fields and events, extra values, the loading states and the order of Loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/formfile/Probes.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using vcl::TComponentStateItem;

using FormFileRead = ProbeTest;

// Feeds form text to the reader and checks the objects it leaves behind: owners, parents, values,
// bound fields and handlers, and the state flags during and after the read. Find looks among the
// components of one owner only, so what a frame holds must be searched for from that frame. When
// nothing of the wanted type has the name, it records a failure and returns null without ending
// the test. ForEach follows ownership, not parents, and therefore reaches the contents of frames
// too.
template <class T>
T* Find(TComponent& owner, const char16_t* name) {
  auto* c = dynamic_cast<T*>(owner.FindComponent(name));
  EXPECT_NE(c, nullptr) << vcl::ToUtf8(name);
  return c;
}

// Every component in the ownership tree below root, root included.
void ForEach(TComponent& c, const std::function<void(TComponent&)>& f) {
  f(c);
  for (int i = 0; i < c.ComponentCount(); ++i) ForEach(*c.Components(i), f);
}

// Two relations are told apart here. An object block nested in a panel gets the panel as parent
// but is still owned by the form, while an inline frame becomes both parent and owner of what
// stands directly in it.
TEST_F(FormFileRead, NestingGivesParentsAndInlineFramesOwnWhatTheyHold) {
  TOrderForm form;
  vcl::ReadComponent(form, R"(object Form1: TOrderForm
  object Panel1: TPanel
    object Button1: TButton
    end
  end
  object Timer1: TTimer
  end
  inline Frame1: TFrame
    object Label1: TLabel
    end
    object Panel2: TPanel
      object Edit1: TEdit
      end
    end
    inline Frame2: TFrame
      object Shape1: TShape
      end
    end
  end
  object TBevel
  end
end
)");
  EXPECT_EQ(form.Name(), u"Form1");
  auto* panel1 = Find<vcl::TPanel>(form, u"Panel1");
  auto* button1 = Find<vcl::TButton>(form, u"Button1");
  auto* timer1 = Find<vcl::TTimer>(form, u"Timer1");
  auto* frame1 = Find<vcl::TFrame>(form, u"Frame1");
  // Stops the test here if a lookup failed, since the lines below follow these pointers.
  ASSERT_TRUE(panel1 && button1 && timer1 && frame1);
  EXPECT_EQ(panel1->Parent(), &form);
  // Button1 was found through the form, its owner, although its parent is the panel.
  EXPECT_EQ(button1->Parent(), panel1);
  EXPECT_EQ(frame1->Parent(), &form);

  // What the frames hold is theirs, not the form's.
  EXPECT_EQ(form.FindComponent(u"Label1"), nullptr);
  auto* label1 = Find<vcl::TLabel>(*frame1, u"Label1");
  auto* panel2 = Find<vcl::TPanel>(*frame1, u"Panel2");
  auto* edit1 = Find<vcl::TEdit>(*frame1, u"Edit1");
  auto* frame2 = Find<vcl::TFrame>(*frame1, u"Frame2");
  ASSERT_TRUE(label1 && panel2 && edit1 && frame2);
  EXPECT_EQ(label1->Parent(), frame1);
  EXPECT_EQ(edit1->Parent(), panel2);
  // A frame inside a frame owns its contents in turn, so Shape1 is looked up in Frame2 and not in
  // Frame1.
  auto* shape1 = Find<vcl::TShape>(*frame2, u"Shape1");
  ASSERT_NE(shape1, nullptr);
  EXPECT_EQ(shape1->Parent(), frame2);

  // The unnamed bevel is the form's last component, on the form.
  ASSERT_EQ(form.ComponentCount(), 5);
  // The other four are Panel1, Button1, Timer1 and Frame1. Without a name the bevel can only be
  // reached by its index.
  auto* bevel = dynamic_cast<vcl::TBevel*>(form.Components(4));
  ASSERT_NE(bevel, nullptr);
  EXPECT_TRUE(bevel->Name().empty());
  EXPECT_EQ(bevel->Parent(), &form);
}

TEST_F(FormFileRead, ValuesOfEveryKind) {
  TOrderForm form;
  // CR LF line ends, a byte-order mark, keywords and enumeration names in any case.
  vcl::ReadComponent(form,
                     "\xEF\xBB\xBFOBJECT Form1: TOrderForm\r\n"
                     "  Caption = 'Orders'\r\n"
                     "  BorderStyle = bsdialog\r\n"
                     "  ClientWidth = 640\r\n"
                     "  Font.Size = 9\r\n"
                     "  Font.Style = [fsBold, fsStrikeOut]\r\n"
                     "  object Probe1: TProbe\r\n"
                     "    Value = 2147483647\r\n"
                     "    Tag = -2147483648\r\n"
                     "    Mode = pmAuto\r\n"
                     "    Flags = []\r\n"
                     "    Note = 'x'\r\n"
                     "  end\r\n"
                     "  object Check1: TCheckBox\r\n"
                     "    Visible = false\r\n"
                     "    ParentFont = True\r\n"
                     "  End\r\n"
                     "end\r\n");
  EXPECT_EQ(form.GetText(), u"Orders");
  // The file spells it "bsdialog".
  EXPECT_EQ(form.BorderStyle(), vcl::bsDialog);
  EXPECT_EQ(form.ClientWidth(), 640);
  EXPECT_EQ(form.Font()->Size(), 9);
  // A set is held as one bit for each element, at the position of the element's enumeration value.
  EXPECT_EQ(form.Font()->Style(), (1u << vcl::fsBold) | (1u << vcl::fsStrikeOut));
  ASSERT_NE(form.Probe1, nullptr);
  // The largest value a 32-bit integer holds; Tag below takes the smallest.
  EXPECT_EQ(form.Probe1->Value, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // sign would have a wider type.
  EXPECT_EQ(form.Probe1->Tag(), -2147483647 - 1);
  EXPECT_EQ(form.Probe1->Mode, pmAuto);
  EXPECT_EQ(form.Probe1->Flags, 0u);
  auto* check = Find<vcl::TCheckBox>(form, u"Check1");
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->Visible());
  // Its parent's font, which the file gave the form before the check box existed.
  EXPECT_EQ(check->Font()->Size(), 9);
}

// Inside quotes a doubled quote stands for one, so '''' is a single quote character. A # code is a
// decimal character number: #128512 is U+1F600 and takes two UTF-16 units, while #55357 is 0xD83D,
// half of such a pair, and is kept alone. The case with #0 needs an explicit length of 3, as its
// text would otherwise end at the zero.
TEST_F(FormFileRead, StringLiterals) {
  const struct {
    const char* literal;
    UnicodeString text;
  } cases[] = {
      {"'Orders'", u"Orders"},       {"''", u""},
      {"'It''s'", u"It's"},          {"''''", u"'"},
      {"'a'#13#10'b'", u"a\r\nb"},   {"#65#0#66", UnicodeString(u"A\0B", 3)},
      {"'Größe €'", u"Größe €"},     {"'\xF0\x9F\x98\x80'", u"\U0001F600"},
      {"#128512", u"\U0001F600"},    {"#55357'x'", UnicodeString{char16_t(0xD83D), u'x'}},
      {"'tab\there'", u"tab\there"}, {"#1114111", u"\U0010FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    // A new form for each literal, so no caption can be left over from the case before.
    TOrderForm form;
    vcl::ReadComponent(form, std::string("object Form1: TOrderForm\n  Caption = ") + c.literal + "\nend\n");
    EXPECT_EQ(form.GetText(), c.text);
  }
}

// Fields are bound by component name on the form, and handlers by method name on the root. The
// first handler is spelled "probeping" to show that case does not matter.
TEST_F(FormFileRead, BindsTheOwnersFieldsAndTheRootsMethods) {
  TOrderForm form;
  vcl::ReadComponent(form, R"(object Form1: TOrderForm
  object Panel1: TPanel
  end
  object Probe1: TProbe
    OnPing = probeping
  end
  inline Frame1: TFrame
    object Probe2: TProbe
      OnPing = ProbePing
    end
  end
end
)");
  EXPECT_EQ(form.Panel1, form.FindComponent(u"Panel1"));
  ASSERT_NE(form.Probe1, nullptr);
  EXPECT_EQ(form.Probe1, form.FindComponent(u"Probe1"));
  auto* frame = Find<vcl::TFrame>(form, u"Frame1");
  ASSERT_NE(frame, nullptr);
  auto* probe2 = Find<TProbe>(*frame, u"Probe2");
  ASSERT_NE(probe2, nullptr);

  // Handlers run on the form, also for components inside the frame.
  form.Probe1->Ping();
  probe2->Ping();
  // ProbePing stores its sender, so this list proves both that the form's method ran and which
  // component called it, in order.
  EXPECT_THAT(form.Pings, ElementsAre(form.Probe1, probe2));

  // Freeing a component clears the field that referred to it.
  delete form.Panel1;
  EXPECT_EQ(form.Panel1, nullptr);
}

// TMainForm is declared nowhere in this test: the generic form accepts the name, keeps it, and
// makes a field for each named component it owns.
TEST_F(FormFileRead, GenericFormTakesAnyRootClassAndGrowsFields) {
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, R"(object MainForm: TMainForm
  object Button1: TButton
  end
  inline Frame1: TFrame
    object Button2: TButton
    end
  end
end
)");
  EXPECT_EQ(form.FileClassName(), "TMainForm");
  EXPECT_EQ(form.Name(), u"MainForm");
  void* field = form.FieldAddress(u"Button1");
  ASSERT_NE(field, nullptr);
  // The field address points to a component pointer, hence the second dereference.
  EXPECT_EQ(*static_cast<TComponent**>(field), form.FindComponent(u"Button1"));
  EXPECT_NE(form.FieldAddress(u"Frame1"), nullptr);
  // The frame's component is not the form's.
  EXPECT_EQ(form.FieldAddress(u"Button2"), nullptr);
}

// "extra" is declared through DefineProperties and spelled in lower case here. The Value line
// after it shows that reading goes on correctly once the callback has taken its number.
TEST_F(FormFileRead, ExtraValuesGoToTheDeclaringComponent) {
  TOrderForm form;
  vcl::ReadComponent(form, R"(object Form1: TOrderForm
  object Probe1: TProbe
    extra = -7
    Value = 3
  end
  object Probe2: TProbe
  end
end
)");
  ASSERT_NE(form.Probe1, nullptr);
  EXPECT_EQ(form.Probe1->Extra, -7);
  EXPECT_EQ(form.Probe1->ExtraReads, 1);
  EXPECT_EQ(form.Probe1->Value, 3);
  auto* probe2 = Find<TProbe>(form, u"Probe2");
  ASSERT_NE(probe2, nullptr);
  // Without a line for it in the file, the callback is not run at all.
  EXPECT_EQ(probe2->ExtraReads, 0);
}

// Shared by the two tests below. It nests one panel in another and puts one probe inside a frame,
// and each probe sets a property so that its setter records the state.
constexpr const char* kLoadingForm = R"(object Form1: TOrderForm
  object Outer: TProbePanel
    Level = 1
    object Inner: TProbePanel
      Level = 2
    end
  end
  object P1: TProbe
    Value = 1
  end
  inline Frame1: TFrame
    object P2: TProbe
      Value = 2
    end
  end
end
)";

TEST_F(FormFileRead, LoadedRunsInReadingOrderOnceAllIsReadThenLoadingEnds) {
  TOrderForm form;
  vcl::ReadComponent(form, kLoadingForm);
  // The order is that of the file, with a container ahead of its contents. Frame1 is missing
  // because a plain TFrame does not write to the log.
  EXPECT_THAT(LoadedLog(), ElementsAre("Form1", "Outer", "Inner", "P1", "P2"));

  auto* outer = Find<TProbePanel>(form, u"Outer");
  auto* inner = Find<TProbePanel>(form, u"Inner");
  auto* p1 = Find<TProbe>(form, u"P1");
  // P2 belongs to the frame, so the search has to start there.
  auto* p2 = Find<TProbe>(*Find<vcl::TFrame>(form, u"Frame1"), u"P2");
  ASSERT_TRUE(outer && inner && p1 && p2);
  // These flags were copied while the setters ran, so they still describe the read although it has
  // ended.
  for (const SeenState* seen : {&outer->Seen, &inner->Seen, &p1->Seen, &p2->Seen}) {
    EXPECT_TRUE(seen->Assigned);
    EXPECT_TRUE(seen->Loading);
    EXPECT_TRUE(seen->Reading);
    EXPECT_FALSE(seen->Designing);
  }
  // Loaded itself still runs in the loading state; the walk below shows that the state is gone
  // once the read returns.
  EXPECT_TRUE(p1->LoadingInLoaded);
  EXPECT_TRUE(p2->LoadingInLoaded);
  ForEach(form, [](TComponent& c) {
    EXPECT_FALSE(c.ComponentState().Contains(TComponentStateItem::csLoading)) << vcl::ToUtf8(c.Name());
    EXPECT_FALSE(c.ComponentState().Contains(TComponentStateItem::csReading)) << vcl::ToUtf8(c.Name());
    EXPECT_FALSE(c.ComponentState().Contains(TComponentStateItem::csDesigning)) << vcl::ToUtf8(c.Name());
  });
}

TEST_F(FormFileRead, DesigningMarksEveryComponentBeforeItsProperties) {
  TOrderForm form;
  vcl::ReadComponent(form, kLoadingForm, {.FileName = "", .Designing = true});
  auto* inner = Find<TProbePanel>(form, u"Inner");
  auto* p2 = Find<TProbe>(*Find<vcl::TFrame>(form, u"Frame1"), u"P2");
  ASSERT_TRUE(inner && p2);
  // The setter saw the flag, so it was set before the property was assigned, for a nested panel as
  // well as for a probe in a frame.
  EXPECT_TRUE(inner->Seen.Designing);
  EXPECT_TRUE(p2->Seen.Designing);
  // Unlike loading, designing outlasts the read.
  ForEach(form, [](TComponent& c) {
    EXPECT_TRUE(c.ComponentState().Contains(TComponentStateItem::csDesigning)) << vcl::ToUtf8(c.Name());
    EXPECT_FALSE(c.ComponentState().Contains(TComponentStateItem::csLoading)) << vcl::ToUtf8(c.Name());
  });
}

TEST_F(FormFileRead, FromAFileNamesThePathInErrors) {
  const std::string path = ::testing::TempDir() + "formfile_read_test.txt";
  {
    // The stream closes at the end of this block, which puts the text on disk before the reader
    // opens it.
    std::ofstream out(path, std::ios::binary);
    out << "object Form1: TOrderForm\n  Caption = 'From disk'\n  Nothing = 1\nend\n";
  }
  TOrderForm form;
  try {
    vcl::ReadComponentFile(form, path);
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.File(), path);
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Column(), 3);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the path and position.
    EXPECT_EQ(std::string(e.what()).rfind(path + ": line 3, column 3: ", 0), 0u) << e.what();
  }
  std::remove(path.c_str());
  // With the file removed, the same call must fail with a library exception, not leave the form
  // silently unread.
  EXPECT_THROW(vcl::ReadComponentFile(form, path), vcl::Exception);
}

}  // namespace
}  // namespace fxtest
