// Menus, action lists, file dialogs and image lists: non-visual components that forms hold,
// kept with their place on the design surface and their values as written. Menus, menu
// items and action lists hold their items in their own blocks.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

FX_VCL_PLAIN(TMenuItem, TNestingComponent)
FX_VCL_PLAIN(TMainMenu, TNestingComponent)
FX_VCL_PLAIN(TPopupMenu, TNestingComponent)
FX_VCL_PLAIN(TActionList, TNestingComponent)
FX_VCL_PLAIN(TAction, TComponent)
FX_VCL_PLAIN(TOpenDialog, TComponent)
FX_VCL_PLAIN(TSaveDialog, TComponent)
FX_VCL_PLAIN(TImageList, TComponent)

}  // namespace vcl
