// Scenario files: what each step line becomes, and where a mistake is reported.
#include <gtest/gtest.h>

#include <cctype>

#include "tools/fitx/Scenario.h"

namespace fitx {
namespace {

// Feeds short scenario texts to ParseScenario and checks the steps that come back, or the
// InputError that is thrown instead. The accepting tests look at a step's op, line, column, text
// and args, where an arg carries its text, value, minor, percent and column as far as they apply.
// The rejecting cases form a table of BadLine rows, run one by one through the parameterised
// ScenarioErrors fixture. The file name passed as second argument matters there, because it opens
// the expected error text. The tests share no state, so they can run in any order.
TEST(Scenario, EveryStepParsesWithItsArguments) {
  const char* text =
      "# environment\n"
      "screen 1920 1080\n"
      "dpi 144\n"
      "dpi 120 96\n"
      "version 4.10\n"
      "taskbar left 60 autohide\n"
      "taskbar none\n"
      "composition on 7 0 7 7\n"
      "composition off\n"
      "locale JPN\n"
      "style custom\n"
      "load ../forms/Orders.dfm   # the form\n"
      "load\n"
      "show\nhide\n"
      "move -8 20\n"
      "size 800 150%\n"
      "drag BottomRight 900 700\n"
      "maximize\nminimize\nrestore\n"
      "set NoResizeCtl 'Button1; Label1'\n"
      "set FormPos rpMiddleCenter\n"
      "create TButton '' Form1 Panel1 10 -5 75 25\n"
      "free Button1\n"
      "rename Button1 OkButton\n"
      "font Label1 12\n"
      "parentfont Label1 TRUE\n"
      "dynamicadd\ndynamicdelete\n"
      "enabled false\n"
      "dump\n"
      "snapshot at 150%, wide\n";
  Scenario s = ParseScenario(text, "demo.fitx");
  std::vector<Op> ops;
  for (const Step& step : s.steps) ops.push_back(step.op);
  EXPECT_EQ(ops,
            (std::vector<Op>{Op::Screen,  Op::Dpi,         Op::Dpi,         Op::Version,       Op::Taskbar,
                             Op::Taskbar, Op::Composition, Op::Composition, Op::Locale,        Op::Style,
                             Op::Load,    Op::Load,        Op::Show,        Op::Hide,          Op::Move,
                             Op::Size,    Op::Drag,        Op::Maximize,    Op::Minimize,      Op::Restore,
                             Op::Set,     Op::Set,         Op::Create,      Op::Free,          Op::Rename,
                             Op::Font,    Op::ParentFont,  Op::DynamicAdd,  Op::DynamicDelete, Op::Enabled,
                             Op::Dump,    Op::Snapshot}));

  auto step = [&](int line) -> const Step& {
    for (const Step& st : s.steps)
      if (st.line == line) return st;
    ADD_FAILURE() << "no step on line " << line;
    return s.steps.front();
  };
  EXPECT_EQ(step(4).args.size(), 2u);
  EXPECT_EQ(step(5).args[0].value, 4);
  EXPECT_EQ(step(5).args[0].minor, 10);  // 4.10, not 4.1
  // Optional trailing words are stored as arguments too: "left 60 autohide" gives three, while
  // "none" stands alone and gives one.
  EXPECT_EQ(step(6).args[0].text, "left");
  EXPECT_EQ(step(6).args[1].value, 60);
  EXPECT_EQ(step(6).args.size(), 3u);
  EXPECT_EQ(step(7).args.size(), 1u);
  // The word "on" takes index 0, so the four margins sit at 1 to 4 and index 4 is the bottom one.
  EXPECT_EQ(step(8).args[4].value, 7);
  EXPECT_EQ(step(12).args[0].text, "../forms/Orders.dfm");
  EXPECT_TRUE(step(13).args.empty());
  EXPECT_EQ(step(16).args[0].value, -8);
  // The percent flag belongs to a single argument, so one size step can mix a plain width of 800
  // with a height of 150%.
  EXPECT_FALSE(step(17).args[0].percent);
  EXPECT_TRUE(step(17).args[1].percent);
  EXPECT_EQ(step(17).args[1].value, 150);
  // Edge names match in any letter case and are stored in lower case, whereas quoted names such as
  // "Button1; Label1" keep theirs.
  EXPECT_EQ(step(18).args[0].text, "bottomright");
  EXPECT_EQ(step(22).args[1].text, "Button1; Label1");
  // An empty quoted word still fills its position. Without it Form1 would move into index 1, and
  // the -5 expected at index 5 would move to index 4.
  EXPECT_EQ(step(24).args[1].text, "");
  EXPECT_EQ(step(24).args[5].value, -5);
  // Booleans arrive as numbers, 1 for TRUE in any letter case and 0 for false.
  EXPECT_EQ(step(28).args[1].value, 1);
  EXPECT_EQ(step(31).args[0].value, 0);
  // An unquoted label runs to the end of the line, with its blanks, comma and percent sign, as one
  // argument. Its column counts from 1: "snapshot " fills columns 1 to 9, so the label starts at
  // 10.
  EXPECT_EQ(step(33).args[0].text, "at 150%, wide");
  EXPECT_EQ(step(33).args[0].column, 10);
}

TEST(Scenario, MonitorLinesTakeARectangleADensityAndPrimary) {
  Scenario s = ParseScenario(
      "monitor main 0 0 1920 1080 dpi 96 primary\n"
      "monitor side -2880 -10 2880 1620 DPI 144\n"
      "monitordpi side 192\n",
      "m.fitx");
  // Fatal on purpose, because the lines below index into steps and would read past its end if one
  // were lacking.
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_TRUE(IsEnvironment(s.steps[0].op) && IsEnvironment(s.steps[2].op));
  EXPECT_EQ(s.steps[0].op, Op::Monitor);
  // The keywords count as arguments: name, four rectangle numbers, "dpi", the density and
  // "primary" make eight. Without "primary" there are seven, and the density stays at index 6.
  EXPECT_EQ(s.steps[0].args.size(), 8u);
  EXPECT_EQ(s.steps[1].args.size(), 7u);
  // A monitor's left and top may be negative, here for one lying left of and slightly above the
  // origin. Its width and height must be greater than 0, as the error table shows.
  EXPECT_EQ(s.steps[1].args[1].value, -2880);
  EXPECT_EQ(s.steps[1].args[2].value, -10);
  EXPECT_EQ(s.steps[1].args[6].value, 144);
  EXPECT_EQ(s.steps[2].op, Op::MonitorDpi);
  EXPECT_EQ(s.steps[2].args[0].text, "side");
  EXPECT_EQ(s.steps[2].args[1].value, 192);
}

// A side takes the one size it moves; a corner, and a side written the old way, two.
TEST(Scenario, DragTakesOneSizeForASideAndTwoForACorner) {
  Scenario s =
      ParseScenario("drag right 600\ndrag Top 50%\ndrag left 300 200\ndrag topright 640 480\n", "d.fitx");
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].args.size(), 2u);
  // For drag, value of the first argument holds the edge constant, next to the lower-case name in
  // text.
  EXPECT_EQ(s.steps[0].args[0].value, kDragRight);
  EXPECT_EQ(s.steps[0].args[1].value, 600);
  EXPECT_EQ(s.steps[1].args.size(), 2u);
  // After "top" the single size is a height, after "right" a width; the table's "drag top 0" row
  // reports it as such. Either way it sits at index 1.
  EXPECT_EQ(s.steps[1].args[0].value, kDragTop);
  EXPECT_TRUE(s.steps[1].args[1].percent);
  EXPECT_EQ(s.steps[2].args.size(), 3u);
  EXPECT_EQ(s.steps[2].args[2].value, 200);
  EXPECT_EQ(s.steps[3].args[0].value, kDragTopRight);
  EXPECT_EQ(s.steps[3].args.size(), 3u);
}

TEST(Scenario, QuotedWordsKeepBlanksQuotesAndHashes) {
  Scenario s = ParseScenario(
      "set NoResizeFntCtl 'it''s # not a comment' # a comment\n"
      "snapshot 'quoted label'\n",
      "q.fitx");
  ASSERT_EQ(s.steps.size(), 2u);
  // A doubled quote inside a quoted word stands for one quote, and a hash there is plain text. The
  // comment begins at the later hash, outside the quotes.
  EXPECT_EQ(s.steps[0].args[1].text, "it's # not a comment");
  EXPECT_EQ(s.steps[1].args[0].text, "quoted label");
}

// The dump's heading quotes the step as written; one percentage sizes both sides.
TEST(Scenario, StepsKeepTheirTextAndSizeTakesOnePercentage) {
  Scenario s = ParseScenario("  size  200%   # twice\nsnapshot 'a # b'  # c\nversion 6.3\n", "t.fitx");
  ASSERT_EQ(s.steps.size(), 3u);
  // The stored text loses its leading blanks, the comment and the blanks before that comment, but
  // keeps the two blanks inside the step. Quotes also stay as typed, unlike in the argument's
  // text.
  EXPECT_EQ(s.steps[0].text, "size  200%");
  // The lone percentage remains one argument and is not doubled into a width and a height, so code
  // reading a size step has to handle both counts. A lone plain number is refused: "size 800"
  // reports a missing height.
  ASSERT_EQ(s.steps[0].args.size(), 1u);
  EXPECT_TRUE(s.steps[0].args[0].percent);
  EXPECT_EQ(s.steps[0].args[0].value, 200);
  EXPECT_EQ(s.steps[1].text, "snapshot 'a # b'");
  EXPECT_EQ(s.steps[2].args[0].minor, 3);
}

TEST(Scenario, BlankLinesCommentsCrlfAndByteOrderMarkAreIgnored) {
  // A hex escape swallows all hex digits that follow it. "\xBFshow" works because s is not one; a
  // text starting with "dump" would need the literal split after the mark.
  Scenario s = ParseScenario("\xEF\xBB\xBFshow\r\n\r\n   # nothing\r\n\tdump\r\n", "w.fitx");
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[0].line, 1);
  EXPECT_EQ(s.steps[1].line, 4);
  EXPECT_EQ(s.steps[1].column, 2);
}

TEST(Scenario, NumbersAtTheEndsOfTheirRangesAreAccepted) {
  Scenario s = ParseScenario(
      "screen 32767 1\ndpi 24 960\ntaskbar top 32767\ncomposition on 0 32767 0 0\nmove -1000000 1000000\n"
      "size 1000000 10000%\ncreate TButton B F P 1000000 -1000000 0 1000000\nfont B 10000\n",
      "r.fitx");
  std::vector<long long> values;
  for (const Step& step : s.steps)
    for (const Arg& arg : step.args)
      if (!arg.text.empty() && (std::isdigit(static_cast<unsigned char>(arg.text.back())) || arg.percent))
        values.push_back(arg.value);
  EXPECT_EQ(values, (std::vector<long long>{32767, 1, 24, 960, 32767, 0, 32767, 0, 0, -1000000, 1000000,
                                            1000000, 10000, 1000000, -1000000, 0, 1000000, 10000}));
}

// One rejected scenario and the error it must give. The pointers refer to string literals, which
// live for the whole run, so copying rows into the parameter list is harmless.
struct BadLine {
  const char* text;
  const char* where;  // file:line:column
  // The wording without its location; the test joins where, a colon with a blank, and this.
  const char* message;
};

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

// The comparison covers the full text of what(), so rewording a parser message means changing its
// rows too. FAIL reports a text that parsed without an error and leaves the test.
TEST_P(ScenarioErrors, NameFileLineAndColumn) {
  const BadLine& c = GetParam();
  try {
    ParseScenario(c.text, "s.fitx");
    FAIL() << "accepted: " << c.text;
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), std::string(c.where) + ": " + c.message);
  }
}

// A missing argument is reported one column past the text: "size 800" has 8 characters, hence
// column 9. Zero where a positive size is needed gets "greater than 0", while a value over the
// limit gets the range wording. 99999999999 is called out of range without limits, but 2147483647
// is read first and then measured against them. In the "font" row with the two-byte letter, x is
// at column 8, where counting bytes would give 9. Test names end in the row index, so inserting a
// row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioErrors,
    // clang-format off
    ::testing::Values(
        BadLine{"show\nwiggle 3\n",                              "s.fitx:2:1",  "unknown step 'wiggle'"},
        BadLine{"show\n  maximise\n",                            "s.fitx:2:3",  "unknown step 'maximise'; did you mean 'maximize'?"},
        BadLine{"drag topleft 600\n",                            "s.fitx:1:17", "missing height"},
        BadLine{"drag top 0\n",                                  "s.fitx:1:10", "height must be greater than 0, not 0"},
        BadLine{"drag right 600 480 7\n",                        "s.fitx:1:20", "unexpected '7'"},
        BadLine{"size 800\n",                                    "s.fitx:1:9",  "missing height"},
        BadLine{"size 800 600 7\n",                              "s.fitx:1:14", "unexpected '7'"},
        BadLine{"size  80x 600\n",                               "s.fitx:1:7",  "width must be a whole number, not '80x'"},
        BadLine{"size 0 600\n",                                  "s.fitx:1:6",  "width must be greater than 0, not 0"},
        BadLine{"size 0% 600\n",                                 "s.fitx:1:6",  "width must be greater than 0, not 0"},
        BadLine{"move 1 99999999999\n",                          "s.fitx:1:8",  "top '99999999999' is out of range"},
        BadLine{"screen '1920' 1080\n",                          "s.fitx:1:8",  "width must be a number, not a quoted word"},
        BadLine{"version 10\n",                                  "s.fitx:1:9",  "expected a version as MAJOR.MINOR, not '10'"},
        BadLine{"version 4.1\n",                                 "s.fitx:1:9",  "unknown version '4.1' (4.0, 4.10, 4.90, 5.0, 5.1, 6.0, 6.1, 6.2, 6.3 or 10.0)"},
        BadLine{"version 7.0\n",                                 "s.fitx:1:9",  "unknown version '7.0' (4.0, 4.10, 4.90, 5.0, 5.1, 6.0, 6.1, 6.2, 6.3 or 10.0)"},
        BadLine{"taskbar middle 40\n",                           "s.fitx:1:9",  "expected edge (top, left, right, bottom, none), not 'middle'"},
        BadLine{"taskbar bottom\n",                              "s.fitx:1:15", "missing thickness"},
        BadLine{"taskbar none 40\n",                             "s.fitx:1:14", "unexpected '40'"},
        BadLine{"composition on 7 0 7\n",                        "s.fitx:1:21", "missing bottom margin"},
        BadLine{"drag sideways 800 600\n",                       "s.fitx:1:6",  "unknown edge 'sideways' (left, right, top, bottom, topleft, topright, bottomleft, bottomright)"},
        BadLine{"enabled maybe\n",                               "s.fitx:1:9",  "expected true or false, not 'maybe'"},
        BadLine{"monitor a 0 0 800 600 96\n",                    "s.fitx:1:23", "expected dpi (dpi), not '96'"},
        BadLine{"monitor a 0 0 0 600 dpi 96\n",                  "s.fitx:1:15", "width must be greater than 0, not 0"},
        BadLine{"monitor a 0 0 800 600 dpi 96 main\n",           "s.fitx:1:30", "expected primary (primary), not 'main'"},
        BadLine{"monitordpi side\n",                             "s.fitx:1:16", "missing density"},
        BadLine{"monitoraware yes\n",                            "s.fitx:1:14", "expected on or off (on, off), not 'yes'"},
        BadLine{"set FormPos\n",                                 "s.fitx:1:12", "missing value"},
        BadLine{"free 'Button1\n",                               "s.fitx:1:6",  "unterminated quoted word"},
        BadLine{"free 'a'b\n",                                   "s.fitx:1:9",  "expected a blank after the closing quote"},
        BadLine{"free a'b\n",                                    "s.fitx:1:7",  "a quote may only start a word"},
        BadLine{"create TButton B1 Form1 Form1 0 0 -75 25\n",    "s.fitx:1:35", "width must be 0 or more, not -75"},
        BadLine{"snapshot\n",                                    "s.fitx:1:9",  "missing label"},
        // Numbers outside the ranges in which the simulated system and the runner compute.
        BadLine{"screen 32768 1080\n",                           "s.fitx:1:8",  "width must be from 1 to 32767, not 32768"},
        BadLine{"screen 1920 2147483647\n",                      "s.fitx:1:13", "height must be from 1 to 32767, not 2147483647"},
        BadLine{"dpi 23\n",                                      "s.fitx:1:5",  "density must be from 24 to 960, not 23"},
        BadLine{"dpi 96 961\n",                                  "s.fitx:1:8",  "vertical density must be from 24 to 960, not 961"},
        BadLine{"taskbar left 32768\n",                          "s.fitx:1:14", "thickness must be from 0 to 32767, not 32768"},
        BadLine{"composition on 7 0 7 2147483647\n",             "s.fitx:1:22", "bottom margin must be from 0 to 32767, not 2147483647"},
        BadLine{"move 2147483647 0\n",                           "s.fitx:1:6",  "left must be from -1000000 to 1000000, not 2147483647"},
        BadLine{"move 0 -2147483648\n",                          "s.fitx:1:8",  "top must be from -1000000 to 1000000, not -2147483648"},
        BadLine{"drag right 2147483647 100\n",                   "s.fitx:1:12", "width must be from 1 to 1000000, not 2147483647"},
        BadLine{"size 100 10001%\n",                             "s.fitx:1:10", "height must be from 1 to 10000, not 10001"},
        BadLine{"create TButton B F P -1000001 0 1 1\n",         "s.fitx:1:22", "left must be from -1000000 to 1000000, not -1000001"},
        BadLine{"create TButton B F P 0 0 1000001 1\n",          "s.fitx:1:26", "width must be from 0 to 1000000, not 1000001"},
        BadLine{"font Label1 10001\n",                           "s.fitx:1:13", "size must be from 1 to 10000, not 10001"},
        // Columns count characters: the two-byte letter takes one column.
        BadLine{"snapshot \xC3\xA9t\xC3\xA9\nfont \xC3\xA9 x\n", "s.fitx:2:8",  "size must be a whole number, not 'x'"},
        BadLine{"snapshot ok\nsnapshot a\xFF\n",                 "s.fitx:2:11", "the text is not valid UTF-8"}
    ));
// clang-format on

}  // namespace
}  // namespace fitx
