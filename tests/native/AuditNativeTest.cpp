// fitx audit --native: forms audited on real windows at the screen's density (144 dpi here), their
// text measured by the real system, the face it used named in each finding.
#include <gtest/gtest.h>

#include <string>

#include "tests/native/FitxHarness.h"
#include "tests/native/WineFonts.h"

namespace {

using namespace fitx_harness;

const std::string kFixtures = SourceDir() + "/tests/tools/audit/";

class AuditNative : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(native_tests::AddWineFonts(), 3) << "fonts-wine's files are needed"; }
};

// Under Wine, Tahoma's "Customer name:" is 85 px at 11 px (the outlines; the font file's 11 px
// strike, which the simulator measures, gives 79): the fixture's 79 px label is cut already at
// its design density, so that is what the real system reports, and nothing more at 144 dpi.
TEST_F(AuditNative, TheCutLabelIsCutAlreadyAtItsDesignUnderTheRealWidths) {
  const std::string form = kFixtures + "CutLabel.dfm";
  Outcome r = Fitx({"audit", "--native", "--design", "--size", "design", "--monitor-aware", "off", form});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            form +
                ":10: warning: design: text-cut: CustomerLabel 'Customer name:' needs 85 px, has 79 px "
                "at 96 dpi, design, MonitorAware off [Tahoma 11 px]\n\n"
                "fitx audit: 1 forms audited, 0 without a TFitscaler left out, 0 unreadable; 1 findings: "
                "1 design\n")
      << r.err;
  Outcome plain = Fitx({"audit", "--native", "--size", "design", "--monitor-aware", "off", form});
  EXPECT_EQ(plain.status, 0) << plain.out << plain.err;
}

// Labels exactly as wide as their captions at 96 dpi under the real widths: at the screen's 144 dpi
// with MonitorAware off the form keeps its pixels and the text grows out of them. Arial is not
// installed under Wine: the finding names the face that stood in.
TEST_F(AuditNative, TextCutAtTheScreensDensityWithTheRealWidthsAndFace) {
  TempDir dir;
  const std::string form = dir.Write("Fitted.dfm",
                                     "object FittedForm: TForm\n"
                                     "  ClientWidth = 300\n"
                                     "  ClientHeight = 100\n"
                                     "  Font.Name = 'Tahoma'\n"
                                     "  Font.Size = 8\n"
                                     "  PixelsPerInch = 96\n"
                                     "  object TahomaLabel: TLabel\n"
                                     "    Left = 8\n"
                                     "    Top = 8\n"
                                     "    Width = 85\n"
                                     "    Height = 13\n"
                                     "    Caption = 'Customer name:'\n"
                                     "  end\n"
                                     "  object ArialLabel: TLabel\n"
                                     "    Left = 8\n"
                                     "    Top = 40\n"
                                     "    Width = 81\n"
                                     "    Height = 14\n"
                                     "    Caption = 'Customer name:'\n"
                                     "    Font.Name = 'Arial'\n"
                                     "    Font.Size = 8\n"
                                     "    ParentFont = False\n"
                                     "  end\n"
                                     "end\n");
  Outcome r = Fitx({"audit", "--native", "--design", "--size", "design", "--monitor-aware", "off", form});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            form +
                ":7: warning: text-cut: TahomaLabel 'Customer name:' needs 125 px, has 85 px at 144 dpi, "
                "design, MonitorAware off [Tahoma 16 px]\n" +
                form +
                ":14: warning: text-cut: ArialLabel 'Customer name:' needs 117 px, has 81 px at 144 dpi, "
                "design, MonitorAware off [Liberation Sans 16 px for Arial]\n\n"
                "fitx audit: 1 forms audited, 0 without a TFitscaler left out, 0 unreadable; 2 findings: "
                "2 text-cut\n")
      << r.err;
}

// The clean fixture at every size, MonitorAware off and on, on real windows: nothing found.
TEST_F(AuditNative, TheCleanFormGivesNoFinding) {
  Outcome r = Fitx({"audit", "--native", "--design", "--format", "json", kFixtures + "Clean.dfm"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("\"kind\""), std::string::npos) << r.out;
}

// The real screen's density is the only one real windows can be audited at; -j does not apply.
TEST_F(AuditNative, OnlyTheScreensDensityAndOneProcess) {
  const std::string form = kFixtures + "Clean.dfm";
  Outcome other = Fitx({"audit", "--native", "--dpi", "96,144", form});
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err, "fitx: --native audits at the real screen's density, 144 dpi, not 96\n");
  EXPECT_EQ(other.out, "");
  Outcome jobs = Fitx({"audit", "--native", "--dpi", "144", "-j", "4", "--size", "design", form, form});
  EXPECT_EQ(jobs.status, 0) << jobs.out << jobs.err;
  EXPECT_NE(jobs.out.find("2 forms audited"), std::string::npos) << jobs.out;
}

}  // namespace
