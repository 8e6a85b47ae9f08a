// The table of scenario lines is the one account of them: the README's two tables of lines and
// the fuzzer's dictionary name every line it holds, in the right table, and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fitx/Scenario.h"

namespace fitx {
namespace {

std::string ReadSource(const std::string& relative) {
  const char* dir = std::getenv("FX_SOURCE_DIR");
  const std::filesystem::path root = dir != nullptr ? dir : FX_SOURCE_DIR_FALLBACK;
  std::ifstream file(root / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first cells of the README's table whose header row is `header`: each cell's `code` spans,
// with the table's escaped bars read as bars.
std::vector<std::string> FirstCellCodes(const std::string& readme, const std::string& header) {
  std::vector<std::string> codes;
  const std::size_t at = readme.find(header + "\n");
  if (at == std::string::npos) return codes;
  std::istringstream lines(readme.substr(at));
  std::string line;
  std::getline(lines, line);  // the header
  std::getline(lines, line);  // the rule under it
  while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
    // The cell with its escaped bars unescaped, built afresh (GCC's checks take a replace in place
    // for a copy of any size).
    const std::string raw = line.substr(2, line.find(" | ", 2) - 2);
    std::string cell;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw.compare(i, 2, "\\|") == 0) ++i;
      cell += raw[i];
    }
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
      const std::size_t close = cell.find('`', open + 1);
      codes.push_back(cell.substr(open + 1, close - open - 1));
      open = close + 1;
    }
  }
  return codes;
}

std::set<std::string> Keywords(const std::vector<std::string>& codes) {
  std::set<std::string> names;
  for (const std::string& code : codes) names.insert(code.substr(0, code.find(' ')));
  return names;
}

TEST(StepTable, TheReadmeTablesListEveryLineAsTheTableWritesIt) {
  const std::string readme = ReadSource("README.md");
  const std::vector<std::string> environment = FirstCellCodes(readme, "| line | meaning |");
  const std::vector<std::string> steps = FirstCellCodes(readme, "| line | does |");
  ASSERT_FALSE(environment.empty());
  ASSERT_FALSE(steps.empty());
  std::set<std::string> environmentNames, stepNames;
  for (const StepEntry& entry : StepTable()) {
    const std::vector<std::string>& codes = entry.environment ? environment : steps;
    EXPECT_NE(std::find(codes.begin(), codes.end(), entry.usage), codes.end())
        << entry.usage << " is not in the README's table of "
        << (entry.environment ? "environment lines" : "steps");
    (entry.environment ? environmentNames : stepNames).insert(entry.name);
  }
  EXPECT_EQ(Keywords(environment), environmentNames);
  EXPECT_EQ(Keywords(steps), stepNames);
}

TEST(StepTable, TheFuzzersDictionaryHoldsEveryKeyword) {
  const std::string dictionary = ReadSource("tests/tools/fuzz_runner.dict");
  for (const StepEntry& entry : StepTable()) {
    const std::string name = entry.name;
    const bool alone = dictionary.find("\"" + name + "\"\n") != std::string::npos;
    const bool withArguments = dictionary.find("\"" + name + " ") != std::string::npos;
    EXPECT_TRUE(alone || withArguments) << name;
    // A keyword that takes arguments is followed by a blank in the dictionary, so that the
    // fuzzer's insertions make lines that parse.
    if (!entry.args.empty() && !entry.args[0].optional) {
      EXPECT_TRUE(withArguments) << name;
    }
  }
}

TEST(StepTable, EveryLineOfTheTableIsFoundByItsKeywordAndOp) {
  for (const StepEntry& entry : StepTable()) {
    EXPECT_EQ(&EntryOf(entry.op), &entry) << entry.name;
    EXPECT_EQ(IsEnvironment(entry.op), entry.environment) << entry.name;
    EXPECT_EQ(std::string(entry.usage).rfind(std::string(entry.name), 0), 0u) << entry.usage;
  }
}

struct Slip {
  const char* word;
  const char* nearest;  // "" for none
};

class NearestStepOf : public ::testing::TestWithParam<Slip> {};

TEST_P(NearestStepOf, IsSuggestedOnlyWhenNear) {
  EXPECT_EQ(NearestStep(GetParam().word), GetParam().nearest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, NearestStepOf, ::testing::Values(
    Slip{"maximise",     "maximize"},
    Slip{"Minimise",     "minimize"},
    Slip{"snapshop",     "snapshot"},
    Slip{"dynamicadds",  "dynamicadd"},
    Slip{"monitordpy",   "monitordpi"},
    Slip{"wiggle",       ""},
    Slip{"x",            ""},
    Slip{"szie",         "size"},
    Slip{"",             ""}));
// clang-format on

}  // namespace
}  // namespace fitx
