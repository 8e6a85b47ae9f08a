// Buttons with pictures, the string grid, menus, action lists, file dialogs and image
// lists: classes whose designer values the model keeps as written.
#include "ControlProps.h"
#include "vcl/Buttons.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"

namespace vcl {

using detail::FontProp;
using detail::ParentFontProp;
using detail::TextProp;

// Defines these classes by one macro use each, giving the class, its base and a string of property
// names separated by blanks; the windowed controls also name their window class. Properties built
// with TextProp, FontProp and ParentFontProp stand outside that string, so TBitBtn's Caption is
// not in it while TMenuItem's is. The compiler joins adjacent string pieces, so a piece that goes
// on in the next line must end in a blank: without it "ColWidths" and "RowHeights" would become
// one name. TSaveDialog derives from TComponent, not from TOpenDialog, so a property for both
// dialogs has to be added to both strings.
FX_VCL_CONTROL_IMPL(TBitBtn, TWinControl, u"FxBitBtn",
                    "Kind Glyph.Data NumGlyphs ModalResult Default Cancel Layout Spacing Margin",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_PLAIN_IMPL(TSpeedButton, TControl,
                  "Glyph.Data NumGlyphs Flat GroupIndex Down AllowAllUp Layout Spacing Margin Transparent",
                  TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(
    TStringGrid, TWinControl, u"FxStringGrid",
    "ColCount RowCount DefaultColWidth DefaultRowHeight FixedCols FixedRows Options ColWidths "
    "RowHeights ScrollBars GridLineWidth FixedColor DefaultDrawing",
    FontProp(), ParentFontProp())

FX_VCL_PLAIN_IMPL(
    TMenuItem, TNestingComponent,
    "Caption ShortCut Checked RadioItem GroupIndex ImageIndex Default Enabled Visible Hint Break "
    "AutoCheck Action")
FX_VCL_PLAIN_IMPL(TMainMenu, TNestingComponent, "Images AutoHotkeys AutoMerge")
FX_VCL_PLAIN_IMPL(TPopupMenu, TNestingComponent, "Images AutoPopup Alignment")
FX_VCL_PLAIN_IMPL(TActionList, TNestingComponent, "Images State")
FX_VCL_PLAIN_IMPL(TAction, TComponent,
                  "Caption Category Hint ImageIndex ShortCut Checked Enabled Visible GroupIndex AutoCheck "
                  "SecondaryShortCuts")
FX_VCL_PLAIN_IMPL(TOpenDialog, TComponent, "DefaultExt FileName Filter FilterIndex InitialDir Options Title")
FX_VCL_PLAIN_IMPL(TSaveDialog, TComponent, "DefaultExt FileName Filter FilterIndex InitialDir Options Title")
FX_VCL_PLAIN_IMPL(TImageList, TComponent,
                  "Height Width Bitmap AllocBy BkColor BlendColor ColorDepth DrawingStyle ImageType Masked "
                  "ShareImages")

}  // namespace vcl
