// The fitx program run as a person runs it: the example scenarios against dumps worked out
// by hand, the default scenario and the demo's pictures, and bad input of every kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string SourceDir() {
  const char* dir = std::getenv("FX_SOURCE_DIR");
  return dir ? dir : FX_SOURCE_DIR_FALLBACK;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs fitx with the source folder as working folder, so that paths read as in the README.
Result Fitx(const std::vector<std::string>& args) {
  fs::path outFile = fs::temp_directory_path() / ("fitx-out-" + std::to_string(::getpid()));
  fs::path errFile = fs::temp_directory_path() / ("fitx-err-" + std::to_string(::getpid()));
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(SourceDir().c_str()) != 0) ::_exit(127);
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(FITX_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(FITX_PROGRAM, argv.data());
    ::_exit(127);
  }
  Result r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadAll(outFile);
  r.err = ReadAll(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return r;
}

// A folder of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = fs::temp_directory_path() / ("fitx-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return (path_ / name).string();
  }

 private:
  fs::path path_;
};

std::string Example(const std::string& relative) {
  return (fs::path(SourceDir()) / relative).string();
}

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
  EXPECT_EQ(r.out.substr(0, r.out.find("form ")),
            "error Set this value equal to or greater than 0\n"
            "error Set this value equal to or greater than the FormMinWidth\n"
            "error FormMinWidth "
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
        BadInput{"TooManyArguments", "", {"run", "a", "b", "c"}, "fitx: too many arguments\nusage: fitx run"},
        BadInput{"UnknownCommand", "", {"walk"}, "fitx: unknown command walk\nusage: fitx run"},
        BadInput{"UnknownPropertyWhenStrict",
                 "",
                 {"run", "--strict", "tests/tools/fixtures/Fancy.dfm"},
                 "tests/tools/fixtures/Fancy.dfm:7:3: Unknown property 'Sparkle' of TConnectForm\n"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Blanks and line breaks collapsed, and strings continued with '+' joined: the same form
// written with another layout gives the same text.
std::string Squeeze(const std::string& text) {
  std::string joined = std::regex_replace(text, std::regex("'\\s*\\+\\s*'"), "");
  return std::regex_replace(joined, std::regex("\\s+"), " ");
}

// The corpus of designer-style forms: each loads strictly, runs through the default
// scenario's sizes without an error line, and comes back from "fitx save" as it was.
class Corpus : public ::testing::TestWithParam<const char*> {};

TEST_P(Corpus, LoadsStrictRunsAndRoundTripsThroughSave) {
  const std::string form = std::string("examples/forms/") + GetParam();
  Result run = Fitx({"run", "--strict", form});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("state=maximized"), run.out.rfind("state=maximized"));

  TempDir dir;
  const std::string saved = (dir.Path() / "saved.dfm").string();
  Result save = Fitx({"save", "--strict", form, saved});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(Squeeze(ReadAll(saved)), Squeeze(ReadAll(Example(form))));
}

INSTANTIATE_TEST_SUITE_P(Examples, Corpus,
                         ::testing::Values("Gallery.dfm", "Workspace.dfm", "Customer.dfm", "Connect.dfm",
                                           "Editor.dfm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return fs::path(info.param).stem().string();
                         });

TEST(Lenient, UnknownClassesAndPropertiesAreWarnedAboutOnceAndShown) {
  TempDir dir;
  Result r = Fitx({"run", "tests/tools/fixtures/Fancy.dfm", "--out", dir.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string fancy = "tests/tools/fixtures/Fancy.dfm";
  EXPECT_NE(r.err.find(fancy + ":16:17: warning: TFancyGrid is not known; shown as a plain control\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(
      r.err.find(fancy +
                 ":7:3: warning: property Sparkle of TConnectForm is not known; kept and written back\n"),
      std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(fancy + ": warning: Anchors of TConnectForm is kept and written back but not applied"),
            std::string::npos)
      << r.err;
  // The second grid of the same class gives no second warning.
  EXPECT_EQ(r.err.find("TFancyGrid is not known"), r.err.rfind("TFancyGrid is not known"));
  EXPECT_NE(r.out.find("Grid1"), std::string::npos);
  EXPECT_NE(ReadAll(dir.Path() / "strip.svg").find(">TFancyGrid: cells</text>"), std::string::npos);
}

// A scenario's save step writes the form as it stands, the component's design metrics
// measured at that moment; the file is held back until the run has finished.
TEST(Save, StepWritesTheFormWithTheMetricsOfThatMoment) {
  TempDir dir;
  const std::string scenario = dir.Write("save.fitx", "show\nsize 150% 150%\nsave wide.dfm\n");
  Result r = Fitx({"run", "--strict", "examples/forms/Workspace.dfm", scenario});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string saved = ReadAll(dir.Path() / "wide.dfm");
  std::smatch width;
  ASSERT_TRUE(std::regex_search(saved, width, std::regex("DesignFrmW = (\\d+)"))) << saved;
  EXPECT_GT(std::stoi(width[1]), 900);
  Result again = Fitx({"run", "--strict", (dir.Path() / "wide.dfm").string()});
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST(Save, BadArgumentsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"save", "examples/forms/Orders.dfm"}, "fitx: save needs a form file and an output file\n"},
      {{"save", "examples/forms/Orders.dfm", "@", "--dpi", "0"},
       "(save):1:5: density must be greater than 0"},
      {{"save", "--strict", "tests/tools/fixtures/Fancy.dfm", "@"},
       "tests/tools/fixtures/Fancy.dfm:7:3: Unknown property 'Sparkle' of TConnectForm\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string out = (dir.Path() / "out.dfm").string();
    std::vector<std::string> args = c.args;
    std::replace(args.begin(), args.end(), std::string("@"), out);
    Result r = Fitx(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(Save, CommandStoresTheMetricsOfTheDensityGiven) {
  TempDir dir;
  const std::string saved = (dir.Path() / "hi.dfm").string();
  Result r = Fitx({"save", "examples/forms/Connect.dfm", saved, "--dpi", "144"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = ReadAll(saved);
  EXPECT_NE(text.find("DesignDpiW = 144\n"), std::string::npos) << text;
  EXPECT_NE(text.find("inherited OkButton: TButton"), std::string::npos);
  EXPECT_NE(text.find("object HostLabel: TLabel [1]"), std::string::npos);
}

}  // namespace
