// The standard controls: which of them publish Font, Caption or Text, what else they keep
// as written, and their window classes; graphic controls and the timer have no window.
#include "vcl/StdCtrls.h"

#include <algorithm>

#include "ControlProps.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

using detail::CreatableClass;
using detail::FontProp;
using detail::ParentFontProp;
using detail::TextProp;

// The descriptors are given in the order Caption, Font, ParentFont, Text. GetPropList returns the
// properties a class adds in the order of its table, so moving a descriptor changes the order in
// which properties are listed.
FX_VCL_CONTROL_IMPL(TButton, TWinControl, u"FxButton", "Default Cancel ModalResult WordWrap",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TCheckBox, TWinControl, u"FxCheckBox", "Checked State AllowGrayed Alignment WordWrap",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TEdit, TWinControl, u"FxEdit",
                    "ReadOnly MaxLength PasswordChar CharCase NumbersOnly AutoSelect TextHint BorderStyle",
                    FontProp(), ParentFontProp(), TextProp("Text"))
FX_VCL_CONTROL_IMPL(TMemo, TWinControl, u"FxMemo",
                    "Lines.Strings ScrollBars ReadOnly WordWrap WantReturns WantTabs MaxLength", FontProp(),
                    ParentFontProp(), TextProp("Text"))
FX_VCL_CONTROL_IMPL(TListBox, TWinControl, u"FxListBox",
                    "Items.Strings ItemHeight ItemIndex Sorted MultiSelect Columns Style ExtendedSelect",
                    FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TPanel, TWinControl, u"FxPanel",
                    "BevelOuter BevelInner BevelWidth BevelKind BevelEdges BorderWidth BorderStyle Alignment "
                    "VerticalAlignment FullRepaint Locked ShowCaption ParentBackground DesignSize",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TRadioButton, TWinControl, u"FxRadioButton", "Checked Alignment WordWrap",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TComboBox, TWinControl, u"FxComboBox",
                    "Items.Strings ItemIndex Style DropDownCount Sorted CharCase MaxLength ItemHeight",
                    FontProp(), ParentFontProp(), TextProp("Text"))
FX_VCL_CONTROL_IMPL(TScrollBar, TWinControl, u"FxScrollBar",
                    "Kind Max Min Position PageSize LargeChange SmallChange")
FX_VCL_CONTROL_IMPL(TStaticText, TWinControl, u"FxStaticText", "Alignment BorderStyle Transparent",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TGridPanel, TWinControl, u"FxGridPanel",
                    "ColumnCollection RowCollection ControlCollection ExpandStyle BevelOuter",
                    TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(TGroupBox, TWinControl, u"FxGroupBox", "DesignSize", TextProp("Caption"), FontProp(),
                    ParentFontProp())

// The caption runs along the top edge: aligned children start below it.
win32::RECT TGroupBox::AlignRect() const {
  // AlignControls cuts its strips from this rectangle, so lowering the top edge moves children
  // aligned to the top, left, right or client, while those aligned to the bottom stay at the
  // bottom edge.
  win32::RECT area = TWinControl::AlignRect();
  // The font size is turned from points (72 to the inch) into pixels at 96 to the inch, plus 4 for
  // spacing: size 9 gives 12 + 4, so children start at 16. The minimum keeps the top from passing
  // the bottom: in a client area 10 high it stops at 10 and leaves no height.
  area.top = static_cast<int>(
      std::min<long long>(area.bottom, area.top + win32::MulDiv(Font()->Size(), 96, 72) + 4LL));
  return area;
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {}

// Lookups climb the Parent chain, so Caption, Font, ParentFont and the kept DesignSize come from
// TGroupBox and are not repeated here.
FX_VCL_CLASS_INFO(TRadioGroup, TGroupBox, "Items.Strings ItemIndex Columns")

FX_VCL_PLAIN_IMPL(TLabel, TControl,
                  "Alignment WordWrap Layout Transparent FocusControl ShowAccelChar EllipsisPosition",
                  TextProp("Caption"), FontProp(), ParentFontProp())
FX_VCL_PLAIN_IMPL(TShape, TControl, "Shape Brush.* Pen.*")
FX_VCL_PLAIN_IMPL(TBevel, TControl, "Shape Style")
FX_VCL_PLAIN_IMPL(TImage, TControl, "Picture.Data Stretch Center Proportional Transparent IncrementalDisplay")
FX_VCL_PLAIN_IMPL(TTimer, TComponent, "Enabled Interval")

TSplitter::TSplitter(TComponent* owner) : TControl(owner) {
  // This must match the default given to AlignProp below: an Align left out of a file as the
  // default gets its value from this constructor.
  SetAlign(alLeft);
}

// GetPropInfo starts at the class itself, so this Align is found before an inherited one; in
// GetPropList it takes over the inherited entry's position.
FX_VCL_CLASS_INFO(TSplitter, TControl, "MinSize ResizeStyle Beveled AutoSnap", detail::AlignProp(alLeft))

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {}

// KeepsProperty treats a trailing * as a prefix match that needs at least one more character:
// HorzScrollBar.Range is kept by HorzScrollBar.*, but HorzScrollBar alone is not.
FX_VCL_CLASS_INFO(TScrollBox, TScrollingWinControl, "BorderStyle HorzScrollBar.* VertScrollBar.* AutoScroll",
                  FontProp(), ParentFontProp())

}  // namespace vcl
