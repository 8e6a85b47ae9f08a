// Forms and frames: border styles and their frames, the client size, showing, the form's
// window procedure that brings the window's moves and size changes back into the model
// without moving the window again, and the generic form's run-time fields and methods.
#include "ControlProps.h"
#include "Identifiers.h"
#include "Saturate.h"
#include "vcl/Forms.h"

namespace vcl {

const TClassInfo& TScrollingWinControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TScrollingWinControl";
    c.Parent = &TWinControl::StaticClassInfo();
    return c;
  }();
  return info;
}

TFrame::TFrame(TComponent* owner) : TScrollingWinControl(owner) {}

const TClassInfo& TFrame::StaticClassInfo() {
  static const TClassInfo info = detail::CreatableClass<TFrame>(
      "TFrame", &TScrollingWinControl::StaticClassInfo(), {detail::FontProp(), detail::ParentFontProp()});
  return info;
}

// A form starts hidden, with its own font, at the size a new form has in the designer.
TForm::TForm(TComponent* owner) : TScrollingWinControl(owner) {
  SetParentFont(false);
  TWinControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  Destroying();
  DestroyHandle();
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // A file may give the client size before the border style; the client size wins.
  if (!ComponentState().Contains(TComponentStateItem::csLoading)) return;
  if (loadedClientWidth_ >= 0) SetClientWidth(loadedClientWidth_);
  if (loadedClientHeight_ >= 0) SetClientHeight(loadedClientHeight_);
}

namespace {

// The show command for a window state; normalCmd for wsNormal.
int ShowCommand(TWindowState state, int normalCmd) {
  return state == wsMaximized ? win32::SW_MAXIMIZE : state == wsMinimized ? win32::SW_MINIMIZE : normalCmd;
}

}  // namespace

void TForm::SetWindowState(TWindowState value) {
  if (value == windowState_) return;
  windowState_ = value;
  if (handle_ != nullptr && win32::IsWindowVisible(handle_))
    win32::ShowWindow(handle_, ShowCommand(value, win32::SW_RESTORE));
}

win32::RECT TForm::ClientArea() const {
  win32::RECT r{0, 0, 0, 0};
  if (handle_ != nullptr) {
    win32::GetClientRect(handle_, &r);
    return r;
  }
  win32::AdjustWindowRectEx(&r, WindowStyle(), win32::FALSE, WindowExStyle());
  return {0, 0, Width() - (r.right - r.left), Height() - (r.bottom - r.top)};
}

int TForm::ClientWidth() const {
  return ClientArea().right;
}

int TForm::ClientHeight() const {
  return ClientArea().bottom;
}

// The frame is added in 64 bits and the outer size held to the 32-bit range: a client
// size near the largest integer leaves no room for the frame.
void TForm::SetClientWidth(int value) {
  if (ComponentState().Contains(TComponentStateItem::csLoading)) loadedClientWidth_ = value;
  SetWidth(detail::Saturate(static_cast<long long>(Width()) - ClientWidth() + value));
}

void TForm::SetClientHeight(int value) {
  if (ComponentState().Contains(TComponentStateItem::csLoading)) loadedClientHeight_ = value;
  SetHeight(detail::Saturate(static_cast<long long>(Height()) - ClientHeight() + value));
}

void TForm::Show() {
  Handle();
  if (!shownOnce_) {
    shownOnce_ = true;
    PlaceAtFirstShow();
  }
  TControl::SetVisible(true);
  win32::ShowWindow(handle_, ShowCommand(windowState_, win32::SW_SHOW));
}

void TForm::Hide() {
  TControl::SetVisible(false);
  if (handle_ != nullptr) win32::ShowWindow(handle_, win32::SW_HIDE);
}

void TForm::SetVisible(bool value) {
  if (ComponentState().Contains(TComponentStateItem::csLoading) ||
      ComponentState().Contains(TComponentStateItem::csDesigning))
    designVisible_ = value;
  if (ComponentState().Contains(TComponentStateItem::csLoading))
    TControl::SetVisible(value);
  else if (value)
    Show();
  else
    Hide();
}

void TForm::Loaded() {
  TScrollingWinControl::Loaded();
  loadedClientWidth_ = -1;
  loadedClientHeight_ = -1;
  if (pixelsPerInch_ > 0) {
    Font()->SetPixelsPerInch(pixelsPerInch_);
    ApplyDesignDensity(*this);
  }
  RealignTree();
}

void TForm::SetPixelsPerInch(int value) {
  if (value < 0) throw EPropertyError(u"PixelsPerInch must not be negative");
  pixelsPerInch_ = value;
}

void TForm::SetTextHeight(int value) {
  if (value < 0) throw EPropertyError(u"TextHeight must not be negative");
  textHeight_ = value;
}

void TForm::ApplyDesignDensity(TComponent& scope) {
  for (int i = 0; i < scope.ComponentCount(); ++i) {
    TComponent* component = scope.Components(i);
    if (auto* control = dynamic_cast<TControl*>(component); control && !control->ParentFont())
      control->Font()->SetPixelsPerInch(pixelsPerInch_);
    if (component->InheritsFrom(&TFrame::StaticClassInfo())) ApplyDesignDensity(*component);
  }
}

win32::DWORD TForm::WindowStyle() const {
  using namespace win32;
  DWORD style = 0;
  switch (borderStyle_) {
    case bsNone:
      style = WS_POPUP;
      break;
    case bsSingle:
      style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER;
      break;
    case bsSizeable:
      style = WS_OVERLAPPEDWINDOW;
      break;
    case bsDialog:
      style = WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
      break;
    case bsToolWindow:
      style = WS_CAPTION | WS_SYSMENU;
      break;
    case bsSizeToolWin:
      style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      break;
  }
  // A form placed on another control is a child window there.
  if (Parent() != nullptr) style = (style & ~WS_POPUP) | WS_CHILD;
  return style;
}

win32::DWORD TForm::WindowExStyle() const {
  switch (borderStyle_) {
    case bsDialog:
      return win32::WS_EX_DLGMODALFRAME;
    case bsToolWindow:
    case bsSizeToolWin:
      return win32::WS_EX_TOOLWINDOW;
    default:
      return 0;
  }
}

void TForm::CreateWnd() {
  win32::HWND parentWnd = Parent() != nullptr ? Parent()->Handle() : nullptr;
  if (handle_ != nullptr) return;
  CreateHandleIn(parentWnd);
  // The system may have adjusted the rectangle (minimum tracking size).
  SyncFromWindow();
}

// A minimised window keeps the bounds it had before, as they describe the form restored.
void TForm::SyncFromWindow() {
  if (handle_ == nullptr || Parent() != nullptr || win32::IsIconic(handle_)) return;
  win32::RECT r{};
  win32::GetWindowRect(handle_, &r);
  UpdateBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

win32::LRESULT TForm::WndProc(win32::UINT msg, win32::WPARAM wParam, win32::LPARAM lParam) {
  switch (msg) {
    case win32::WM_SIZE:
      SyncFromWindow();
      Realign();
      // A hidden window's size changes (a pop-up's first WM_SIZE at creation, bounds set
      // before showing) say nothing of how the form is to be shown.
      if (!win32::IsWindowVisible(handle_)) break;
      if (wParam == win32::SIZE_MAXIMIZED)
        windowState_ = wsMaximized;
      else if (wParam == win32::SIZE_MINIMIZED)
        windowState_ = wsMinimized;
      else if (wParam == win32::SIZE_RESTORED)
        windowState_ = wsNormal;
      break;
    case win32::WM_MOVE:
    case win32::WM_WINDOWPOSCHANGED:
      SyncFromWindow();
      break;
    default:
      break;
  }
  return TScrollingWinControl::WndProc(msg, wParam, lParam);
}

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    using detail::As;
    auto notStored = [](TPropInfo p) {
      p.IsStored = [](const TObject&) { return false; };
      return p;
    };
    const TClass control = &TControl::StaticClassInfo();
    std::vector<TPropInfo> props;
    // The client size is written instead of the outer one, so reading never sizes twice.
    props.push_back(notStored(*GetPropInfo(control, "Width")));
    props.push_back(notStored(*GetPropInfo(control, "Height")));
    TPropInfo visible = detail::BoolProp(
        "Visible", false, [](const TObject& o) { return As<const TForm>(o).Visible(); },
        [](TObject& o, bool v) { As<TForm>(o).SetVisible(v); });
    visible.IsStored = [](const TObject& o) { return As<const TForm>(o).DesignVisible(); };
    props.push_back(std::move(visible));
    props.push_back(detail::TextProp("Caption"));
    props.push_back(detail::EnumProp(
        "BorderStyle", "TFormBorderStyle",
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}, bsSizeable,
        [](const TObject& o) { return As<const TForm>(o).BorderStyle(); },
        [](TObject& o, std::int64_t v) { As<TForm>(o).SetBorderStyle(static_cast<TFormBorderStyle>(v)); }));
    props.push_back(detail::IntProp(
        "ClientWidth", [](const TObject& o) { return As<const TForm>(o).ClientWidth(); },
        [](TObject& o, int v) { As<TForm>(o).SetClientWidth(v); }));
    props.push_back(detail::IntProp(
        "ClientHeight", [](const TObject& o) { return As<const TForm>(o).ClientHeight(); },
        [](TObject& o, int v) { As<TForm>(o).SetClientHeight(v); }));
    props.push_back(detail::FontProp());
    props.push_back(detail::EnumProp(
        "FormStyle", "TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, fsNormal,
        [](const TObject& o) { return As<const TForm>(o).FormStyle(); },
        [](TObject& o, std::int64_t v) { As<TForm>(o).SetFormStyle(static_cast<TFormStyle>(v)); }));
    props.push_back(detail::EnumProp(
        "WindowState", "TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}, wsNormal,
        [](const TObject& o) { return As<const TForm>(o).WindowState(); },
        [](TObject& o, std::int64_t v) { As<TForm>(o).SetWindowState(static_cast<TWindowState>(v)); }));
    props.push_back(detail::IntProp(
        "PixelsPerInch", 0, [](const TObject& o) { return As<const TForm>(o).PixelsPerInch(); },
        [](TObject& o, int v) { As<TForm>(o).SetPixelsPerInch(v); }));
    props.push_back(detail::IntProp(
        "TextHeight", 0, [](const TObject& o) { return As<const TForm>(o).TextHeight(); },
        [](TObject& o, int v) { As<TForm>(o).SetTextHeight(v); }));
    TClassInfo c =
        detail::CreatableClass<TForm>("TForm", &TScrollingWinControl::StaticClassInfo(), std::move(props));
    c.Kept = {
        "Menu",       "Position",     "OldCreateOrder", "KeyPreview", "ActiveControl",   "BorderIcons",
        "Icon.Data",  "Scaled",       "DefaultMonitor", "AutoScroll", "HorzScrollBar.*", "VertScrollBar.*",
        "DesignSize", "GlassFrame.*", "StyleElements",  "ShowHint",   "HelpFile"};
    return c;
  }();
  return info;
}

TGenericForm::TGenericForm(TComponent* owner) : TForm(owner) {
  ownClass_.ClassName = StaticClassInfo().ClassName;
  ownClass_.Parent = &StaticClassInfo();
}

TGenericForm::~TGenericForm() {
  Destroying();
  DestroyHandle();
}

// Without methods of its own the form stays of the registered class, which is what
// creating it by name gave.
TClass TGenericForm::ClassType() const {
  return ownClass_.Methods.empty() ? &StaticClassInfo() : &ownClass_;
}

void TGenericForm::AddMethod(const std::string& name, const std::string& typeName, void* code) {
  if (!detail::IsName(name)) {
    // Quoted byte for byte: the name need not even be UTF-8.
    UnicodeString quoted;
    for (char c : name) quoted += static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?';
    throw EComponentError(u"'" + quoted + u"' is not a valid method name");
  }
  if (code == nullptr) throw EComponentError(u"Method " + FromUtf8(name) + u" has no code");
  for (TMethodEntry& m : ownClass_.Methods) {
    if (detail::SameIdent(m.Name, name)) {
      m.TypeName = typeName;
      m.Code = code;
      return;
    }
  }
  ownClass_.Methods.push_back({name, typeName, code});
}

// A new field refers at once to the form's component of that name, if there is one.
void TGenericForm::AddField(const UnicodeString& name) {
  fields_.try_emplace(FoldCase(name), FindComponent(name));
}

void TGenericForm::RemoveField(const UnicodeString& name) {
  fields_.erase(FoldCase(name));
}

void* TGenericForm::FieldAddress(const UnicodeString& name) {
  auto it = fields_.find(FoldCase(name));
  if (it != fields_.end()) return &it->second;
  return TForm::FieldAddress(name);
}

const TClassInfo& TGenericForm::StaticClassInfo() {
  static const TClassInfo info =
      detail::CreatableClass<TGenericForm>("TGenericForm", &TForm::StaticClassInfo(), {});
  return info;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace vcl
