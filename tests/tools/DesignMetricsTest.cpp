// The design metrics of a form that stores none: its PixelsPerInch and client size stand in
// for them, at start-up and when fitx save writes the form for another screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

// A form that has just had the component dropped on it: no stored metrics.
std::string Form(const std::string& formLines, const std::string& componentLines) {
  return "object MetricsForm: TMetricsForm\n  ClientWidth = 400\n  ClientHeight = 300\n" + formLines +
         "  object Button1: TButton\n    Left = 10\n    Top = 10\n    Width = 100\n    Height = 20\n  end\n"
         "  object Fitscaler1: TFitscaler\n" +
         componentLines + "  end\nend\n";
}

const char* const kScenario = "dpi 144\nload\nshow\ndump\nsize 120% 120%\ndump\n";

// Without stored metrics, a form that gives its PixelsPerInch opens as if it stored that
// density and its client size; one that gives none counts as designed on the screen.
TEST(DesignMetrics, PixelsPerInchStandsInForTheStoredDensity) {
  TempDir dir;
  const std::string scenario = dir.Write("s.fitx", kScenario);
  const std::string bare = dir.Write("Bare.dfm", Form("  PixelsPerInch = 96\n", ""));
  const std::string stored =
      dir.Write("Stored.dfm", Form("  PixelsPerInch = 96\n",
                                   "    DesignFrmW = 400\n    DesignFrmH = 300\n    DesignDpiW = 96\n"
                                   "    DesignDpiH = 96\n"));
  const std::string screen = dir.Write("Screen.dfm", Form("", ""));
  Result fromPpi = Fitx({"run", bare, scenario});
  Result fromMetrics = Fitx({"run", stored, scenario});
  Result fromScreen = Fitx({"run", screen, scenario});
  ASSERT_EQ(fromPpi.status, 0) << fromPpi.err;
  ASSERT_EQ(fromMetrics.status, 0) << fromMetrics.err;
  ASSERT_EQ(fromScreen.status, 0) << fromScreen.err;
  EXPECT_EQ(fromPpi.out, fromMetrics.out);
  EXPECT_NE(fromPpi.out, fromScreen.out);
  // On the 144-dpi screen the first pass gives a density ratio of 96/144.
  EXPECT_NE(fromPpi.out.find("scales x=0.666667 y=0.666667"), std::string::npos) << fromPpi.out;
  EXPECT_NE(fromScreen.out.find("scales x=1 y=1"), std::string::npos) << fromScreen.out;
}

// fitx save --dpi 144 converts the layout to 144 dpi and stores 144, so the saved form
// opens on a 144-dpi screen exactly as saved: no conversion, scales of 1.
TEST(DesignMetrics, SaveAtAnotherDensityWritesGeometryAndMetricsThatAgree) {
  TempDir dir;
  const std::string original = dir.Write("Bare.dfm", Form("  PixelsPerInch = 96\n", ""));
  const std::string saved = (dir.Path() / "Hi.dfm").string();
  Result save = Fitx({"save", original, saved, "--dpi", "144"});
  ASSERT_EQ(save.status, 0) << save.err;
  const std::string text = ReadAll(saved);
  for (const char* line :
       {"ClientWidth = 600\n", "ClientHeight = 450\n", "PixelsPerInch = 144\n", "Left = 15\n",
        "Width = 150\n", "Height = 30\n", "DesignFrmW = 600\n", "DesignDpiW = 144\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  const std::string scenario = dir.Write("s.fitx", "dpi 144\nload\nshow\ndump\n");
  Result reopened = Fitx({"run", saved, scenario});
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  EXPECT_NE(reopened.out.find("client=600x450"), std::string::npos) << reopened.out;
  EXPECT_NE(reopened.out.find("bounds=15,15,150,30"), std::string::npos) << reopened.out;
  EXPECT_NE(reopened.out.find("scales x=1 y=1"), std::string::npos) << reopened.out;
}

}  // namespace
}  // namespace fxtest
