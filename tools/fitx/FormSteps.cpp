// The scenario's steps on the form, each as a program or a user would take it: the form's own
// Show/Hide, MoveWindow and ShowWindow on its window, a border drag by the simulated user,
// property assignment through the model's run-time type information, the component's public
// methods; and the check of every step's names and values against the model before a run.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "fitscaler/Fitscaler.h"
#include "tools/fitx/Dump.h"
#include "tools/fitx/Runner.h"

namespace fitx {

using Fitscaler::TFitscaler;

namespace {

// Carries out the scenario's steps on the live form, after checking what can be checked without
// one. Check goes through the set and create steps against the class information and reports a
// mistake at its line and column; Set and Create rely on that and do not test the same lookups
// again. Component names are resolved only when a step runs, through FindByName, Named and
// NamedControl, because earlier steps may create, rename or free components. ActOnForm picks the
// action by the step's op and reads the window's current rectangle for moves, sizes and drags.
bool ParseInt(const std::string& text, long long* value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, *value);
  // Requiring ptr == last refuses trailing text such as 12px. When the number parses but lies
  // outside int, *value has been written although the result is false.
  return !text.empty() && ec == std::errc() && ptr == last && *value >= INT_MIN && *value <= INT_MAX;
}

// Letter case aside, the same word. The names compared with are ASCII, so a scenario's word
// that is not (or is not even UTF-8) simply differs.
bool SameAsciiWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The ordinal of an enumeration value given by name (any letter case) or by number.
int EnumOrdinal(const vcl::TPropInfo& prop, const std::string& text) {
  // Names are tried before numbers. A number is an index into the names, so with three names 2 is
  // the last one and 3 gives -1.
  for (std::size_t i = 0; i < prop.EnumNames.size(); ++i)
    if (SameAsciiWord(prop.EnumNames[i], text)) return static_cast<int>(i);
  long long n = 0;
  if (ParseInt(text, &n) && n >= 0 && n < static_cast<long long>(prop.EnumNames.size()))
    return static_cast<int>(n);
  return -1;
}

// The form's size and screen density at design time: values the form file stores beside the
// properties, which a program cannot assign.
bool IsDesignMetric(const std::string& name) {
  for (const char* metric : {"DesignFrmW", "DesignFrmH", "DesignDpiW", "DesignDpiH"})
    if (SameAsciiWord(name, metric)) return true;
  return false;
}

// Depth-first in the order the dump lists them; '' finds the first unnamed component.
vcl::TComponent* FindOwned(const vcl::TComponent& owner, const vcl::UnicodeString& name) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* c = owner.Components(i);
    // A component is tested before those it owns, and those before its next sibling, so with
    // duplicate names the first in that order is found.
    if (name.empty() ? c->Name().empty() : vcl::SameText(c->Name(), name)) return c;
    if (vcl::TComponent* inner = FindOwned(*c, name)) return inner;
  }
  return nullptr;
}

}  // namespace

void Runner::Check(const Scenario& scenario) {
  // Only set and create steps are examined in this loop; the fail helper throws, so the first
  // mistake ends the check.
  for (const Step& step : scenario.steps) {
    auto fail = [&](const Arg& at, const std::string& message) {
      throw InputError(scenario.file, step.line, at.column, message);
    };
    if (step.op == Op::Set) {
      const Arg& name = step.args[0];
      const Arg& value = step.args[1];
      const vcl::TPropInfo* prop = vcl::GetPropInfo(&TFitscaler::StaticClassInfo(), name.text);
      // Asked only after the property lookup has failed, to give a design metric a more useful
      // message than an unknown name gets.
      if (prop == nullptr && IsDesignMetric(name.text))
        fail(name, name.text +
                       " is not a property: the design metrics are measured when the form is saved "
                       "and read back from its file, never set");
      if (prop == nullptr) fail(name, "TFitscaler has no published property '" + name.text + "'");
      long long n = 0;
      switch (prop->Kind) {
        case vcl::TTypeKind::tkInteger:
          if (!ParseInt(value.text, &n))
            fail(value, prop->Name + " needs a whole number, not '" + value.text + "'");
          // ParseInt has already limited n to int; properties are held to the coordinate range on
          // top of that.
          if (n < -kMaxCoordinate || n > kMaxCoordinate)
            fail(value, prop->Name + " must be from " + std::to_string(-kMaxCoordinate) + " to " +
                            std::to_string(kMaxCoordinate) + ", not " + value.text);
          break;
        case vcl::TTypeKind::tkEnumeration:
          if (EnumOrdinal(*prop, value.text) < 0) {
            std::string names;
            for (const std::string& e : prop->EnumNames) names += (names.empty() ? "" : ", ") + e;
            fail(value, "'" + value.text + "' is not a " + prop->TypeName + " value (" + names + ")");
          }
          break;
        case vcl::TTypeKind::tkUString:
          break;
        default:
          // Refusing other kinds here is what lets Set treat whatever is neither integer nor
          // enumeration as a string.
          fail(name, prop->Name + " cannot be set from a scenario");
      }
    } else if (step.op == Op::Create) {
      const Arg& cls = step.args[0];
      vcl::TClass found = vcl::FindClass(cls.text);
      if (found == nullptr) fail(cls, "unknown class '" + cls.text + "'");
      // A class without a Create function is refused too, since the create step calls it to make
      // the object.
      if (!found->InheritsFrom(&vcl::TControl::StaticClassInfo()) || !found->Create)
        fail(cls, "'" + cls.text + "' is not a control class");
    }
  }
}

TFitscaler* Runner::Component() {
  // Looks only at what the form owns directly, not inside frames, and takes the first match. The
  // search is repeated for each step that needs it, so a component freed by an earlier step is not
  // used again.
  for (int i = 0; i < form_->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TFitscaler*>(form_->Components(i))) return c;
  return nullptr;
}

vcl::TComponent* Runner::FindByName(const std::string& name) {
  vcl::UnicodeString wanted = vcl::FromUtf8(name);
  // The form answers to its own name before its components do. An empty name never selects the
  // form and goes on to the first unnamed component.
  if (!wanted.empty() && vcl::SameText(form_->Name(), wanted)) return form_.get();
  return FindOwned(*form_, wanted);
}

vcl::TComponent& Runner::Named(const Arg& name) {
  vcl::TComponent* c = FindByName(name.text);
  // The dereference below depends on Mistake not returning.
  if (c == nullptr) Mistake(name, "no component named " + DumpName(name.text));
  return *c;
}

vcl::TControl& Runner::NamedControl(const Arg& name) {
  auto* control = dynamic_cast<vcl::TControl*>(&Named(name));
  if (control == nullptr) Mistake(name, DumpName(name.text) + " is not a control");
  return *control;
}

win32::RECT Runner::WindowRect() {
  win32::RECT r{};
  win32::GetWindowRect(form_->Handle(), &r);
  return r;
}

int Runner::Length(const Arg& arg, bool horizontal) const {
  if (!arg.percent) return static_cast<int>(arg.value);
  // Percentages are of loadedWidth_ and loadedHeight_, not of the window's present size, so
  // repeated steps do not compound. Adding 50 rounds to the nearest pixel: 50 percent of 333 is
  // (16650 + 50) / 100 = 167. The product is taken in long long and capped before it is narrowed
  // to int.
  long long base = horizontal ? loadedWidth_ : loadedHeight_;
  return static_cast<int>(std::min((base * arg.value + 50) / 100, kMaxCoordinate));
}

void Runner::ActOnForm(const Step& step) {
  const std::vector<Arg>& a = step.args;
  win32::HWND wnd = form_->Handle();
  switch (step.op) {
    case Op::Show:
      form_->Show();
      break;
    case Op::Hide:
      form_->Hide();
      break;
    case Op::Move: {
      win32::RECT r = WindowRect();
      // MoveWindow sets position and size together, so the present size is passed back to keep it.
      win32::MoveWindow(wnd, static_cast<int>(a[0].value), static_cast<int>(a[1].value), r.right - r.left,
                        r.bottom - r.top, win32::TRUE);
      break;
    }
    case Op::Size: {
      win32::RECT r = WindowRect();
      // With a single argument, a[0] and a.back() are the same one, used for both width and
      // height; 50 percent then means half of each.
      win32::MoveWindow(wnd, r.left, r.top, Length(a[0], true), Length(a.back(), false), win32::TRUE);
      break;
    }
    case Op::Drag:
      Drag(step);
      break;
    case Op::Maximize:
      win32::ShowWindow(wnd, win32::SW_MAXIMIZE);
      break;
    case Op::Minimize:
      win32::ShowWindow(wnd, win32::SW_MINIMIZE);
      break;
    case Op::Restore:
      win32::ShowWindow(wnd, win32::SW_RESTORE);
      break;
    case Op::Set:
      Set(step);
      break;
    case Op::Create:
      Create(step);
      break;
    case Op::Free: {
      vcl::TComponent& c = Named(a[0]);
      // Named can return the form itself, which form_ owns; deleting it here would leave form_
      // holding a dead pointer.
      if (&c == form_.get()) throw vcl::EInvalidOperation(u"the form itself cannot be freed");
      delete &c;
      break;
    }
    case Op::Rename:
      Named(a[0]).SetName(vcl::FromUtf8(a[1].text));
      break;
    case Op::Font: {
      vcl::TControl& control = NamedControl(a[0]);
      // Fonts can be set only on controls whose class publishes the property, so a control without
      // it is reported instead of being changed unseen.
      if (vcl::GetPropInfo(control.ClassType(), "Font") == nullptr)
        Mistake(a[0], DumpName(a[0].text) + " has no font (" + control.ClassName() + " publishes none)");
      control.Font()->SetSize(static_cast<int>(a[1].value));
      break;
    }
    case Op::ParentFont:
      NamedControl(a[0]).SetParentFont(a[1].value != 0);
      break;
    case Op::DynamicAdd:
    case Op::DynamicDelete:
    case Op::Enabled: {
      TFitscaler* c = Component();
      if (c == nullptr) throw vcl::EComponentError(u"the form has no TFitscaler");
      if (step.op == Op::DynamicAdd) c->DynamicAdd();
      if (step.op == Op::DynamicDelete) c->DynamicDelete();
      if (step.op == Op::Enabled) c->SetEnabled(a[0].value != 0);
      break;
    }
    case Op::Dump:
      out_ << DumpHeading() << FormatDump(Capture(), scales_);
      break;
    case Op::Snapshot:
      pictures_.push_back({a[0].text, Capture()});
      // The picture is stored first, so the list's size is this snapshot's number, counting from
      // 1.
      environment_.Snapshot(form_->Handle(), static_cast<int>(pictures_.size()), a[0].text);
      break;
    // Handled by Apply before it acts on the form.
    case Op::Screen:
    case Op::Dpi:
    case Op::Version:
    case Op::Taskbar:
    case Op::Composition:
    case Op::Locale:
    case Op::Style:
    case Op::MonitorAware:
    case Op::Monitor:
    case Op::MonitorDpi:
    case Op::Load:
    case Op::Save:
      throw std::logic_error("not a step on the form: " + step.text);
  }
}

// The named sides move to the sizes given; the others stay where they are. A side given both
// sizes, as drags were once written, is taken when the size it does not change is the window's
// own: anything else would have moved a side the step does not name.
void Runner::Drag(const Step& step) {
  const std::vector<Arg>& a = step.args;
  win32::RECT r = WindowRect();
  const long long edge = a[0].value;
  const bool left = edge == kDragLeft || edge == kDragTopLeft || edge == kDragBottomLeft;
  const bool top = edge == kDragTop || edge == kDragTopLeft || edge == kDragTopRight;
  const bool across = !IsDragSide(edge) || edge == kDragLeft || edge == kDragRight;  // moves a vertical side
  const bool down = !IsDragSide(edge) || edge == kDragTop || edge == kDragBottom;  // moves a horizontal side
  // Three arguments on a single side are the edge and both sizes. For a right drag with 400 300,
  // `kept` is the 300: a window 300 high accepts the step and becomes 400 wide, while one 280 high
  // is refused.
  if (IsDragSide(edge) && a.size() == 3) {
    const Arg& kept = across ? a[2] : a[1];
    const int present = across ? r.bottom - r.top : r.right - r.left;
    if (Length(kept, !across) != present)
      Mistake(kept, "drag " + a[0].text + " moves one side and takes one size, the " +
                        (across ? "width" : "height") + " ('drag " + a[0].text + " " +
                        (across ? a[1].text : a[2].text) + "'); the window is " + std::to_string(present) +
                        (across ? " high" : " wide") + ", not " + kept.text);
  }
  if (across) {
    const int width = Length(a[1], true);
    // The side opposite the dragged one stays fixed. With left at 100 and right at 500, a width of
    // 300 moves left to 200 for a left drag, or right to 400 for a right drag.
    if (left)
      r.left = r.right - width;
    else
      r.right = r.left + width;
  }
  if (down) {
    // The height is the last argument in each form: the only size of a top or bottom drag, or the
    // second of two.
    const int height = Length(a.back(), false);
    if (top)
      r.top = r.bottom - height;
    else
      r.bottom = r.top + height;
  }
  environment_.DragBorder(form_->Handle(), static_cast<win32::WPARAM>(edge), r);
}

void Runner::Set(const Step& step) {
  TFitscaler* c = Component();
  if (c == nullptr) throw vcl::EComponentError(u"the form has no TFitscaler");
  // Not tested for null, because Check has refused names that TFitscaler does not publish.
  const vcl::TPropInfo* prop = vcl::GetPropInfo(c->ClassType(), step.args[0].text);
  const std::string& value = step.args[1].text;
  long long n = 0;
  switch (prop->Kind) {
    case vcl::TTypeKind::tkInteger:
      // The result can be ignored: Check has parsed the same text, so n holds the number.
      ParseInt(value, &n);
      prop->SetOrd(*c, n);
      break;
    case vcl::TTypeKind::tkEnumeration:
      prop->SetOrd(*c, EnumOrdinal(*prop, value));
      break;
    default:
      prop->SetStr(*c, vcl::FromUtf8(value));
      break;
  }
}

void Runner::Create(const Step& step) {
  const std::vector<Arg>& a = step.args;
  // Owner and parent are both resolved before the object is made, so a wrong name in either leaves
  // the form unchanged.
  vcl::TComponent* owner = &Named(a[2]);
  if (owner != form_.get() && dynamic_cast<vcl::TFrame*>(owner) == nullptr)
    throw vcl::EComponentError(
        vcl::FromUtf8("the owner must be the form or a frame, not " + DumpName(a[2].text)));
  auto* parent = dynamic_cast<vcl::TWinControl*>(&NamedControl(a[3]));
  if (parent == nullptr)
    throw vcl::EComponentError(vcl::FromUtf8(DumpName(a[3].text) + " cannot be a parent"));
  // Held by the unique_ptr until it is named, parented and placed, so an exception from one of
  // those calls destroys the unfinished control instead of leaving it on the form.
  std::unique_ptr<vcl::TObject> object(vcl::FindClass(a[0].text)->Create(owner));
  // This cast succeeds because Check admits only classes that descend from TControl.
  auto* control = dynamic_cast<vcl::TControl*>(object.get());
  control->SetName(vcl::FromUtf8(a[1].text));
  control->SetParent(parent);
  control->SetBounds(static_cast<int>(a[4].value), static_cast<int>(a[5].value), static_cast<int>(a[6].value),
                     static_cast<int>(a[7].value));
  object.release();  // the owner frees it from now on
}

}  // namespace fitx
