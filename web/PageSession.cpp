// The page's run: fitx's runner on a fresh simulated system, fed the page's lines, then one line
// at a time. The runner keeps pointers into the steps it ran, so every scenario it was given is
// kept for as long as the runner.
#include "web/PageSession.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

#include "fitscaler/Fitscaler.h"
#include "tools/fitx/AtomicFile.h"
#include "tools/fitx/Svg.h"
#include "vcl/FormFile.h"

namespace web {

namespace {

namespace fs = std::filesystem;

// The page's form and lines are files of one folder, as a form and a scenario given to fitx
// run side by side, so that messages name them as fitx names them.
constexpr const char* kFolder = "/page";
constexpr const char* kStepsFile = "steps.fitx";
// The example forms the module carries: the ancestors of an inherited form of the user's are
// looked for there too.
constexpr const char* kExamples = "/examples/forms";

// A plain file name for the form: the last part of what the browser gave, else "form.dfm".
std::string PlainName(const std::string& name) {
  std::string plain = fs::path(name).filename().string();
  if (plain.empty() || plain == "." || plain == ".." || plain == kStepsFile) return "form.dfm";
  return plain;
}

// "Orders.dfm:12:5: message": the file, line and column that the reader and the scenario parser
// put before their messages.
void Place(const std::string& message, const std::string& formName, PageResult& result) {
  static const std::regex placed(R"(^([^:]*):(\d+)(?::(\d+))?: )");
  std::smatch m;
  result.error = message;
  if (!std::regex_search(message, m, placed)) return;
  if (m[1] == formName) result.errorIn = "form";
  if (m[1] == kStepsFile) result.errorIn = "steps";
  result.line = std::stoi(m[2]);
  result.column = m[3].matched ? std::stoi(m[3]) : 0;
}

const char* const kFormPosNames[] = {"rpDefault",      "rpTopLeft",      "rpTopCenter",   "rpTopRight",
                                     "rpMiddleLeft",   "rpMiddleCenter", "rpMiddleRight", "rpBottomLeft",
                                     "rpBottomCenter", "rpBottomRight"};

// The form's own TFitscaler's published properties, as the page edits them with set lines.
std::string Properties(vcl::TComponent& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const auto* scaler = dynamic_cast<const Fitscaler::TFitscaler*>(form.Components(i));
    if (scaler == nullptr) continue;
    const auto flag = [](bool on) { return on ? "True" : "False"; };
    return "Name=" + vcl::ToUtf8(scaler->Name()) + "\nFormPos=" + kFormPosNames[scaler->FormPos()] +
           "\nFormWidth=" + std::to_string(scaler->FormWidth()) +
           "\nFormHeight=" + std::to_string(scaler->FormHeight()) +
           "\nFormMinWidth=" + std::to_string(scaler->FormMinWidth()) +
           "\nFormMinHeight=" + std::to_string(scaler->FormMinHeight()) +
           "\nFormMaxWidth=" + std::to_string(scaler->FormMaxWidth()) +
           "\nFormMaxHeight=" + std::to_string(scaler->FormMaxHeight()) +
           "\nResizeFont=" + flag(scaler->ResizeFont()) +
           "\nNoResizeCtl=" + vcl::ToUtf8(scaler->NoResizeCtl()) +
           "\nNoResizeFntCtl=" + vcl::ToUtf8(scaler->NoResizeFntCtl()) +
           "\nEnabled=" + flag(scaler->Enabled()) + "\nMonitorAware=" + flag(scaler->MonitorAware()) + "\n";
  }
  return {};
}

}  // namespace

struct PageSession::Run {
  // What the run was started from, to start it again.
  struct Source {
    std::string name;
    std::string formText;
    bool strict = false;
    std::string lines;
  } source;
  std::string name;
  std::string lines;  // every line run so far, each ending with a newline
  std::string output;
  std::vector<std::string> warnings;
  // Declared before the runner, so that the runner (and the form's windows) go first.
  fitx::SimEnvironment environment;
  std::deque<fitx::Scenario> scenarios;
  std::unique_ptr<fitx::Runner> runner;
};

PageSession::PageSession() = default;
PageSession::~PageSession() = default;

PageResult PageSession::Start(const std::string& name, const std::string& formText, bool strict,
                              const std::string& lines) {
  PageResult refused;
  refused.errorIn = "form";
  if (formText.find_first_not_of(" \t\r\n") == std::string::npos) {
    refused.error = PlainName(name) + ": the file is empty: there is no form to load";
    return refused;
  }
  // The system is one for the whole module: the running form goes before a new one starts.
  std::optional<Run::Source> previous;
  if (run_) {
    previous = run_->source;
    previous->lines = run_->lines;
  }
  run_.reset();
  auto attempt = [&](const std::string& formName, const std::string& text, bool strictRead,
                     const std::string& body) -> PageResult {
    auto run = std::make_unique<Run>();
    run->name = PlainName(formName);
    run->source = {formName, text, strictRead, body};
    fs::create_directories(kFolder);
    fs::current_path(kFolder);
    PageResult result;
    try {
      fitx::WriteFileAtomically(run->name, text);
      run->lines = body.empty() || body.back() == '\n' ? body : body + "\n";
      const fitx::Scenario& scenario =
          run->scenarios.emplace_back(fitx::ParseScenario(run->lines, kStepsFile));
      fitx::Runner::Check(scenario);
      run->runner = std::make_unique<fitx::Runner>(run->environment, run->name);
      run->runner->SetReadMode(strictRead, false);
      run->runner->SetSearchPath({kExamples});
      fitx::RunResult ran = run->runner->Run(scenario);
      result = Finish(*run, ran);
      run_ = std::move(run);
    } catch (const std::exception& e) {
      run->runner.reset();
      Place(e.what(), run->name, result);
    }
    return result;
  };
  PageResult result = attempt(name, formText, strict, lines);
  // What was loaded before stays: it is run again as it was.
  if (!result.ok && previous) attempt(previous->name, previous->formText, previous->strict, previous->lines);
  return result;
}

PageResult PageSession::Step(const std::string& line, bool pictureOnly) {
  PageResult result;
  if (!run_ || line.find('\n') != std::string::npos) {
    result.error = run_ ? "one line at a time" : "no form is loaded";
    return result;
  }
  Run& run = *run_;
  bool ran = false;
  try {
    // Parsed after as many empty lines as the run has, so that it bears its line number in the
    // run without the lines before it being parsed again at every step of a long drag.
    const std::size_t before = std::count(run.lines.begin(), run.lines.end(), '\n');
    fitx::Scenario added = fitx::ParseScenario(std::string(before, '\n') + line + "\n", kStepsFile);
    fitx::Runner::Check(added);
    const fitx::Scenario& kept = run.scenarios.emplace_back(std::move(added));
    run.lines += line + "\n";
    ran = true;
    fitx::RunResult out = run.runner->Run(kept);
    return Finish(run, out, pictureOnly);
  } catch (const std::exception& e) {
    Place(e.what(), run.name, result);
  }
  // A step that stopped half-way leaves the run as it was before it.
  if (ran) {
    Run::Source source = run.source;
    source.lines = run.lines.substr(0, run.lines.size() - line.size() - 1);
    Start(source.name, source.formText, source.strict, source.lines);
  }
  return result;
}

PageResult PageSession::Finish(Run& run, const fitx::RunResult& ran, bool pictureOnly) {
  run.output += ran.output;
  run.warnings.insert(run.warnings.end(), ran.warnings.begin(), ran.warnings.end());
  PageResult result;
  result.ok = true;
  if (!pictureOnly) {
    result.output = run.output;
    result.warnings = run.warnings;
  }
  if (fitx::ScenarioForm* form = run.runner->Form()) {
    const fitx::FormView view = run.runner->Capture();
    result.svg = fitx::RenderPicture({"", view});
    result.left = view.rect.left;
    result.top = view.rect.top;
    result.width = static_cast<int>(view.rect.Width());
    result.height = static_cast<int>(view.rect.Height());
    result.monitor = view.monitor;
    if (!pictureOnly) result.properties = Properties(*form);
  }
  return result;
}

std::string PageSession::Save() {
  if (!run_ || run_->runner->Form() == nullptr) return {};
  return vcl::SaveComponent(*run_->runner->Form());
}

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kExamples, ec))
    if (entry.path().extension() == ".dfm") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace web
