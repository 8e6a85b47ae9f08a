// The README's section on the component's exact rules, run as a reader would run it: each
// shell example there is followed by the lines it prints, and they must still be what fitx
// prints, so the README cannot drift from the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSection = "## The rules, exactly";

struct ReadmeExample {
  int line = 0;                    // where the shell block opens in README.md
  std::string script;              // the shell lines, as a reader copies them
  std::vector<std::string> shown;  // the lines the README says they print
};

void PrintTo(const ReadmeExample& e, std::ostream* os) {
  *os << "README.md:" << e.line;
}

// The section's examples: each "```sh" block paired with the plain "```" block after it.
std::vector<ReadmeExample> ExamplesOf(const std::string& readme) {
  std::vector<ReadmeExample> examples;
  std::istringstream in(readme);
  std::string line;
  int number = 0;
  bool inSection = false;
  enum class Block { None, Script, Shown } block = Block::None;
  ReadmeExample current;
  bool awaitingShown = false;
  while (std::getline(in, line)) {
    ++number;
    if (block == Block::None && line.rfind("## ", 0) == 0) {
      inSection = line == kSection;
      continue;
    }
    if (!inSection) continue;
    if (block == Block::Script) {
      if (line == "```") {
        block = Block::None;
        awaitingShown = true;
      } else {
        current.script += line + "\n";
      }
    } else if (block == Block::Shown) {
      if (line == "```") {
        block = Block::None;
        examples.push_back(current);
      } else {
        current.shown.push_back(line);
      }
    } else if (line == "```sh") {
      current = ReadmeExample{number + 1, "", {}};
      block = Block::Script;
    } else if (line == "```" && awaitingShown) {
      block = Block::Shown;
      awaitingShown = false;
    } else if (!line.empty()) {
      awaitingShown = false;
    }
  }
  return examples;
}

std::vector<ReadmeExample> ReadmeExamples() {
  return ExamplesOf(ReadAll(fs::path(SourceDir()) / "README.md"));
}

struct Shell {
  int status = -1;
  std::vector<std::string> out;
  std::string err;
};

// The script in a folder of its own, with the repository's examples beside it and the
// built fitx first on the path, as "fitx" reads in the README.
Shell RunScript(const std::string& script, const TempDir& dir) {
  fs::create_directory_symlink(fs::path(SourceDir()) / "examples", dir.Path() / "examples");
  dir.Write("example.sh", script);
  const std::string command = "cd '" + dir.Path().string() + "' && PATH='" +
                              fs::path(FITX_PROGRAM).parent_path().string() +
                              "':\"$PATH\" bash example.sh 2>stderr.txt";
  Shell result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  result.status = ::pclose(pipe);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) result.out.push_back(line);
  result.err = ReadAll(dir.Path() / "stderr.txt");
  return result;
}

// Whether Part stands in Whole as consecutive lines.
bool ContainsRun(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  if (part.empty() || part.size() > whole.size()) return false;
  for (std::size_t at = 0; at + part.size() <= whole.size(); ++at)
    if (std::equal(part.begin(), part.end(), whole.begin() + static_cast<std::ptrdiff_t>(at))) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ReadmeRules, PairsEachScriptWithWhatItPrints) {
  const std::string readme =
      "## The rules, exactly\n\nText.\n\n```sh\necho a\n```\n```\na\n```\n\n"
      "```sh\necho b\n```\n\nProse between, so no output block follows.\n\n```\nnot paired\n```\n"
      "## Next\n\n```sh\necho c\n```\n```\nc\n```\n";
  const std::vector<ReadmeExample> examples = ExamplesOf(readme);
  ASSERT_EQ(examples.size(), 1u);
  EXPECT_EQ(examples[0].line, 6);
  EXPECT_EQ(examples[0].script, "echo a\n");
  EXPECT_EQ(examples[0].shown, std::vector<std::string>{"a"});
}

TEST(ReadmeRules, TheSectionHoldsExamples) {
  EXPECT_FALSE(ReadmeExamples().empty()) << "README.md has no examples under '" << kSection << "'";
}

class ReadmeRuleExample : public ::testing::TestWithParam<ReadmeExample> {};

TEST_P(ReadmeRuleExample, PrintsTheLinesTheReadmeShows) {
  const ReadmeExample& example = GetParam();
  TempDir dir;
  const Shell run = RunScript(example.script, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ContainsRun(run.out, example.shown)) << "README.md:" << example.line << " shows\n"
                                                   << Joined(example.shown) << "but the example prints\n"
                                                   << Joined(run.out) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeRuleExample, ::testing::ValuesIn(ReadmeExamples()),
                         [](const ::testing::TestParamInfo<ReadmeExample>& info) {
                           return "line" + std::to_string(info.param.line);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReadmeRuleExample);

}  // namespace
}  // namespace fxtest
