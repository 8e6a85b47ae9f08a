// The fitx program run as a person runs it: the example scenarios against dumps worked out
// by hand, the default scenario and the demo's pictures, and bad input of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

// The first form line of a run's output: the dump's heading line names the step before it.
std::string FormLine(const std::string& out) {
  // "form " counts only at the start of a line, so the same letters inside a caption or a heading
  // are passed over. The first test covers output that begins with the form line and has no line
  // break before it.
  const std::size_t at = out.rfind("form ", 0) == 0 ? 0 : out.find("\nform ");
  if (at == std::string::npos) return "";
  const std::size_t start = at == 0 ? 0 : at + 1;
  // If the line is the last and has no line break, find gives npos and the length stays huge, so
  // substr simply runs to the end of the text.
  return out.substr(start, out.find('\n', start) - start);
}

// Paths from the top of the source tree. The form and scenario go to fitx as they stand, because
// the child runs in the source folder; the expected dump is read by the test process itself, so it
// goes through Example.
struct ExampleCase {
  const char* form;
  const char* scenario;
  const char* expected;
};

// GoogleTest finds this by argument lookup and names the case by its scenario in messages, where
// it would otherwise print the raw bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os) {
  *os << c.scenario;
}

class ExampleScenarios : public ::testing::TestWithParam<ExampleCase> {};

// The whole output is compared byte for byte, and standard error must be empty, so even a warning
// fails the case. The status comes first because r.err then explains the failure.
TEST_P(ExampleScenarios, DumpMatchesTheHandWorkedExpectation) {
  const ExampleCase& c = GetParam();
  Result r = Fitx({"run", c.form, c.scenario});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ReadAll(Example(c.expected)));
}

// The forms repeat but the scenarios do not, and that matters: the test names come from the
// scenario file alone.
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
                                  "tests/tools/expected/placement.dump"},
                      ExampleCase{"examples/forms/Orders.dfm", "examples/scenarios/monitors.fitx",
                                  "tests/tools/expected/monitors.dump"}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) {
      // "examples/scenarios/demo.fitx" gives the test name "demo". Such names may hold only
      // letters, digits and underscores and must differ within the suite, so a second case on the
      // same scenario would need another naming.
      return fs::path(info.param.scenario).stem().string();
    });

// fitx finds the demo's examples beside itself, wherever it is started.
TEST(Demo, RunsFromAnyWorkingFolder) {
  // An empty folder as the working folder means that a path such as examples/forms/Orders.dfm
  // leads nowhere from there. The pictures folder is given in full so that it does not depend on
  // the working folder either.
  TempDir dir;
  Launch elsewhere;
  elsewhere.workingDir = dir.Path().string();
  Result r = Fitx({"run", "--out", (dir.Path() / "pictures").string()}, elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadAll(Example("tests/tools/expected/demo.dump")));
}

// With neither a form nor a scenario the output must equal the dump that the ExampleScenarios case
// "demo" gets by naming both files, so that one expected file serves for the two ways of starting.
TEST(Demo, WithoutArgumentsRunsTheDemoAndDrawsEverySnapshot) {
  TempDir dir;
  Result r = Fitx({"run", "--out", dir.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadAll(Example("tests/tools/expected/demo.dump")));
  std::vector<std::string> svg;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    if (entry.path().extension() == ".svg") svg.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so they are sorted before the
  // comparison. The two-digit numbers then put the snapshots in the order they were taken, with
  // strip.svg last.
  std::sort(svg.begin(), svg.end());
  // The list is exact, so an extra picture fails as a missing one does. The parentheses around the
  // vector keep the macro from splitting its argument at the commas.
  EXPECT_EQ(svg, (std::vector<std::string>{"01-first-shown-the-designed-pixel-size.svg",
                                           "02-1-5-times-the-144-dpi-layout.svg", "03-wider.svg",
                                           "04-maximized.svg", "strip.svg"}));
  std::string strip = ReadAll(dir.Path() / "strip.svg");
  EXPECT_NE(strip.find(">maximized</text>"), std::string::npos);
  // The two bytes are the UTF-8 multiplication sign. The literal is split after them because a
  // hexadecimal escape takes every hex digit that follows, and 1001 would become part of it.
  EXPECT_NE(strip.find(">client 1904\xC3\x97"
                       "1001, font 29</text>"),
            std::string::npos);
}

// The default scenario sizes the form to 75%, 125% and 150% of its loaded outer size
// (496x359), then maximises it: the form lines follow from the frame (16 by 39) and
// the form font HalfUp(9 * F).
TEST(DefaultScenario, ShowsThreeSizesAndMaximised) {
  // A form without a scenario selects the default scenario. Each of its dumps has one form line,
  // and the loop collects them in order.
  Result r = Fitx({"run", "examples/forms/Orders.dfm"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> forms;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("form ", 0) == 0) forms.push_back(line);
  // At 125% the outer size is 620 by 448.75, rounded to 449; less the frame that is a 604x410
  // client. F is the smaller of 604/480 and 410/320, about 1.258, and 9 * F = 11.3 gives font 11.
  // At 150% the client is 728x500, F about 1.517, and 13.65 rounds up to 14. Maximised, the window
  // is 1920 by 1040, the screen less its taskbar, and 1001/320 makes the font 28.
  EXPECT_EQ(forms, (std::vector<std::string>{
                       "form OrderForm rect=712,340,1208,699 client=480x320 font=9 state=normal",
                       "form OrderForm rect=712,340,1084,609 client=356x230 font=6 state=normal",
                       "form OrderForm rect=712,340,1332,789 client=604x410 font=11 state=normal",
                       "form OrderForm rect=712,340,1456,879 client=728x500 font=14 state=normal",
                       "form OrderForm rect=-8,-8,1912,1032 client=1904x1001 font=28 state=maximized"}));
}

// The primary set to 120 dpi under the shown form: its frame takes the 120-dpi metrics (sides
// 5 + 5, caption HalfUp(23 * 1.25) = 29), so the 496x359 window keeps a 476x310 client area;
// F = min(476/480, 310/320) = 0.96875 and the form font HalfUp(9 * F) = 9.
TEST(Monitors, ADensityChangeReachesTheFormOnThatMonitor) {
  // The second monitor lies to the left of the primary at its own density, and the density changes
  // only after show, so the form must react while it is on the screen. The load names the same
  // file as the command line, which is accepted.
  TempDir dir;
  // A load path is taken from the scenario's own folder, as the case MissingFileOfALoadStep shows,
  // so the form is named by the path that Example builds.
  std::string scenario = dir.Write("dpi.fitx", "monitor side -800 0 800 600 dpi 144\nload " +
                                                   Example("examples/forms/Orders.dfm") +
                                                   "\nshow\nmonitordpi screen 120\ndump\n");
  Result r = Fitx({"run", "examples/forms/Orders.dfm", scenario});
  ASSERT_EQ(r.status, 0) << r.err;
  // The outer rect stays at 496x359. Each side takes 5 + 5 = 10 pixels, so the width loses 20 and
  // the height 29 + 20 = 49, which leaves 476x310. The whole line is compared, with the monitor
  // and density at its end; the single-monitor lines of the default scenario have neither.
  EXPECT_EQ(FormLine(r.out),
            "form OrderForm rect=712,340,1208,699 client=476x310 font=9 state=normal monitor=screen dpi=120");
}

// A refusal by the component while the scenario runs differs from bad input: the run ends with
// status 0 and the error lines stand in standard output among the results. The cases of BadInput
// end with status 2 and print nothing there.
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

// The scenario, arguments and message are strings, not literals, because some cases join a path
// from Example into them. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct BadInput {
  const char* name;
  std::string scenario;           // written to bad.fitx; empty: none
  std::vector<std::string> args;  // "@" stands for the scenario's path
  std::string message;  // how standard error begins; "@" stands for the scenario's path, "%" for its folder
};

// A failing case is reported by its short name; the scenario and arguments would fill the message.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class Errors : public ::testing::TestWithParam<BadInput> {};

// One body for every kind of refusal. The marks in the case are filled in with this run's paths,
// fitx runs with a pictures folder it would have to create, and then the status, the start of the
// message and the absence of any result are checked.
TEST_P(Errors, ExitWithStatusTwoAMessageAndNothingWritten) {
  const BadInput& c = GetParam();
  TempDir dir;
  // Without a scenario text no file is written and the path stays empty, so a case that uses "@"
  // must bring its text.
  std::string scenario = c.scenario.empty() ? "" : dir.Write("bad.fitx", c.scenario);
  std::string out = (dir.Path() / "pictures").string();
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(a == "@" ? scenario : a);
  // The option goes to every case, even those about the command line itself, so that the last
  // check can tell whether anything was written.
  args.insert(args.end(), {"--out", out});
  Result r = Fitx(args);
  EXPECT_EQ(r.status, 2);
  std::string message = c.message;
  // The "@" marks go first, then the "%" marks. Each loop ends only when its mark is gone from the
  // text, so the temporary folder's path must hold neither character.
  for (std::size_t at; (at = message.find('@')) != std::string::npos;) message.replace(at, 1, scenario);
  for (std::size_t at; (at = message.find('%')) != std::string::npos;)
    message.replace(at, 1, dir.Path().string());
  // Only the beginning is compared, so a message may be followed by more, such as the rest of the
  // usage text after "usage: fitx run". A message that ends in a line break still pins its whole
  // line.
  EXPECT_EQ(r.err.substr(0, message.size()), message) << r.err;
  // Several cases show and dump before their bad line, as BadFormLoadedAfterADump does. That
  // output must not appear either: a run that fails prints no partial results and makes no
  // pictures folder.
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(out));
}

// Relative to the source folder, where Fitx starts the child by default. A test that sets another
// working folder has to pass it through Example.
const std::string kOrders = "examples/forms/Orders.dfm";

// A place in a message is line, then column, both counted from 1: in "size 800 wide" on the third
// line the bad word starts at column 10, hence "@:3:10". Faults of a whole step, such as monitors
// that overlap, point at column 1. There the side monitor covers -1000 to 200 and so runs 200
// pixels into the screen that starts at 0. Cases of the command line have no place and begin with
// "fitx:".
INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    ::testing::Values(
        BadInput{"BadFormFile",
                 "",
                 {"run", "--strict", "tests/tools/fixtures/BadProperty.dfm"},
                 "tests/tools/fixtures/BadProperty.dfm:5:5: Unknown property 'Colour' of TLabel\n"},
        BadInput{
            "BadFormLoadedAfterADump",
            "show\ndump\nsnapshot one\nload " + Example("tests/tools/fixtures/BadProperty.dfm") + "\n",
            {"run", "--strict", kOrders, "@"},
            Example("tests/tools/fixtures/BadProperty.dfm") + ":5:5: Unknown property 'Colour' of TLabel\n"},
        BadInput{"BadScenarioLine",
                 "show\ndump\nsize 800 wide\n",
                 {"run", kOrders, "@"},
                 "@:3:10: height must be a whole number, not 'wide'\n"},
        BadInput{"UnknownProperty",
                 "show\nset FormWidht 800\n",
                 {"run", kOrders, "@"},
                 "@:2:5: TFitscaler has no published property 'FormWidht'\n"},
        // Words that are not UTF-8 are refused as names like any other (the fuzzer once
        // stopped the run with an uncaught conversion error here).
        BadInput{"PropertyNameNotUtf8",
                 "show\nset \xC1\x90rmMinWidth 200\n",
                 {"run", kOrders, "@"},
                 "@:2:5: TFitscaler has no published property '\xC1\x90rmMinWidth'\n"},
        BadInput{"PropertyValueNotUtf8",
                 "set FormPos \xC1\x90\n",
                 {"run", kOrders, "@"},
                 "@:1:13: '\xC1\x90' is not a TResizeFormPos value (rpDefault, rpTopLeft, rpTopCenter, "
                 "rpTopRight, rpMiddleLeft, rpMiddleCenter, rpMiddleRight, rpBottomLeft, rpBottomCenter, "
                 "rpBottomRight)\n"},
        BadInput{"BadPropertyValue",
                 "set FormPos middle\n",
                 {"run", kOrders, "@"},
                 "@:1:13: 'middle' is not a TResizeFormPos value (rpDefault, rpTopLeft, rpTopCenter, "
                 "rpTopRight, rpMiddleLeft, rpMiddleCenter, rpMiddleRight, rpBottomLeft, rpBottomCenter, "
                 "rpBottomRight)\n"},
        BadInput{"PropertyValueOutOfRange",
                 "set FormMaxWidth 2147483647\n",
                 {"run", kOrders, "@"},
                 "@:1:18: FormMaxWidth must be from -1000000 to 1000000, not 2147483647\n"},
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
        BadInput{"FolderAsForm", "", {"run", "."}, ".: cannot read: it is a folder, not a file\n"},
        BadInput{"FolderInALoadStep",
                 "load .\n",
                 {"run", "--scenario", "@"},
                 "@:1:6: cannot read form file '%/': it is a folder, not a file\n"},
        BadInput{"PrimaryMonitorAwayFromTheOrigin",
                 "monitor main 10 0 1920 1080 dpi 96 primary\n",
                 {"run", kOrders, "@"},
                 "@:1:1: the primary monitor lies at 0 0\n"},
        BadInput{"OverlappingMonitors",
                 "monitor side -1000 0 1200 800 dpi 144\n",
                 {"run", kOrders, "@"},
                 "@:1:1: monitor side overlaps monitor screen\n"},
        BadInput{"TwoMonitorsOfOneName",
                 "monitor side -800 0 800 600 dpi 144\nmonitor side 1920 0 800 600 dpi 120\n",
                 {"run", kOrders, "@"},
                 "@:2:1: a monitor named side is already there\n"},
        BadInput{"DensityOfAnUnknownMonitor",
                 "monitor side -800 0 800 600 dpi 144\nmonitordpi other 120\n",
                 {"run", kOrders, "@"},
                 "@:2:1: no monitor is named other\n"},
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
        BadInput{"UnknownCommand", "", {"walk"}, "fitx: unknown command walk\nusage: fitx run"},
        BadInput{"UnknownPropertyWhenStrict",
                 "",
                 {"run", "--strict", "tests/tools/fixtures/Fancy.dfm"},
                 "tests/tools/fixtures/Fancy.dfm:7:3: Unknown property 'Sparkle' of TConnectForm\n"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Values of a form file that no coordinate arithmetic could take, and names that would break
// the dump, are refused where they stand.
struct BadForm {
  // Used as the test's name, so it must differ from the others in the table and hold no blanks or
  // punctuation.
  const char* name;
  std::string form;     // written to bad.dfm
  // Starts with the line and column of the value, not of the property's name.
  std::string message;  // how standard error continues after "PATH:"
};

void PrintTo(const BadForm& c, std::ostream* os) {
  *os << c.name;
}

// Separate from Errors because the fault is in the text of the form, which each case writes for
// itself, and the arguments are the same for all.
class FormErrors : public ::testing::TestWithParam<BadForm> {};

// The bad value must stop the run while the form is read. No scenario is given, so the default one
// would run and print its dumps if the form were accepted.
TEST_P(FormErrors, RefusedAtTheValueWithStatusTwo) {
  const BadForm& c = GetParam();
  TempDir dir;
  std::string form = dir.Write("bad.dfm", c.form);
  Result r = Fitx({"run", form, "--out", (dir.Path() / "pictures").string()});
  EXPECT_EQ(r.status, 2);
  // The 1 in the length is the colon between path and message. The path is compared as it was
  // passed on the command line.
  EXPECT_EQ(r.err.substr(0, form.size() + 1 + c.message.size()), form + ":" + c.message) << r.err;
  EXPECT_EQ(r.out, "");
}

// The common end of the range messages. It closes with a line break, so the prefix comparison also
// proves that nothing follows on that line.
std::string Outside(const std::string& value) {
  return value + " is outside the range -1000000 to 1000000\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormErrors,
    ::testing::Values(
        BadForm{"NestedLeft",
                "object F: TF\n  object P: TPanel\n    object B: TButton\n      Left = 2147483647\n    end\n "
                " end\nend\n",
                "4:14: Error reading B.Left: " + Outside("2147483647")},
        BadForm{"NestedTop", "object F: TF\n  object P: TPanel\n    Top = -1000001\n  end\nend\n",
                "3:11: Error reading P.Top: " + Outside("-1000001")},
        BadForm{"ClientWidth", "object F: TF\n  ClientWidth = 2147483647\nend\n",
                "2:17: Error reading F.ClientWidth: " + Outside("2147483647")},
        BadForm{"ClientHeight", "object F: TF\n  ClientHeight = 2147483646\nend\n",
                "2:18: Error reading F.ClientHeight: " + Outside("2147483646")},
        BadForm{"FormTop", "object F: TF\n  Top = -2147483648\nend\n",
                "2:9: Error reading F.Top: " + Outside("-2147483648")},
        BadForm{"FontSize", "object F: TF\n  Font.Size = -2147483648\nend\n",
                "2:15: Error reading F.Font.Size: " + Outside("-2147483648")},
        BadForm{"DesignedSize",
                "object F: TF\n  object Fitscaler1: TFitscaler\n    DesignFrmW = 2147483647\n  end\nend\n",
                "3:18: Error reading Fitscaler1.DesignFrmW: " + Outside("2147483647")},
        BadForm{"NameWithALineBreak",
                "object F: TF\n  object B: TButton\n    Name = 'x'#10'ctl Fake'\n  end\nend\n",
                "3:12: Error reading B.Name: 'x?ctl Fake' is not a valid component name\n"},
        BadForm{"NameWithBlanks", "object F: TF\n  Name = 'a b owner=X'\nend\n",
                "2:10: Error reading F.Name: 'a b owner=X' is not a valid component name\n"}),
    [](const ::testing::TestParamInfo<BadForm>& info) { return std::string(info.param.name); });

// Steps at the ends of the accepted ranges run with exact results: a move never resizes, a
// drag far beyond the screen stops at the screen's width, the largest screen maximises to
// its work area (as 1920 by 1080 does: a 16-pixel frame, 39 above the client, a 40-pixel
// taskbar), the font following the smaller scale.
TEST(Ranges, StepsAtTheirLimitsGiveExactGeometry) {
  // The expected line stops at the font, and only that much is compared; the state after it is
  // left out.
  struct Case {
    const char* steps;
    const char* form;  // the dump's form line after the steps
  };
  // The move adds 496 and 359 to the new corner, giving 1000496 and -999641. The drag stops at
  // 1920 wide, so the right edge is 712 + 1920 = 2632, and the font stays 9 because the height
  // still has scale 1. On the large screen the client is 32767 - 16 = 32751 by 32767 - 40 - 39 =
  // 32688; the width has the smaller scale, 32751/480, and 9 times that is 614.08.
  const Case cases[] = {
      {"show\nmove 1000000 -1000000\n",
       "form OrderForm rect=1000000,-1000000,1000496,-999641 client=480x320 font=9"},
      {"show\ndrag right 1000000 359\n", "form OrderForm rect=712,340,2632,699 client=1904x320 font=9"},
      {"screen 32767 32767\nshow\nmaximize\n",
       "form OrderForm rect=-8,-8,32759,32719 client=32751x32688 font=614"},
  };
  for (const Case& c : cases) {
    // A folder for each turn: it is removed at the end of the loop body, so its successor, which
    // has the same name, starts empty.
    TempDir dir;
    Result r = Fitx({"run", kOrders, dir.Write("s.fitx", std::string(c.steps) + "dump\n")});
    EXPECT_EQ(r.status, 0) << c.steps << r.err;
    EXPECT_EQ(FormLine(r.out).substr(0, std::string(c.form).size()), c.form) << c.steps << r.out;
  }
}

// Each of these once overflowed a coordinate; the sanitizer build stops at any such place.
// A drag moves only the sides it names: a side takes its one size, a corner two. A side given
// two sizes, as drags were once written, runs when the size it does not change is the window's
// own (the form shows at 496 x 359), and stops the run otherwise, saying which size it takes.
TEST(Drag, MovesOnlyTheSidesItNames) {
  // The opposite side stays where it is. For "drag top 450" the bottom remains at 699, so the top
  // becomes 699 - 450 = 249 and the client height 450 - 39 = 411. For "drag left 50%" half of 496
  // is 248, and the left edge becomes 1208 - 248 = 960.
  struct Case {
    const char* step;
    int status;
    const char* result;  // the dump's form line, or how the message begins
  };
  // clang-format off
  const Case cases[] = {
      {"drag right 600",         0, "form OrderForm rect=712,340,1312,699 client=584x320"},
      {"drag top 450",           0, "form OrderForm rect=712,249,1208,699 client=480x411"},
      {"drag left 50%",          0, "form OrderForm rect=960,340,1208,699"},
      {"drag right 600 359",     0, "form OrderForm rect=712,340,1312,699 client=584x320"},
      {"drag top 496 450",       0, "form OrderForm rect=712,249,1208,699 client=480x411"},
      {"drag topleft 600 450",   0, "form OrderForm rect=608,249,1208,699 client=584x411"},
      {"drag right 600 400",     2, "s.fitx:2:16: drag right moves one side and takes one size, the width ('drag right 600'); the window is 359 high, not 400"},
      {"drag bottom 500 450",    2, "s.fitx:2:13: drag bottom moves one side and takes one size, the height ('drag bottom 450'); the window is 496 wide, not 500"},
  };
  // clang-format on
  for (const Case& c : cases) {
    TempDir dir;
    Launch here;
    // Running in the folder of the scenario lets its bare name be passed, so the expected messages
    // can begin with "s.fitx" and need no path filled in. The form then has to be named through
    // Example.
    here.workingDir = dir.Path().string();
    dir.Write("s.fitx", std::string("show\n") + c.step + "\ndump\n");
    Result r = Fitx({"run", Example(kOrders), "s.fitx"}, here);
    EXPECT_EQ(r.status, c.status) << c.step << r.err;
    // A refused drag prints no dump, so the message is the thing to compare; one that runs is
    // judged by its form line. Both are matched by their beginning only.
    const std::string seen = c.status == 0 ? FormLine(r.out) : r.err;
    EXPECT_EQ(seen.substr(0, std::string(c.result).size()), c.result) << c.step;
  }
}

// No geometry is worked out here. It is enough that each run ends with status 0 and its first dump
// has a line for the form.
TEST(Ranges, ExtremeButValidStepsRunToTheEnd) {
  // The values sit at the ends of what the steps accept. A taskbar of 32766 on a screen 32767 wide
  // leaves a single column of pixels, and 960 is the highest density allowed. The 1 by 1 screen is
  // combined with the largest percentages to bring the smallest and largest numbers into one
  // calculation.
  const char* scenarios[] = {
      "show\nminimize\ndrag topleft 1000000 1000000\ndump\n",
      "show\nmove -1000000 -1000000\ndrag bottomright 1000000 1000000\ndrag topleft 1 1\ndump\n",
      "screen 32767 32767\ncomposition on 32767 32767 32767 32767\ntaskbar right 32766\nshow\nset FormPos "
      "rpBottomRight\nmaximize\n"
      "restore\ndump\n",
      "screen 1 1\ndpi 960\nshow\nsize 10000% 10000%\nfont OkButton 10000\nmaximize\ndump\nsnapshot big\n",
  };
  for (const char* steps : scenarios) {
    TempDir dir;
    // The output folder is given for the snapshot step, so that the drawing has to cope with these
    // sizes as well.
    Result r = Fitx({"run", kOrders, dir.Write("s.fitx", steps), "--out", (dir.Path() / "p").string()});
    EXPECT_EQ(r.status, 0) << steps << r.err;
    // Position 0 means that the line begins with the form's name. An empty FormLine, from a run
    // without a dump, gives npos and fails here too.
    EXPECT_EQ(FormLine(r.out).rfind("form OrderForm ", 0), 0u) << steps << r.out;
  }
}

// Unlike the cases of FormErrors, these values lie exactly on the limits and must be accepted.
// Nesting takes the sums further: the button at 1000000 in a panel at 1000000 lies 2000000 from
// the client's left edge before its own width is added. Tag is no coordinate and may use the full
// integer range.
TEST(Ranges, AFormAtTheEdgesOfTheRangePlacesAndDraws) {
  TempDir dir;
  std::string form =
      dir.Write("edge.dfm",
                "object F: TF\n  Left = 1000000\n  Top = -1000000\n  ClientWidth = 1000000\n"
                "  ClientHeight = 1000000\n  Font.Size = -1000000\n  object P: TPanel\n"
                "    Tag = 2147483647\n    Left = 1000000\n    Top = -1000000\n    object B: TButton\n"
                "      Left = 1000000\n      Width = 1000000\n      Caption = 'B'\n    end\n  end\n"
                "  object Fitscaler1: TFitscaler\n    FormPos = rpBottomCenter\n  end\nend\n");
  // Maximising, restoring and minimising take the form through each show state before the dump,
  // and the snapshot then draws it in the last one.
  Result r =
      Fitx({"run", form, dir.Write("s.fitx", "show\nmaximize\nrestore\nminimize\ndump\nsnapshot all\n"),
            "--out", (dir.Path() / "p").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The dump follows the minimize step directly, so this state shows that the run got through all
  // the steps before it.
  EXPECT_NE(r.out.find("state=minimized"), std::string::npos) << r.out;
}

// A long label is cut short in the file name; the number keeps the names apart.
TEST(Snapshots, LongLabelsGiveShortDistinctFileNames) {
  TempDir dir;
  // At 300 letters the label is longer than the 255 bytes that common file systems allow in a file
  // name. The second label differs only in the " b" at its end, which lies beyond the cut.
  const std::string label(300, 'a');
  Result r = Fitx({"run", kOrders, dir.Write("s.fitx", "snapshot " + label + "\nsnapshot " + label + " b\n"),
                   "--out", (dir.Path() / "p").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> svg;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "p"))
    if (entry.path().extension() == ".svg") svg.push_back(entry.path().filename().string());
  std::sort(svg.begin(), svg.end());
  // Both names keep the same 48 letters, so 01 and 02 alone tell the files apart. Without the
  // number the second snapshot would overwrite the first.
  EXPECT_EQ(svg, (std::vector<std::string>{"01-" + std::string(48, 'a') + ".svg",
                                           "02-" + std::string(48, 'a') + ".svg", "strip.svg"}));
}

// Names that would break the dump are refused by the model: the step prints an error line
// and the control keeps its name.
TEST(Names, ARenameToANameThatIsNoIdentifierIsRefused) {
  // The three renames depend on each other. The first is refused, so OkButton still exists for the
  // second, and the third can find x only because the second succeeded.
  TempDir dir;
  Result r = Fitx({"run", kOrders,
                   dir.Write("s.fitx",
                             "rename OkButton 'a b owner=X'\nrename OkButton 'x'\n"
                             "rename x ''\ndump\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The dump heading names the last step before it, here step 3. Only the first rename printed an
  // error, and its line gives the scenario's bare file name, though the path was passed in full.
  EXPECT_EQ(r.out.substr(0, r.out.find("form ")),
            "error s.fitx:1: 'a b owner=X' is not a valid component name\n# 3: rename x ''\n");
  // An empty name is accepted and written as two quotes, so the fields after it keep their places
  // on the line.
  EXPECT_NE(r.out.find("\nctl '' owner=OrderForm parent=ButtonPanel "), std::string::npos) << r.out;
}

// The binding of the event is found by a plain scan: a caption that holds the event's name
// followed by a very long run of blanks or letters once overflowed the stack.
TEST(Bindings, ALongRunAfterTheEventNameInACaptionIsHarmless) {
  // Blanks leave the event's name standing as a whole word with no equals sign after it; letters
  // make it the start of one very long word. The caption precedes the real binding in the file, so
  // a scan from the top meets the false name first.
  for (char filler : {' ', 'x'}) {
    TempDir dir;
    std::string form = dir.Write(
        "f.dfm", "object F: TF\n  Caption = 'OnExitResize" + std::string(200000, filler) +
                     "'\n  object Fitscaler1: TFitscaler\n    OnExitResize = FResized\n  end\nend\n");
    Result r = Fitx({"run", form, dir.Write("s.fitx", "show\nsize 150% 150%\ndump\n")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nscales x="), std::string::npos) << r.out;
  }
}

// Blanks and line breaks collapsed, and strings continued with '+' joined: the same form
// written with another layout gives the same text.
std::string Squeeze(const std::string& text) {
  // The pieces are joined first: 'Hello ' + 'world', broken over two lines, loses the inner
  // quotes, the plus and the blanks around it and becomes 'Hello world'. Then each run of blanks
  // and line breaks shrinks to one blank, so indentation does not count.
  std::string joined = std::regex_replace(text, std::regex("'\\s*\\+\\s*'"), "");
  return std::regex_replace(joined, std::regex("\\s+"), " ");
}

// The corpus of designer-style forms: each loads strictly, runs through the default
// scenario's sizes without an error line, and comes back from "fitx save" as it was.
class Corpus : public ::testing::TestWithParam<const char*> {};

// The form path is relative for the child, which runs in the source folder, while the comparison
// reads the same file through Example. The saved copy goes to the temporary folder, so the source
// tree is not written to.
TEST_P(Corpus, LoadsStrictRunsAndRoundTripsThroughSave) {
  const std::string form = std::string("examples/forms/") + GetParam();
  Result run = Fitx({"run", "--strict", form});
  EXPECT_EQ(run.status, 0) << run.err;
  // The search covers the whole dump, captions included, so a form added to the corpus must not
  // use this word in anything the dump prints.
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  // The first and last finds agree when the state occurs no more than once; the default scenario
  // maximises a single time, at its end.
  EXPECT_EQ(run.out.find("state=maximized"), run.out.rfind("state=maximized"));

  TempDir dir;
  const std::string saved = (dir.Path() / "saved.dfm").string();
  Result save = Fitx({"save", "--strict", form, saved});
  ASSERT_EQ(save.status, 0) << save.err;
  // Nothing is changed between loading and saving, so apart from layout each property, its order
  // and its value must come back.
  EXPECT_EQ(Squeeze(ReadAll(saved)), Squeeze(ReadAll(Example(form))));
}

// A new form joins the corpus by its file name here and needs no expected dump, since each form is
// checked against itself.
INSTANTIATE_TEST_SUITE_P(Examples, Corpus,
                         ::testing::Values("Gallery.dfm", "Workspace.dfm", "Customer.dfm", "Connect.dfm",
                                           "Editor.dfm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // "Gallery.dfm" becomes "Gallery"; the dot would not be allowed in a
                           // test name.
                           return fs::path(info.param).stem().string();
                         });

// The same Fancy.dfm is refused with status 2 in the case UnknownPropertyWhenStrict. Without
// --strict the run succeeds, and what fitx does not know goes to standard error as warnings.
TEST(Lenient, UnknownClassesAndPropertiesAreWarnedAboutOnceAndShown) {
  TempDir dir;
  Result r = Fitx({"run", "tests/tools/fixtures/Fancy.dfm", "--out", dir.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string fancy = "tests/tools/fixtures/Fancy.dfm";
  EXPECT_NE(r.err.find(fancy + ":16:17: warning: TFancyGrid is not known; shown as a plain control\n"),
            std::string::npos)
      << r.err;
  // The same place, 7:3, as in the strict refusal, so both ways of reading the form point at the
  // same spot.
  EXPECT_NE(
      r.err.find(fancy +
                 ":7:3: warning: property Sparkle of TConnectForm is not known; kept and written back\n"),
      std::string::npos)
      << r.err;
  // This warning concerns a property that is known but has no effect on a form, and it names the
  // file without a line or column.
  EXPECT_NE(r.err.find(fancy + ": warning: Anchors of TConnectForm is kept and written back but not applied"),
            std::string::npos)
      << r.err;
  // The second grid of the same class gives no second warning.
  EXPECT_EQ(r.err.find("TFancyGrid is not known"), r.err.rfind("TFancyGrid is not known"));
  // The unknown control must reach both results: its name stands in the dump, and its class is
  // written on the picture.
  EXPECT_NE(r.out.find("Grid1"), std::string::npos);
  EXPECT_NE(ReadAll(dir.Path() / "strip.svg").find(">TFancyGrid: cells</text>"), std::string::npos);
}

// A scenario's save step writes the form as it stands, the component's design metrics
// measured at that moment; the file is held back until the run has finished.
TEST(Save, StepWritesTheFormWithTheMetricsOfThatMoment) {
  TempDir dir;
  // The relative name in the save step is taken from the scenario's folder, so the file lands in
  // the temporary folder although fitx runs in the source folder.
  const std::string scenario = dir.Write("save.fitx", "show\nsize 150% 150%\nsave wide.dfm\n");
  Result r = Fitx({"run", "--strict", "examples/forms/Workspace.dfm", scenario});
  ASSERT_EQ(r.status, 0) << r.err;
  // Read only after fitx has ended. The text needs a variable of its own because the match below
  // keeps iterators into it.
  const std::string saved = ReadAll(dir.Path() / "wide.dfm");
  std::smatch width;
  ASSERT_TRUE(std::regex_search(saved, width, std::regex("DesignFrmW = (\\d+)"))) << saved;
  // A lower bound and not an exact width: it has to lie above the width stored in the form before
  // the step made the window half as large again.
  EXPECT_GT(std::stoi(width[1]), 900);
  // The written file must be a proper form again, with nothing in it that a strict reading
  // refuses.
  Result again = Fitx({"run", "--strict", (dir.Path() / "wide.dfm").string()});
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST(Save, BadArgumentsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A density given to save is reported like a value in a step, with "(save)" where a scenario's
  // path would stand; column 5 is where the 0 falls in "dpi 0". The first case has no "@" because
  // the missing output file is the fault it tests.
  const Case cases[] = {
      {{"save", "examples/forms/Orders.dfm"}, "fitx: save needs a form file and an output file\n"},
      {{"save", "examples/forms/Orders.dfm", "@", "--dpi", "0"},
       "(save):1:5: density must be from 24 to 960, not 0"},
      {{"save", "--strict", "tests/tools/fixtures/Fancy.dfm", "@"},
       "tests/tools/fixtures/Fancy.dfm:7:3: Unknown property 'Sparkle' of TConnectForm\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string out = (dir.Path() / "out.dfm").string();
    std::vector<std::string> args = c.args;
    // Replaces whole arguments equal to "@", each with the output path of this turn's folder.
    std::replace(args.begin(), args.end(), std::string("@"), out);
    Result r = Fitx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    // The output file must not exist even when the form was found and only the density or a
    // property was wrong, so the checks come before the file is opened for writing.
    EXPECT_FALSE(fs::exists(out));
  }
}

// save reads its options as run does: "--dpi=X" as well as "--dpi X", and "--" before the files.
TEST(Save, TakesAnOptionsValueAfterAnEqualsSignAndTheDoubleDash) {
  TempDir dir;
  // The copy gets a name that starts with a dash. Only the double dash makes fitx take it, and the
  // output name after it, as files and not as options.
  dir.Write("-hi.dfm", ReadAll(Example("examples/forms/Orders.dfm")));
  Launch here;
  here.workingDir = dir.Path().string();
  Result r = Fitx({"save", "--dpi=144", "--", "-hi.dfm", "-saved.dfm"}, here);
  ASSERT_EQ(r.status, 0) << r.err;
  // The line break in the searched text ends the number, so a value such as 1440 would not match.
  EXPECT_NE(ReadAll(dir.Path() / "-saved.dfm").find("DesignDpiW = 144\n"), std::string::npos);
}

TEST(Save, CommandStoresTheMetricsOfTheDensityGiven) {
  TempDir dir;
  const std::string saved = (dir.Path() / "hi.dfm").string();
  // Here the option follows the two files and its value is a word of its own; the test above has
  // it in front and joined by an equals sign.
  Result r = Fitx({"save", "examples/forms/Connect.dfm", saved, "--dpi", "144"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = ReadAll(saved);
  EXPECT_NE(text.find("DesignDpiW = 144\n"), std::string::npos) << text;
  // The form is an inherited one. The word "inherited" and the position in brackets after the
  // class must survive the save, since a plain "object" would declare a new control and without
  // the index the order would be lost.
  EXPECT_NE(text.find("inherited OkButton: TButton"), std::string::npos);
  EXPECT_NE(text.find("object HostLabel: TLabel [1]"), std::string::npos);
}

}  // namespace
}  // namespace fxtest
