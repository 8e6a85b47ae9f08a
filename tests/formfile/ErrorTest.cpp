// Malformed form files: each error names its line and column, and nothing that the failed
// read created stays alive (no component, no field, no Loaded call, no loading state).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/formfile/Probes.h"
#include "win32/sim.h"

namespace fxtest {
namespace {

using ::testing::HasSubstr;
using vcl::TComponentStateItem;

// Reads malformed form texts and checks both the reported error and the state left behind.
// ReadFails turns the expected throw into a value, so a test can compare line, column and message
// after the read has unwound, and ExpectNothingLeft then inspects the same root while it is still
// alive. That order matters: once the form is destroyed, its own cleanup would hide components the
// failed read had left. The log of Loaded calls outlives a single form, so a test that reads more
// than once clears it before the read it wants to judge.
class FormFileError : public ProbeTest {
 protected:
  // Reads text into root, expects a parser error and returns it.
  static vcl::EParserError ReadFails(TComponent& root, std::string_view text) {
    // Only parser errors are caught. An exception of another type leaves the helper and fails the
    // test through the framework, so a model error that reached the caller unwrapped would not
    // pass as a parser error.
    try {
      // The file name given here is the one the table test expects back from File() and at the
      // start of what(), so the two must change together.
      vcl::ReadComponent(root, text, {.FileName = "orders.txt", .Designing = false});
    } catch (const vcl::EParserError& e) {
      // Returned by value, which copies just the EParserError part of what was thrown. Anything a
      // more derived exception object carries, such as the nested exception added by
      // std::throw_with_nested, can be lost here; the test of nested errors therefore catches for
      // itself.
      return e;
    }
    // ADD_FAILURE records the failure and goes on. FAIL() would not compile here, because it
    // returns without a value from a function that must return one.
    ADD_FAILURE() << "no error for:\n" << text;
    // Stands in after a read that wrongly succeeded. Its position is 0, 0, while real positions
    // count from 1, so the caller's checks of line and column fail as well instead of matching by
    // chance.
    return vcl::EParserError(u"", "", 0, 0);
  }

  // Nothing of the failed read is left on the root.
  static void ExpectNothingLeft(TOrderForm& form) {
    // The root is still in scope in the caller, so a count of 0 means that the failed read itself
    // freed its probes, including those nested in panels or frames, and that they are not merely
    // waiting for the form's destructor.
    EXPECT_EQ(LiveProbes(), 0);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
    // Reading ties named components to the form's fields. A field still set after its component
    // was freed would be a dangling pointer, so both must be null again; the table case "unknown
    // property" creates a Panel1 and a Probe1 before it fails.
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_EQ(form.Probe1, nullptr);
    // Holds only if the log was empty before the read. A caller that has already read a form in
    // the same test must clear it first, or entries of that earlier read would be blamed on this
    // one.
    EXPECT_TRUE(LoadedLog().empty());
    // A root that kept either flag would go on behaving as if a read were under way, so the error
    // path has to reset them just as a completed read does.
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateItem::csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateItem::csReading));
  }
};

// One malformed text and the error it must give. The position is that of the offending token: in "
// object X1: TNoSuchThing" the class name starts at column 14. An unterminated string is reported
// at its opening quote, and an unclosed block at the end of the file, with the line where the
// block began given in the message.
struct ErrorCase {
  const char* name;
  // A std::string and not a C string, because the case "NUL bytes" has zeros in the middle of its
  // text and must reach the reader at full length.
  std::string text;
  int line;
  // Counted from 1 in characters, not bytes. In "invalid UTF-8 counted in characters" the quote is
  // column 13, the two-byte letter 14, the three-byte sign 15 and the bad byte 16; counting bytes
  // would give 19.
  int column;
  // Looked for as a part of what(), so it may leave out the position or a long piece of the text,
  // as the case with a name of 256 letters does.
  const char* message;
};

// clang-format off
const ErrorCase kErrorCases[] = {
    {"unknown class",                                      "object Form1: TOrderForm\n  object X1: TNoSuchThing\n  end\nend\n",                                                                                        2, 14, "Unknown class 'TNoSuchThing'"},
    {"class that is no component",                         "object Form1: TOrderForm\n  object F: TFont\n  end\nend\n",                                                                                                2, 13, "Class 'TFont' cannot be created"},
    {"unknown property",                                   "object Form1: TOrderForm\n  object Panel1: TPanel\n    object Probe1: TProbe\n      Value = 1\n      Bogus = 2\n    end\n  end\nend\n",                    5, 7,  "Unknown property 'Bogus' of TProbe"},
    {"unknown sub-property",                               "object Form1: TOrderForm\n  Font.Bogus = 1\nend\n",                                                                                                        2, 8,  "Unknown property 'Bogus' of TFont"},
    {"sub-property of a plain property",                   "object Form1: TOrderForm\n  Caption.Size = 1\nend\n",                                                                                                      2, 3,  "'Caption' has no sub-properties"},
    {"extra value nobody declares",                        "object Form1: TOrderForm\n  DesignFrmW = 640\nend\n",                                                                                                      2, 3,  "Unknown property 'DesignFrmW' of TOrderForm"},
    {"string for an integer",                              "object Form1: TOrderForm\n  Left = 'x'\nend\n",                                                                                                            2, 10, "Integer for Form1.Left expected, found a string"},
    {"number for an enumeration",                          "object Form1: TOrderForm\n  BorderStyle = 3\nend\n",                                                                                                       2, 17, "TFormBorderStyle value for Form1.BorderStyle expected, found number 3"},
    {"unknown enumeration value",                          "object Form1: TOrderForm\n  BorderStyle = bsRound\nend\n",                                                                                                 2, 17, "'bsRound' is not a TFormBorderStyle value"},
    {"unknown set element",                                "object Form1: TOrderForm\n  Font.Style = [fsBold, fsHeavy]\nend\n",                                                                                        2, 25, "'fsHeavy' is not an element of TFontStyles"},
    {"set without brackets",                               "object Form1: TOrderForm\n  Font.Style = fsBold\nend\n",                                                                                                   2, 16, "Set ('[...]') for Form1.Font.Style expected"},
    {"set without its end",                                "object Form1: TOrderForm\n  Font.Style = [fsBold fsItalic]\nend\n",                                                                                        2, 24, "',' or ']' expected, found 'fsItalic'"},
    {"number for a string",                                "object Form1: TOrderForm\n  Caption = 12\nend\n",                                                                                                          2, 13, "String for Form1.Caption expected, found number 12"},
    {"value for an object property",                       "object Form1: TOrderForm\n  Font = 3\nend\n",                                                                                                              2, 10, "'Form1.Font' is an object"},
    {"string for an extra value",                          "object Form1: TOrderForm\n  object P1: TProbe\n    Extra = 'x'\n  end\nend\n",                                                                             3, 13, "Integer for P1.Extra expected, found a string"},
    {"missing equals sign",                                "object Form1: TOrderForm\n  Left 5\nend\n",                                                                                                                2, 8,  "'=' expected, found number 5"},
    {"unknown method",                                     "object Form1: TOrderForm\n  object P1: TProbe\n    OnPing = NoSuchMethod\n  end\nend\n",                                                                   3, 14, "Unknown method 'NoSuchMethod' of TOrderForm"},
    {"method of another type",                             "object Form1: TOrderForm\n  object P1: TProbe\n    OnPing = FormResized\n  end\nend\n",                                                                    3, 14, "Method 'FormResized' is a TExitResizeEvent, but P1.OnPing needs a TNotifyEvent"},
    {"setter refuses the value",                           "object Form1: TOrderForm\n  object P1: TProbe\n    Value = -1\n  end\nend\n",                                                                              3, 13, "Error reading P1.Value: Value must not be negative"},
    {"name taken",                                         "object Form1: TOrderForm\n  object P1: TProbe\n  end\n  object p1: TProbe\n  end\nend\n",                                                                  4, 10, "Error naming p1: A component named p1 already exists"},
    {"unterminated string",                                "object Form1: TOrderForm\n  Caption = 'Orders\nend\n",                                                                                                     2, 13, "Unterminated string"},
    {"unterminated string at the end",                     "object Form1: TOrderForm\n  Caption = 'a''",                                                                                                               2, 13, "Unterminated string"},
    {"character code without digits",                      "object Form1: TOrderForm\n  Caption = 'a'#\nend\n",                                                                                                        2, 16, "Character code expected after '#'"},
    {"character code out of range",                        "object Form1: TOrderForm\n  Caption = #1114112\nend\n",                                                                                                    2, 13, "Character code out of range"},
    {"unterminated block",                                 "object Form1: TOrderForm\n  object Panel1: TPanel\n    Left = 8\n    object Probe1: TProbe\n    end\n",                                                    6, 1,  "'end' expected: object 'Panel1' begun at line 2 is not closed"},
    {"end without object",                                 "object Form1: TOrderForm\nend\nend\n",                                                                                                                     3, 1,  "'end' without an open object"},
    {"file that starts with end",                          "end\n",                                                                                                                                                    1, 1,  "'end' without an open object"},
    {"empty file",                                         "",                                                                                                                                                         1, 1,  "'object' expected, found end of file"},
    {"text after the root",                                "object Form1: TOrderForm\nend\nobject P1: TProbe\nend\n",                                                                                                  3, 1,  "Text after the end of the root object"},
    {"object inside a graphic control",                    "object Form1: TOrderForm\n  object Label1: TLabel\n    object Probe1: TProbe\n    end\n  end\nend\n",                                                      3, 5,  "'Label1' (TLabel) cannot hold nested objects"},
    {"object inside a non-visual component",               "object Form1: TOrderForm\n  object P1: TProbe\n    object Button1: TButton\n    end\n  end\nend\n",                                                        3, 5,  "'P1' (TProbe) cannot hold nested objects"},
    {"property after nested objects",                      "object Form1: TOrderForm\n  object P1: TProbe\n  end\n  Caption = 'x'\nend\n",                                                                             4, 3,  "Property 'Caption' after nested objects"},
    {"inline for a class that is no frame",                "object Form1: TOrderForm\n  inline Panel1: TPanel\n  end\nend\n",                                                                                          2, 3,  "'inline' needs a frame class; 'TPanel' is not a frame"},
    {"root of another class",                              "object Form1: TForm1\nend\n",                                                                                                                              1, 15, "The file describes a TForm1, not a TOrderForm"},
    {"inline root",                                        "inline Form1: TOrderForm\nend\n",                                                                                                                          1, 1,  "The root object must begin with 'object'"},
    {"number for a name",                                  "object Form1: TOrderForm\n  object 12: TProbe\n  end\nend\n",                                                                                              2, 10, "Component name expected, found number 12"},
    {"number too large",                                   "object Form1: TOrderForm\n  Left = 2147483648\nend\n",                                                                                                     2, 10, "Number out of range"},
    {"number too small",                                   "object Form1: TOrderForm\n  Left = -2147483649\nend\n",                                                                                                    2, 10, "Number out of range"},
    {"number with a tail",                                 "object Form1: TOrderForm\n  Left = 12px\nend\n",                                                                                                           2, 10, "Invalid number"},
    {"stray punctuation",                                  "object Form1: TOrderForm\n  Left = 5;\nend\n",                                                                                                             2, 11, "Unexpected character ';'"},
    // Property names follow the rule of component names: letters of any script.
    {"letters outside ASCII in a property name",           "object Form1: TOrderForm\n  Größe = 1\nend\n",                                                                                                             2, 3,  "Unknown property 'Größe' of TOrderForm"},
    {"invalid UTF-8 in a string",                          "object Form1: TOrderForm\n  Caption = 'ab\xC3('\nend\n",                                                                                                   2, 16, "Invalid UTF-8 sequence"},
    {"invalid UTF-8 counted in characters",                "object Form1: TOrderForm\n  Caption = '\xC3\xA9\xE2\x82\xAC\xFF'\nend\n",                                                                                  2, 16, "Invalid UTF-8 sequence"},
    {"overlong UTF-8",                                     "object Form1: TOrderForm\n  Caption = '\xC0\xAF'\nend\n",                                                                                                  2, 14, "Invalid UTF-8 sequence"},
    {"UTF-8 of a surrogate",                               "object Form1: TOrderForm\n  Caption = '\xED\xA0\x80'\nend\n",                                                                                              2, 14, "Invalid UTF-8 sequence"},
    {"UTF-8 above U+10FFFF",                               "object Form1: TOrderForm\n  Caption = '\xF4\x90\x80\x80'\nend\n",                                                                                          2, 14, "Invalid UTF-8 sequence"},
    {"truncated UTF-8 at the end",                         "object Form1: TOrderForm\n  Caption = '\xE2\x82",                                                                                                          2, 14, "Invalid UTF-8 sequence (truncated)"},
    {"UTF-8 outside strings",                              "object Form1: TOrderForm\n\x80\nend\n",                                                                                                                    2, 1,  "Invalid UTF-8 sequence"},
    {"NUL bytes",                                          "object Form1: TOrderForm\n" + std::string(3, '\0') + "end\n",                                                                                              2, 1,  "Invalid character #0"},
    {"control character in a string",                      "object Form1: TOrderForm\n  Caption = 'a\x01'\nend\n",                                                                                                     2, 15, "Invalid character #1 in a string"},
    {"binary after valid objects",                         "object Form1: TOrderForm\n  object P1: TProbe\n  end\n  \x7F\x45\x4C\x46\x02\x01\n",                                                                       4, 3,  "Invalid character #127"},
    // Names that are no identifiers would not read back or would break texts that list them.
    {"name with a line break",                             "object Form1: TOrderForm\n  object P1: TProbe\n    Name = 'x'#10'ctl Fake'\n  end\nend\n",                                                                 3, 12, "Error reading P1.Name: 'x?ctl Fake' is not a valid component name"},
    {"name with blanks",                                   "object Form1: TOrderForm\n  Name = 'a b owner=X'\nend\n",                                                                                                  2, 10, "Error reading Form1.Name: 'a b owner=X' is not a valid component name"},
    {"name longer than an identifier",                     "object Form1: TOrderForm\n  Name = '" + std::string(256, 'n') + "'\nend\n",                                                                                2, 10, "is not a valid component name"},
    {"letters outside ASCII in a class name",              "object Gr\xC3\xB6\xC3\x9F" "e\nend\n",                                                                                                                          1, 10, "Unexpected character '\xC3\xB6'"},
    {"letters outside ASCII in a nested class name",       "object Form1: TOrderForm\n  object T\xC3\xA9st\n  end\nend\n",                                                                                             2, 11, "Unexpected character '\xC3\xA9'"},
    {"letters outside ASCII beyond the identifier length", "object Form1: TOrderForm\n  object " + [] {std::string name; for (int i = 0; i < 256; ++i) name += "\xC3\xA9"; return name;}() + ": TProbe\n  end\nend\n", 2, 10, "Identifier too long"},
    {"lone CR ends a line",                                "object Form1: TOrderForm\r  Bad = 1\rend\r",                                                                                                               2, 3,  "Unknown property 'Bad'"},
    {"CR LF ends a line",                                  "object Form1: TOrderForm\r\n  Left = 1\r\n  Bad = 1\r\nend\r\n",                                                                                           3, 3,  "Unknown property 'Bad'"},
};
// clang-format on

TEST_F(FormFileError, NamesLineAndColumnAndLeavesNothingBehind) {
  for (const ErrorCase& c : kErrorCases) {
    // All cases run in one test and the checks do not stop it, so the case name is added to each
    // failure message to tell which row it came from.
    SCOPED_TRACE(c.name);
    // Keeps the cases independent: without this, a Loaded call logged wrongly in one case would
    // make every later case fail too.
    LoadedLog().clear();
    TOrderForm form;
    const vcl::EParserError e = ReadFails(form, c.text);
    EXPECT_EQ(e.Line(), c.line);
    EXPECT_EQ(e.Column(), c.column);
    EXPECT_EQ(e.File(), "orders.txt");
    EXPECT_THAT(e.what(), HasSubstr(c.message));
    const std::string where =
        "orders.txt: line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix; find would also accept the position somewhere later in the message.
    EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    ExpectNothingLeft(form);
  }
}

// The model's own error stays reachable behind the parser error.
TEST_F(FormFileError, KeepsTheModelsErrorAsNestedException) {
  // The lambdas capture nothing and so convert to plain function pointers. Each casts a pointer,
  // not a reference, so that a wrong type gives null and a failed check instead of a
  // std::bad_cast. The first text makes a setter refuse its value, the second uses a component
  // name twice.
  const struct {
    const char* text;
    bool (*isExpected)(const std::exception&);
  } cases[] = {
      {"object Form1: TOrderForm\n  object P1: TProbe\n    Value = -1\n  end\nend\n",
       [](const std::exception& e) { return dynamic_cast<const vcl::EInvalidOperation*>(&e) != nullptr; }},
      {"object Form1: TOrderForm\n  object P1: TProbe\n  end\n  object P1: TProbe\n  end\nend\n",
       [](const std::exception& e) { return dynamic_cast<const vcl::EComponentError*>(&e) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TOrderForm form;
    // Caught here by reference and not through ReadFails, whose returned copy need not keep the
    // nested exception.
    try {
      vcl::ReadComponent(form, c.text);
      ADD_FAILURE() << "no error";
    } catch (const vcl::EParserError& e) {
      try {
        // Throws the nested exception if there is one and otherwise simply returns, so reaching
        // the next line means that the model's error was lost.
        std::rethrow_if_nested(e);
        ADD_FAILURE() << "nothing nested";
      } catch (const std::exception& nested) {
        EXPECT_TRUE(c.isExpected(nested)) << nested.what();
      }
    }
  }
}

// The failure comes as late as possible, after nested panels, a probe with an extra value and a
// frame within a frame, each holding a probe, have all been read. Cleanup thus has to reach
// components at several depths and inside frames, not just the direct children of the form.
TEST_F(FormFileError, LateErrorFreesEverythingTheReadCreated) {
  TOrderForm form;
  const vcl::EParserError e = ReadFails(form, R"(object Form1: TOrderForm
  object Panel1: TProbePanel
    object Inner: TProbePanel
      object Deepest: TProbePanel
      end
    end
  end
  object Probe1: TProbe
    Extra = 5
  end
  inline Frame1: TFrame
    object Probe2: TProbe
    end
    inline Frame2: TFrame
      object Probe3: TProbe
      end
    end
  end
  object Late: TNoSuchClass
  end
end
)");
  EXPECT_EQ(e.Line(), 19);
  ExpectNothingLeft(form);
}

// A generic form has no fields declared in C++; it gets them from the file it reads, so a failed
// read must take back the fields as well as the components. Button1 is complete when the error
// comes, since a property after a nested object is refused.
TEST_F(FormFileError, GenericFormLosesTheFieldsOfAFailedRead) {
  vcl::TGenericForm form(nullptr);
  ReadFails(form, "object F: TMain\n  object Button1: TButton\n  end\n  Bad = 1\nend\n");
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.FieldAddress(u"Button1"), nullptr);

  // A later good read of the same form works from a clean slate.
  vcl::ReadComponent(form, "object F: TMain\n  object Button1: TButton\n  end\nend\n");
  // FieldAddress gives the address of the field, not the component, which is why the check below
  // casts to a pointer to a pointer and reads through it. The null check has to stop the test
  // before that.
  void* field = form.FieldAddress(u"Button1");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(*static_cast<TComponent**>(field), form.FindComponent(u"Button1"));
}

// Builds a form with panels nested one in another. Panel Pn stands on line n + 1 and its "object"
// at column 2n + 1, because each level is indented by two blanks; the depth test computes its
// expected position from this.
std::string NestedPanels(int levels) {
  std::string text = "object Form1: TOrderForm\n";
  for (int i = 1; i <= levels; ++i)
    text += std::string(static_cast<std::size_t>(2 * i), ' ') + "object P" + std::to_string(i) + ": TPanel\n";
  // Runs down to 0 and so writes levels + 1 "end" lines: for 2 levels, those of P2 and P1 and then
  // the unindented one of the form.
  for (int i = levels; i >= 0; --i) text += std::string(static_cast<std::size_t>(2 * i), ' ') + "end\n";
  return text;
}

// Checks both sides of the limit: 200 nested panels are read, 201 are refused. The root is not
// counted among them.
TEST_F(FormFileError, NestingDepthIsLimited) {
  {
    // The inner block destroys this form and its 200 panels before the failing read starts.
    TOrderForm form;
    vcl::ReadComponent(form, NestedPanels(200));
    auto* deepest = dynamic_cast<vcl::TControl*>(form.FindComponent(u"P200"));
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    // Walks from the innermost panel up to the form and counts the steps, which proves that the
    // panels are really nested in each other and not merely all present.
    for (vcl::TControl* c = deepest; c != &form; c = c->Parent()) ++depth;
    EXPECT_EQ(depth, 200);
  }
  LoadedLog().clear();
  TOrderForm form;
  const vcl::EParserError e = ReadFails(form, NestedPanels(201));
  EXPECT_EQ(e.Line(), 202);
  EXPECT_EQ(e.Column(), 2 * 201 + 1);
  EXPECT_THAT(e.what(), HasSubstr("nested too deeply"));
  ExpectNothingLeft(form);
}

TEST_F(FormFileError, OversizedFileIsRefusedUnread) {
  std::string text = "object Form1: TOrderForm\n  Caption = '";
  text.resize((16u << 20) + 1, 'x');
  TOrderForm form;
  const vcl::EParserError e = ReadFails(form, text);
  EXPECT_EQ(e.Line(), 1);
  EXPECT_EQ(e.Column(), 1);
  EXPECT_THAT(e.what(), HasSubstr("too large"));
  // The caption would be the first value set, so an empty one confirms that no part of the text
  // was applied to the form.
  EXPECT_TRUE(form.GetText().empty());
}

}  // namespace
}  // namespace fxtest
