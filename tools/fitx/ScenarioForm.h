// The form a scenario loads its file into: a generic form whose published methods answer
// to every handler name that the file binds to OnExitResize, so any form file loads and
// the runner still hears each pass's scales.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Forms.h"

namespace fitx {

class ScenarioForm : public vcl::TGenericForm {
 public:
  // handlerNames: the method names that the form file gives OnExitResize. monitorAware, when
  // given, is set on every TFitscaler of the form before it starts.
  ScenarioForm(const std::vector<std::string>& handlerNames, std::function<void(double, double)> onScales,
               std::optional<bool> monitorAware = std::nullopt);

  // The reader starts the form before the components it holds.
  void Loaded() override;

  // The handler every bound name leads to.
  void ExitResize(vcl::TObject* Sender, double XScale, double YScale);

 private:
  std::function<void(double, double)> onScales_;
  std::optional<bool> monitorAware_;
};

// The handler names a form file binds to OnExitResize ("OnExitResize = Name" lines).
std::vector<std::string> ExitResizeHandlers(std::string_view formText);

}  // namespace fitx
