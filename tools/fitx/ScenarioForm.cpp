// The runner's form, whose published methods follow the file being read.
#include "tools/fitx/ScenarioForm.h"

#include <cctype>

#include "fitscaler/Fitscaler.h"

namespace fitx {

ScenarioForm::ScenarioForm(const std::vector<std::string>& handlerNames,
                           std::function<void(double, double)> onScales, std::optional<bool> monitorAware)
    : vcl::TGenericForm(nullptr), onScales_(std::move(onScales)), monitorAware_(monitorAware) {
  for (const std::string& name : handlerNames)
    AddMethod(name, "TExitResizeEvent", vcl::MethodCode<&ScenarioForm::ExitResize>());
}

void ScenarioForm::Loaded() {
  vcl::TGenericForm::Loaded();
  if (!monitorAware_) return;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* scaler = dynamic_cast<Fitscaler::TFitscaler*>(Components(i)))
      scaler->SetMonitorAware(*monitorAware_);
}

void ScenarioForm::ExitResize(vcl::TObject*, double XScale, double YScale) {
  onScales_(XScale, YScale);
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool SameLetters(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

}  // namespace

// One pass over the text, each position looked at a bounded number of times: the file
// may be of any size, so the scan takes time in proportion to it and no stack at all.
// It looks for the words anywhere (a caption that holds them only adds a name that no
// property uses), as a binding may be written with any blanks around its '='.
std::vector<std::string> ExitResizeHandlers(std::string_view formText) {
  static constexpr std::string_view kEvent = "onexitresize";
  std::vector<std::string> names;
  std::size_t i = 0;
  while ((i = formText.find_first_of("Oo", i)) != std::string_view::npos) {
    const bool startsWord = i == 0 || IsSpace(formText[i - 1]) || formText[i - 1] == '.';
    if (!startsWord || !SameLetters(formText.substr(i), kEvent)) {
      ++i;
      continue;
    }
    i += kEvent.size();
    std::size_t j = i;
    while (j < formText.size() && IsSpace(formText[j])) ++j;
    if (j >= formText.size() || formText[j] != '=') continue;
    ++j;
    while (j < formText.size() && IsSpace(formText[j])) ++j;
    if (j >= formText.size() || !IsIdentStart(formText[j])) continue;
    const std::size_t start = j;
    while (j < formText.size() && IsIdentChar(formText[j])) ++j;
    names.emplace_back(formText.substr(start, j - start));
    i = j;
  }
  return names;
}

}  // namespace fitx
