// The page's hold on a run: a form file's text and the scenario lines the page has gathered
// (environment lines and steps, as fitx reads them), run by fitx's own runner on the simulated
// system, so that what the page shows is what `fitx run` prints and draws for the same lines.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tools/fitx/Runner.h"
#include "tools/fitx/SimEnvironment.h"

namespace web {

// What one call left on the screen.
struct PageResult {
  bool ok = false;
  std::string output;                 // the run's text, as fitx run prints it, from its start
  std::vector<std::string> warnings;  // the reader's, "FILE:LINE:COLUMN: warning: ..."
  // When not ok: the message, and where it is ("form" or "steps") at which line and column
  // (0 when the message has no place).
  std::string error;
  std::string errorIn;
  int line = 0;
  int column = 0;
  std::string svg;  // the form as it stands now, as fitx draws a snapshot
  // The form's outer rectangle on the virtual screen, and the monitor it is on ("" without
  // monitor lines).
  int left = 0, top = 0, width = 0, height = 0;
  std::string monitor;
  std::string properties;  // the component's published properties, "Name=Value" a line
};

class PageSession {
 public:
  PageSession();
  ~PageSession();

  // Runs `lines` from the start on a fresh simulated system, with the form file `name` (a plain
  // file name) holding `formText`. A failure (a mistake in the form or the lines) leaves the
  // session as it was before the call.
  PageResult Start(const std::string& name, const std::string& formText, bool strict,
                   const std::string& lines);
  // One more scenario line on the running form (a drag step, say); its output adds to the run's.
  // With `pictureOnly`, the result holds the picture and the form's rectangle alone (a live
  // drag shows nothing else, and copying the run's text out at every move costs a frame).
  PageResult Step(const std::string& line, bool pictureOnly = false);
  // The form as it stands, written as a designer saves it (design metrics measured now); empty
  // with no form.
  std::string Save();

 private:
  struct Run;
  PageResult Finish(Run& run, const fitx::RunResult& result, bool pictureOnly = false);

  std::unique_ptr<Run> run_;
};

// The example forms the module carries (file names, sorted), in /examples/forms of its files.
std::vector<std::string> ExampleNames();

}  // namespace web
