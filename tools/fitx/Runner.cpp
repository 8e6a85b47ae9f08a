// The scenario runner. Each step maps onto what a program or a user would do: the form's
// own Show/Hide, MoveWindow and ShowWindow on its window, a border drag by the simulated
// user, property assignment through the model's run-time type information, and the
// component's public methods.
#include "tools/fitx/Runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <string_view>

#include "fitscaler/Fitscaler.h"
#include "tools/fitx/Capture.h"
#include "tools/fitx/DesignDensity.h"
#include "tools/fitx/Dump.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/ReadForm.h"
#include "vcl/FormAncestry.h"
#include "vcl/FormFile.h"
#include "vcl/Themes.h"
#include "window/Unit.h"

namespace fitx {

using Fitscaler::TFitscaler;

namespace {

bool unitStarted = false;

// One line whatever the text holds: a control character becomes a blank.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
  return text;
}

// The unit's initialization reads the system (desktop composition), so it runs at the
// first load, after the scenario has set the system up.
void StartUnit() {
  if (unitStarted) return;
  unitStarted = true;
  Fitscaler::InitializeUnit();
  vcl::RegisterClass(&TFitscaler::StaticClassInfo());
}

int ScreenDensity() {
  const win32::HDC dc = win32::GetDC(nullptr);
  const int dpi = win32::GetDeviceCaps(dc, win32::LOGPIXELSX);
  win32::ReleaseDC(nullptr, dc);
  return dpi;
}

bool ParseInt(const std::string& text, long long* value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, *value);
  return !text.empty() && ec == std::errc() && ptr == last && *value >= INT_MIN && *value <= INT_MAX;
}

// The ordinal of an enumeration value given by name (any letter case) or by number.
// Letter case aside, the same word. The names compared with are ASCII, so a scenario's word
// that is not (or is not even UTF-8) simply differs.
bool SameAsciiWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

int EnumOrdinal(const vcl::TPropInfo& prop, const std::string& text) {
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

}  // namespace

Runner::Runner(Environment& environment, std::string formFile)
    : environment_(environment), formFile_(std::move(formFile)) {
  // Every run starts, and leaves the program, with the system's own style.
  vcl::TStyleManager::SetCustomStyleActive(false);
  // An error inside a window procedure (during a resize pass, say) is a failed operation
  // of the step that caused it: it becomes an error line like any other.
  vcl::Application().OnException = [this](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const vcl::Exception& e) {
      Error(vcl::ToUtf8(e.Message()));
    } catch (const std::exception& e) {
      Error(e.what());
    }
  };
}

Runner::~Runner() {
  DisposeForm();
  vcl::Application().OnException = nullptr;
  vcl::TStyleManager::SetCustomStyleActive(false);
}

void Runner::Check(const Scenario& scenario) {
  for (const Step& step : scenario.steps) {
    auto fail = [&](const Arg& at, const std::string& message) {
      throw InputError(scenario.file, step.line, at.column, message);
    };
    if (step.op == Op::Set) {
      const Arg& name = step.args[0];
      const Arg& value = step.args[1];
      const vcl::TPropInfo* prop = vcl::GetPropInfo(&TFitscaler::StaticClassInfo(), name.text);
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
          fail(name, prop->Name + " cannot be set from a scenario");
      }
    } else if (step.op == Op::Create) {
      const Arg& cls = step.args[0];
      vcl::TClass found = vcl::FindClass(cls.text);
      if (found == nullptr) fail(cls, "unknown class '" + cls.text + "'");
      if (!found->InheritsFrom(&vcl::TControl::StaticClassInfo()) || !found->Create)
        fail(cls, "'" + cls.text + "' is not a control class");
    }
  }
}

const Step* Runner::OwnFormLoad(const Scenario& scenario) {
  for (const Step& step : scenario.steps) {
    if (step.op == Op::Load) return step.args.empty() ? nullptr : &step;
    if (!IsEnvironment(step.op)) return nullptr;
  }
  return nullptr;
}

RunResult Runner::Run(const Scenario& scenario) {
  scenario_ = &scenario;
  for (const Step& step : scenario.steps) {
    step_ = &step;
    Apply(scenario, step);
    previous_ = &step;
  }
  return {out_.str(), pictures_, warnings_, saved_};
}

void Runner::Apply(const Scenario& scenario, const Step& step) {
  auto fail = [&](int column, const std::string& message) {
    throw InputError(scenario.file, step.line, column, message);
  };
  if (IsEnvironment(step.op)) {
    if (step.op == Op::Taskbar) CheckTaskbarFits(step);
    try {
      ApplyEnvironment(step);
    } catch (const EnvironmentRefused& e) {
      fail(step.column, e.what());
    }
    return;
  }
  // A form file named by a step is reported at the step; the command line's at the file.
  auto loadFile = [&](const std::string& path, int column) {
    std::string reason;
    std::optional<std::string> text = ReadInputFile(path, reason);
    if (!text && column > 0) fail(column, "cannot read form file '" + path + "': " + reason);
    if (!text) throw InputError(path, 0, 0, "cannot read the form file: " + reason);
    Load(*text, path);
  };
  if (step.op == Op::Load) {
    if (!step.args.empty()) {
      std::filesystem::path path =
          (std::filesystem::path(scenario.file).parent_path() / step.args[0].text).lexically_normal();
      loadFile(path.string(), step.args[0].column);
    } else {
      if (formFile_.empty()) fail(step.column, "no form file was given on the command line");
      loadFile(formFile_, 0);
    }
    return;
  }
  if (!form_) {
    if (formFile_.empty()) fail(step.column, "no form is loaded: give a form file or add a load step");
    loadFile(formFile_, 0);
  }
  if (step.op == Op::Save) {
    // As a designer saves: the component's design metrics are measured now.
    const std::filesystem::path path =
        (std::filesystem::path(scenario.file).parent_path() / step.args[0].text).lexically_normal();
    try {
      saved_.push_back({path.string(), vcl::WriteComponent(*form_)});
    } catch (const vcl::Exception& e) {
      Error(vcl::ToUtf8(e.Message()));
    }
    return;
  }
  try {
    ActOnForm(step);
  } catch (const InputError&) {
    throw;
  } catch (const vcl::Exception& e) {
    Error(vcl::ToUtf8(e.Message()));
  } catch (const std::exception& e) {
    Error(e.what());
  }
}

void Runner::ApplyEnvironment(const Step& step) {
  const std::vector<Arg>& a = step.args;
  auto n = [&](std::size_t i) { return static_cast<int>(a[i].value); };
  switch (step.op) {
    case Op::Screen:
      environment_.Screen(n(0), n(1));
      break;
    case Op::Dpi:
      environment_.Dpi(n(0), a.size() > 1 ? n(1) : n(0));
      break;
    case Op::Version:
      environment_.Version(n(0), static_cast<int>(a[0].minor));
      break;
    case Op::Taskbar: {
      const std::string& edge = a[0].text;
      if (edge == "none") {
        environment_.NoTaskbar();
        break;
      }
      const win32::UINT abe = edge == "top"     ? win32::ABE_TOP
                              : edge == "left"  ? win32::ABE_LEFT
                              : edge == "right" ? win32::ABE_RIGHT
                                                : win32::ABE_BOTTOM;
      environment_.Taskbar(abe, n(1), a.size() > 2);
      break;
    }
    case Op::Composition:
      if (a[0].text == "off")
        environment_.Composition(false, win32::RECT{0, 0, 0, 0});
      else
        environment_.Composition(true, win32::RECT{n(1), n(2), n(3), n(4)});
      break;
    case Op::Locale:
      environment_.Locale(a[0].text);
      break;
    case Op::Monitor:
      AddMonitor(a[0].text, a[1].value, a[2].value, a[3].value, a[4].value, n(6), a.size() > 7);
      break;
    case Op::MonitorDpi:
      environment_.MonitorDpi(MonitorNamed(a[0].text), n(1));
      break;
    case Op::MonitorAware:
      monitorAware_ = a[0].text == "on";
      break;
    case Op::Style:
      vcl::TStyleManager::SetCustomStyleActive(a[0].text == "custom");
      break;
    default:
      break;
  }
}

void Runner::Load(const std::string& text, const std::string& shownPath) {
  StartUnit();
  DisposeForm();
  scales_.reset();
  vcl::TReadOptions options;
  options.Designing = designing_;
  options.Lenient = !strict_;
  options.Warning = [this](const std::string& file, int line, int column, const std::string& message) {
    Warning(line > 0 ? file + ":" + std::to_string(line) + ":" + std::to_string(column) : file, message);
  };
  // An inherited form is read over its ancestors, as its designer sees it; without them it
  // is read as it stands, which a strict read refuses.
  vcl::TAncestry ancestry = vcl::FindAncestors(shownPath, text, searchPath_);
  if (!ancestry.Missing.empty()) {
    if (strict_) throw InputError(shownPath, 1, 1, "ancestor not found: " + ancestry.Missing);
    Warning(shownPath, "ancestor not found: " + ancestry.Missing + "; read without it");
  }
  options.Ancestors = std::move(ancestry.Ancestors);
  DesignDensity density;
  if (designing_)
    options.CheckInteger = [&density](const std::string& path, std::int32_t value) {
      density.See(path, value);
    };
  form_ = ReadForm(
      text, shownPath,
      [this](double x, double y) {
        scales_ = Scales{x, y};
      },
      std::move(options), monitorAware_);
  // A designer opening the form on this screen sees its layout at the screen's density, so
  // the metrics a save measures here agree with the geometry it writes.
  if (designing_)
    if (const std::optional<int> design = density.Of(*form_)) ConvertLayout(*form_, *design, ScreenDensity());
  WarnUnappliedLayout(shownPath);
  win32::RECT r = WindowRect();
  loadedWidth_ = r.right - r.left;
  loadedHeight_ = r.bottom - r.top;
}

void Runner::Warning(const std::string& place, const std::string& message) {
  warnings_.push_back(place + ": warning: " + message);
}

namespace {

// The layout rules that the model applies only to the controls the resize pass leaves
// alone; the rules it never applies the reader names control by control.
void CollectUnapplied(const vcl::TComponent& owner, std::vector<std::string>& rules) {
  auto note = [&](const std::string& rule) {
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
  };
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    const vcl::TComponent* c = owner.Components(i);
    if (const auto* control = dynamic_cast<const vcl::TControl*>(c);
        control && control->Anchors() != vcl::kDefaultAnchors)
      note("Anchors");
    for (const std::string& path : vcl::KeptPropertyPaths(*c))
      for (const char* rule : {"Constraints"})
        if (path.rfind(rule, 0) == 0) note(rule);
    CollectUnapplied(*c, rules);
  }
}

}  // namespace

void Runner::WarnUnappliedLayout(const std::string& shownPath) {
  std::vector<std::string> rules;
  CollectUnapplied(*form_, rules);
  if (rules.empty()) return;
  std::string list;
  for (const std::string& rule : rules) list += (list.empty() ? "" : ", ") + rule;
  Warning(shownPath,
          list + " of " + vcl::FileClassName(*form_) + (rules.size() == 1 ? " is" : " are") +
              " kept and written back but not applied to the controls that the resize pass places");
}

// The window goes first, while the form's fields (which the component's instance list
// points into) are still there to answer its last messages.
void Runner::DisposeForm() {
  if (!form_) return;
  form_->DestroyHandle();
  form_.reset();
}

TFitscaler* Runner::Component() {
  for (int i = 0; i < form_->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TFitscaler*>(form_->Components(i))) return c;
  return nullptr;
}

namespace {

// Depth-first in the order the dump lists them; '' finds the first unnamed component.
vcl::TComponent* FindOwned(const vcl::TComponent& owner, const vcl::UnicodeString& name) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* c = owner.Components(i);
    if (name.empty() ? c->Name().empty() : vcl::SameText(c->Name(), name)) return c;
    if (vcl::TComponent* inner = FindOwned(*c, name)) return inner;
  }
  return nullptr;
}

}  // namespace

vcl::TComponent* Runner::FindByName(const std::string& name) {
  vcl::UnicodeString wanted = vcl::FromUtf8(name);
  if (!wanted.empty() && vcl::SameText(form_->Name(), wanted)) return form_.get();
  return FindOwned(*form_, wanted);
}

void Runner::Mistake(const Arg& at, const std::string& message) const {
  throw InputError(scenario_->file, step_->line, at.column, message);
}

vcl::TComponent& Runner::Named(const Arg& name) {
  vcl::TComponent* c = FindByName(name.text);
  if (c == nullptr) Mistake(name, "no component named " + DumpName(name.text));
  return *c;
}

vcl::TControl& Runner::NamedControl(const Arg& name) {
  auto* control = dynamic_cast<vcl::TControl*>(&Named(name));
  if (control == nullptr) Mistake(name, DumpName(name.text) + " is not a control");
  return *control;
}

// The work area is what the taskbar leaves of the screen; a taskbar that covers it all is
// not a system the component can be run on.
void Runner::CheckTaskbarFits(const Step& step) const {
  const std::vector<Arg>& a = step.args;
  if (a[0].text == "none") return;
  const bool vertical = a[0].text == "left" || a[0].text == "right";
  const int screen = win32::GetSystemMetrics(vertical ? win32::SM_CXSCREEN : win32::SM_CYSCREEN);
  if (a[1].value >= screen)
    Mistake(a[1], "a taskbar " + a[1].text + " pixels thick leaves no room on a screen " +
                      std::to_string(screen) + " pixels " + (vertical ? "wide" : "high"));
}

// "# 7: size 800 600": the step that the dump follows.
std::string Runner::DumpHeading() const {
  const Step& after = previous_ != nullptr ? *previous_ : *step_;
  return "# " + std::to_string(after.line) + ": " + OneLine(after.text) + "\n";
}

win32::RECT Runner::WindowRect() {
  win32::RECT r{};
  win32::GetWindowRect(form_->Handle(), &r);
  return r;
}

int Runner::Length(const Arg& arg, bool horizontal) const {
  if (!arg.percent) return static_cast<int>(arg.value);
  long long base = horizontal ? loadedWidth_ : loadedHeight_;
  return static_cast<int>(std::min((base * arg.value + 50) / 100, kMaxCoordinate));
}

// The place is the scenario's file name and the line of the step that was refused.
void Runner::Error(const std::string& message) {
  out_ << "error ";
  if (scenario_ != nullptr && step_ != nullptr)
    out_ << std::filesystem::path(scenario_->file).filename().string() << ':' << step_->line << ": ";
  out_ << OneLine(message) << '\n';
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
      win32::MoveWindow(wnd, static_cast<int>(a[0].value), static_cast<int>(a[1].value), r.right - r.left,
                        r.bottom - r.top, win32::TRUE);
      break;
    }
    case Op::Size: {
      win32::RECT r = WindowRect();
      win32::MoveWindow(wnd, r.left, r.top, Length(a[0], true), Length(a.back(), false), win32::TRUE);
      break;
    }
    case Op::Drag: {
      // The named sides move; the others stay where they are.
      win32::RECT r = WindowRect();
      const std::string& edge = a[0].text;
      int w = Length(a[1], true), h = Length(a[2], false);
      if (edge.find("left") != std::string::npos)
        r.left = r.right - w;
      else
        r.right = r.left + w;
      if (edge.find("top") != std::string::npos)
        r.top = r.bottom - h;
      else
        r.bottom = r.top + h;
      environment_.DragBorder(wnd, static_cast<win32::WPARAM>(a[0].value), r);
      break;
    }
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
      if (&c == form_.get()) throw vcl::EInvalidOperation(u"the form itself cannot be freed");
      delete &c;
      break;
    }
    case Op::Rename:
      Named(a[0]).SetName(vcl::FromUtf8(a[1].text));
      break;
    case Op::Font: {
      vcl::TControl& control = NamedControl(a[0]);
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
      environment_.Snapshot(form_->Handle(), static_cast<int>(pictures_.size()), a[0].text);
      break;
    default:
      break;
  }
}

void Runner::Set(const Step& step) {
  TFitscaler* c = Component();
  if (c == nullptr) throw vcl::EComponentError(u"the form has no TFitscaler");
  const vcl::TPropInfo* prop = vcl::GetPropInfo(c->ClassType(), step.args[0].text);
  const std::string& value = step.args[1].text;
  long long n = 0;
  switch (prop->Kind) {
    case vcl::TTypeKind::tkInteger:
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
  vcl::TComponent* owner = &Named(a[2]);
  if (owner != form_.get() && dynamic_cast<vcl::TFrame*>(owner) == nullptr)
    throw vcl::EComponentError(
        vcl::FromUtf8("the owner must be the form or a frame, not " + DumpName(a[2].text)));
  auto* parent = dynamic_cast<vcl::TWinControl*>(&NamedControl(a[3]));
  if (parent == nullptr)
    throw vcl::EComponentError(vcl::FromUtf8(DumpName(a[3].text) + " cannot be a parent"));
  std::unique_ptr<vcl::TObject> object(vcl::FindClass(a[0].text)->Create(owner));
  auto* control = dynamic_cast<vcl::TControl*>(object.get());
  control->SetName(vcl::FromUtf8(a[1].text));
  control->SetParent(parent);
  control->SetBounds(static_cast<int>(a[4].value), static_cast<int>(a[5].value), static_cast<int>(a[6].value),
                     static_cast<int>(a[7].value));
  object.release();  // the owner frees it from now on
}

// The scenario runs as a program that declares per-monitor-v2 awareness once it names monitors; the
// monitor it started with is the primary, named "screen" until a primary monitor line names it.
void Runner::AddMonitor(const std::string& name, long long left, long long top, long long width,
                        long long height, int dpi, bool primary) {
  for (const NamedMonitor& m : monitors_)
    if (m.name == name) throw EnvironmentRefused("a monitor named " + name + " is already there");
  if (primary && (left != 0 || top != 0)) throw EnvironmentRefused("the primary monitor lies at 0 0");
  if (left + width > INT_MAX || top + height > INT_MAX)
    throw EnvironmentRefused("the monitor reaches beyond the virtual screen's coordinates");
  const win32::RECT rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                         static_cast<int>(top + height)};
  const win32::HMONITOR first = win32::MonitorFromPoint({0, 0}, win32::MONITOR_DEFAULTTOPRIMARY);
  if (monitors_.empty()) {
    // A system without the second version (Wine 8) takes the first.
    if (win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == nullptr)
      win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    monitors_.push_back({"screen", first});
  }
  for (const NamedMonitor& m : monitors_) {
    win32::MONITORINFO info{};
    info.cbSize = sizeof info;
    if ((primary && m.handle == first) || !win32::GetMonitorInfoW(m.handle, &info)) continue;
    const win32::RECT& o = info.rcMonitor;
    if (rect.left < o.right && o.left < rect.right && rect.top < o.bottom && o.top < rect.bottom)
      throw EnvironmentRefused("monitor " + name + " overlaps monitor " + m.name);
  }
  const win32::HMONITOR handle = environment_.Monitor(rect, dpi, primary);
  if (primary)
    for (NamedMonitor& m : monitors_)
      if (m.handle == handle) m.name = name;
  if (!primary) monitors_.push_back({name, handle});
}

win32::HMONITOR Runner::MonitorNamed(const std::string& name) const {
  for (const NamedMonitor& m : monitors_)
    if (m.name == name) return m.handle;
  throw EnvironmentRefused("no monitor is named " + name);
}

FormView Runner::Capture() {
  FormView view = CaptureForm(*form_);
  if (monitors_.empty()) return view;
  const win32::HWND wnd = form_->Handle();
  const win32::HMONITOR on = win32::MonitorFromWindow(wnd, win32::MONITOR_DEFAULTTONEAREST);
  view.monitor = "-";
  for (const NamedMonitor& m : monitors_)
    if (m.handle == on) view.monitor = m.name;
  win32::UINT x = 0, y = 0;
  if (win32::GetDpiForMonitor(on, win32::MDT_EFFECTIVE_DPI, &x, &y) == win32::S_OK)
    view.monitorDpi = static_cast<int>(y);
  view.dpi = static_cast<int>(win32::GetDpiForWindow(wnd));
  return view;
}

}  // namespace fitx
