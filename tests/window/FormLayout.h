// A form's layout as text, to compare two forms pixel for pixel: its client size, its font, and
// every control's bounds and font in component order; and forms read from text, freed with
// their window.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace fxtest {

struct FormDeleter {
  void operator()(vcl::TGenericForm* form) const {
    form->DestroyHandle();
    delete form;
  }
};
using FormPtr = std::unique_ptr<vcl::TGenericForm, FormDeleter>;

// A frame's own components follow it.
inline void DumpControls(const vcl::TComponent& owner, std::ostringstream& out) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    const auto* c = dynamic_cast<const vcl::TControl*>(owner.Components(i));
    if (c == nullptr) continue;
    out << vcl::ToUtf8(c->Name()) << ' ' << c->Left() << ',' << c->Top() << ',' << c->Width() << ','
        << c->Height() << " font=" << (c->Font() ? c->Font()->Size() : 0) << '\n';
    if (dynamic_cast<const vcl::TFrame*>(c) != nullptr) DumpControls(*c, out);
  }
}

inline std::string Dump(const vcl::TForm& form) {
  std::ostringstream out;
  out << "client=" << form.ClientWidth() << 'x' << form.ClientHeight() << " font=" << form.Font()->Size()
      << '\n';
  DumpControls(form, out);
  return out.str();
}

}  // namespace fxtest
