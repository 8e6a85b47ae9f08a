// fitx run --native on real windows: every snapshot saves the screen beside the model's picture,
// and an environment line the real system does not match stops the run at that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/native/FitxHarness.h"
#include "tools/fitx/Cli.h"
// After the project's headers: its macros would rewrite their names.
#include <windows.h>

namespace {

using namespace fitx_harness;
namespace fs = std::filesystem;

std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG file's width and height (from its header chunk); 0 x 0 when it is no PNG.
struct Size {
  unsigned width = 0, height = 0;
};
Size PngSize(const std::vector<unsigned char>& file) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 24 || !std::equal(std::begin(signature), std::end(signature), file.begin())) return {};
  auto word = [&](std::size_t at) {
    return (unsigned{file[at]} << 24) | (unsigned{file[at + 1]} << 16) | (unsigned{file[at + 2]} << 8) |
           file[at + 3];
  };
  return {word(16), word(20)};
}

const std::string kOrders = SourceDir() + "/examples/forms/Orders.dfm";

TEST(FitxNative, EverySnapshotSavesTheScreenBesideThePicture) {
  TempDir dir;
  const std::string scenario = dir.Write("run.fitx",
                                         "show\nsnapshot shown\n"
                                         "size 736 519\ndump\nsnapshot larger\n");
  const fs::path out = dir.path / "out";
  Outcome r = Fitx({"run", "--native", kOrders, scenario, "--out", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("form OrderForm "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("2 screenshots in"), std::string::npos) << r.err;

  for (const char* stem : {"01-shown", "02-larger"}) {
    EXPECT_TRUE(fs::exists(out / (std::string(stem) + ".svg"))) << stem;
    const std::vector<unsigned char> png = ReadFile(out / (std::string(stem) + "-screen.png"));
    const Size size = PngSize(png);
    EXPECT_GT(size.width, 100u) << stem;
    EXPECT_GT(size.height, 100u) << stem;
    // A window with a frame, a caption and controls does not compress to almost nothing.
    EXPECT_GT(png.size(), 2000u) << stem;
  }
  // The screenshot covers the window at the size the scenario gave it.
  const Size larger = PngSize(ReadFile(out / "02-larger-screen.png"));
  EXPECT_EQ(larger.width, 736u);
  EXPECT_EQ(larger.height, 519u);
}

TEST(FitxNative, AnEnvironmentLineTheSystemDoesNotMatchIsRefusedAtItsLine) {
  TempDir dir;
  const std::string scenario = dir.Write("bad.fitx", "show\nscreen 7 5\nsnapshot never\n");
  const fs::path out = dir.path / "out";
  Outcome r = Fitx({"run", "--native", kOrders, scenario, "--out", out.string()});
  EXPECT_EQ(r.status, 2);
  const std::string expected = scenario + ":2:1: the real system cannot be set to a screen of 7x5 (it has ";
  EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(out / "01-never-screen.png"));
}

// Monitor lines are checked against the real monitors (one under Wine, at the prefix's 96 dpi):
// the one that matches is named in the dump, others are refused at their line, and no program
// changes a monitor's scale.
TEST(FitxNative, MonitorLinesMatchTheRealMonitors) {
  TempDir dir;
  const std::string screen = "monitor main 0 0 " + std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + " " +
                             std::to_string(::GetSystemMetrics(SM_CYSCREEN)) + " dpi 96 primary\n";
  Outcome ok = Fitx({"run", "--native", kOrders, dir.Write("ok.fitx", screen + "show\ndump\n")});
  ASSERT_EQ(ok.status, 0) << ok.err;
  // The dump's form line, after the heading that names the step before it.
  const std::size_t at = ok.out.find("form ");
  ASSERT_NE(at, std::string::npos) << ok.out;
  std::string form = ok.out.substr(at, ok.out.find('\n', at) - at);
  if (!form.empty() && form.back() == '\r') form.pop_back();
  EXPECT_EQ(form.substr(form.rfind(" monitor=")), " monitor=main dpi=96") << form;

  const std::string elsewhere = dir.Write("elsewhere.fitx", "monitor side -800 0 800 600 dpi 96\n");
  Outcome refused = Fitx({"run", "--native", kOrders, elsewhere});
  EXPECT_EQ(refused.status, 2);
  const std::string where =
      elsewhere + ":1:1: the real system cannot be set to a monitor at -800 0 800x600 (it has";
  EXPECT_EQ(refused.err.substr(0, where.size()), where) << refused.err;

  const std::string scale = dir.Write("scale.fitx", screen + "monitordpi main 120\n");
  Outcome user = Fitx({"run", "--native", kOrders, scale});
  EXPECT_EQ(user.status, 2);
  EXPECT_EQ(user.err,
            scale + ":2:1: a program cannot set a monitor to 120 dpi: that is the user's setting\n");
}

}  // namespace
