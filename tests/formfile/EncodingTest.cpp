// Form files of old code pages: read when not UTF-8 (leniently, with one warning), refused
// by a strict read, and written back in the code page read, #NNN for what it cannot hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/formfile/Fixtures.h"
#include "tests/formfile/Probes.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using FormFileEncoding = ProbeTest;

std::string Form(const std::string& captionBytes) {
  return "object Form1: TOrderForm\r\n  Caption = '" + captionBytes + "'\r\nend\r\n";
}

// The same letters in each code page: how its bytes read.
TEST_F(FormFileEncoding, EachCodePageDecodesItsOwnBytes) {
  struct Case {
    int codePage;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {1252, "Caf\xE9 \xA9 \x80 \x9C", u"Café © € œ"},
      {1250, "\xC8\x65sk\xE1 \x8A\x9E \xB9", u"Česká Šž ą"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \x80", u"Привет Ёё Ђ"},
      {932, "\x93\xFA\x96\x7B\x8C\xEA \xB1\xB2 A", u"日本語 ｱｲ A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    LenientRead read;
    read.Options.CodePage = c.codePage;
    read.Options.FileName = "old.dfm";
    TOrderForm form;
    vcl::ReadComponent(form, Form(c.bytes), read.Options);
    EXPECT_EQ(form.GetText(), c.text);
    EXPECT_THAT(read.Warnings,
                ElementsAre("0: not UTF-8: read as " +
                            std::string(c.codePage == 932 ? "Windows-932 (Shift JIS)"
                                                          : "Windows-" + std::to_string(c.codePage))));
    // Saved unchanged: the same bytes; saved changed: the change in the code page.
    EXPECT_EQ(vcl::SaveComponent(form), Form(c.bytes));
    form.SetText(c.text + u"!");
    EXPECT_EQ(vcl::SaveComponent(form), Form(c.bytes + "!"));
  }
}

TEST_F(FormFileEncoding, StrictReadsRefuseTextThatIsNotUtf8) {
  TOrderForm form;
  try {
    vcl::ReadComponent(form, Form("Caf\xE9"));
    FAIL() << "read";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_THAT(e.what(), HasSubstr("Invalid UTF-8 sequence"));
  }
}

// UTF-8 (with or without its mark) is read as UTF-8, whatever code page is given.
TEST_F(FormFileEncoding, Utf8StaysUtf8) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    LenientRead read;
    read.Options.CodePage = 1251;
    TOrderForm form;
    const std::string text = mark + Form("Caf\xC3\xA9");
    vcl::ReadComponent(form, text, read.Options);
    EXPECT_EQ(form.GetText(), u"Café");
    EXPECT_TRUE(read.Warnings.empty());
    EXPECT_EQ(vcl::SaveComponent(form), text);
  }
}

// What the code page cannot hold is written as #NNN; another code page can be asked for.
TEST_F(FormFileEncoding, CharactersOutsideTheCodePageBecomeCodes) {
  LenientRead read;
  TOrderForm form;
  vcl::ReadComponent(form, Form("Caf\xE9"), read.Options);
  form.SetText(u"Café – 日本");
  EXPECT_EQ(vcl::SaveComponent(form),
            "object Form1: TOrderForm\r\n  Caption = 'Caf\xE9 \x96 '#26085#26412\r\nend\r\n");
  vcl::TSaveOptions utf8;
  utf8.CodePage = 65001;
  EXPECT_EQ(vcl::SaveComponent(form, utf8), Form("Caf\xC3\xA9 \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC"));
  TOrderForm again;
  vcl::ReadComponent(again, vcl::SaveComponent(form), read.Options);
  EXPECT_EQ(again.GetText(), u"Café – 日本");
}

TEST_F(FormFileEncoding, BytesTheCodePageLeavesUndefinedAreRefusedWithTheirOffset) {
  LenientRead read;
  read.Options.CodePage = 932;
  TOrderForm form;
  try {
    vcl::ReadComponent(form, Form("\x85\x40"), read.Options);
    FAIL() << "read";
  } catch (const vcl::EParserError& e) {
    EXPECT_STREQ(e.what(), "Byte 39 is no character of Windows-932 (Shift JIS)");
  }
}

TEST(CodePageNames, NamesGiveTheirCodePages) {
  EXPECT_EQ(vcl::CodePageByName("1252"), 1252);
  EXPECT_EQ(vcl::CodePageByName("Windows-1250"), 1250);
  EXPECT_EQ(vcl::CodePageByName("cp1251"), 1251);
  EXPECT_EQ(vcl::CodePageByName("Shift_JIS"), 932);
  EXPECT_EQ(vcl::CodePageByName("932"), 932);
  EXPECT_EQ(vcl::CodePageByName("UTF-8"), 65001);
  EXPECT_EQ(vcl::CodePageByName("latin1"), 0);
  EXPECT_EQ(vcl::CodePageByName("1253"), 0);
}

}  // namespace
}  // namespace fxtest
