// Form files into forms, with the reader's errors turned into fitx's input errors.
#include "tools/fitx/ReadForm.h"

#include "fitscaler/Fitscaler.h"
#include "tools/fitx/Scenario.h"
#include "vcl/FormFile.h"

namespace fitx {

std::unique_ptr<ScenarioForm> ReadForm(const std::string& text, const std::string& file,
                                       std::function<void(double, double)> onScales) {
  auto form = std::make_unique<ScenarioForm>(ExitResizeHandlers(text), std::move(onScales));
  vcl::TReadOptions options;
  options.FileName = file;
  try {
    vcl::ReadComponent(*form, text, options);
  } catch (const vcl::EParserError& e) {
    throw InputError(e.File().empty() ? file : e.File(), e.Line(), e.Column(), vcl::ToUtf8(e.Detail()));
  } catch (const vcl::Exception& e) {
    throw InputError(file, 0, 0, vcl::ToUtf8(e.Message()));
  }
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* component = dynamic_cast<Fitscaler::TFitscaler*>(form->Components(i));
    if (component == nullptr) continue;
    if (!component->FOnExitResize)
      component->FOnExitResize = Fitscaler::TExitResizeEvent::Of<&ScenarioForm::ExitResize>(form.get());
    break;
  }
  return form;
}

}  // namespace fitx
