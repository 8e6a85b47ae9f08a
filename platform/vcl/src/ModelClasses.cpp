// Registration of the model's own classes, done on the first registry lookup.
#include "Identifiers.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace vcl::detail {

// Takes the address of the static class description of the components and controls the model
// offers and hands them to RegisterClass one after another, on the first call only. Naming a class
// here refers to its StaticClassInfo, and that reference is what makes the linker pull its object
// file out of a static library. A new class of the model needs its own entry in this hand-written
// list, as nothing here finds classes by itself. Later calls return at once, so callers need not
// keep track of whether it has run.
void RegisterModelClasses() {
  // The initialiser of a local static runs once, even with several threads calling. If
  // RegisterClass throws, the static stays uninitialised and the next call goes through the list
  // again from its start. Nothing that RegisterClass reaches may call back here, since re-entering
  // the initialisation is undefined.
  static const bool registered = [] {
    // The braced list takes its element type from the entries, so they must all be pointers of one
    // and the same type.
    for (TClass cls : {&TComponent::StaticClassInfo(),   &TControl::StaticClassInfo(),
                       &TWinControl::StaticClassInfo(),  &TScrollingWinControl::StaticClassInfo(),
                       &TForm::StaticClassInfo(),        &TGenericForm::StaticClassInfo(),
                       &TFrame::StaticClassInfo(),       &TButton::StaticClassInfo(),
                       &TCheckBox::StaticClassInfo(),    &TEdit::StaticClassInfo(),
                       &TMemo::StaticClassInfo(),        &TListBox::StaticClassInfo(),
                       &TLabel::StaticClassInfo(),       &TPanel::StaticClassInfo(),
                       &TShape::StaticClassInfo(),       &TBevel::StaticClassInfo(),
                       &TTimer::StaticClassInfo(),       &TFont::StaticClassInfo(),
                       &TGroupBox::StaticClassInfo(),    &TRadioButton::StaticClassInfo(),
                       &TRadioGroup::StaticClassInfo(),  &TComboBox::StaticClassInfo(),
                       &TScrollBar::StaticClassInfo(),   &TStaticText::StaticClassInfo(),
                       &TBitBtn::StaticClassInfo(),      &TSpeedButton::StaticClassInfo(),
                       &TImage::StaticClassInfo(),       &TScrollBox::StaticClassInfo(),
                       &TSplitter::StaticClassInfo(),    &TPageControl::StaticClassInfo(),
                       &TTabSheet::StaticClassInfo(),    &TStatusBar::StaticClassInfo(),
                       &TProgressBar::StaticClassInfo(), &TTrackBar::StaticClassInfo(),
                       &TTreeView::StaticClassInfo(),    &TListView::StaticClassInfo(),
                       &TStringGrid::StaticClassInfo(),  &TMenuItem::StaticClassInfo(),
                       &TMainMenu::StaticClassInfo(),    &TPopupMenu::StaticClassInfo(),
                       &TActionList::StaticClassInfo(),  &TAction::StaticClassInfo(),
                       &TOpenDialog::StaticClassInfo(),  &TSaveDialog::StaticClassInfo(),
                       &TImageList::StaticClassInfo(),   &TGridPanel::StaticClassInfo()})
      RegisterClass(cls);
    // The value carries no information; it only gives the static something to be initialised with.
    return true;
  }();
  (void)registered;
}

}  // namespace vcl::detail
