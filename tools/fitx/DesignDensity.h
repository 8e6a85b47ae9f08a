// A form opened as a designer on a screen of another density sees it: its layout converted
// from the density it was designed at to the screen's, so that what fitx save writes has
// geometry and design metrics of the same screen.
#pragma once

#include <optional>
#include <string>

#include "vcl/Forms.h"

namespace fitx {

// The density a form file says its layout is in: the component's stored DesignDpiW, else the
// form's PixelsPerInch. Fed with every integer the reader sees (path as "Fitscaler1.DesignDpiW").
class DesignDensity {
 public:
  void See(const std::string& path, int value);
  // Nothing when the file gives neither.
  std::optional<int> Of(const vcl::TForm& form) const;

 private:
  std::optional<int> stored_;
};

// Scales the form's client size and every control's bounds by screen / design (halves away
// from zero), and makes the form's PixelsPerInch the screen's.
void ConvertLayout(vcl::TForm& form, int design, int screen);

}  // namespace fitx
