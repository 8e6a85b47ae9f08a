// The common controls: a page control shows one tab sheet and keeps the others hidden; a
// status bar sits at the bottom; the rest keep what designers store as written.
#include "vcl/ComCtrls.h"

#include <algorithm>

#include "ControlProps.h"
#include "formfile/Value.h"

namespace vcl {

using detail::FontProp;
using detail::ParentFontProp;
using detail::TextProp;

namespace {

// The height of a row of tabs for a font of that size (points at 96 pixels per inch).
long long TabHeight(const TFont& font) {
  // MulDiv rounds to the nearest pixel, so a 9-point font gives 12 and a row of 22 with the fixed
  // 10 added. The LL makes the sum a long long, which cannot overflow for a huge font.
  return win32::MulDiv(font.Size(), 96, 72) + 10LL;
}

}  // namespace

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {}

// No pointer to the page shown is stored: it is the first visible sheet in child order, and null
// when there are no sheets or all are hidden.
TTabSheet* TPageControl::ActivePage() const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i)); sheet && sheet->Visible()) return sheet;
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  // Checked before anything changes, so a refused sheet leaves the pages as they were. Null passes
  // and hides every sheet.
  if (sheet && sheet->Parent() != this) throw EInvalidOperation(u"The tab sheet is not on this page control");
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* page = dynamic_cast<TTabSheet*>(Controls(i))) page->SetVisible(page == sheet);
  // The page shown is what a form written now names.
  if (sheet && !sheet->Name().empty()) {
    // Loaded looks for this same path and an Identifier value, so the two must agree. A null or
    // unnamed sheet leaves the record untouched.
    formfile::Property active;
    active.Path = "ActivePage";
    formfile::Value& value = active.Holder.emplace_back();
    value.K = formfile::Value::Kind::Identifier;
    value.Text = ToUtf8(sheet->Name());
    MakeFileRecord().Keep(std::move(active));
  }
}

// The form names the page shown by its component name; without one the first is shown.
void TPageControl::Loaded() {
  TWinControl::Loaded();
  TTabSheet* active = nullptr;
  if (const formfile::FileRecord* record = FileRecord())
    for (const formfile::Property& kept : record->Kept)
      if (kept.Path == "ActivePage" && kept.V().K == formfile::Value::Kind::Identifier)
        for (int i = 0; i < ControlCount() && !active; ++i)
          if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i));
              sheet && SameText(sheet->Name(), FromUtf8(kept.V().Text)))
            active = sheet;
  // Reached with active still null when the record names no page or none of the sheets has that
  // name; the first sheet is then taken. With no sheets it stays null.
  for (int i = 0; i < ControlCount() && !active; ++i) active = dynamic_cast<TTabSheet*>(Controls(i));
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* page = dynamic_cast<TTabSheet*>(Controls(i))) page->SetVisible(page == active);
  PlaceSheets();
}

// SetBounds is called only for a sheet that is out of place. TTabSheet::BoundsChanged calls back
// into this method, and the comparison is what ends that round once the sheets fit.
void TPageControl::PlaceSheets() {
  const win32::RECT area = DisplayRect();
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i)))
      if (sheet->Left() != area.left || sheet->Top() != area.top ||
          sheet->Width() != area.right - area.left || sheet->Height() != area.bottom - area.top)
        sheet->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TPageControl::BoundsChanged() {
  TWinControl::BoundsChanged();
  PlaceSheets();
}

// The tabs' height follows the font.
void TPageControl::FontChanged() {
  TWinControl::FontChanged();
  PlaceSheets();
}

// A sheet moved or resized on its own is put back over the page area. With no parent, or one of
// another class, the cast gives null and the bounds stand.
void TTabSheet::BoundsChanged() {
  TWinControl::BoundsChanged();
  if (auto* pages = dynamic_cast<TPageControl*>(Parent())) pages->PlaceSheets();
}

win32::RECT TPageControl::AlignRect() const {
  win32::RECT area = TWinControl::AlignRect();
  // Held to the bottom edge so the area never turns upside down: with a row of 22, an area from 0
  // to 100 starts at 22, but one from 0 to 15 starts at 15 and has no height.
  area.top = static_cast<int>(std::min<long long>(area.bottom, area.top + TabHeight(*Font())));
  return area;
}

const TClassInfo& TPageControl::StaticClassInfo() {
  static const TClassInfo info = detail::CreatableClass<TPageControl>(
      "TPageControl", &TWinControl::StaticClassInfo(), {FontProp(), ParentFontProp()},
      "ActivePage TabIndex MultiLine TabPosition Style Images TabHeight TabWidth HotTrack");
  return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetAlign(alClient);
}

const TClassInfo& TTabSheet::StaticClassInfo() {
  static const TClassInfo info = [] {
    const TClass control = &TControl::StaticClassInfo();
    std::vector<TPropInfo> props;
    // Copies of TControl's own entries, marked as not stored because the page control works out a
    // sheet's place and visibility itself. The lookup is dereferenced unchecked, so each name here
    // must be one that TControl publishes.
    for (const char* name : {"Left", "Top", "Width", "Height", "Visible", "Align"})
      props.push_back(detail::NotStored(*GetPropInfo(control, name)));
    props.push_back(TextProp("Caption"));
    props.push_back(FontProp());
    props.push_back(ParentFontProp());
    return detail::CreatableClass<TTabSheet>("TTabSheet", &TWinControl::StaticClassInfo(), std::move(props),
                                             "ImageIndex TabVisible PageIndex Highlighted DesignSize");
  }();
  return info;
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  SetAlign(alBottom);
}

// AlignProp is given the same alBottom that the constructor sets; change both together.
const TClassInfo& TStatusBar::StaticClassInfo() {
  static const TClassInfo info =
      detail::CreatableClass<TStatusBar>("TStatusBar", &TWinControl::StaticClassInfo(),
                                         {detail::AlignProp(alBottom), FontProp(), ParentFontProp()},
                                         "Panels SimplePanel SimpleText SizeGrip AutoHint UseSystemFont");
  return info;
}

// In these lists the names are parted by blanks, and adjacent literals are joined as they stand,
// so a literal continued on the next line must end in a blank.
FX_VCL_CONTROL_IMPL(TProgressBar, TWinControl, u"FxProgressBar",
                    "Min Max Position Step Smooth Orientation State")
FX_VCL_CONTROL_IMPL(
    TTrackBar, TWinControl, u"FxTrackBar",
    "Min Max Position Frequency Orientation TickStyle TickMarks PageSize LineSize SelStart SelEnd")
FX_VCL_CONTROL_IMPL(
    TTreeView, TWinControl, u"FxTreeView",
    "Items.NodeData Items.Data Indent ReadOnly ShowRoot ShowLines ShowButtons HideSelection Images "
    "RowSelect AutoExpand SortType",
    FontProp(), ParentFontProp())
FX_VCL_CONTROL_IMPL(
    TListView, TWinControl, u"FxListView",
    "Columns Items.ItemData Items.Data ViewStyle ReadOnly RowSelect SmallImages LargeImages GridLines "
    "HideSelection MultiSelect Checkboxes ColumnClick SortType",
    FontProp(), ParentFontProp())

}  // namespace vcl
