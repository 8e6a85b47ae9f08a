// fitx as a command-line tool: help and version everywhere, option ends and standard input,
// the form that a scenario loads itself, output that cannot be written, the order of the two
// streams, and picture folders that a later run replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/Process.h"
#include "tools/fitx/Scenario.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

// The tests start fitx through Fitx() and check the status, out and err of the Result it returns.
// A Launch goes along where standard input, the working folder or the destination of the output
// matters. Command lines that need nothing but arguments and input text are rows of one table with
// one test body; tests that write files keep them in a TempDir of their own. Example files are
// named to fitx by relative paths such as this one, while a test that reads one itself goes
// through Example().
const std::string kOrders = "examples/forms/Orders.dfm";

// Rows fill these fields by position, so their order is part of the table. out and err are
// compared as prefixes, which lets a row stop before text it does not care about, but an empty
// string demands that the stream stay empty.
struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;  // standard input
  int status;
  std::string out;  // how standard output begins
  std::string err;  // how standard error begins
};

// GoogleTest finds this overload through the type's namespace and prints a failing row by its name
// instead of as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, ExitsWithItsStatusAndMessages) {
  const CommandCase& c = GetParam();
  Launch launch;
  launch.input = c.input;
  Result r = Fitx(c.args, launch);
  EXPECT_EQ(r.status, c.status) << r.err;
  // substr stops at the end of r.out, so output shorter than expected fails the comparison rather
  // than throwing.
  EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << r.out;
  // Any text begins with the empty string, so the prefix check alone would accept unexpected
  // output here.
  if (c.out.empty()) {
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "");
  }
}

const std::string kVersion = "fitx 2.0.0.4\n";

INSTANTIATE_TEST_SUITE_P(
    Table, Command,
    ::testing::Values(
        CommandCase{"Version", {"--version"}, "", 0, kVersion, ""},
        CommandCase{"RunVersion", {"run", "--version"}, "", 0, kVersion, ""},
        CommandCase{"ShowVersion", {"show", "--version"}, "", 0, kVersion, ""},
        CommandCase{"Help", {"--help"}, "", 0, "usage: fitx run [OPTIONS]", ""},
        CommandCase{"ShortHelp", {"-h"}, "", 0, "usage: fitx run [OPTIONS]", ""},
        CommandCase{"RunHelp", {"run", "--help"}, "", 0, "usage: fitx run [--native]", ""},
        CommandCase{"RunHelpAmongArguments", {"run", kOrders, "-h"}, "", 0, "usage: fitx run [--native]", ""},
        CommandCase{"ShowHelp", {"show", "-h"}, "", 0, "usage: fitx show [--dump]", ""},
        CommandCase{"ScenarioFromStandardInput",
                    {"run", kOrders, "-"},
                    "show\ndump\n",
                    0,
                    "# 1: show\nform OrderForm rect=712,340,1208,699 client=480x320 font=9 state=normal\n",
                    ""},
        CommandCase{
            "ScenarioOptionFromStandardInput",
            {"run", "--scenario", "-", "--", kOrders},
            "show   # shown\nsize 200%\ndump\n",
            0,
            "# 2: size 200%\nform OrderForm rect=712,340,1704,1058 client=976x679 font=18 state=normal\n",
            ""},
        CommandCase{"RefusedStepNamesItsLineInStandardInput",
                    {"run", kOrders, "-"},
                    "show\n\nset FormWidth -1\n",
                    0,
                    "error (standard input):3: Set this value equal to or greater than 0\n",
                    ""},
        CommandCase{"MistakeInStandardInput",
                    {"run", kOrders, "-"},
                    "show\nsize 10\n",
                    2,
                    "",
                    "(standard input):2:8: missing height\n"},
        CommandCase{
            "ShowOutsideTheWindowsBuild",
            {"show", kOrders},
            "",
            2,
            "",
            "fitx: show opens real windows and needs the Windows build (fitx.exe, on Windows or Wine)\n"},
        CommandCase{"ShowWithoutAForm",
                    {"show", "--dump"},
                    "",
                    2,
                    "",
                    "fitx: show takes one form file\nusage: fitx show [--dump] [--] FORM\n"},
        CommandCase{"EmptyShowForm", {"show", ""}, "", 2, "", "fitx: the form file name is empty\n"},
        CommandCase{
            "ShowAfterTheDoubleDash",
            {"show", "--dump", "--", kOrders},
            "",
            2,
            "",
            "fitx: show opens real windows and needs the Windows build (fitx.exe, on Windows or Wine)\n"},
        CommandCase{"SaveHelp", {"save", "--help"}, "", 0, "usage: fitx save [--dpi X]", ""},
        CommandCase{"SwitchGivenAValue",
                    {"run", "--strict=yes", kOrders},
                    "",
                    2,
                    "",
                    "fitx: --strict takes no value\nusage: fitx run"},
        CommandCase{"OptionWithoutItsValue",
                    {"save", kOrders, "out.dfm", "--dpi"},
                    "",
                    2,
                    "",
                    "fitx: --dpi needs a value (X)\n"},
        CommandCase{"UnknownSaveOption",
                    {"save", "--dip=96", kOrders, "out.dfm"},
                    "",
                    2,
                    "",
                    "fitx: unknown option --dip=96\nusage: fitx save"},
        CommandCase{"NoCommand", {}, "", 2, "", "usage: fitx run [OPTIONS]"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The run's help is the whole reference of scenario lines, on one screen.
TEST(Help, RunHelpListsEveryStepAndEnvironmentLineOnOneScreen) {
  Result r = Fitx({"run", "--help"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines;
  // Lines are stored without their newline, so the width limit below counts only their text, and a
  // final newline adds no empty line.
  for (std::size_t at = 0; at < r.out.size();) {
    std::size_t end = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_LE(lines.size(), 50u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 92u) << line;
  // This list is kept by hand, so a step dropped from both the table and the help still fails
  // here. The loop after it covers the other direction, an entry in the table that the help does
  // not show.
  for (const char* word :
       {"screen W H",   "dpi X",        "version",         "taskbar EDGE", "composition on",
        "locale",       "style custom", "load [FILE]",     "show",         "hide",
        "move X Y",     "size W H",     "size N%",         "drag EDGE",    "maximize",
        "minimize",     "restore",      "set PROP",        "create CLASS", "free NAME",
        "rename NAME",  "font NAME",    "parentfont NAME", "dynamicadd",   "dynamicdelete",
        "enabled true", "dump",         "snapshot LABEL",  "--out DIR",    "--scenario FILE",
        "--native"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  // Every line of the table of scenario lines, as the table writes it.
  for (const fitx::StepEntry& entry : fitx::StepTable())
    EXPECT_NE(r.out.find("  " + entry.usage + " "), std::string::npos) << entry.usage;
}

// Options end at --: a form file whose name starts with a dash.
TEST(Arguments, DoubleDashEndsTheOptions) {
  TempDir dir;
  dir.Write("-orders.dfm", ReadAll(Example(kOrders)));
  Launch here;
  // Running inside the folder lets the form be named without a path; with a folder in front, the
  // argument would no longer start with a dash.
  here.workingDir = dir.Path().string();
  Result r = Fitx({"run", "--", "-orders.dfm"}, here);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("# 1: show\nform OrderForm ", 0), 0u) << r.out;
  // The same call without -- shows that the separator is what made the name acceptable.
  r = Fitx({"run", "-orders.dfm"}, here);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("fitx: unknown option -orders.dfm\n", 0), 0u) << r.err;
}

// A scenario that loads its own form needs no FORM argument, and runs as it does beside the
// same form given again.
TEST(Arguments, AScenarioThatLoadsItsOwnFormRunsWithoutAFormArgument) {
  const std::string expected = ReadAll(Example("tests/tools/expected/limits.dump"));
  // Here --scenario tells fitx what the file is; as a plain argument, as in the second run, the
  // scenario comes after the form. Both outputs must equal the stored dump in full, not just its
  // beginning.
  Result alone = Fitx({"run", "--scenario", "examples/scenarios/limits.fitx"});
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out, expected);
  Result same = Fitx({"run", "examples/forms/Report.dfm", "examples/scenarios/limits.fitx"});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, expected);
}

// output selects where the launched process writes, and reason is the system's error text that
// fitx must repeat in its message.
struct Unwritable {
  const char* name;
  Output output;
  const char* reason;
};

void PrintTo(const Unwritable& c, std::ostream* os) {
  *os << c.name;
}

class UnwritableOutput : public ::testing::TestWithParam<Unwritable> {};

// Output that is lost is a failure, whatever the command printed.
TEST_P(UnwritableOutput, IsAFailureWithAMessage) {
  // Help is tried beside a real run because it needs no form and prints only fixed text, yet must
  // report lost output too. The vector type is spelled out since nested brace lists have no type
  // to deduce.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", kOrders}, std::vector<std::string>{"--help"}}) {
    Launch launch;
    launch.output = GetParam().output;
    Result r = Fitx(args, launch);
    EXPECT_EQ(r.status, 1) << args[0];
    // Equality, not a prefix: the message must appear once and with nothing after it.
    EXPECT_EQ(r.err, std::string("fitx: cannot write the output: ") + GetParam().reason + "\n");
  }
}

// Writing to a pipe without a reader raises SIGPIPE, whose default action ends the process without
// a word. Status 1 and the message in the ClosedPipe row therefore require fitx to receive the
// write error instead.
INSTANTIATE_TEST_SUITE_P(Table, UnwritableOutput,
                         ::testing::Values(Unwritable{"FullDisk", Output::Full, "No space left on device"},
                                           Unwritable{"ClosedPipe", Output::ClosedPipe, "Broken pipe"}),
                         [](const ::testing::TestParamInfo<Unwritable>& info) {
                           return std::string(info.param.name);
                         });

// In one pipe, what fitx prints comes before what it then says about the pictures.
TEST(Streams, OutputComesBeforeTheMessagesThatFollowIt) {
  TempDir dir;
  Launch combined;
  // Both streams arrive in r.out in the order they were written. Standard output to a pipe is
  // usually buffered and standard error is not, so the expected order depends on the output being
  // flushed before the message.
  combined.output = Output::Combined;
  const std::string out = (dir.Path() / "pictures").string();
  Result r = Fitx({"run", kOrders, "--out", out}, combined);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.rfind("# 1: show\nform OrderForm", 0), 0u) << r.out;
  const std::size_t message = r.out.find("fitx: wrote in " + out + ":");
  ASSERT_NE(message, std::string::npos) << r.out;
  // No form line of the dump may follow the message; the search starts at the message to skip the
  // ones before it.
  EXPECT_EQ(r.out.find("form ", message), std::string::npos);
}

// Directory iteration has no defined order, so the names are sorted to let two listings be
// compared directly. Subfolders are listed by name but not entered.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A later run's pictures replace an earlier run's (the other files stay, whatever their names),
// the summary names what was written, and a run that fails leaves the folder as it was and no
// scratch folder beside it.
TEST(Pictures, ALaterRunReplacesTheEarlierPicturesAndAFailedRunChangesNothing) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  // This stands for the earlier run: its single snapshot is the 01-old.svg that must be gone after
  // the next one.
  ASSERT_EQ(Fitx({"run", kOrders, dir.Write("old.fitx", "snapshot old\n"), "--out", out.string()}).status, 0);
  // Two of these names resemble fitx's own numbered pictures and strip, but with another
  // extension. The known content shows whether a file was overwritten, not merely whether it still
  // exists.
  for (const char* name : {"07-old-screen.png", "strip.png", "notes.txt"})
    std::ofstream(out / name) << "earlier";

  // File numbers count snapshots, not steps, and labels are reduced to plain lower case: "Two!" on
  // the fourth line becomes 02-two.svg.
  const std::string scenario = dir.Write("two.fitx", "show\nsnapshot one\nsize 150%\nsnapshot Two!\n");
  Result r = Fitx({"run", kOrders, scenario, "--out", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The summary is built from this list, so its order is the order in which fitx must name the
  // files.
  std::vector<std::string> svg = {"01-one.svg", "02-two.svg", "strip.svg"};
  const std::vector<std::string> listed = Listing(out);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "01-old.svg"), 0);
  for (const std::string& name : svg) EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
  std::string summary = "fitx: wrote in " + out.string() + ":";
  for (const std::string& name : svg) summary += " " + name;
  EXPECT_EQ(r.err, summary + "\n");
  for (const char* name : {"07-old-screen.png", "strip.png", "notes.txt"})
    EXPECT_EQ(ReadAll(out / name), "earlier");

  const std::vector<std::string> before = Listing(out);
  // Had this scenario succeeded with its one snapshot, 02-two.svg would have been replaced away.
  // Finding the same names afterwards shows that the earlier pictures are not cleared for a run
  // that fails.
  const std::string bad = dir.Write("bad.fitx", "show\nsnapshot one\nfree Nobody\n");
  r = Fitx({"run", kOrders, bad, "--out", out.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Listing(out), before);
  // The parent folder is compared in full, so a leftover scratch folder would show as an extra
  // name. A file added to this test must be added here too, in sorted place.
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"bad.fitx", "old.fitx", "pictures", "two.fitx"}));
}

}  // namespace
}  // namespace fxtest
