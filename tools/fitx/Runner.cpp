// The scenario runner: runs a parsed scenario's lines in order, loading the form when the first
// step on it comes, and turns what the model refuses into error lines while bad input stops the
// run. The lines themselves are in DesktopSteps.cpp and FormSteps.cpp, what is printed in
// RunOutput.cpp.
#include "tools/fitx/Runner.h"

#include <algorithm>
#include <filesystem>

#include "component/Tools.h"
#include "fitscaler/Fitscaler.h"
#include "tools/fitx/DesignDensity.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/ReadForm.h"
#include "vcl/FormAncestry.h"
#include "vcl/FormFile.h"
#include "vcl/Themes.h"

namespace fitx {

Runner::Runner(Environment& environment, std::string formFile)
    : environment_(environment), formFile_(std::move(formFile)) {
  // Every run starts, and leaves the program, with the system's own style.
  vcl::TStyleManager::SetCustomStyleActive(false);
  // An error inside a window procedure (during a resize pass, say) is a failed operation
  // of the step that caused it: it becomes an error line like any other.
  vcl::Application().OnException = [this](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const vcl::Exception& e) {
      Error(vcl::ToUtf8(e.Message()));
    } catch (const std::exception& e) {
      Error(e.what());
    }
  };
}

Runner::~Runner() {
  DisposeForm();
  vcl::Application().OnException = nullptr;
  vcl::TStyleManager::SetCustomStyleActive(false);
}

const Step* Runner::OwnFormLoad(const Scenario& scenario) {
  for (const Step& step : scenario.steps) {
    if (step.op == Op::Load) return step.args.empty() ? nullptr : &step;
    if (!IsEnvironment(step.op)) return nullptr;
  }
  return nullptr;
}

RunResult Runner::Run(const Scenario& scenario) {
  scenario_ = &scenario;
  for (const Step& step : scenario.steps) {
    step_ = &step;
    Apply(scenario, step);
    previous_ = &step;
  }
  // A runner may go on with a further scenario (the browser page does, step by step): each
  // result holds only what its own run gathered.
  RunResult result{std::move(out_).str(), std::move(pictures_), std::move(warnings_), std::move(saved_)};
  out_.str({});
  pictures_.clear();
  warnings_.clear();
  saved_.clear();
  return result;
}

void Runner::Apply(const Scenario& scenario, const Step& step) {
  auto fail = [&](int column, const std::string& message) {
    throw InputError(scenario.file, step.line, column, message);
  };
  if (IsEnvironment(step.op)) {
    if (step.op == Op::Taskbar) CheckTaskbarFits(step);
    try {
      ApplyEnvironment(step);
    } catch (const EnvironmentRefused& e) {
      fail(step.column, e.what());
    }
    return;
  }
  // A form file named by a step is reported at the step; the command line's at the file.
  auto loadFile = [&](const std::string& path, int column) {
    std::string reason;
    std::optional<std::string> text = ReadInputFile(path, reason);
    if (!text && column > 0) fail(column, "cannot read form file '" + path + "': " + reason);
    if (!text) throw InputError(path, 0, 0, "cannot read the form file: " + reason);
    Load(*text, path);
  };
  if (step.op == Op::Load) {
    if (!step.args.empty()) {
      std::filesystem::path path =
          (std::filesystem::path(scenario.file).parent_path() / step.args[0].text).lexically_normal();
      loadFile(path.string(), step.args[0].column);
    } else {
      if (formFile_.empty()) fail(step.column, "no form file was given on the command line");
      loadFile(formFile_, 0);
    }
    return;
  }
  if (!form_) {
    if (formFile_.empty()) fail(step.column, "no form is loaded: give a form file or add a load step");
    loadFile(formFile_, 0);
  }
  if (step.op == Op::Save) {
    // As a designer saves: the component's design metrics are measured now.
    const std::filesystem::path path =
        (std::filesystem::path(scenario.file).parent_path() / step.args[0].text).lexically_normal();
    try {
      vcl::TSaveOptions options;
      options.CodePage = writeCodePage_;
      saved_.push_back({path.string(), vcl::SaveComponent(*form_, options)});
    } catch (const vcl::Exception& e) {
      Error(vcl::ToUtf8(e.Message()));
    }
    return;
  }
  try {
    ActOnForm(step);
  } catch (const InputError&) {
    throw;
  } catch (const vcl::Exception& e) {
    Error(vcl::ToUtf8(e.Message()));
  } catch (const std::exception& e) {
    Error(e.what());
  }
}

namespace {

int ScreenDensity() {
  const win32::HDC dc = win32::GetDC(nullptr);
  const int dpi = win32::GetDeviceCaps(dc, win32::LOGPIXELSX);
  win32::ReleaseDC(nullptr, dc);
  return dpi;
}

}  // namespace

void Runner::Load(const std::string& text, const std::string& shownPath) {
  // The unit reads the system (desktop composition) as it starts: at the first load, after the
  // scenario's environment lines have set the system up.
  Fitscaler::StartUnit();
  DisposeForm();
  scales_.reset();
  vcl::TReadOptions options;
  options.Designing = designing_;
  options.Lenient = !strict_;
  if (readCodePage_ != 0) options.CodePage = readCodePage_;
  options.Warning = [this](const std::string& file, int line, int column, const std::string& message) {
    Warning(line > 0 ? file + ":" + std::to_string(line) + ":" + std::to_string(column) : file, message);
  };
  // An inherited form is read over its ancestors, as its designer sees it; without them it
  // is read as it stands, which a strict read refuses.
  vcl::TAncestry ancestry = vcl::FindAncestors(shownPath, text, searchPath_);
  if (!ancestry.Missing.empty()) {
    if (strict_) throw InputError(shownPath, 1, 1, "ancestor not found: " + ancestry.Missing);
    Warning(shownPath, "ancestor not found: " + ancestry.Missing + "; read without it");
  }
  options.Ancestors = std::move(ancestry.Ancestors);
  DesignDensity density;
  if (designing_)
    options.CheckInteger = [&density](const std::string& path, std::int32_t value) {
      density.See(path, value);
    };
  form_ = ReadForm(
      text, shownPath,
      [this](double x, double y) {
        scales_ = Scales{x, y};
      },
      std::move(options), monitorAware_);
  // A designer opening the form on this screen sees its layout at the screen's density, so
  // the metrics a save measures here agree with the geometry it writes.
  if (designing_)
    if (const std::optional<int> design = density.Of(*form_)) ConvertLayout(*form_, *design, ScreenDensity());
  WarnUnappliedLayout(shownPath);
  win32::RECT r = WindowRect();
  loadedWidth_ = r.right - r.left;
  loadedHeight_ = r.bottom - r.top;
}

void Runner::Warning(const std::string& place, const std::string& message) {
  warnings_.push_back(place + ": warning: " + message);
}

namespace {

// The layout rules that the model applies only to the controls the resize pass leaves
// alone; the rules it never applies the reader names control by control.
void CollectUnapplied(const vcl::TComponent& owner, std::vector<std::string>& rules) {
  auto note = [&](const std::string& rule) {
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
  };
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    const vcl::TComponent* c = owner.Components(i);
    if (const auto* control = dynamic_cast<const vcl::TControl*>(c);
        control && control->Anchors() != vcl::kDefaultAnchors)
      note("Anchors");
    for (const std::string& path : vcl::KeptPropertyPaths(*c))
      for (const char* rule : {"Constraints"})
        if (path.rfind(rule, 0) == 0) note(rule);
    CollectUnapplied(*c, rules);
  }
}

}  // namespace

void Runner::WarnUnappliedLayout(const std::string& shownPath) {
  std::vector<std::string> rules;
  CollectUnapplied(*form_, rules);
  if (rules.empty()) return;
  std::string list;
  for (const std::string& rule : rules) list += (list.empty() ? "" : ", ") + rule;
  Warning(shownPath,
          list + " of " + vcl::FileClassName(*form_) + (rules.size() == 1 ? " is" : " are") +
              " kept and written back but not applied to the controls that the resize pass places");
}

// The window goes first, while the form's fields (which the component's instance list
// points into) are still there to answer its last messages.
void Runner::DisposeForm() {
  if (!form_) return;
  form_->DestroyHandle();
  form_.reset();
}

void Runner::Mistake(const Arg& at, const std::string& message) const {
  throw InputError(scenario_->file, step_->line, at.column, message);
}

}  // namespace fitx
