// Saving a form read from a file: unchanged, the file's own bytes (text of any code page and
// line breaks, binary with its resource header); changed, only what changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/formfile/Fixtures.h"
#include "tests/formfile/Probes.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using FormFileSave = ProbeTest;

// Designer-style forms of every kind: each reads leniently and saves back byte for byte.
TEST_F(FormFileSave, UnchangedFormsSaveToTheirOwnBytes) {
  for (const std::string& name : RepositoryFiles("tests/formfile/fixtures")) {
    SCOPED_TRACE(name);
    const std::string bytes = Fixture(name);
    LenientRead read;
    vcl::TGenericForm form(nullptr);
    vcl::ReadComponent(form, bytes, read.Options);
    EXPECT_EQ(vcl::SaveComponent(form), bytes);
  }
}

// The repository's example forms, read as the model knows them (the component that they
// carry is not part of the model: it stands in, and its lines are kept).
TEST_F(FormFileSave, ExampleFormsSaveToTheirOwnBytes) {
  const std::vector<std::string> names = RepositoryFiles("examples/forms");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    if (!name.ends_with(".dfm")) continue;  // beside the forms: their sources
    SCOPED_TRACE(name);
    const std::string bytes = RepositoryFile("examples/forms/" + name);
    vcl::TGenericForm form(nullptr);
    vcl::ReadComponent(form, bytes, LenientRead().Options);
    EXPECT_EQ(vcl::SaveComponent(form), bytes);
  }
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// A changed value is written in its line's place and notation; a value no line gave goes
// after its neighbours; the rest, line breaks and code page included, stays as it was.
TEST_F(FormFileSave, OnlyWhatChangedIsWrittenAnew) {
  const std::string bytes = Fixture("About1252.dfm");
  LenientRead read;
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, bytes, read.Options);
  auto* ok = dynamic_cast<vcl::TButton*>(form.FindComponent(u"OKButton"));
  ASSERT_NE(ok, nullptr);
  ok->SetTop(180);
  ok->SetText(u"D'accord ©");
  ok->SetVisible(false);
  form.Font()->SetSize(10);
  std::string expected = bytes;
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("    Top = 178\r\n", "    Top = 180\r\n");
  replace("    Caption = 'OK'\r\n    Default = True\r\n",
          "    Caption = 'D''accord \xA9'\r\n    Default = True\r\n");
  replace("  Font.Height = -11\r\n", "  Font.Height = -13\r\n");
  const std::string saved = vcl::SaveComponent(form);
  // Visible = False goes after the published properties before it in the usual order.
  const std::size_t enabled = saved.find("    Visible = False\r\n");
  ASSERT_NE(enabled, std::string::npos) << saved;
  std::string withoutEnabled = saved;
  withoutEnabled.erase(enabled, std::string("    Visible = False\r\n").size());
  EXPECT_EQ(withoutEnabled, expected);
  EXPECT_GT(enabled, saved.find("object OKButton"));
  EXPECT_LT(enabled, saved.find("    TabOrder = 1"));

  // Read back, it is the changed form.
  vcl::TGenericForm again(nullptr);
  vcl::ReadComponent(again, saved, LenientRead().Options);
  EXPECT_EQ(Dump(again), Dump(form));
}

TEST_F(FormFileSave, ComponentsAddedAndFreedAreTheOnlyBlocksThatChange) {
  const std::string text = Crlf(
      "object Form1: TOrderForm\n  Caption = 'x'\n  object Panel1: TPanel\n    Left = 8\n  end\n"
      "  object Gone: TButton\n    Left = 1\n  end\nend\n");
  TOrderForm form;
  vcl::ReadComponent(form, text);
  delete form.FindComponent(u"Gone");
  auto* added = new vcl::TLabel(&form);
  added->SetName(u"Added");
  added->SetParent(form.Panel1);
  added->SetLeft(4);
  EXPECT_EQ(
      vcl::SaveComponent(form),
      Crlf("object Form1: TOrderForm\n  Caption = 'x'\n  object Panel1: TPanel\n    Left = 8\n"
           "    object Added: TLabel\n      Left = 4\n      Top = 0\n      Width = 0\n      Height = 0\n"
           "    end\n  end\nend\n"));
}

// Showing the form while it runs is not a change of its file; what the file gives in its
// own notation (a font's height, an empty style, continued strings, character codes) stays.
TEST_F(FormFileSave, RunningTheFormAddsNothing) {
  const std::string bytes = Fixture("About1252.dfm");
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, bytes, LenientRead().Options);
  form.Show();
  const std::string saved = vcl::SaveComponent(form);
  EXPECT_THAT(saved, Not(HasSubstr("Visible")));
  EXPECT_EQ(saved, bytes);
  // Written anew, the same form is the model's own notation: what a save keeps.
  const std::string anew = vcl::WriteComponent(form);
  EXPECT_THAT(anew, Not(HasSubstr("Font.Style = []")));
  EXPECT_THAT(anew, Not(HasSubstr("#169")));
}

}  // namespace
}  // namespace fxtest
