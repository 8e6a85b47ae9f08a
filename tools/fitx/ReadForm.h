// Reading a form file into the form that fitx runs: shared by the scenario runner and fitx show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/fitx/ScenarioForm.h"

namespace fitx {

// Reads form-file text (file: the name messages give it) into a new form; a mistake in the file
// is an InputError at its place. onScales hears every resize pass's scales, also when the file
// binds no handler to its TFitscaler's OnExitResize.
std::unique_ptr<ScenarioForm> ReadForm(const std::string& text, const std::string& file,
                                       std::function<void(double, double)> onScales);

}  // namespace fitx
