// What the component promises, on random forms (panels, frames, own fonts, exclusions, odd
// sizes, sizable and dialog borders): whatever sizes, drags, maximising and minimising came
// before, going to a size S gives exactly the layout of going to S directly; the same after
// controls were added and removed at run time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fitx/Runner.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/SimEnvironment.h"

namespace fitx {
namespace {

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  std::mt19937 engine_;
};

// A form file of a few controls, nested in panels and frames up to two levels deep.
struct RandomForm {
  std::string text;
  std::vector<std::string> names;    // every control's name
  std::vector<std::string> holders;  // the form and its panels: where run-time controls may go
};

void AddControls(Random& random, RandomForm& form, std::ostringstream& out, const std::string& indent,
                 int depth, int width, int height) {
  const int count = random.Between(1, 4);
  for (int i = 0; i < count; ++i) {
    const int kind = random.Between(0, depth < 2 ? 4 : 2);
    const char* cls = kind == 0   ? "TButton"
                      : kind == 1 ? "TLabel"
                      : kind == 2 ? "TEdit"
                      : kind == 3 ? "TPanel"
                                  : "TFrame";
    const std::string name = std::string(cls + 1) + std::to_string(form.names.size() + 1);
    form.names.push_back(name);
    const int w = random.Between(1, std::max(1, width - 1)), h = random.Between(1, std::max(1, height - 1));
    out << indent << (kind == 4 ? "inline " : "object ") << name << ": " << cls << "\n"
        << indent << "  Left = " << random.Between(-5, width - 1) << "\n"
        << indent << "  Top = " << random.Between(-5, height - 1) << "\n"
        << indent << "  Width = " << w << "\n"
        << indent << "  Height = " << h << "\n";
    if (random.OneIn(3))
      out << indent << "  ParentFont = False\n"
          << indent << "  Font.Size = " << random.Between(6, 19) << "\n";
    if (kind == 3 && depth == 0) form.holders.push_back(name);
    if (kind >= 3) AddControls(random, form, out, indent + "  ", depth + 1, w, h);
    out << indent << "end\n";
  }
}

RandomForm MakeForm(Random& random) {
  RandomForm form;
  form.holders.push_back("PropForm");
  std::ostringstream out;
  const int width = random.Between(101, 903), height = random.Between(77, 611);
  out << "object PropForm: TPropForm\n"
      << "  Left = " << random.Between(0, 300) << "\n  Top = " << random.Between(0, 200) << "\n"
      << (random.OneIn(2) ? "  BorderStyle = bsDialog\n" : "") << "  ClientWidth = " << width
      << "\n  ClientHeight = " << height << "\n  Font.Size = " << random.Between(7, 13) << "\n";
  AddControls(random, form, out, "  ", 0, width, height);
  out << "  object Fitscaler1: TFitscaler\n";
  auto listOf = [&] {
    std::string list;
    for (const std::string& name : form.names)
      if (random.OneIn(4)) list += (list.empty() ? "" : ";") + name;
    return list;
  };
  if (const std::string list = listOf(); !list.empty()) out << "    NoResizeCtl = '" << list << "'\n";
  if (const std::string list = listOf(); !list.empty()) out << "    NoResizeFntCtl = '" << list << "'\n";
  out << "  end\nend\n";
  form.text = out.str();
  return form;
}

// A step that changes the window's size or show state on the way to the final size.
std::string RandomDetour(Random& random) {
  static const char* const kEdges[] = {"left",    "right",    "top",        "bottom",
                                       "topleft", "topright", "bottomleft", "bottomright"};
  switch (random.Between(0, 4)) {
    case 0:
      return "size " + std::to_string(random.Between(1, 2500)) + " " +
             std::to_string(random.Between(1, 1500));
    case 1: {
      // A side takes the one size it moves, a corner two.
      const int edge = random.Between(0, 7);
      const bool side = edge < 4;
      const std::string width = std::to_string(random.Between(1, 2500));
      const std::string height = std::to_string(random.Between(1, 1500));
      return std::string("drag ") + kEdges[edge] + " " +
             (side ? (edge == 0 || edge == 1 ? width : height) : width + " " + height);
    }
    case 2:
      return "maximize\nrestore";
    case 3:
      return "minimize\nrestore";
    default:
      return "size " + std::to_string(random.Between(10, 400)) + "% " +
             std::to_string(random.Between(10, 400)) + "%";
  }
}

// The dump with the window's position left out: a drag of the left or top border moves it.
std::string Layout(const std::string& dump) {
  std::istringstream in(dump);
  std::string layout;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("form ", 0) == 0) line = line.substr(line.find(" client="));
    if (line.rfind("scales ", 0) == 0 || line.rfind("# ", 0) == 0) continue;
    layout += line + "\n";
  }
  return layout;
}

std::string RunSteps(const std::string& formPath, const std::string& steps) {
  Scenario scenario = ParseScenario(steps, "property.fitx");
  Runner::Check(scenario);
  SimEnvironment environment;
  Runner runner(environment, formPath);
  return runner.Run(scenario).output;
}

TEST(Property, AnyDetourToASizeGivesTheLayoutOfGoingThereDirectly) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("fitx-property-" + std::to_string(::getpid()) + ".dfm"))
          .string();
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Random random(seed);
    const RandomForm form = MakeForm(random);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << form.text;
    // Half the forms get run-time controls, added to the scaling, and one of them freed again.
    std::string start = "show\n";
    if (seed % 2 == 0) {
      const std::string& holder = form.holders[random.Between(0, static_cast<int>(form.holders.size()) - 1)];
      start += "size " + std::to_string(random.Between(50, 200)) + "% " +
               std::to_string(random.Between(50, 200)) + "%\ncreate TButton Added1 PropForm " + holder +
               " 3 4 55 21\ncreate TLabel Added2 PropForm " + holder +
               " 9 30 41 13\ndynamicadd\nfree Added1\ndynamicdelete\n";
    }
    const std::string target = "size " + std::to_string(random.Between(120, 1900)) + " " +
                               std::to_string(random.Between(100, 1000)) + "\n";
    const std::string direct = RunSteps(path, start + target + "dump\n");
    for (int detours = 1; detours <= 3; ++detours) {
      std::string steps = start;
      for (int i = random.Between(1, 6); i > 0; --i) steps += RandomDetour(random) + "\n";
      const std::string after = RunSteps(path, steps + target + "dump\n");
      ASSERT_EQ(Layout(after), Layout(direct)) << "seed " << seed << "\n--- form ---\n"
                                               << form.text << "--- steps ---\n"
                                               << steps << target;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace fitx
