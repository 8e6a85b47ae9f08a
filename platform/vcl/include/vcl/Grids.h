// The string grid: a windowed control whose cells and sizes are kept as written.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

FX_VCL_CONTROL(TStringGrid, TWinControl)  // Font, ParentFont

}  // namespace vcl
