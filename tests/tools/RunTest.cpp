// The fitx program run as a person runs it: the example scenarios against dumps worked out
// by hand, the default scenario and the demo's pictures, and bad input of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

struct ExampleCase {
  const char* form;
  const char* scenario;
  const char* expected;
};

void PrintTo(const ExampleCase& c, std::ostream* os) {
  *os << c.scenario;
}

class ExampleScenarios : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleScenarios, DumpMatchesTheHandWorkedExpectation) {
  const ExampleCase& c = GetParam();
  Result r = Fitx({"run", c.form, c.scenario});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ReadAll(Example(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleScenarios,
    ::testing::Values(ExampleCase{"examples/forms/Orders.dfm", "examples/scenarios/demo.fitx",
                                  "tests/tools/expected/demo.dump"},
                      ExampleCase{"examples/forms/Orders.dfm", "examples/scenarios/runtime.fitx",
                                  "tests/tools/expected/runtime.dump"},
                      ExampleCase{"examples/forms/Report.dfm", "examples/scenarios/limits.fitx",
                                  "tests/tools/expected/limits.dump"},
                      ExampleCase{"examples/forms/Settings.dfm", "examples/scenarios/dialog.fitx",
                                  "tests/tools/expected/dialog.dump"},
                      ExampleCase{"examples/forms/Settings.dfm", "examples/scenarios/placement.fitx",
                                  "tests/tools/expected/placement.dump"}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) {
      return fs::path(info.param.scenario).stem().string();
    });

TEST(Demo, WithoutArgumentsRunsTheDemoAndDrawsEverySnapshot) {
  TempDir dir;
  Result r = Fitx({"run", "--out", dir.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadAll(Example("tests/tools/expected/demo.dump")));
  std::vector<std::string> svg;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    if (entry.path().extension() == ".svg") svg.push_back(entry.path().filename().string());
  std::sort(svg.begin(), svg.end());
  EXPECT_EQ(svg, (std::vector<std::string>{"01-first-shown-the-designed-pixel-size.svg",
                                           "02-1-5-times-the-144-dpi-layout.svg", "03-wider.svg",
                                           "04-maximized.svg", "strip.svg"}));
  std::string strip = ReadAll(dir.Path() / "strip.svg");
  EXPECT_NE(strip.find(">maximized</text>"), std::string::npos);
  EXPECT_NE(strip.find(">client 1904\xC3\x97"
                       "1001, font 29</text>"),
            std::string::npos);
}

// The default scenario sizes the form to 75%, 125% and 150% of its loaded outer size
// (496x359), then maximises it: the form lines follow from the frame (16 by 39) and
// the form font HalfUp(9 * F).
TEST(DefaultScenario, ShowsThreeSizesAndMaximised) {
  Result r = Fitx({"run", "examples/forms/Orders.dfm"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> forms;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("form ", 0) == 0) forms.push_back(line);
  EXPECT_EQ(forms, (std::vector<std::string>{
                       "form OrderForm rect=712,340,1208,699 client=480x320 font=9 state=normal",
                       "form OrderForm rect=712,340,1084,609 client=356x230 font=6 state=normal",
                       "form OrderForm rect=712,340,1332,789 client=604x410 font=11 state=normal",
                       "form OrderForm rect=712,340,1456,879 client=728x500 font=14 state=normal",
                       "form OrderForm rect=-8,-8,1912,1032 client=1904x1001 font=28 state=maximized"}));
}

TEST(Errors, RefusedAssignmentPrintsAnErrorLineAndTheScenarioGoesOn) {
  TempDir dir;
  std::string scenario = dir.Write("refused.fitx", "load " + Example("examples/forms/Orders.dfm") +
                                                       "\nset FormWidth -1\nset FormMinWidth 200\n"
                                                       "set FormWidth 150\nlocale jpn\nset FormMaxWidth 100\n"
                                                       "dump\n");
  Result r = Fitx({"run", "examples/forms/Orders.dfm", scenario});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("# ")),
            "error refused.fitx:2: Set this value equal to or greater than 0\n"
            "error refused.fitx:4: Set this value equal to or greater than the FormMinWidth\n"
            "error refused.fitx:6: FormMinWidth "
            "\xE4\xBB\xA5\xE4\xB8\x8A\xE3\x81\xAE\xE5\x80\xA4\xE3\x82\x92\xE5\x85\xA5\xE3\x82\x8C"
            "\xE3\x81\xA6\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84\n");
  EXPECT_NE(r.out.find("form OrderForm "), std::string::npos);
}

struct BadInput {
  const char* name;
  std::string scenario;           // written to bad.fitx; empty: none
  std::vector<std::string> args;  // "@" stands for the scenario's path
  std::string message;  // how standard error begins; "@" stands for the scenario's path, "%" for its folder
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class Errors : public ::testing::TestWithParam<BadInput> {};

TEST_P(Errors, ExitWithStatusTwoAMessageAndNothingWritten) {
  const BadInput& c = GetParam();
  TempDir dir;
  std::string scenario = c.scenario.empty() ? "" : dir.Write("bad.fitx", c.scenario);
  std::string out = (dir.Path() / "pictures").string();
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(a == "@" ? scenario : a);
  args.insert(args.end(), {"--out", out});
  Result r = Fitx(args);
  EXPECT_EQ(r.status, 2);
  std::string message = c.message;
  for (std::size_t at; (at = message.find('@')) != std::string::npos;) message.replace(at, 1, scenario);
  for (std::size_t at; (at = message.find('%')) != std::string::npos;)
    message.replace(at, 1, dir.Path().string());
  EXPECT_EQ(r.err.substr(0, message.size()), message) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(out));
}

const std::string kOrders = "examples/forms/Orders.dfm";

INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    ::testing::Values(
        BadInput{"BadFormFile",
                 "",
                 {"run", "tests/tools/fixtures/BadProperty.dfm"},
                 "tests/tools/fixtures/BadProperty.dfm:5:5: Unknown property 'Colour' of TLabel\n"},
        BadInput{
            "BadFormLoadedAfterADump",
            "show\ndump\nsnapshot one\nload " + Example("tests/tools/fixtures/BadProperty.dfm") + "\n",
            {"run", kOrders, "@"},
            Example("tests/tools/fixtures/BadProperty.dfm") + ":5:5: Unknown property 'Colour' of TLabel\n"},
        BadInput{"BadScenarioLine",
                 "show\ndump\nsize 800 wide\n",
                 {"run", kOrders, "@"},
                 "@:3:10: height must be a whole number, not 'wide'\n"},
        BadInput{"UnknownProperty",
                 "show\nset FormWidht 800\n",
                 {"run", kOrders, "@"},
                 "@:2:5: TFitscaler has no published property 'FormWidht'\n"},
        BadInput{"BadPropertyValue",
                 "set FormPos middle\n",
                 {"run", kOrders, "@"},
                 "@:1:13: 'middle' is not a TResizeFormPos value (rpDefault, rpTopLeft, rpTopCenter, "
                 "rpTopRight, rpMiddleLeft, rpMiddleCenter, rpMiddleRight, rpBottomLeft, rpBottomCenter, "
                 "rpBottomRight)\n"},
        BadInput{"UnknownClass",
                 "create TGauge G1 OrderForm OrderForm 0 0 10 10\n",
                 {"run", kOrders, "@"},
                 "@:1:8: unknown class 'TGauge'\n"},
        BadInput{"NotAControlClass",
                 "create TTimer T1 OrderForm OrderForm 0 0 10 10\n",
                 {"run", kOrders, "@"},
                 "@:1:8: 'TTimer' is not a control class\n"},
        BadInput{"MissingFormFile",
                 "",
                 {"run", "examples/forms/NoSuchForm.dfm"},
                 "examples/forms/NoSuchForm.dfm: cannot read: No such file or directory\n"},
        BadInput{"NativeRunOutsideTheWindowsBuild",
                 "",
                 {"run", "--native", kOrders},
                 "fitx: --native needs the Windows build\n"},
        BadInput{"MissingScenarioFile",
                 "",
                 {"run", kOrders, "examples/scenarios/none.fitx"},
                 "examples/scenarios/none.fitx: cannot read: No such file or directory\n"},
        BadInput{"MissingFileOfALoadStep",
                 "show\nload gone.dfm\n",
                 {"run", kOrders, "@"},
                 "@:2:6: cannot read form file '%/gone.dfm': No such file or directory\n"},
        // Names in steps that no component bears, and other steps the scenario cannot mean.
        BadInput{"FreeingAnUnknownComponent",
                 "show\nfree Nobody\n",
                 {"run", kOrders, "@"},
                 "@:2:6: no component named Nobody\n"},
        BadInput{"RenamingAnUnknownComponent",
                 "rename Nobody Somebody\n",
                 {"run", kOrders, "@"},
                 "@:1:8: no component named Nobody\n"},
        BadInput{"FontOfAnUnknownControl",
                 "font Nobody 12\n",
                 {"run", kOrders, "@"},
                 "@:1:6: no component named Nobody\n"},
        BadInput{"ParentFontOfAnUnknownControl",
                 "parentfont Nobody true\n",
                 {"run", kOrders, "@"},
                 "@:1:12: no component named Nobody\n"},
        BadInput{"CreatedWithAnUnknownOwner",
                 "create TButton B1 Nobody OrderForm 0 0 10 10\n",
                 {"run", kOrders, "@"},
                 "@:1:19: no component named Nobody\n"},
        BadInput{"CreatedOnAnUnknownParent",
                 "create TButton B1 OrderForm Nobody 0 0 10 10\n",
                 {"run", kOrders, "@"},
                 "@:1:29: no component named Nobody\n"},
        BadInput{"FontOfAClassWithoutOne",
                 "show\nfont LogoShape 12\n",
                 {"run", kOrders, "@"},
                 "@:2:6: LogoShape has no font (TShape publishes none)\n"},
        BadInput{"TaskbarThickerThanTheScreen",
                 "screen 800 600\ntaskbar left 900\n",
                 {"run", kOrders, "@"},
                 "@:2:14: a taskbar 900 pixels thick leaves no room on a screen 800 pixels wide\n"},
        BadInput{"VersionOutsideTheList",
                 "version 5.2\n",
                 {"run", kOrders, "@"},
                 "@:1:9: unknown version '5.2' (4.0, 4.10, 4.90, 5.0, 5.1, 6.0, 6.1, 6.2, 6.3 or 10.0)\n"},
        BadInput{"DesignMetricSet",
                 "set DesignDpiW 0\n",
                 {"run", kOrders, "@"},
                 "@:1:5: DesignDpiW is not a property: the design metrics are measured when the form is "
                 "saved and read back from its file, never set\n"},
        BadInput{
            "FormBesideAScenarioThatLoadsItsOwn",
            "taskbar none\nload " + Example("examples/forms/Report.dfm") + "\nshow\n",
            {"run", kOrders, "@"},
            "@:2:6: the scenario loads its own form here, so the form file 'examples/forms/Orders.dfm' of "
            "the command line would not be used (leave it out, or use a bare 'load')\n"},
        BadInput{"EmptyFormArgument", "", {"run", ""}, "fitx: the form file name is empty\n"},
        BadInput{
            "EmptyScenarioArgument", "", {"run", kOrders, ""}, "fitx: the scenario file name is empty\n"},
        BadInput{"TooManyArguments", "", {"run", "a", "b", "c"}, "fitx: too many arguments\nusage: fitx run"},
        BadInput{"UnknownCommand", "", {"walk"}, "fitx: unknown command walk\nusage: fitx run"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fxtest
