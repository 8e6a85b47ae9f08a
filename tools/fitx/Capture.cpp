// What the dump and the pictures show comes from the model's controls (bounds, fonts,
// names) and from the window itself (outer rectangle, client size, show state).
#include "tools/fitx/Capture.h"

#include <unordered_map>
#include <vector>

#include "component/Tools.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StandIn.h"
#include "win32/win32.h"

namespace fitx {

namespace {

bool Publishes(const vcl::TComponent& c, const char* property) {
  return vcl::GetPropInfo(c.ClassType(), property) != nullptr;
}

void AddControl(FormView& view, vcl::TForm& form, vcl::TControl& control) {
  ControlView c;
  c.name = vcl::ToUtf8(control.Name());
  c.className = control.ClassName();
  c.owner = control.Owner() ? vcl::ToUtf8(control.Owner()->Name()) : std::string();
  if (control.Parent()) c.parent = vcl::ToUtf8(control.Parent()->Name());
  c.left = control.Left();
  c.top = control.Top();
  c.width = control.Width();
  c.height = control.Height();
  c.shown = control.Visible();
  // Each parent's offset is a 32-bit coordinate; their sum is taken in 64 bits and held
  // to the 32-bit range, as the pass holds what it computes.
  long long left = c.left, top = c.top;
  for (vcl::TWinControl* p = control.Parent(); p != nullptr && p != &form; p = p->Parent()) {
    left += p->Left();
    top += p->Top();
    c.shown = c.shown && p->Visible();
    ++c.depth;
  }
  c.clientLeft = Fitscaler::Saturate(left);
  c.clientTop = Fitscaler::Saturate(top);
  if (control.InheritsFrom(&vcl::TStandIn::StaticClassInfo())) c.unknownClass = vcl::FileClassName(control);
  if (Publishes(control, "Font")) {
    c.font = control.Font()->Size();
    c.fontName = vcl::ToUtf8(control.Font()->Name());
    c.fontBold = (control.Font()->Style() & (1u << vcl::fsBold)) != 0;
  }
  c.parentFont = control.ParentFont();
  if (Publishes(control, "Caption") || Publishes(control, "Text")) c.text = vcl::ToUtf8(control.GetText());
  view.controls.push_back(std::move(c));
}

// Controls in the order of their owner's components; what a control owns (a frame's
// children) follows it at once.
void AddOwned(FormView& view, vcl::TForm& form, const vcl::TComponent& owner,
              std::vector<const vcl::TControl*>& added) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    auto* control = dynamic_cast<vcl::TControl*>(owner.Components(i));
    if (control == nullptr) continue;
    AddControl(view, form, *control);
    added.push_back(control);
    AddOwned(view, form, *control, added);
  }
}

}  // namespace

FormView CaptureForm(vcl::TForm& form) {
  FormView view;
  view.name = vcl::ToUtf8(form.Name());
  view.caption = vcl::ToUtf8(form.GetText());
  view.font = form.Font()->Size();
  win32::HWND wnd = form.Handle();
  win32::RECT r{};
  win32::GetWindowRect(wnd, &r);
  view.rect = {r.left, r.top, r.right, r.bottom};
  win32::RECT client{};
  win32::GetClientRect(wnd, &client);
  view.clientWidth = client.right - client.left;
  view.clientHeight = client.bottom - client.top;
  view.state = win32::IsIconic(wnd)   ? WindowShow::Minimized
               : win32::IsZoomed(wnd) ? WindowShow::Maximized
                                      : WindowShow::Normal;
  view.visible = win32::IsWindowVisible(wnd) != 0;
  view.dpi = Fitscaler::TScreenDC().Caps(win32::LOGPIXELSY);
  std::vector<const vcl::TControl*> added;
  AddOwned(view, form, form, added);
  std::unordered_map<const vcl::TControl*, int> index;
  for (std::size_t i = 0; i < added.size(); ++i) index[added[i]] = static_cast<int>(i);
  for (std::size_t i = 0; i < added.size(); ++i)
    if (const auto it = index.find(added[i]->Parent()); it != index.end())
      view.controls[i].parentIndex = it->second;
  return view;
}

}  // namespace fitx
