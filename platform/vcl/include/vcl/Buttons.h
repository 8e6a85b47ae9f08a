// Buttons with pictures: the windowed bitmap button and the graphic speed button.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

FX_VCL_CONTROL(TBitBtn, TWinControl)  // Caption, Font, ParentFont
FX_VCL_PLAIN(TSpeedButton, TControl)  // Caption, Font, ParentFont

}  // namespace vcl
