// One rule for every identifier of a form file, that of component names: letters of any
// script; and whatever a lenient read keeps is written so that it reads back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/formfile/Fixtures.h"
#include "tests/formfile/Probes.h"

namespace fxtest {
namespace {

using ::testing::HasSubstr;

using FormFileIdentifiers = ProbeTest;

TEST_F(FormFileIdentifiers, LettersOfAnyScriptWhereverANameStands) {
  const char* const lines[] = {
      "OnClick = A\xC3\xB1"
      "adirDocumentosButtonClick",  // a handler's name
      "Action = Transfer\xC3\xAA"
      "ncia",  // a reference
      "Gr\xC3\xB6\xC3\x9F"
      "e = 1",                                            // a property name
      "Frame\xC3\xA9.L\xC3\xA4nge = Frame\xC3\xA9.Wert",  // dotted paths
      "Options = [\xC3\xB1"
      "o, \xC2\xBA"
      "x]",                                       // set elements
      "\xE5\x90\x8D\xE5\x89\x8D = \xE5\x80\xA4",  // ideographs ("other letter")
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const std::string text = std::string("object Form1: TOrderForm\n  ") + line + "\nend\n";
    TOrderForm form;
    vcl::ReadComponent(form, text, LenientRead().Options);
    const std::string written = vcl::WriteComponent(form);
    EXPECT_THAT(written, HasSubstr(std::string("  ") + line + "\n"));
    TOrderForm again;
    vcl::ReadComponent(again, written, LenientRead().Options);
    EXPECT_EQ(vcl::WriteComponent(again), written);
  }
}

TEST_F(FormFileIdentifiers, ComponentNamesOfOtherLettersRead) {
  TOrderForm form;
  vcl::ReadComponent(form, "object Form1: TOrderForm\n  object \xC2\xBA: TProbe\n  end\nend\n");
  ASSERT_NE(form.FindComponent(u"º"), nullptr);
  EXPECT_THAT(vcl::WriteComponent(form), HasSubstr("object \xC2\xBA: TProbe\n"));
}

// Found by the reader's fuzzer: a class name running into letters beyond ASCII is refused,
// so nothing is kept that could not be written back.
TEST_F(FormFileIdentifiers, ClassNamesStayAscii) {
  vcl::TGenericForm form(nullptr);
  try {
    vcl::ReadComponent(form, "object Memo1:object\xC3\xB0_11\xC3\xB0_11= 0", LenientRead().Options);
    FAIL() << "read";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.Column(), 20);
    EXPECT_THAT(e.what(), HasSubstr("Unexpected character '\xC3\xB0'"));
  }
}

}  // namespace
}  // namespace fxtest
