// Binary form files: every type of value read into its text, round trips between the two
// formats, resource headers, and damaged files refused at their offset without a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/formfile/Fixtures.h"
#include "tests/formfile/Probes.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using FormFileBinary = ProbeTest;

std::string ShortString(const std::string& s) {
  return std::string(1, static_cast<char>(s.size())) + s;
}

// A root "TForm1 Form1" holding one property X of the value's bytes.
std::string BinaryForm(const std::string& valueBytes) {
  return "TPF0" + ShortString("TForm1") + ShortString("Form1") + ShortString("X") + valueBytes +
         std::string(2, '\0');
}

std::string ToText(const std::string& bytes) {
  return vcl::ConvertFormFile(bytes, vcl::TFormFormat::Text);
}

std::string ToBinary(const std::string& text) {
  return vcl::ConvertFormFile(text, vcl::TFormFormat::Binary);
}

// Each type of value: its bytes, its text, and the bytes that text gives back (the same,
// unless another type is the one written for it).
TEST(FormFileBinaryValues, EveryTypeReadsAsItsText) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    std::string back;  // empty: the same bytes
  };
  const Case cases[] = {
      {"int8", "\x02\xF5"s, "-11", ""},
      {"int16", "\x03\x2C\x01"s, "300", ""},
      {"int32", "\x04\x00\x00\x01\x00"s, "65536", ""},
      {"int32 written small", "\x04\x05\x00\x00\x00"s, "5", "\x02\x05"s},
      {"int64", "\x13\x00\x00\x00\x00\x01\x00\x00\x00"s, "4294967296", ""},
      {"extended", "\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F"s, "1.5", ""},
      {"extended below the normal range", "\x05\x00\x00\x00\x00\x00\x00\x00\x40\x00\x00"s,
       "1.681051571556046753e-4932", ""},
      {"double", "\x15\x00\x00\x00\x00\x00\x00\xF8\x3F"s, "1.5",
       "\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F"s},
      {"single", "\x0F\x00\x00\xC0\x3F"s, "1.5s", ""},
      {"currency", "\x10\x38\x30\x00\x00\x00\x00\x00\x00"s, "1.2344c", ""},
      {"date", "\x11\x00\x00\x00\x00\x00\x00\xF8\x3F"s, "1.5d", ""},
      {"string", "\x06\x03"s + "a'b", "'a''b'", ""},
      {"string of the code page", "\x06\x04"s + "Caf\xE9", "'Caf\xC3\xA9'", ""},
      {"long string", "\x0C\x01\x00\x00\x00"s + "x", "'x'", "\x06\x01x"s},
      {"wide string", "\x12\x02\x00\x00\x00\xE5\x65\x2C\x67"s, "'\xE6\x97\xA5\xE6\x9C\xAC'", ""},
      {"UTF-8 string", "\x14\x02\x00\x00\x00\xC3\xA9"s, "'\xC3\xA9'", "\x06\x01\xE9"s},
      {"control codes", "\x06\x03"s + "a\r\n", "'a'#13#10", ""},
      {"identifier", "\x07\x09"s + "clBtnFace", "clBtnFace", ""},
      {"identifier of any script", "\x07\x04"s + "A\xC3\xB1o", "A\xC3\xB1o", ""},
      {"reference into a frame", "\x07\x0C"s + "Frame1.Edit1", "Frame1.Edit1", ""},
      {"false", "\x08"s, "False", ""},
      {"true", "\x09"s, "True", ""},
      {"nil", "\x0D"s, "nil", ""},
      {"empty set", "\x0B\x00"s, "[]", ""},
      {"set", "\x0B\x06"s + "fsBold" + "\x08" + "fsItalic" + "\x00"s, "[fsBold, fsItalic]", ""},
      {"binary", "\x0A\x03\x00\x00\x00\x01\xAB\xFF"s, "{\n    01ABFF}", ""},
      {"list", "\x01\x02\x01\x06\x01x\x00"s, "(\n    1\n    'x')", ""},
      {"empty list", "\x01\x00"s, "()", ""},
      {"collection", "\x0E\x01\x01Y\x02\x07\x00\x02\x03\x01\x00\x00"s,
       "<\n    item\n      Y = 7\n    end\n    item [3]\n    end>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ToText(BinaryForm(c.bytes));
    EXPECT_EQ(text, "object Form1: TForm1\n  X = " + c.text + "\nend\n");
    EXPECT_EQ(ToBinary(text), BinaryForm(c.back.empty() ? c.bytes : c.back));
  }
}

TEST(FormFileBinaryValues, HeadersCarryTheirFlagsAndPosition) {
  using namespace std::string_literals;
  const std::string bytes = "TPF0"s + ShortString("TForm1") + ShortString("Form1") + "\x00"s +  //
                            "\xF1"s + ShortString("TPanel") + ShortString("P") + "\x00\x00"s +  //
                            "\xF2\x02\x02"s + ShortString("TLabel") + ShortString("L") + "\x00\x00"s +
                            "\xF4"s + ShortString("TFrame1") + ShortString("F") + "\x00\x00"s +
                            ShortString("TTimer") + ShortString("") + "\x00\x00"s + "\x00"s;
  const std::string text = ToText(bytes);
  EXPECT_EQ(text,
            "object Form1: TForm1\n  inherited P: TPanel\n  end\n  object L: TLabel [2]\n  end\n"
            "  inline F: TFrame1\n  end\n  object TTimer\n  end\nend\n");
  EXPECT_EQ(ToBinary(text), bytes);
}

// A binary file holds names as at most 255 bytes; a name of that many letters beyond ASCII
// takes more and is refused by name, its start cut between whole characters.
TEST(FormFileBinaryValues, NamesTooLongInBytesAreRefusedByName) {
  std::string name = "T";
  for (int i = 0; i < 200; ++i) name += "\xC3\xBF";  // 200 letters of two bytes each
  try {
    ToBinary("object " + name + ": TForm1\nend\n");
    ADD_FAILURE() << "written";
  } catch (const vcl::EConvertError& e) {
    EXPECT_THAT(e.what(), StartsWith("Name longer than 255 bytes: T\xC3\xBF\xC3\xBF"));
  }
}

// A binary file holds finite numbers in each type's range; a text value beyond them is
// refused by its text, not written as whatever the conversion gives.
TEST(FormFileBinaryValues, NumbersBeyondTheirTypeAreRefusedByText) {
  for (const char* number : {"1E5000", "-151.5E331485540", "1E39s", "1E309d", "1E15c", "-1E15c"}) {
    SCOPED_TRACE(number);
    try {
      ToBinary(std::string("object Form1: TForm1\n  X = ") + number + "\nend\n");
      ADD_FAILURE() << "written";
    } catch (const vcl::EConvertError& e) {
      EXPECT_EQ(e.what(), std::string("Number out of range for a binary form: ") + number);
    }
  }
}

// Text to binary and back, and binary to text and back, give what they started from.
TEST_F(FormFileBinary, RoundTripsBetweenTheFormats) {
  const std::string text = Fixture("GridUtf8.dfm");
  const std::string binary = ToBinary(text);
  EXPECT_THAT(binary, StartsWith("TPF0"));
  EXPECT_EQ(ToText(binary), text);

  const std::string dialog = Fixture("Dialog.dfm");
  const std::string dialogText = ToText(dialog);
  EXPECT_THAT(dialogText, HasSubstr("  Caption = 'R\xC3\xA9glages'\n"));
  EXPECT_THAT(dialogText, HasSubstr("  object OkButton: TButton [1]\n"));
  // The resource header is not the form's: what comes back is the form behind it.
  EXPECT_EQ(ToBinary(dialogText), dialog.substr(dialog.find("TPF0")));
}

// A binary file reads wherever a text file does, leniently or strictly, and saving it
// unchanged gives its bytes (resource header included).
TEST_F(FormFileBinary, ReadsIntoTheModelAndSavesBackAsItWas) {
  const std::string dialog = Fixture("Dialog.dfm");
  LenientRead read;
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, dialog, read.Options);
  EXPECT_EQ(form.GetText(), u"Réglages");
  auto* ok = dynamic_cast<vcl::TButton*>(form.FindComponent(u"OkButton"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Left(), 172);
  EXPECT_EQ(vcl::SaveComponent(form), dialog);

  ok->SetLeft(180);
  const std::string changed = vcl::SaveComponent(form);
  EXPECT_EQ(changed.size(), dialog.size());
  EXPECT_NE(changed.find("Left\x03\xB4\x00"), std::string::npos);

  vcl::TSaveOptions asText;
  asText.Format = vcl::TFormFormat::Text;
  EXPECT_THAT(vcl::SaveComponent(form, asText), HasSubstr("    Left = 180\n"));

  // Strictly, what the model does not know is refused at its offset.
  vcl::TGenericForm strict(nullptr);
  try {
    vcl::ReadComponent(strict, BinaryForm("\x02\x01"));
    FAIL() << "read";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.Line(), 0);
    EXPECT_STREQ(e.what(), "At offset 17: Unknown property 'X' of TForm1");
  }
}

// Cut off anywhere, a binary file is refused with the offset and what was expected there.
TEST_F(FormFileBinary, EveryTruncationIsRefused) {
  const std::string dialog = Fixture("Dialog.dfm");
  for (std::size_t size = 0; size < dialog.size(); ++size) {
    SCOPED_TRACE(size);
    vcl::TGenericForm form(nullptr);
    LenientRead read;
    EXPECT_THROW(vcl::ReadComponent(form, dialog.substr(0, size), read.Options), vcl::EParserError);
    EXPECT_EQ(form.ComponentCount(), 0);
  }
  vcl::TGenericForm form(nullptr);
  try {
    vcl::ReadComponent(form, dialog.substr(0, 100));
    FAIL() << "read";
  } catch (const vcl::EParserError& e) {
    EXPECT_THAT(e.what(), StartsWith("Damaged binary form file at offset 100: "));
    EXPECT_THAT(e.what(), HasSubstr("expected, found the end of the file"));
  }
}

TEST_F(FormFileBinary, DamagedFilesNameTheOffsetAndWhatWasExpected) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"unknown value type", BinaryForm("\x20"s),
       "Damaged binary form file at offset 19: a value's type byte (1 to 21) expected, found 32"},
      {"no value", BinaryForm("\x00"s),
       "Damaged binary form file at offset 19: a value expected, found type byte 0"},
      {"name that is no identifier",
       BinaryForm("\x07\x03"
                  "a b"s),
       "Damaged binary form file at offset 20: an identifier expected"},
      {"text after the root", BinaryForm("\x02\x01"s) + "junk",
       "Damaged binary form file at offset 23: the end of the file after the root object"},
      {"huge length", BinaryForm("\x0C\xFF\xFF\xFF\x7F"s),
       "Damaged binary form file at offset 20: a string's length of at most 16 MiB expected, found "
       "2147483647"},
      {"resource header without a form", "\xFF\x0A\x00NAME\x00\x30\x10\x00\x00\x00\x00"s,
       "Damaged binary form file at offset 0: the signature TPF0 expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::TGenericForm form(nullptr);
    try {
      vcl::ReadComponent(form, c.bytes, LenientRead().Options);
      ADD_FAILURE() << "read";
    } catch (const vcl::EParserError& e) {
      EXPECT_THAT(e.what(), StartsWith(c.message));
    }
  }
}

}  // namespace
}  // namespace fxtest
