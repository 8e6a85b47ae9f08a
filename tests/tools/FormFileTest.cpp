// fitx and form files as real projects store them: every example form saves to its own
// bytes, old code pages are read with a warning (refused strictly) and kept, and convert
// turns text into binary and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

// These tests run fitx save, run and convert on stored forms and compare the written files byte
// for byte and the messages by their text. kAbout is a text form that is not valid UTF-8 and
// drives the encoding cases; kDialog is a binary form from which the conversion and damage cases
// start. Output goes to a TempDir, so the stored forms are only read.
const std::string kAbout = "tests/formfile/fixtures/About1252.dfm";
const std::string kDialog = "tests/formfile/fixtures/Dialog.dfm";

TEST(FormFiles, EveryExampleFormSavesToItsOwnBytes) {
  std::vector<fs::path> forms;
  for (const auto& entry : fs::directory_iterator(fs::path(SourceDir()) / "examples/forms"))
    if (entry.path().extension() == ".dfm") forms.push_back(entry.path());  // beside them: their sources
  // With no forms found, the loop below would pass without checking anything.
  ASSERT_FALSE(forms.empty());
  for (const fs::path& form : forms) {
    SCOPED_TRACE(form.filename().string());
    TempDir dir;
    const std::string saved = (dir.Path() / "saved.dfm").string();
    Result r = Fitx({"save", "--strict", form.string(), saved});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(saved), ReadAll(form));
  }
}

// A form that has just had the component dropped on it stores no design metrics: saving it
// measures them and adds them after the component's last line, the rest of the file unchanged.
TEST(FormFiles, SavingAFormWithoutDesignMetricsAddsThem) {
  TempDir dir;
  const std::string form = dir.Write("New.dfm",
                                     "object NewForm: TForm\n  ClientWidth = 400\n  ClientHeight = 300\n"
                                     "  object Fitscaler1: TFitscaler\n    ResizeFont = False\n  end\nend\n");
  const std::string saved = (dir.Path() / "saved.dfm").string();
  // The form gives no PixelsPerInch, so 144 is recorded as its design density and the size stays
  // 400x300. A form that gave 96 would be converted instead, its width becoming 400 * 144 / 96 =
  // 600.
  Result r = Fitx({"save", "--dpi", "144", form, saved});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(saved),
            "object NewForm: TForm\n  ClientWidth = 400\n  ClientHeight = 300\n"
            "  object Fitscaler1: TFitscaler\n    ResizeFont = False\n    DesignFrmW = 400\n"
            "    DesignFrmH = 300\n    DesignDpiW = 144\n    DesignDpiH = 144\n  end\nend\n");
}

TEST(FormFiles, OldCodePagesAreReadWithAWarningAndKept) {
  TempDir dir;
  const std::string saved = (dir.Path() / "about.dfm").string();
  Result r = Fitx({"save", kAbout, saved});
  ASSERT_EQ(r.status, 0) << r.err;
  // The warning must come first in the error output; more text may follow it.
  EXPECT_EQ(r.err.find(kAbout + ": warning: not UTF-8: read as Windows-1252\n"), 0u) << r.err;
  EXPECT_EQ(ReadAll(saved), ReadAll(Example(kAbout)));

  Result utf8 = Fitx({"save", "--out-encoding", "utf-8", kAbout, saved});
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  // The accented letters become two-byte UTF-8, while the character written as #169 keeps that
  // form. The \r\n shows that the line ends are kept as well.
  EXPECT_NE(ReadAll(saved).find("Caption = #169' 2003 Caf\xC3\xA9 Soci\xC3\xA9t\xC3\xA9'\r\n"),
            std::string::npos);

  // The option changes which code page is used for text that is not UTF-8; the warning remains and
  // names the chosen one.
  Result cyrillic = Fitx({"run", "--encoding", "1251", kAbout});
  EXPECT_EQ(cyrillic.status, 0) << cyrillic.err;
  EXPECT_EQ(cyrillic.err.find(kAbout + ": warning: not UTF-8: read as Windows-1251\n"), 0u) << cyrillic.err;

  Result strict = Fitx({"run", "--strict", kAbout});
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(strict.err, kAbout + ":33:31: Invalid UTF-8 sequence\n");

  Result unknown = Fitx({"run", "--encoding", "latin9", kAbout});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "fitx: --encoding needs 1250, 1251, 1252, 932 or utf-8, not 'latin9'\n");
}

TEST(FormFiles, ConvertTurnsTextIntoBinaryAndBack) {
  TempDir dir;
  const std::string text = (dir.Path() / "dialog.txt").string();
  const std::string binary = (dir.Path() / "dialog.dfm").string();
  Result toText = Fitx({"convert", kDialog, text});
  ASSERT_EQ(toText.status, 0) << toText.err;
  EXPECT_EQ(toText.err, "fitx: wrote " + text + "\n");
  EXPECT_EQ(ReadAll(text).rfind("object DialogForm: TDialogForm\n  Left = 300\n", 0), 0u);
  Result toBinary = Fitx({"convert", text, binary});
  ASSERT_EQ(toBinary.status, 0) << toBinary.err;
  const std::string original = ReadAll(Example(kDialog));
  // The fixture is compared from its TPF0 signature on, since convert writes the form's stream
  // alone and nothing that may stand before it.
  EXPECT_EQ(ReadAll(binary), original.substr(original.find("TPF0")));
  // Without --to, the two conversions above each turn the file into the other kind. Naming binary
  // for a binary input asks for the same kind again, which must copy it unchanged.
  Result same = Fitx({"convert", "--to", "binary", binary, binary + "2"});
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(ReadAll(binary + "2"), ReadAll(binary));
  // A binary form runs as a text one does.
  Result run = Fitx({"run", binary});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("ctl OkButton "), std::string::npos) << run.out;
}

TEST(FormFiles, ConvertRefusesDamagedFilesAndBadArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  TempDir dir;
  // Only the first 100 bytes are kept, at offsets 0 to 99, so the reader runs out at offset 100,
  // the number in the expected message.
  const std::string damaged = dir.Write("damaged.dfm", ReadAll(Example(kDialog)).substr(0, 100));
  const std::string out = (dir.Path() / "out.dfm").string();
  const Case cases[] = {
      {{"convert", damaged, out},
       damaged + ": Damaged binary form file at offset 100: a string expected, found the end of the file\n"},
      {{"convert", kDialog}, "fitx: convert needs a form file and an output file\n"},
      {{"convert", "--to", "xml", kDialog, out}, "fitx: --to needs text or binary, not 'xml'\n"},
      {{"convert", "--strict", kAbout, out}, kAbout + ":33:31: Invalid UTF-8 sequence\n"},
  };
  for (const Case& c : cases) {
    Result r = Fitx(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    // A refused conversion must not leave even a partial output file. All the cases share this
    // path, so a file written by one would fail the later ones as well.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace fxtest
