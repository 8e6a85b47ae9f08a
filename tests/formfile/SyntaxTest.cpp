// The whole text syntax: every shape of value read and written back as the file gave it,
// headers with "inherited" and an index, the errors of the new shapes, and what a
// lenient read keeps of classes and properties the model does not know.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "tests/formfile/Probes.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StandIn.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using FormFileSyntax = ProbeTest;

// What the writer always gives a form of the model's defaults.
const std::string kHead =
    "  Left = 0\n  Top = 0\n  ClientWidth = 300\n  ClientHeight = 200\n"
    "  Font.Color = clBlack\n  Font.Name = 'Tahoma'\n  Font.Size = 8\n";

// Blanks and line breaks collapsed to one blank, so that texts compare modulo layout.
std::string Squeeze(const std::string& text) {
  // Blanks inside quoted strings collapse too, so texts that differ only there would compare as
  // equal.
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// With Lenient set, properties and classes that the model does not know are kept instead of ending
// the read with an error.
vcl::TReadOptions Lenient() {
  vcl::TReadOptions options;
  options.Lenient = true;
  return options;
}

// Reads "object Form1: TOrderForm / <line> / end" leniently and returns what is written.
std::string ReadAndWrite(const std::string& line) {
  // A line with an unknown property reaches the output only through what the lenient read has
  // kept, so this helper tests the parser and the writer of raw values together.
  TOrderForm form;
  vcl::ReadComponent(form, "object Form1: TOrderForm\n  " + line + "\nend\n", Lenient());
  return vcl::WriteComponent(form);
}

TEST_F(FormFileSyntax, EveryShapeOfValueIsWrittenBackAsRead) {
  struct Case {
    const char* value;
    const char* written;  // modulo layout
  };
  // Most values return in the notation they came in: sign, hexadecimal form, exponent and the
  // suffix in 1.25s stay. Two are normalised: strings joined with '+' become one literal, and
  // binary digits are put together in upper case, so "0a0B" and "ff" give 0A0BFF.
  const Case cases[] = {
      {"12", "12"},
      {"-7", "-7"},
      {"+5", "+5"},
      {"$00FF00FF", "$00FF00FF"},
      {"-$10", "-$10"},
      {"2.5", "2.5"},
      {"-1.5E-3", "-1.5E-3"},
      {"6.02e23", "6.02e23"},
      {"1.25s", "1.25s"},
      {"'a'#13#10'b'", "'a'#13#10'b'"},
      {"'it''s'", "'it''s'"},
      {"'ab' +\n    'cd' + 'ef'", "'abcdef'"},
      {"''", "''"},
      {"clBtnFace", "clBtnFace"},
      {"Frame1.Edit1", "Frame1.Edit1"},
      {"True", "True"},
      {"nil", "nil"},
      {"[akLeft, akTop]", "[akLeft, akTop]"},
      {"[]", "[]"},
      {"(\n 'a'\n 'b')", "( 'a' 'b')"},
      {"(1 (2 3) x)", "( 1 ( 2 3) x)"},
      {"()", "()"},
      {"<\n item\n Width = 50\n Text = 'x' end\n item end>", "< item Width = 50 Text = 'x' end item end>"},
      {"< item [3] A.B = 1 end >", "< item [3] A.B = 1 end>"},
      {"<>", "<>"},
      {"{ 0a0B\n ff }", "{ 0A0BFF}"},
      {"{}", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string written = ReadAndWrite(std::string("Bogus = ") + c.value);
    // The " end" after the value pins where it stops; without it, an expected 12 would also be
    // found in 123. It also requires the unknown property to be the last line of the form.
    EXPECT_THAT(Squeeze(written), HasSubstr(std::string("Bogus = ") + c.written + " end"));
  }
}

TEST_F(FormFileSyntax, LongBinaryDataIsWrittenInLinesThatReadBack) {
  // 150 digits are 75 bytes. They are written as two full lines of 64 digits and one of the
  // remaining 22, with the closing brace directly after the last digit.
  const std::string digits(150, 'A');
  const std::string written = ReadAndWrite("Data = {" + digits + "}");
  EXPECT_THAT(written, HasSubstr("Data = {\n    " + digits.substr(0, 64) + "\n    " + digits.substr(64, 64) +
                                 "\n    " + digits.substr(128) + "}\n"));
  TOrderForm again;
  vcl::ReadComponent(again, written, Lenient());
  EXPECT_EQ(vcl::WriteComponent(again), written);
}

TEST_F(FormFileSyntax, MalformedValuesNameTheirPlace) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* message;
  };
  const Case cases[] = {
      {"  X = $\n", 2, 7, "Hexadecimal digits expected after '$'"},
      {"  X = $123456789\n", 2, 7, "Number out of range"},
      {"  X = $12G\n", 2, 7, "Invalid number"},
      {"  X = 1.5x\n", 2, 7, "Invalid number"},
      {"  X = { 0A0 }\n", 2, 13, "Odd number of hexadecimal digits"},
      {"  X = { 0G }\n", 2, 10, "Unexpected character 'G' in binary data"},
      {"  X = ( 'a'", 2, 7, "List without its closing ')'"},
      {"  X = < foo >\n", 2, 9, "'item' or '>' expected, found 'foo'"},
      {"  X = < item Y 1 end >\n", 2, 16, "'=' expected, found number 1"},
      {"  X = < item 5 end >\n", 2, 14, "Property name or 'end' expected in a collection item"},
      {"  X = 'a' + 1\n", 2, 13, "String after '+' expected, found number 1"},
      {"  X = Frame1.5\n", 2, 14, "Name after '.' expected, found number 5"},
      {"  X = )\n", 2, 7, "Value expected, found ')'"},
      {"  Left = 1.5\n", 2, 10, "Integer for Form1.Left expected, found number 1.5"},
      {"  Font.Color = clPink\n", 2, 16, "'clPink' is not a TColor value"},
      {"  object P1: TProbe [x]\n  end\n", 2, 22, "Index expected, found 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TOrderForm form;
    try {
      // Even a lenient read refuses broken syntax and wrong values for properties it does know,
      // such as 1.5 for Left.
      vcl::ReadComponent(form, std::string("object Form1: TOrderForm\n") + c.text + "\nend\n",
                         {.FileName = "f.dfm", .Lenient = true});
      ADD_FAILURE() << "no error";
    } catch (const vcl::EParserError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      EXPECT_THAT(vcl::ToUtf8(e.Detail()), HasSubstr(c.message));
    }
    // A failed read must not leave components behind; the case with the bad index shows this for
    // an object whose header was already partly read.
    EXPECT_EQ(form.ComponentCount(), 0);
  }
}

TEST_F(FormFileSyntax, BinaryDataCutOffByTheEndOfTheFileIsRefused) {
  TOrderForm form;
  try {
    vcl::ReadComponent(form, "object Form1: TOrderForm\n  X = { 00 1", Lenient());
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Column(), 7);
    EXPECT_EQ(vcl::ToUtf8(e.Detail()), "Binary data without its closing '}'");
  }
}

TEST_F(FormFileSyntax, ListsNestedBeyondTheLimitAreRefused) {
  TOrderForm form;
  // The limit is 200 levels: 201 opening brackets are refused, while 200 are read without an error
  // further down. The brackets are balanced in both texts, so depth alone makes the difference.
  const std::string deep = std::string(201, '(') + std::string(201, ')');
  try {
    vcl::ReadComponent(form, "object Form1: TOrderForm\n  X = " + deep + "\nend\n", Lenient());
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_THAT(vcl::ToUtf8(e.Detail()), HasSubstr("Values nested too deeply"));
  }
  TOrderForm shallow;
  const std::string fine = std::string(200, '(') + std::string(200, ')');
  EXPECT_NO_THROW(
      vcl::ReadComponent(shallow, "object Form1: TOrderForm\n  X = " + fine + "\nend\n", Lenient()));
}

TEST_F(FormFileSyntax, HeadersKeepInheritedAndTheirIndex) {
  // The text spells out the values that the writer adds by itself, so that it can be compared as a
  // whole. The indexes do not match the order of the blocks, and [2] is beyond the two components;
  // they must come back as given, with the blocks in file order.
  const std::string text =
      "inherited Form1: TOrderForm\n" + kHead +
      "  inherited Panel1: TPanel [2]\n    Left = 0\n    Top = 0\n    Width = 10\n    Height = 10\n  end\n"
      "  object P1: TProbe [0]\n    Value = 0\n  end\nend\n";
  TOrderForm form;
  vcl::ReadComponent(form, text);
  EXPECT_EQ(Squeeze(vcl::WriteComponent(form)), Squeeze(text));
}

// A descendant's "inherited" block changes the component an earlier read of the ancestor
// made; its "object" blocks add new ones.
TEST_F(FormFileSyntax, InheritedBlocksChangeWhatTheAncestorMade) {
  TOrderForm form;
  vcl::ReadComponent(form,
                     "object Form1: TOrderForm\n  object Panel1: TPanel\n    Left = 4\n    Caption = 'base'\n"
                     "  end\nend\n");
  // The second read goes into the same form. Panel1 must be found and changed, not created again,
  // which is why the count is 2; Left keeps the 4 of the first read because the derived block does
  // not mention it.
  vcl::ReadComponent(form,
                     "inherited Form1: TOrderForm\n  inherited Panel1: TPanel\n    Caption = 'derived'\n"
                     "  end\n  object Panel2: TPanel\n  end\nend\n");
  ASSERT_EQ(form.ComponentCount(), 2);
  auto* panel = dynamic_cast<vcl::TPanel*>(form.FindComponent(u"Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Left(), 4);
  EXPECT_EQ(panel->GetText(), u"derived");
}

TEST_F(FormFileSyntax, StrictReadNamesTheFormsOwnClass) {
  vcl::TGenericForm form(nullptr);
  try {
    // Without Lenient the unknown property is an error. The message must name TConnectForm, the
    // class given in the file, and not the generic class that stands for it.
    vcl::ReadComponent(form, "object ConnectForm: TConnectForm\n  Bogus = 1\nend\n", {.FileName = "c.dfm"});
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(vcl::ToUtf8(e.Detail()), "Unknown property 'Bogus' of TConnectForm");
  }
}

TEST_F(FormFileSyntax, LenientReadStandsInForUnknownClassesAndKeepsEverything) {
  const std::string text =
      "object ConnectForm: TConnectForm\n" + kHead +
      "  Sparkle = 3\n"
      "  object Grid1: TFancyGrid\n"
      "    Left = 8\n    Top = 16\n    Width = 120\n    Height = 90\n    Caption = 'cells'\n"
      "    Columns = <\n      item\n        Title = 'A'\n      end>\n"
      "    object Inner: TButton\n      Left = 1\n      Top = 2\n      Width = 3\n      Height = 4\n    end\n"
      "  end\n"
      "  object Grid2: TFancyGrid\n    Left = 0\n    Top = 0\n  end\n"
      "  object Button1: TButton\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n"
      "    Sparkle = 4\n  end\n"
      "end\n";
  vcl::TGenericForm form(nullptr);
  Warned warned;
  vcl::ReadComponent(form, text, warned.Options());
  EXPECT_THAT(
      warned.lines,
      ElementsAre("Form.dfm:9:3: property Sparkle of TConnectForm is not known; kept and written back",
                  "Form.dfm:10:17: TFancyGrid is not known; shown as a plain control",
                  "Form.dfm:36:5: property Sparkle of TButton is not known; kept and written back"));
  auto* grid = dynamic_cast<vcl::TStandIn*>(form.FindComponent(u"Grid1"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->FileClassName(), "TFancyGrid");
  EXPECT_EQ(grid->Left(), 8);
  EXPECT_EQ(grid->Height(), 90);
  EXPECT_EQ(grid->GetText(), u"cells");
  ASSERT_EQ(grid->ControlCount(), 1);
  EXPECT_EQ(grid->Controls(0)->Name(), u"Inner");
  EXPECT_EQ(Squeeze(vcl::WriteComponent(form)), Squeeze(text));

  vcl::TGenericForm strict(nullptr);
  try {
    vcl::ReadComponent(strict, text, {.FileName = "Form.dfm"});
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.Line(), 9);
    EXPECT_EQ(vcl::ToUtf8(e.Detail()), "Unknown property 'Sparkle' of TConnectForm");
  }
}

// Designers give fonts by their height in pixels at the form's density; the size in points
// follows from both, and the height is what is written back.
TEST_F(FormFileSyntax, FontHeightsAreWorkedOutAtTheFormsDensity) {
  struct Case {
    const char* density;  // the PixelsPerInch line, or none
    int formSize;
    int ownSize;
  };
  const Case cases[] = {
      {"", 12, 15}, {"  PixelsPerInch = 120\n", 10, 12}, {"  PixelsPerInch = 144\n", 8, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    // The density line comes after the form's Font.Height, so the size cannot be settled for good
    // when the height is read.
    const std::string text =
        std::string("object Form1: TOrderForm\n  Left = 0\n  Top = 0\n  Font.Height = -16\n") + c.density +
        "  object Button1: TButton\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n"
        "    Font.Height = -20\n    ParentFont = False\n  end\n"
        "  object Button2: TButton\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n"
        "  end\nend\n";
    TOrderForm form;
    vcl::ReadComponent(form, text);
    EXPECT_EQ(form.Font()->Size(), c.formSize);
    EXPECT_EQ(dynamic_cast<vcl::TControl*>(form.FindComponent(u"Button1"))->Font()->Size(), c.ownSize);
    // Button2 gives no font of its own and takes the form's, so it must end up with the size
    // worked out at the final density.
    EXPECT_EQ(dynamic_cast<vcl::TControl*>(form.FindComponent(u"Button2"))->Font()->Size(), c.formSize);
    const std::string written = vcl::WriteComponent(form);
    EXPECT_THAT(written, HasSubstr("Font.Height = -16\n"));
    EXPECT_THAT(written, HasSubstr("Font.Height = -20\n"));
    EXPECT_THAT(written, Not(HasSubstr("Font.Size")));
  }
}

TEST_F(FormFileSyntax, ColoursAreReadAndWrittenByName) {
  TOrderForm form;
  vcl::ReadComponent(form, "object Form1: TOrderForm\n  Font.Color = clWindowText\nend\n");
  // A system colour is kept as its symbolic value with the high byte set, not resolved to an
  // actual colour. The cast is needed because the value exceeds the range of a positive int.
  EXPECT_EQ(form.Font()->Color(), static_cast<int>(0xFF000008u));
  // The lowest byte of a TColor is red, so 0x0000FF is clRed and not blue. 0x123456 further down
  // has no name and is written in decimal, 1193046.
  form.Font()->SetColor(0x0000FF);
  EXPECT_THAT(vcl::WriteComponent(form), HasSubstr("Font.Color = clRed\n"));
  form.Font()->SetColor(0x123456);
  EXPECT_THAT(vcl::WriteComponent(form), HasSubstr("Font.Color = 1193046\n"));
}

TEST_F(FormFileSyntax, NonVisualComponentsKeepTheirDesignPlace) {
  const std::string text =
      "object Form1: TOrderForm\n" + kHead +
      "  object Timer1: TTimer\n    Interval = 500\n    OnTimer = Tick\n    Left = 24\n    Top = -8\n  "
      "end\nend\n";
  TOrderForm form;
  vcl::ReadComponent(form, text);
  const TComponent* timer = form.FindComponent(u"Timer1");
  ASSERT_NE(timer, nullptr);
  // A timer is no control, so Left and Top are not bounds here but its place in the designer. They
  // are held on the component itself, may be negative, and are written after its other properties.
  EXPECT_EQ(timer->DesignLeft(), 24);
  EXPECT_EQ(timer->DesignTop(), -8);
  EXPECT_EQ(Squeeze(vcl::WriteComponent(form)), Squeeze(text));
}

// Menu items belong to the menu that holds them, yet the form's fields name them; a
// field forgets an item freed with its menu.
TEST_F(FormFileSyntax, MenusOwnTheirItemsAndFieldsForgetThem) {
  const std::string text =
      "object Form1: TMenuForm\n" + kHead +
      "  object MainMenu1: TMainMenu\n    Left = 8\n    Top = 8\n"
      "    object FileItem: TMenuItem\n      Caption = '&File'\n"
      "      object OpenItem: TMenuItem\n        Caption = '&Open'\n        ShortCut = 16463\n      end\n"
      "    end\n  end\nend\n";
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, text);
  TComponent* menu = form.FindComponent(u"MainMenu1");
  ASSERT_NE(menu, nullptr);
  // Each level owns the next: the menu owns FileItem, and FileItem owns OpenItem. Deleting the
  // menu therefore frees both items.
  ASSERT_EQ(menu->ComponentCount(), 1);
  TComponent* file = menu->Components(0);
  ASSERT_EQ(file->ComponentCount(), 1);
  TComponent* open = file->Components(0);
  // FieldAddress gives the address of the pointer field, hence the pointer to a pointer. The field
  // is read again through the form after the delete, when file and open no longer point to live
  // objects.
  EXPECT_EQ(*static_cast<TComponent**>(form.FieldAddress(u"OpenItem")), open);
  EXPECT_EQ(Squeeze(vcl::WriteComponent(form)), Squeeze(text));
  delete menu;
  EXPECT_EQ(*static_cast<TComponent**>(form.FieldAddress(u"OpenItem")), nullptr);
  EXPECT_EQ(*static_cast<TComponent**>(form.FieldAddress(u"FileItem")), nullptr);
}

TEST_F(FormFileSyntax, PageControlShowsOnlyItsActivePage) {
  auto read = [](TOrderForm& form, const std::string& active) {
    // The ActivePage line stands before the sheets' blocks, so when it is read Sheet2 does not
    // exist yet; the reference can only be resolved later.
    vcl::ReadComponent(form,
                       "object Form1: TOrderForm\n  object Pages: TPageControl\n    Width = 200\n"
                       "    Height = 100\n" +
                           active +
                           "    object Sheet1: TTabSheet\n      object Edit1: TEdit\n      end\n    end\n"
                           "    object Sheet2: TTabSheet\n    end\n  end\nend\n");
    return dynamic_cast<vcl::TPageControl*>(form.FindComponent(u"Pages"));
  };
  TOrderForm first;
  vcl::TPageControl* pages = read(first, "");
  ASSERT_NE(pages, nullptr);
  // With no ActivePage line the first sheet becomes the active one, and the other is hidden.
  EXPECT_EQ(pages->ActivePage()->Name(), u"Sheet1");
  EXPECT_FALSE(dynamic_cast<vcl::TControl*>(first.FindComponent(u"Sheet2"))->Visible());

  TOrderForm second;
  pages = read(second, "    ActivePage = Sheet2\n");
  auto* sheet1 = dynamic_cast<vcl::TTabSheet*>(second.FindComponent(u"Sheet1"));
  auto* sheet2 = dynamic_cast<vcl::TTabSheet*>(second.FindComponent(u"Sheet2"));
  EXPECT_EQ(pages->ActivePage(), sheet2);
  EXPECT_FALSE(sheet1->Visible());
  // The sheets fill the page control under its tabs.
  EXPECT_EQ(sheet2->Left(), 0);
  EXPECT_GT(sheet2->Top(), 0);
  EXPECT_EQ(sheet2->Width(), 200);
  // The tabs take up the upper part of the 100 pixels, however high they are; the sheet must reach
  // exactly to the bottom.
  EXPECT_EQ(sheet2->Top() + sheet2->Height(), 100);
  pages->SetActivePage(sheet1);
  EXPECT_TRUE(sheet1->Visible());
  EXPECT_FALSE(sheet2->Visible());
  const std::string written = vcl::WriteComponent(second);
  EXPECT_THAT(written, HasSubstr("ActivePage = Sheet1\n"));
  // Whether a sheet shows follows from ActivePage. The hidden Sheet2 must therefore not be written
  // with a Visible line of its own.
  EXPECT_THAT(written, Not(HasSubstr("Visible")));
}

}  // namespace
}  // namespace fxtest
