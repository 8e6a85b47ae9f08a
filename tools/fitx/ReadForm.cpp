// Form files into forms, with the reader's errors turned into fitx's input errors.
#include "tools/fitx/ReadForm.h"

#include <algorithm>
#include <cctype>

#include "fitscaler/Fitscaler.h"
#include "tools/fitx/Scenario.h"
#include "vcl/FormFile.h"

namespace fitx {

namespace {

// A form file's number that no coordinate arithmetic uses: a tag, a colour or a help
// context, named by the last part of its property path in any letter case.
bool IsOpaqueNumber(const std::string& path) {
  std::string last = path.substr(path.rfind('.') + 1);
  std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::tolower(c); });
  return last == "tag" || last == "helpcontext" || (last.size() >= 5 && last.ends_with("color"));
}

// The text in which the file's handler names are looked for: a binary file's text form (a
// damaged one has none; the read reports it).
std::string HandlerText(const std::string& bytes, const vcl::TReadOptions& options) {
  if (!vcl::IsBinaryFormFile(bytes)) return bytes;
  try {
    vcl::TReadOptions quiet = options;
    quiet.Warning = nullptr;
    return vcl::ConvertFormFile(bytes, vcl::TFormFormat::Text, quiet, 65001);
  } catch (const vcl::Exception&) {
    return {};
  }
}

}  // namespace

std::unique_ptr<ScenarioForm> ReadForm(const std::string& text, const std::string& file,
                                       std::function<void(double, double)> onScales,
                                       vcl::TReadOptions options, std::optional<bool> monitorAware) {
  auto form = std::make_unique<ScenarioForm>(ExitResizeHandlers(HandlerText(text, options)),
                                             std::move(onScales), monitorAware);
  options.FileName = file;
  // Coordinates, sizes and font sizes of a form file are held to the range of scenario
  // lines, inside which nothing the form, the component or the pictures work out overflows.
  // Numbers that nothing computes with keep their full range.
  // A caller's own look at the values comes after the range check.
  options.CheckInteger = [seen = std::move(options.CheckInteger)](const std::string& path,
                                                                  std::int32_t value) {
    if (seen) seen(path, value);
    if (IsOpaqueNumber(path)) return;
    if (value < -kMaxCoordinate || value > kMaxCoordinate)
      throw vcl::EPropertyError(vcl::FromUtf8(std::to_string(value) + " is outside the range " +
                                              std::to_string(-kMaxCoordinate) + " to " +
                                              std::to_string(kMaxCoordinate)));
  };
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
    if (!component->OnExitResize())
      component->SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&ScenarioForm::ExitResize>(form.get()));
    break;
  }
  return form;
}

}  // namespace fitx
