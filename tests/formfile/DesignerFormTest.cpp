// What a designer's form holds beyond the model's classes: components of unknown classes
// without a size (kept as non-visual), properties published only by some classes, layout
// rules kept without being applied (named control by control), and a form read over its
// ancestors' files.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/formfile/Probes.h"
#include "vcl/ComCtrls.h"
#include "vcl/StandIn.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using DesignerForm = ProbeTest;

std::string Squeeze(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A class the model does not know is a control when its values give a size, and else a
// non-visual component that keeps its values and what its block holds; both are written
// back as read.
TEST_F(DesignerForm, UnknownClassWithoutSizeIsKeptAsANonVisualComponent) {
  const std::string text =
      "object Form1: TGenericForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
      "  object Query1: TFancyQuery\n    SQL.Strings = (\n      'select 1')\n    Left = 16\n    Top = 24\n"
      "    object Query1Id: TFancyField\n      FieldName = 'ID'\n    end\n  end\n"
      "  object Grid1: TFancyGrid\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 20\n  end\nend\n";
  Warned warnings;
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, text, warnings.Options());
  auto* query = form.FindComponent(u"Query1");
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(query), nullptr);
  EXPECT_TRUE(query->InheritsFrom(&vcl::TComponentStandIn::StaticClassInfo()));
  EXPECT_NE(query->FindComponent(u"Query1Id"), nullptr);
  EXPECT_NE(dynamic_cast<vcl::TStandIn*>(form.FindComponent(u"Grid1")), nullptr);
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{
                                "Form.dfm:4:18: TFancyQuery is not known; kept as a non-visual component",
                                "Form.dfm:9:22: TFancyField is not known; kept as a non-visual component",
                                "Form.dfm:13:17: TFancyGrid is not known; shown as a plain control"}));
  EXPECT_EQ(
      Squeeze(vcl::WriteComponent(form)),
      Squeeze("object Form1: TGenericForm\n  Left = 0\n  Top = 0\n  ClientWidth = 300\n  ClientHeight = 200\n"
              "  Font.Color = clBlack\n  Font.Name = 'Tahoma'\n  Font.Size = 8\n" +
              text.substr(text.find("  object Query1"))));
}

// DesignSize where the classes publish it, and the help properties of every control and
// form, read strictly.
TEST_F(DesignerForm, PublishedOnlyByTheirClassesAreReadStrictly) {
  const std::string text =
      "object Form1: TGenericForm\n  HelpFile = 'app.chm'\n"
      "  object Panel1: TPanel\n    DesignSize = (\n      10\n      20)\n    HelpType = htKeyword\n"
      "    HelpKeyword = 'panel'\n  end\n"
      "  object Box1: TGroupBox\n    DesignSize = (\n      1\n      2)\n  end\n"
      "  object Pages: TPageControl\n    object Sheet1: TTabSheet\n      DesignSize = (\n        3\n        "
      "4)\n"
      "    end\n  end\nend\n";
  vcl::TGenericForm form(nullptr);
  EXPECT_NO_THROW(vcl::ReadComponent(form, text));
  const std::string written = vcl::WriteComponent(form);
  for (const char* kept : {"HelpFile = 'app.chm'", "HelpType = htKeyword", "HelpKeyword = 'panel'",
                           "DesignSize = ( 10 20)", "DesignSize = ( 1 2)", "DesignSize = ( 3 4)"})
    EXPECT_NE(Squeeze(written).find(kept), std::string::npos) << kept << "\n" << written;
  vcl::TGenericForm label(nullptr);
  EXPECT_THROW(vcl::ReadComponent(label,
                                  "object Form1: TGenericForm\n  object L: TLabel\n    DesignSize = (\n"
                                  "      1\n      2)\n  end\nend\n"),
               vcl::EParserError);
}

// Each control with a rule kept and not applied is named at its value, ten a rule, then
// the rest is counted; the form still loads and writes every value back.
TEST_F(DesignerForm, UnappliedLayoutRulesAreNamedControlByControlThenCounted) {
  std::string text = "object Form1: TGenericForm\n";
  for (int i = 1; i <= 12; ++i)
    text += "  object Label" + std::to_string(i) + ": TLabel\n    AutoSize = False\n  end\n";
  text +=
      "  object Panel1: TPanel\n    Margins.Left = 4\n    Margins.Top = 4\n    AlignWithMargins = True\n"
      "  end\nend\n";
  Warned warnings;
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form, text, warnings.Options(false));
  ASSERT_EQ(warnings.lines.size(), 13u) << ::testing::PrintToString(warnings.lines);
  EXPECT_EQ(warnings.lines[0], "Form.dfm:3:5: AutoSize of Label1 kept, not applied");
  EXPECT_EQ(warnings.lines[9], "Form.dfm:30:5: AutoSize of Label10 kept, not applied");
  EXPECT_EQ(warnings.lines[10], "Form.dfm:39:5: Margins of Panel1 kept, not applied");
  EXPECT_EQ(warnings.lines[11], "Form.dfm:41:5: AlignWithMargins of Panel1 kept, not applied");
  EXPECT_EQ(warnings.lines[12], "Form.dfm:0:0: AutoSize of 2 more components kept, not applied");
  EXPECT_EQ(std::count(warnings.lines.begin(), warnings.lines.end(), warnings.lines[10]), 1);
}

// Read over its ancestor, a form changes what the ancestor made, adds to it at the places
// its indexes give, and writes the ancestor's components back as inherited.
TEST_F(DesignerForm, FormReadOverItsAncestorMergesChildrenByNameAndIndex) {
  vcl::TReadOptions options;
  options.Ancestors = {{"Base.dfm",
                        "object Base: TBase\n  ClientWidth = 400\n  Caption = 'base'\n"
                        "  object A: TPanel\n    Width = 50\n    Caption = 'a'\n"
                        "    object Inner: TButton\n      Width = 30\n    end\n  end\n"
                        "  object B: TPanel\n    Width = 60\n  end\nend\n"}};
  vcl::TGenericForm form(nullptr);
  vcl::ReadComponent(form,
                     "inherited Child: TChild\n  Caption = 'child'\n"
                     "  object C: TPanel [1]\n    Width = 70\n  end\n"
                     "  inherited A: TPanel\n    Caption = 'changed'\n"
                     "    object Added: TButton [0]\n      Width = 10\n    end\n  end\nend\n",
                     options);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.GetText(), u"child");
  EXPECT_EQ(form.FileClassName(), "TChild");
  std::vector<std::string> order;
  for (int i = 0; i < form.ComponentCount(); ++i) order.push_back(vcl::ToUtf8(form.Components(i)->Name()));
  EXPECT_EQ(order, (std::vector<std::string>{"A", "Added", "Inner", "C", "B"}));
  auto* a = dynamic_cast<vcl::TPanel*>(form.FindComponent(u"A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Width(), 50);
  EXPECT_EQ(a->GetText(), u"changed");
  const std::string written = Squeeze(vcl::WriteComponent(form));
  EXPECT_NE(written.find("inherited Child: TChild"), std::string::npos) << written;
  EXPECT_NE(written.find("inherited A: TPanel"), std::string::npos) << written;
  EXPECT_NE(written.find("inherited Inner: TButton"), std::string::npos) << written;
  EXPECT_NE(written.find("object C: TPanel [1]"), std::string::npos) << written;
  EXPECT_NE(written.find("object Added: TButton [0]"), std::string::npos) << written;
}

// A component is described by one block of a file: a second "inherited" block naming it
// (the ancestor's or the file's own) is refused where it stands, as a second "object" block
// of that name is, rather than read into the same component (whose save could then go over
// only one of the two blocks, and dropped the other's values).
TEST_F(DesignerForm, AComponentDescribedTwiceInOneFileIsRefused) {
  struct Case {
    const char* name;
    bool withAncestor;
  };
  for (const Case c : {Case{"made by the ancestor", true}, Case{"made by the file itself", false}}) {
    SCOPED_TRACE(c.name);
    vcl::TReadOptions options;
    options.Lenient = true;
    if (c.withAncestor)
      options.Ancestors = {{"Base.dfm", "object Base: TBase\n  object A: TLabel\n  end\nend\n"}};
    vcl::TGenericForm form(nullptr);
    try {
      vcl::ReadComponent(form,
                         "inherited Child: TChild\n  inherited A: TLabel\n    Caption = 'one'\n  end\n"
                         "  object P: TPanel\n    inherited A: TLabel\n    end\n  end\nend\n",
                         options);
      ADD_FAILURE() << "read";
    } catch (const vcl::EParserError& e) {
      EXPECT_EQ(e.Line(), 6);
      EXPECT_NE(std::string(e.what()).find("A component named A already exists"), std::string::npos)
          << e.what();
    }
  }
}

// A mistake in an ancestor's file is reported in that file.
TEST_F(DesignerForm, MistakeInAnAncestorNamesItsFile) {
  vcl::TReadOptions options;
  options.FileName = "Child.dfm";
  options.Ancestors = {{"Base.dfm", "object Base: TBase\n  Bogus = 1\nend\n"}};
  vcl::TGenericForm form(nullptr);
  try {
    vcl::ReadComponent(form, "inherited Child: TChild\nend\n", options);
    ADD_FAILURE() << "no error";
  } catch (const vcl::EParserError& e) {
    EXPECT_EQ(e.File(), "Base.dfm");
    EXPECT_EQ(e.Line(), 2);
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
}  // namespace fxtest
