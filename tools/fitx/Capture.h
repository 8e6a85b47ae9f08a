// Reads a running form and its window into a FormView.
#pragma once

#include "tools/fitx/FormView.h"
#include "vcl/Forms.h"

namespace fitx {

FormView CaptureForm(vcl::TForm& form);

}  // namespace fitx
