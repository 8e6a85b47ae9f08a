// The four design metrics: written in their order, measured at the moment of writing,
// and read back into their fields whatever the screen that reads them.
#include <gmock/gmock.h>

#include "tests/component/Fixture.h"

namespace fxtest {
namespace {

// The component's block of a written form file.
std::string ScalerBlock(const std::string& text) {
  const std::size_t begin = text.find("object Fitscaler1: TFitscaler\n");
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find("\n  end", begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
}

// Positions of the four lines in the block; npos where one is missing.
std::vector<std::size_t> MetricLines(const std::string& block, int frmW, int frmH, int dpiW, int dpiH) {
  const std::string lines[] = {
      "    DesignFrmW = " + std::to_string(frmW) + "\n", "    DesignFrmH = " + std::to_string(frmH) + "\n",
      "    DesignDpiW = " + std::to_string(dpiW) + "\n", "    DesignDpiH = " + std::to_string(dpiH) + "\n"};
  std::vector<std::size_t> at;
  for (const std::string& line : lines) at.push_back(block.find(line));
  return at;
}

struct WriteCase {
  int DpiX, DpiY, ClientWidth, ClientHeight;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.DpiX << "x" << c.DpiY << " dpi, client " << c.ClientWidth << "x" << c.ClientHeight;
}

class WriteMetrics : public StartupTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteMetrics, WritesClientSizeAndDensityInOrder) {
  const WriteCase& c = GetParam();
  sim->SetDpi(c.DpiX, c.DpiY);
  auto form = LoadFile("Designer.dfm", /*designing=*/true);
  form->SetClientWidth(c.ClientWidth);
  form->SetClientHeight(c.ClientHeight);

  const std::string block = ScalerBlock(vcl::WriteComponent(*form));
  const std::vector<std::size_t> at = MetricLines(block, c.ClientWidth, c.ClientHeight, c.DpiX, c.DpiY);
  for (std::size_t pos : at) ASSERT_NE(pos, std::string::npos) << block;
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  EXPECT_LT(at[2], at[3]);
  EXPECT_EQ(sim->OpenDCs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, WriteMetrics,
                         ::testing::Values(WriteCase{120, 120, 800, 600}, WriteCase{96, 144, 640, 480}),
                         [](const auto& info) {
                           const WriteCase& c = info.param;
                           return std::to_string(c.DpiX) + "x" + std::to_string(c.DpiY) + "dpi";
                         });

// A form saved at 120 dpi and 800 x 600 reads back with those values on any screen, in
// the designer and in the running program; saving it again elsewhere measures afresh.
TEST_F(StartupTest, WrittenMetricsReadBackAndAreMeasuredAgainOnTheNextSave) {
  sim->SetDpi(120, 120);
  const std::string saved = vcl::WriteComponent(*LoadFile("Designer.dfm", /*designing=*/true));

  sim->SetDpi(96, 96);
  for (bool designing : {true, false}) {
    SCOPED_TRACE(designing ? "designer" : "running");
    auto form = LoadText(saved, designing);
    TFitscaler& fx = Scaler(*form);
    EXPECT_EQ(StateOf(fx).Basis.DesignFrmW, 800);
    EXPECT_EQ(StateOf(fx).Basis.DesignFrmH, 600);
    EXPECT_EQ(StateOf(fx).Basis.DesignDpiW, 120);
    EXPECT_EQ(StateOf(fx).Basis.DesignDpiH, 120);
  }

  auto form = LoadText(saved, /*designing=*/true);
  form->SetClientWidth(700);
  const std::string block = ScalerBlock(vcl::WriteComponent(*form));
  for (std::size_t pos : MetricLines(block, 700, 600, 96, 96)) EXPECT_NE(pos, std::string::npos) << block;
}

// Values read are stored as they are, zero and negative ones included; a missing value
// leaves its field at 0.
TEST_F(StartupTest, ReadValuesAreStoredWithoutTest) {
  const struct {
    std::string Lines;
    int FrmW, FrmH, DpiW, DpiH;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"    DesignFrmW = 800\n    DesignDpiH = 144\n", 800, 0, 0, 144},
      {"    DesignFrmW = -5\n    DesignFrmH = 0\n    DesignDpiW = 2147483647\n    DesignDpiH = -2147483648\n",
       -5, 0, 2147483647, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    auto form = LoadText(SmallForm(kClient400x300, c.Lines), /*designing=*/true);
    TFitscaler& fx = Scaler(*form);
    EXPECT_EQ(StateOf(fx).Basis.DesignFrmW, c.FrmW);
    EXPECT_EQ(StateOf(fx).Basis.DesignFrmH, c.FrmH);
    EXPECT_EQ(StateOf(fx).Basis.DesignDpiW, c.DpiW);
    EXPECT_EQ(StateOf(fx).Basis.DesignDpiH, c.DpiH);
  }
}

}  // namespace
}  // namespace fxtest
