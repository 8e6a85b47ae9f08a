// The designer's placement rules through a whole run: a form's Position at its first
// showing with the component's FormPos after it, and anchors on the controls that the
// component's pass leaves alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

Rect FirstRect(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("rect=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)"))) return {};
  return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::string Form(const std::string& position, const std::string& formPos) {
  return "object PlacedForm: TPlacedForm\n  Left = 30\n  Top = 40\n  ClientWidth = 400\n  ClientHeight = "
         "300\n"
         "  Position = " +
         position + "\n  object Fitscaler1: TFitscaler\n    FormPos = " + formPos + "\n  end\nend\n";
}

// On the default 1920 x 1080 screen with its 40-pixel taskbar at the bottom.
TEST(Position, AppliedAtFirstShowingAndFormPosComesAfter) {
  TempDir dir;
  const std::string scenario = dir.Write("s.fitx", "show\ndump\n");
  struct Case {
    const char* position;
    const char* formPos;
    bool (*placed)(const Rect&);
  };
  const Case cases[] = {
      {"poDesigned", "rpDefault", [](const Rect& r) { return r.left == 30 && r.top == 40; }},
      {"poScreenCenter", "rpDefault",
       [](const Rect& r) {
         return std::abs(r.left + r.right - 1920) <= 1 && std::abs(r.top + r.bottom - 1080) <= 1;
       }},
      {"poDefaultPosOnly", "rpDefault", [](const Rect& r) { return r.left == 0 && r.top == 0; }},
      {"poScreenCenter", "rpBottomLeft", [](const Rect& r) { return r.left == 0 && r.bottom == 1040; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " " + c.formPos);
    const std::string form = dir.Write("Placed.dfm", Form(c.position, c.formPos));
    Result r = Fitx({"run", form, scenario});
    ASSERT_EQ(r.status, 0) << r.err;
    const Rect rect = FirstRect(r.out);
    EXPECT_TRUE(c.placed(rect)) << r.out;
  }
}

std::string Bounds(const std::string& out, const std::string& name, std::size_t from) {
  const std::size_t at = out.find("ctl " + name + " ", from);
  if (at == std::string::npos) return "";
  const std::size_t b = out.find("bounds=", at) + 7;
  return out.substr(b, out.find(' ', b) - b);
}

struct Size {
  int width = 0, height = 0;
};

// The client size of the form in the dump that starts at from.
Size ClientAt(const std::string& out, std::size_t from) {
  std::smatch m;
  const std::string rest = out.substr(from);
  if (!std::regex_search(rest, m, std::regex("client=(\\d+)x(\\d+)"))) return {};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// OkButton sits 10 pixels from the right and bottom of a 400 x 300 client, and the form
// grows. Listed in NoResizeCtl, or with the component disabled, the button keeps those
// distances; managed, the pass places it exactly as it places a button without anchors.
TEST(Anchors, ActOnTheControlsThePassLeavesAlone) {
  TempDir dir;
  auto run = [&](const std::string& anchors, const std::string& component) {
    const std::string form =
        dir.Write("Anchored.dfm",
                  "object AnchoredForm: TAnchoredForm\n  ClientWidth = 400\n  ClientHeight = 300\n"
                  "  object OkButton: TButton\n    Left = 315\n    Top = 265\n    Width = 75\n"
                  "    Height = 25\n" +
                      anchors + "  end\n  object Fitscaler1: TFitscaler\n" + component + "  end\nend\n");
    return Fitx({"run", form, dir.Write("s.fitx", "show\ndump\nsize 130% 120%\ndump\n")});
  };
  const std::string anchored = "    Anchors = [akRight, akBottom]\n";
  for (const char* alone : {"    NoResizeCtl = 'OkButton'\n", "    Enabled = False\n"}) {
    SCOPED_TRACE(alone);
    Result r = run(anchored, alone);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t second = r.out.find("\n# 3:");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_EQ(Bounds(r.out, "OkButton", 0), "315,265,75,25") << r.out;
    const Size grown = ClientAt(r.out, second);
    ASSERT_GT(grown.width, 400);
    EXPECT_EQ(Bounds(r.out, "OkButton", second),
              std::to_string(grown.width - 85) + "," + std::to_string(grown.height - 35) + ",75,25")
        << r.out;
    // The default anchors leave such a button where it was.
    Result plain = run("", alone);
    EXPECT_EQ(Bounds(plain.out, "OkButton", plain.out.find("\n# 3:")), "315,265,75,25") << plain.out;
  }
  Result managed = run(anchored, "");
  Result plain = run("", "");
  ASSERT_EQ(managed.status, 0) << managed.err;
  EXPECT_EQ(managed.out, plain.out);
  EXPECT_NE(Bounds(managed.out, "OkButton", managed.out.find("\n# 3:")), "315,265,75,25") << managed.out;
}

}  // namespace
}  // namespace fxtest
