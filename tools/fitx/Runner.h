// Runs a parsed scenario against a form file on the simulated system: environment lines
// turn the system's knobs, steps act on the form, dumps and snapshots record what came of
// it. Refused operations become "error" lines; bad input stops the run with InputError.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fitx/Environment.h"
#include "tools/fitx/FormView.h"
#include "tools/fitx/Scenario.h"
#include "tools/fitx/ScenarioForm.h"
#include "tools/fitx/Svg.h"

namespace Fitscaler {
class TFitscaler;
}

namespace fitx {

// A form file that a "save" step wrote, held until the run has finished.
struct SavedForm {
  std::string path;
  std::string text;
};

struct RunResult {
  std::string output;  // dump and error lines
  std::vector<Picture> pictures;
  std::vector<std::string> warnings;  // "file:line:column: warning: ..." of the forms loaded
  std::vector<SavedForm> saved;
};

class Runner {
 public:
  // formFile: the form of the command line (may be empty); a scenario loads it with a bare
  // "load", or by itself at its first step on the form.
  Runner(Environment& environment, std::string formFile);
  ~Runner();

  // Checks every step against the model (property names and values, class names) before
  // anything runs; throws InputError at the first mistake.
  static void Check(const Scenario& scenario);

  // The first "load FILE" step when the scenario never reads the command line's form (no bare
  // "load", no step on the form before its first load), else null.
  static const Step* OwnFormLoad(const Scenario& scenario);

  // Hands over what the run gathered (once: the runner keeps none of it). A later call goes on
  // with the same form and system; the scenarios of earlier calls must outlive the runner.
  RunResult Run(const Scenario& scenario);
  // The form loaded last, or null.
  ScenarioForm* Form() const { return form_.get(); }
  // The form as the dump and the pictures show it, with its monitor where monitors are named.
  FormView Capture();
  // Whether snapshots keep their pictures (the default); a run that writes no pictures
  // keeps none, so that its memory does not grow with every snapshot.
  void SetKeepPictures(bool keep) { keepPictures_ = keep; }

  // Strict: a class or property of a form file that the model does not know is an error;
  // otherwise (the default) it is kept, shown as a plain control, and warned about.
  // Designing: forms load as a designer opens them (no start-up conversion).
  void SetReadMode(bool strict, bool designing) {
    strict_ = strict;
    designing_ = designing;
  }
  // The code page of form files that are not UTF-8 (0: the reader's default), and of the
  // text that save steps write (0: the one the form was read in).
  void SetCodePages(int read, int write) {
    readCodePage_ = read;
    writeCodePage_ = write;
  }
  // Folders where an inherited form's ancestors are looked for, after the form's own.
  void SetSearchPath(std::vector<std::string> folders) { searchPath_ = std::move(folders); }

 private:
  void Apply(const Scenario& scenario, const Step& step);
  void ApplyEnvironment(const Step& step);
  // Reads a form file's text (shownPath names it in messages) and starts the form.
  void Load(const std::string& text, const std::string& shownPath);
  void DisposeForm();
  void ActOnForm(const Step& step);
  void Drag(const Step& step);
  Fitscaler::TFitscaler* Component();
  vcl::TComponent* FindByName(const std::string& name);
  // The component a step names; a name that no component bears is a mistake in the scenario.
  vcl::TComponent& Named(const Arg& name);
  vcl::TControl& NamedControl(const Arg& name);
  [[noreturn]] void Mistake(const Arg& at, const std::string& message) const;
  win32::RECT WindowRect();
  int Length(const Arg& arg, bool horizontal) const;
  void CheckTaskbarFits(const Step& step) const;
  std::string DumpHeading() const;
  void Error(const std::string& message);
  void Set(const Step& step);
  void Create(const Step& step);
  // Monitors named by the scenario's monitor lines.
  void AddMonitor(const std::string& name, long long left, long long top, long long width, long long height,
                  int dpi, bool primary);
  win32::HMONITOR MonitorNamed(const std::string& name) const;
  // Warns once per form of the layout rules it holds that the model keeps without applying.
  void WarnUnappliedLayout(const std::string& shownPath);
  void Warning(const std::string& place, const std::string& message);

  Environment& environment_;
  std::string formFile_;
  std::unique_ptr<ScenarioForm> form_;
  int loadedWidth_ = 0;  // outer size when loaded: the base of N% sizes
  int loadedHeight_ = 0;
  std::optional<Scales> scales_;
  const Scenario* scenario_ = nullptr;  // while it runs
  const Step* step_ = nullptr;          // the step running now, and the one before it
  const Step* previous_ = nullptr;
  std::ostringstream out_;
  std::vector<Picture> pictures_;
  bool keepPictures_ = true;
  int snapshots_ = 0;
  struct NamedMonitor {
    std::string name;
    win32::HMONITOR handle;
  };
  std::vector<NamedMonitor> monitors_;  // empty until the first monitor line
  std::vector<std::string> warnings_;
  std::vector<SavedForm> saved_;
  bool strict_ = false;
  std::vector<std::string> searchPath_;
  // A monitoraware line: the switch every TFitscaler of the forms loaded after it starts with.
  std::optional<bool> monitorAware_;
  bool designing_ = false;
  int readCodePage_ = 0;
  int writeCodePage_ = 0;
};

}  // namespace fitx
