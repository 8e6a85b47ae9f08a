// Inherited forms read over their ancestors: the ancestor found by the class its source
// declares, in the form's folder and the --search-path folders; values merged, children by
// name and index; what a missing or looping ancestor does in each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

// A base form whose file holds the size and the panels; the descendant holds only what it
// changes, as a designer writes it.
const char* const kBase =
    "object BaseForm: TBaseForm\n"
    "  Caption = 'Base'\n  ClientWidth = 400\n  ClientHeight = 300\n  PixelsPerInch = 96\n"
    "  object LeftPanel: TPanel\n    Left = 0\n    Top = 0\n    Width = 100\n    Height = 300\n"
    "    Align = alLeft\n  end\n"
    "  object RightPanel: TPanel\n    Left = 300\n    Top = 0\n    Width = 100\n    Height = 300\n"
    "    Align = alRight\n  end\n"
    "end\n";
const char* const kChild =
    "inherited ChildForm: TChildForm\n"
    "  Caption = 'Child'\n"
    "  object Title: TLabel [0]\n    Left = 110\n    Top = 8\n    Width = 80\n    Height = 13\n  end\n"
    "  inherited RightPanel: TPanel\n    Width = 120\n  end\n"
    "end\n";
const char* const kScenario = "show\ndump\n";

std::string Line(const std::string& out, const std::string& start) {
  const std::size_t at = out.find(start);
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

struct Tree {
  TempDir dir;
  std::string child, scenario;
  explicit Tree(const std::string& declaration) {
    std::filesystem::create_directories(dir.Path() / "base");
    std::filesystem::create_directories(dir.Path() / "form");
    dir.Write("base/Base.dfm", kBase);
    child = dir.Write("form/Child.dfm", kChild);
    dir.Write("form/Child.pas", declaration);
    scenario = dir.Write("show.fitx", kScenario);
  }
  std::string Base() const { return (dir.Path() / "base").string(); }
};

// The declaration may be a unit's or a header's; either way the merged form has the
// ancestor's size and panels, the descendant's caption, width and added label, the label
// first as its index says.
TEST(Ancestors, DescendantIsReadOverItsAncestorFromTheSearchPath) {
  for (const char* declaration :
       {"unit Child;\ninterface\ntype\n  TChildForm = class(TBaseForm)\n  end;\nimplementation\nend.\n",
        "class PACKAGE TChildForm : public TBaseForm {\n};\n"}) {
    Tree tree(declaration);
    Result r = Fitx({"run", "--strict", "--search-path", tree.Base(), tree.child, tree.scenario});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(Line(r.out, "form ChildForm").find("client=400x300"), std::string::npos) << r.out;
    EXPECT_NE(Line(r.out, "ctl LeftPanel").find("bounds=0,0,100,300"), std::string::npos) << r.out;
    EXPECT_NE(Line(r.out, "ctl RightPanel").find("bounds=280,0,120,300"), std::string::npos) << r.out;
    EXPECT_LT(r.out.find("ctl Title"), r.out.find("ctl LeftPanel")) << r.out;
  }
}

// Saved, the form holds the ancestor's components as inherited ones, so it reads back over
// the same ancestor to the same form.
TEST(Ancestors, SavedDescendantReadsBackTheSame) {
  Tree tree("type TChildForm = class(TBaseForm) end;\n");
  const std::string saved = (tree.dir.Path() / "form" / "Saved.dfm").string();
  Result save = Fitx({"save", "--strict", "--search-path", tree.Base(), tree.child, saved});
  ASSERT_EQ(save.status, 0) << save.err;
  const std::string text = ReadAll(saved);
  EXPECT_EQ(text.rfind("inherited ChildForm: TChildForm\n", 0), 0u) << text;
  EXPECT_NE(text.find("inherited LeftPanel: TPanel"), std::string::npos) << text;
  EXPECT_NE(text.find("object Title: TLabel [0]"), std::string::npos) << text;
  Result before = Fitx({"run", "--strict", "--search-path", tree.Base(), tree.child, tree.scenario});
  Result after = Fitx({"run", "--strict", "--search-path", tree.Base(), saved, tree.scenario});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out.substr(after.out.find('\n')), before.out.substr(before.out.find('\n')));
}

// Without its ancestor the form is read as it stands: a warning when lenient, an error when
// strict; a line of ancestors that leads back to itself is never followed for ever.
TEST(Ancestors, MissingOrLoopingAncestorIsAWarningOrAnError) {
  Tree tree("type TChildForm = class(TBaseForm) end;\n");
  Result lenient = Fitx({"run", tree.child, tree.scenario});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.err.find(tree.child + ": warning: ancestor not found: no form file in "),
            std::string::npos)
      << lenient.err;
  EXPECT_NE(lenient.err.find("is of TBaseForm, the ancestor of TChildForm; read without it"),
            std::string::npos)
      << lenient.err;
  EXPECT_NE(Line(lenient.out, "form ChildForm").find("client=304x201"), std::string::npos) << lenient.out;

  Result strict = Fitx({"run", "--strict", tree.child, tree.scenario});
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(strict.err.rfind(tree.child + ":1:1: ancestor not found: ", 0), 0u) << strict.err;

  std::filesystem::create_directories(tree.dir.Path() / "loop");
  const std::string a = tree.dir.Write("loop/A.dfm", "inherited A: TA\nend\n");
  tree.dir.Write("loop/B.dfm", "inherited B: TB\nend\n");
  tree.dir.Write("loop/Units.pas", "type\n  TA = class(TB) end;\n  TB = class(TA) end;\n");
  Result looping = Fitx({"run", "--strict", a, tree.scenario});
  EXPECT_EQ(looping.status, 2);
  EXPECT_NE(looping.err.find("lead back to it"), std::string::npos) << looping.err;
}

}  // namespace
}  // namespace fxtest
