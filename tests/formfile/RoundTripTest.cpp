// Writing form files: what is written (stored values only, extra values, strings, the
// tree by visual parent, frames inline) and that a written file reads back to the same state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "tests/formfile/Probes.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

using FormFileRoundTrip = ProbeTest;

// The new component belongs to owner, so the tests keep only a plain pointer and leave freeing to
// it. Owner and visual parent are separate arguments because several tests need them to differ:
// Edit1 below is owned by a frame but sits on a panel inside it.
template <class T>
T* Make(TComponent* owner, const char16_t* name, vcl::TWinControl* parent = nullptr) {
  auto* c = new T(owner);
  c->SetName(name);
  // Decided at compile time, because SetParent is only required of controls. For a type that is no
  // TControl, such as a timer, the branch vanishes and a parent passed in would be ignored.
  if constexpr (std::is_base_of_v<vcl::TControl, T>) {
    if (parent) c->SetParent(parent);
  }
  return c;
}

// Splits at '\n' and drops it; a final line break adds no empty last line. Empty text gives an
// empty vector, so callers that take front() rely on something having been written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of the block that starts with header, its "end" included.
std::vector<std::string> Block(const std::string& text, const std::string& header) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<std::string> block;
  // The header must equal a whole line, indentation included. The scan goes on after a match, so a
  // header that occurs twice yields both blocks one after the other; one that does not occur
  // yields an empty result.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != header) continue;
    // The closing line is recognised by the header's own indentation: "  object Panel1: TPanel"
    // ends at "  end", so the "    end" of a nested Button1 is collected and does not stop the
    // block.
    const std::string end = header.substr(0, header.find_first_not_of(' ')) + "end";
    for (std::size_t j = i; j < lines.size(); ++j) {
      block.push_back(lines[j]);
      if (lines[j] == end) break;
    }
  }
  return block;
}

// The first half of a surrogate pair without its second half. It has no valid UTF-8 form, so the
// writer must fall back to its character code, 55357 (0xD83D).
const UnicodeString kLoneSurrogate(1, char16_t(0xD83D));

// Builds a form with awkward values in code, writes it, reads the text into a second form and
// compares twice: the dumps show that the state survived, the second writing that the text is
// stable.
TEST_F(FormFileRoundTrip, FormBuiltInCodeReadsBackToTheSameState) {
  TOrderForm form;
  form.SetName(u"Orders");
  form.SetText(u"Orders – Übersicht");
  form.SetBorderStyle(vcl::bsSingle);
  form.SetClientWidth(640);
  form.SetClientHeight(480);
  form.Font()->SetSize(9);
  form.Font()->SetName(u"Segoe UI");

  auto* panel1 = Make<vcl::TPanel>(&form, u"Panel1", &form);
  panel1->SetBounds(8, 8, 300, 200);
  // A set is held as bits, one for each member at the position of its enum value, so bold and
  // italic are joined with "or".
  panel1->Font()->SetStyle((1u << vcl::fsBold) | (1u << vcl::fsItalic));
  auto* button1 = Make<vcl::TButton>(&form, u"Button1", panel1);
  button1->SetBounds(-10, 20, 75, 25);
  // Mixes what needs quoting or a character code (both kinds of quote, line break, tab, control
  // characters) with what lies beyond ASCII. The lone surrogate is followed by \x85, not by a
  // second half, so it stays unpaired.
  button1->SetText(u"It's \"ok\"\r\n\t€ \U0001F600 " + kLoneSurrogate + u"\x85\x7F");
  auto* probe1 = Make<TProbe>(&form, u"Probe1");
  probe1->Value = 2147483647;
  // The smallest int, spelt as a subtraction because 2147483648 does not fit an int literal. With
  // Value at the largest int, both ends of the range are covered.
  probe1->SetTag(-2147483647 - 1);
  probe1->Mode = pmOn;
  probe1->Flags = 7;
  // Two apostrophes and nothing else: each is doubled within the quotes, so a reader that confuses
  // a doubled quote with the end of the string would lose them.
  probe1->Note = u"''";
  probe1->OnPing = {vcl::MethodCode<&TOrderForm::ProbePing>(), &form};
  probe1->Extra = 123;

  auto* frame1 = Make<vcl::TFrame>(&form, u"Frame1", &form);
  frame1->SetBounds(320, 8, 300, 400);
  Make<vcl::TLabel>(frame1, u"Label1", frame1)->SetText(u"Name:");
  auto* panel2 = Make<vcl::TPanel>(frame1, u"Panel2", frame1);
  // Owned by the frame but placed on Panel2, so its block nests by parent while its name still
  // belongs to the frame.
  Make<vcl::TEdit>(frame1, u"Edit1", panel2)->SetBounds(4, 4, 100, 21);
  auto* frame2 = Make<vcl::TFrame>(frame1, u"Frame2", frame1);
  frame2->Font()->SetSize(12);
  auto* probe3 = Make<TProbe>(frame2, u"Probe3");
  // The probe lies two frames deep, yet its handler is a method of the form. Reading must
  // therefore look the name up on the root and not on the owning frame.
  probe3->OnPing = {vcl::MethodCode<&TOrderForm::ProbePing>(), &form};
  Make<vcl::TTimer>(&form, u"Timer1");

  const std::string text = vcl::WriteComponent(form);
  TOrderForm copy;
  vcl::ReadComponent(copy, text);
  EXPECT_EQ(Dump(copy), Dump(form)) << text;
  // Catches what a dump might not show, such as a changed order of blocks or another notation for
  // the same value.
  EXPECT_EQ(vcl::WriteComponent(copy), text);

  // The copy is wired to itself: fields and handlers.
  ASSERT_NE(copy.Probe1, nullptr);
  EXPECT_EQ(copy.Panel1, copy.FindComponent(u"Panel1"));
  auto* frame1Copy = dynamic_cast<vcl::TFrame*>(copy.FindComponent(u"Frame1"));
  ASSERT_NE(frame1Copy, nullptr);
  // Names are looked up one owner at a time: Frame2 among the components of Frame1, then Probe3
  // among those of Frame2.
  auto* frame2Copy = frame1Copy->FindComponent(u"Frame2");
  ASSERT_NE(frame2Copy, nullptr);
  auto* probe3Copy = dynamic_cast<TProbe*>(frame2Copy->FindComponent(u"Probe3"));
  ASSERT_NE(probe3Copy, nullptr);
  // Firing the events shows which object the handlers were bound to. Both pings must arrive at the
  // copy in this order, and the original form's list must stay empty.
  copy.Probe1->Ping();
  probe3Copy->Ping();
  EXPECT_THAT(copy.Pings, ElementsAre(copy.Probe1, probe3Copy));
  EXPECT_TRUE(form.Pings.empty());
}

TEST_F(FormFileRoundTrip, WritesTheTreeByVisualParentAndFramesInline) {
  TOrderForm form;
  form.SetName(u"Form1");
  auto* panel1 = Make<vcl::TPanel>(&form, u"Panel1", &form);
  Make<TProbe>(&form, u"Probe1");
  // Created after the probe, but written inside its parent's block.
  Make<vcl::TButton>(&form, u"Button1", panel1);
  auto* frame1 = Make<vcl::TFrame>(&form, u"Frame1", &form);
  Make<vcl::TLabel>(frame1, u"Label1", frame1);
  // Owned by the form and placed on the form: top level, whatever it was created after.
  Make<vcl::TBevel>(&form, u"", &form);

  std::vector<std::string> structure;
  // Keeps only the lines that open or close a block, with their indentation, so the comparison is
  // about nesting and order and does not depend on which properties are written.
  for (const std::string& line : Lines(vcl::WriteComponent(form))) {
    // Relies on no written line being blank: find_first_not_of would return npos, and substr would
    // throw.
    const std::string word = line.substr(line.find_first_not_of(' '));
    if (word.rfind("object", 0) == 0 || word.rfind("inline", 0) == 0 || word == "end")
      structure.push_back(line);
  }
  // Button1 comes before Probe1 although it was created later, since it goes into Panel1's block.
  // The bevel has no name, so its header holds the class alone, without a colon.
  EXPECT_THAT(structure, ElementsAreArray<std::string>({
                             "object Form1: TOrderForm",
                             "  object Panel1: TPanel",
                             "    object Button1: TButton",
                             "    end",
                             "  end",
                             "  object Probe1: TProbe",
                             "  end",
                             "  inline Frame1: TFrame",
                             "    object Label1: TLabel",
                             "    end",
                             "  end",
                             "  object TBevel",
                             "  end",
                             "end",
                         }));
}

TEST_F(FormFileRoundTrip, WritesStoredValuesOnly) {
  TOrderForm form;
  form.SetName(u"Form1");
  auto* probe1 = Make<TProbe>(&form, u"Probe1");
  probe1->Value = 7;
  probe1->Mode = pmAuto;
  // Bits 0 and 2 are set and bit 1 is left out, which gives [pfA, pfC] in the text.
  probe1->Flags = (1u << 0) | (1u << 2);
  probe1->Note = u"It's\r\n€ \U0001F600" + kLoneSurrogate;
  probe1->OnPing = {vcl::MethodCode<&TOrderForm::ProbePing>(), &form};
  probe1->Extra = -5;
  // Every value at its default; Value declares none, so it is written all the same.
  Make<TProbe>(&form, u"Probe2");
  // A handler of another object cannot be written by name.
  TOrderForm other;
  // The method is the same as Probe1's, but it is bound to another form. The file holds only a
  // method name, which would be bound to the form being read, so the line is left out.
  Make<TProbe>(&form, u"Probe3")->OnPing = {vcl::MethodCode<&TOrderForm::ProbePing>(), &other};
  auto* panel1 = Make<vcl::TPanel>(&form, u"Panel1", &form);
  panel1->Font()->SetStyle(1u << vcl::fsBold);
  Make<vcl::TButton>(&form, u"Button1", panel1);

  const std::string text = vcl::WriteComponent(form);
  // The apostrophe is doubled, the line break becomes #13#10 outside the quotes, the euro sign and
  // the emoji stay as UTF-8, and the lone surrogate ends up as #55357.
  EXPECT_THAT(Block(text, "  object Probe1: TProbe"), ElementsAreArray<std::string>({
                                                          "  object Probe1: TProbe",
                                                          "    Value = 7",
                                                          "    Mode = pmAuto",
                                                          "    Flags = [pfA, pfC]",
                                                          "    Note = 'It''s'#13#10'€ 😀'#55357",
                                                          "    OnPing = ProbePing",
                                                          "    Extra = -5",
                                                          "  end",
                                                      }));
  EXPECT_THAT(Block(text, "  object Probe2: TProbe"),
              ElementsAreArray<std::string>({"  object Probe2: TProbe", "    Value = 0", "  end"}));
  EXPECT_THAT(Block(text, "  object Probe3: TProbe"),
              ElementsAreArray<std::string>({"  object Probe3: TProbe", "    Value = 0", "  end"}));
  // A font is written where the control does not take its parent's.
  const std::vector<std::string> panel = Block(text, "  object Panel1: TPanel");
  EXPECT_THAT(panel, testing::Contains("    Font.Style = [fsBold]"));
  // Setting the panel's own style has switched ParentFont off. The button still follows its
  // parent, and the search for "Font" in its block rules out both Font and ParentFont lines.
  EXPECT_THAT(panel, testing::Contains("    ParentFont = False"));
  for (const std::string& line : Block(text, "    object Button1: TButton"))
    EXPECT_THAT(line, Not(HasSubstr("Font"))) << text;

  // The writer marks what it writes while it writes it, and only then.
  EXPECT_TRUE(probe1->WritingSeen);
  EXPECT_FALSE(probe1->ComponentState().Contains(vcl::TComponentStateItem::csWriting));
  EXPECT_FALSE(form.ComponentState().Contains(vcl::TComponentStateItem::csWriting));
}

TEST_F(FormFileRoundTrip, GenericFormKeepsTheFilesClassName) {
  const char* sample = R"(object Form1: TForm1
  Caption = 'Orders'
  ClientWidth = 640
  ClientHeight = 480
  Font.Size = 9
  object Panel1: TPanel
    Left = 8
    object Button1: TButton
      Left = 10
      Caption = 'a'#13#10'b'
    end
  end
  inline Frame1: TFrame
    object Label1: TLabel
      Caption = 'Größe'
    end
  end
end
)";
  vcl::TGenericForm first(nullptr);
  vcl::ReadComponent(first, sample);
  // The second round is compared with this text and not with the sample, because the writer adds
  // values that the sample leaves out.
  const std::string text = vcl::WriteComponent(first);
  EXPECT_EQ(Lines(text).front(), "object Form1: TForm1");

  vcl::TGenericForm second(nullptr);
  vcl::ReadComponent(second, text);
  EXPECT_EQ(second.FileClassName(), "TForm1");
  EXPECT_EQ(Dump(second), Dump(first));
  EXPECT_EQ(vcl::WriteComponent(second), text);
}

// A name given as a property (any characters at all) must be one that the object line can
// hold: letters of any script read back; a blank name is no name and is written as none.
TEST_F(FormFileRoundTrip, NamesGivenAsPropertiesReadBackFromTheObjectLine) {
  struct Case {
    const char* name;     // as the Name line gives it
    const char* written;  // the object line that comes of it
  };
  // #233 is é, the bytes C3 A9 in UTF-8. A quoted blank and a tab (#9) are both blank names, so
  // the header shrinks to "object TForm1".
  for (const Case& c : {Case{"#233", "object \xC3\xA9: TForm1"},
                        Case{"'\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1'",
                             "object \xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1: TForm1"},
                        Case{"' '", "object TForm1"}, Case{"#9", "object TForm1"}}) {
    SCOPED_TRACE(c.name);
    vcl::TGenericForm first(nullptr);
    // The header first names the form Form1 and the Name line then replaces that, so a blank value
    // has to clear a name already set.
    vcl::ReadComponent(first, std::string("object Form1: TForm1\n  Name = ") + c.name + "\nend\n");
    const std::string text = vcl::WriteComponent(first);
    EXPECT_EQ(Lines(text).front(), c.written);
    vcl::TGenericForm second(nullptr);
    vcl::ReadComponent(second, text);
    EXPECT_EQ(vcl::WriteComponent(second), text);
  }
}

}  // namespace
}  // namespace fxtest
