// Reading a form file into the form that fitx runs: shared by the scenario runner and fitx show.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/fitx/ScenarioForm.h"
#include "vcl/FormFile.h"

namespace fitx {

// Reads form-file text (file: the name messages give it) into a new form; a mistake in the file,
// or a coordinate, size or font size outside the range fitx works in, is an InputError at its
// place. onScales hears every resize pass's scales, also when the file binds no handler to its
// TFitscaler's OnExitResize. options carries the reading mode (strict or lenient, designing).
// monitorAware, when given, is the MonitorAware that every TFitscaler of the form starts with,
// whatever the file says.
std::unique_ptr<ScenarioForm> ReadForm(const std::string& text, const std::string& file,
                                       std::function<void(double, double)> onScales,
                                       vcl::TReadOptions options = {},
                                       std::optional<bool> monitorAware = std::nullopt);

}  // namespace fitx
