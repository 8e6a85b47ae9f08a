// libFuzzer harness of the scenario runner: the input is a scenario, then optionally a line
// "----" and the form file it runs on (else a small form with a frame-like panel, own fonts
// and the component). Bad input must end in InputError; anything else that escapes is
// reported as a crash. What a run prints must stay one item a line, each line splittable
// into its words, and every snapshot must draw.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fitx/Runner.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/SimEnvironment.h"
#include "tools/fitx/Svg.h"

namespace {

constexpr std::string_view kSeparator = "\n----\n";

constexpr std::string_view kForm = R"(object FuzzForm: TFuzzForm
  Left = 100
  Top = 80
  Caption = 'Fuzz'
  ClientWidth = 320
  ClientHeight = 200
  Font.Size = 9
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    object Button1: TButton
      Left = 10
      Top = 10
      Width = 75
      Height = 25
      Caption = 'OK'
    end
    object Label1: TLabel
      Left = 10
      Top = 50
      Width = 60
      Height = 16
      ParentFont = False
      Font.Size = 12
      Caption = 'Label'
    end
  end
  object Edit1: TEdit
    Left = 220
    Top = 8
    Width = 90
    Height = 24
    Text = 'text'
  end
  object Fitscaler1: TFitscaler
    NoResizeFntCtl = 'Edit1'
  end
end
)";

[[noreturn]] void Fault(const std::string& what, const std::string& output) {
  std::fprintf(stderr, "%s\n--- output ---\n%s", what.c_str(), output.c_str());
  std::abort();
}

// Words as the dump writes them: separated by blanks, a quoted name held together.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) {
      words.emplace_back();
      continue;
    }
    words.back() += c;
  }
  return words;
}

void CheckOutput(const std::string& output) {
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    if (end == std::string::npos) Fault("output does not end with a newline", output);
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    for (char c : line)
      if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) Fault("control character in: " + line, output);
    const std::vector<std::string> words = SplitWords(line);
    const std::string& kind = words[0];
    // A dump's heading names the step before it; a form on a named monitor says which.
    if (kind == "error" || kind == "#") continue;
    const bool onMonitor = kind == "form" && words.size() == 8 && words[6].rfind("monitor=", 0) == 0 &&
                           words[7].rfind("dpi=", 0) == 0;
    const std::size_t expected = kind == "form"     ? (onMonitor ? 8 : 6)
                                 : kind == "ctl"    ? 7
                                 : kind == "scales" ? 3
                                                    : 0;
    if (expected == 0 || words.size() != expected) Fault("line does not split as its kind: " + line, output);
  }
}

std::string FormPath(std::string_view text) {
  static const std::string path = "/tmp/fitx-fuzz-" + std::to_string(::getpid()) + ".dfm";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(kSeparator);
  const std::string_view scenarioText = input.substr(0, split);
  const std::string_view formText =
      split == std::string_view::npos ? kForm : input.substr(split + kSeparator.size());

  fitx::Scenario scenario;
  try {
    scenario = fitx::ParseScenario(scenarioText, "fuzz.fitx");
    fitx::Runner::Check(scenario);
  } catch (const fitx::InputError&) {
    return 0;
  }
  // Load steps load the fuzzed form: no other file is read.
  for (fitx::Step& step : scenario.steps)
    if (step.op == fitx::Op::Load) step.args.clear();

  fitx::RunResult result;
  {
    fitx::SimEnvironment environment;
    fitx::Runner runner(environment, FormPath(formText));
    try {
      result = runner.Run(scenario);
    } catch (const fitx::InputError&) {
      return 0;
    }
  }
  CheckOutput(result.output);
  for (const fitx::Picture& picture : result.pictures) fitx::RenderPicture(picture);
  if (!result.pictures.empty()) fitx::RenderStrip(result.pictures);
  return 0;
}
