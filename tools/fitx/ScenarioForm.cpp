// The runner's form, whose published methods follow the file being read.
#include "tools/fitx/ScenarioForm.h"

#include <regex>

namespace fitx {

ScenarioForm::ScenarioForm(const std::vector<std::string>& handlerNames,
                           std::function<void(double, double)> onScales)
    : vcl::TGenericForm(nullptr), onScales_(std::move(onScales)) {
  for (const std::string& name : handlerNames)
    AddMethod(name, "TExitResizeEvent", vcl::MethodCode<&ScenarioForm::ExitResize>());
}

void ScenarioForm::ExitResize(vcl::TObject*, double XScale, double YScale) {
  onScales_(XScale, YScale);
}

std::vector<std::string> ExitResizeHandlers(std::string_view formText) {
  static const std::regex binding(R"((?:^|[\s.])OnExitResize\s*=\s*([A-Za-z_][A-Za-z0-9_]*))",
                                  std::regex::icase);
  std::vector<std::string> names;
  std::string text(formText);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), binding); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1].str());
  return names;
}

}  // namespace fitx
