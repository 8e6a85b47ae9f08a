// Registration of the model's own classes, done on the first registry lookup.
#include "Identifiers.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vcl::detail {

void RegisterModelClasses() {
  static const bool registered = [] {
    for (TClass cls : {&TComponent::StaticClassInfo(), &TControl::StaticClassInfo(),
                       &TWinControl::StaticClassInfo(), &TScrollingWinControl::StaticClassInfo(),
                       &TForm::StaticClassInfo(), &TGenericForm::StaticClassInfo(),
                       &TFrame::StaticClassInfo(), &TButton::StaticClassInfo(), &TCheckBox::StaticClassInfo(),
                       &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(), &TListBox::StaticClassInfo(),
                       &TLabel::StaticClassInfo(), &TPanel::StaticClassInfo(), &TShape::StaticClassInfo(),
                       &TBevel::StaticClassInfo(), &TTimer::StaticClassInfo(), &TFont::StaticClassInfo()})
      RegisterClass(cls);
    return true;
  }();
  (void)registered;
}

}  // namespace vcl::detail
