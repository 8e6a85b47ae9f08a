// Windowed controls: the window created on first use through the Win32 subset, kept at
// the control's bounds, text and visibility, and the window procedure that dispatches to
// the control without letting an exception out.
#include <algorithm>
#include <set>
#include <utility>

#include "ControlProps.h"
#include "Drawing.h"
#include "LayoutState.h"
#include "Saturate.h"
#include "vcl/Forms.h"
#include "vcl/LayoutBatch.h"

namespace vcl {

namespace {

// The control whose window CreateWindowExW is making: its first messages arrive before
// the window's user data can point at it.
TWinControl* creatingControl = nullptr;

std::set<std::u16string>& RegisteredClasses() {
  static std::set<std::u16string> classes;
  return classes;
}

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  Destroying();
  DestroyHandle();
  while (!controls_.empty()) delete controls_.back();
  detail::TLayoutState::Forget(*this);
}

void TWinControl::operator delete(TWinControl* control, std::destroying_delete_t) {
  control->Destroying();
  control->DestroyHandle();
  // The most-derived object's address is the one that new returned.
  void* memory = dynamic_cast<void*>(control);
  control->~TWinControl();
  ::operator delete(memory);
}

void* TWinControl::operator new(std::size_t size) {
  return ::operator new(size);
}

void TWinControl::operator delete(void* memory) {
  ::operator delete(memory);
}

win32::HWND TWinControl::Handle() {
  if (handle_ == nullptr) CreateWnd();
  return handle_;
}

void TWinControl::CreateWnd() {
  if (Parent() == nullptr) throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  win32::HWND parentWnd = Parent()->Handle();
  if (handle_ == nullptr) CreateHandleIn(parentWnd);
}

void TWinControl::CreateHandleIn(win32::HWND parentWnd) {
  const char16_t* className = WindowClassName();
  auto registerClass = [className] {
    win32::WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Text is centred and controls are laid out on the whole client area: a size change redraws it all.
    wc.style = win32::CS_HREDRAW | win32::CS_VREDRAW;
    wc.lpfnWndProc = &TWinControl::StaticWndProc;
    // The system fills the background with the dialog colour before each WM_PAINT.
    wc.hbrBackground = reinterpret_cast<void*>(static_cast<win32::UINT_PTR>(win32::COLOR_BTNFACE + 1));
    wc.lpszClassName = className;
    win32::RegisterClassExW(&wc);
    RegisteredClasses().insert(className);
  };
  if (RegisteredClasses().count(className) == 0) registerClass();
  auto create = [&] {
    // Given back on every way out: a creation that throws would otherwise leave this control to
    // be taken for the next window that meets the procedure without its control (one being
    // destroyed, say), even after this control is freed.
    struct TCreating {
      TWinControl* previous;
      ~TCreating() { creatingControl = previous; }
    } creating{std::exchange(creatingControl, this)};
    return win32::CreateWindowExW(WindowExStyle(), className, GetText().c_str(), WindowStyle(), Left(), Top(),
                                  Width(), Height(), parentWnd, nullptr, nullptr, nullptr);
  };
  win32::HWND hwnd = create();
  if (hwnd == nullptr) {
    // The window system may have been replaced since the class was registered.
    registerClass();
    hwnd = create();
  }
  if (hwnd == nullptr) throw EInvalidOperation(u"Error creating window for '" + Name() + u"'");
  handle_ = hwnd;
  win32::SetWindowLongPtrW(hwnd, win32::GWLP_USERDATA, reinterpret_cast<win32::LONG_PTR>(this));
  ApplyFont();
  for (TControl* control : controls_)
    if (auto* child = dynamic_cast<TWinControl*>(control); child != nullptr && !child->HandleAllocated())
      child->CreateHandleIn(hwnd);
}

void TWinControl::DestroyHandle() {
  if (handle_ == nullptr) return;
  for (TControl* control : controls_)
    if (auto* child = dynamic_cast<TWinControl*>(control)) child->DestroyHandle();
  win32::HWND hwnd = handle_;
  handle_ = nullptr;
  // A window made later starts at the control's bounds with its font: nothing left to send.
  layoutPending_ &= static_cast<unsigned char>(~(detail::TLayoutState::kMove | detail::TLayoutState::kFont));
  win32::SetWindowLongPtrW(hwnd, win32::GWLP_USERDATA, 0);
  win32::DestroyWindow(hwnd);
  ReleaseFont();
}

win32::DWORD TWinControl::WindowStyle() const {
  return win32::WS_CHILD | (Visible() ? win32::WS_VISIBLE : 0);
}

void TWinControl::SetText(const UnicodeString& text) {
  TControl::SetText(text);
  if (handle_ != nullptr) win32::SetWindowTextW(handle_, GetText().c_str());
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  TControl::SetParent(parent);
  DestroyHandle();
  if (parent != nullptr && parent->HandleAllocated()) Handle();
}

void TWinControl::SetVisible(bool value) {
  TControl::SetVisible(value);
  if (handle_ != nullptr) win32::ShowWindow(handle_, value ? win32::SW_SHOW : win32::SW_HIDE);
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (control->Arranged()) ++arrangedChildren_;
}

void TWinControl::RemoveControl(TControl* control) {
  if (controls_.erase(control) && control->Arranged()) --arrangedChildren_;
}

void TWinControl::BoundsChanged() {
  if (handle_ != nullptr && !detail::TLayoutState::Hold(*this, detail::TLayoutState::kMove))
    win32::SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(),
                        win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  Realign();
}

win32::RECT TWinControl::AlignRect() const {
  return win32::RECT{0, 0, ClientWidth(), ClientHeight()};
}

bool TWinControl::MayAlign() const {
  const TComponentState& state = ComponentState();
  return !aligning_ && !state.Contains(TComponentStateItem::csReading) &&
         !state.Contains(TComponentStateItem::csDestroying);
}

// While a layout batch is open the parent aligns once, when the batch closes, instead of
// once for every bound of every aligned child that a pass sets.
void TWinControl::Realign() {
  if (!MayAlign() || TLayoutBatch::DeferRealign(*this)) return;
  AnchorControls();
  AlignControls();
}

void TWinControl::RealignDeferred() {
  if (!MayAlign()) return;
  AnchorControls();
  AlignControls();
}

void TWinControl::AnchorControls() {
  if (arrangedChildren_ == 0) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->ApplyAnchors();
}

void TWinControl::RealignTree() {
  AnchorControls();
  AlignControls();
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(controls_[i])) child->RealignTree();
}

namespace {

// Which of two controls of the same alignment comes first: the one nearer the edge that
// alignment fills from.
bool AlignsBefore(TAlign align, const TControl& a, const TControl& b) {
  switch (align) {
    case alTop:
      return a.Top() < b.Top();
    case alBottom:
      return 0LL + a.Top() + a.Height() > 0LL + b.Top() + b.Height();
    case alLeft:
      return a.Left() < b.Left();
    case alRight:
      return 0LL + a.Left() + a.Width() > 0LL + b.Left() + b.Width();
    default:
      return false;
  }
}

using detail::Saturate;

// A length between two coordinates; an area used up gives 0.
int Extent(long long from, long long to) {
  return Saturate(std::max(0LL, to - from));
}

}  // namespace

void TWinControl::AlignControls() {
  // The client area is asked for only when there is something to align.
  if (aligning_ || arrangedChildren_ == 0 ||
      std::none_of(controls_.begin(), controls_.end(),
                   [](const TControl* c) { return c->Align() != alNone; }))
    return;
  aligning_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{aligning_};
  win32::RECT area = AlignRect();
  // A control narrower or lower than what it draws around its children has no room left.
  area.right = std::max(area.left, area.right);
  area.bottom = std::max(area.top, area.bottom);
  std::vector<TControl*> group;
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    group.clear();
    for (TControl* control : controls_)
      if (control->Align() == align && control->Visible()) group.push_back(control);
    std::stable_sort(group.begin(), group.end(),
                     [align](const TControl* a, const TControl* b) { return AlignsBefore(align, *a, *b); });
    for (TControl* control : group) {
      const int width = Extent(area.left, area.right);
      const int height = Extent(area.top, area.bottom);
      switch (align) {
        case alTop:
          control->SetBounds(area.left, area.top, width, control->Height());
          area.top =
              Saturate(std::clamp(0LL + area.top + control->Height(), 0LL + area.top, 0LL + area.bottom));
          break;
        case alBottom:
          control->SetBounds(area.left, Saturate(0LL + area.bottom - control->Height()), width,
                             control->Height());
          area.bottom =
              Saturate(std::clamp(0LL + area.bottom - control->Height(), 0LL + area.top, 0LL + area.bottom));
          break;
        case alLeft:
          control->SetBounds(area.left, area.top, control->Width(), height);
          area.left =
              Saturate(std::clamp(0LL + area.left + control->Width(), 0LL + area.left, 0LL + area.right));
          break;
        case alRight:
          control->SetBounds(Saturate(0LL + area.right - control->Width()), area.top, control->Width(),
                             height);
          area.right =
              Saturate(std::clamp(0LL + area.right - control->Width(), 0LL + area.left, 0LL + area.right));
          break;
        default:
          control->SetBounds(area.left, area.top, width, height);
          break;
      }
    }
  }
}

// Children that take their parent's font follow it, and so on down the tree.
void TWinControl::FontChanged() {
  if (handle_ != nullptr && !detail::TLayoutState::Hold(*this, detail::TLayoutState::kFont)) ApplyFont();
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->ParentFontChanged();
}

win32::LRESULT TWinControl::WndProc(win32::UINT msg, win32::WPARAM wParam, win32::LPARAM lParam) {
  switch (msg) {
    case win32::WM_GETFONT:
      return reinterpret_cast<win32::LRESULT>(fontHandle_);
    case win32::WM_PAINT: {
      PaintScope paint(handle_);
      if (paint.dc != nullptr) Paint(paint.dc);
      return 0;
    }
    default:
      return win32::DefWindowProcW(handle_, msg, wParam, lParam);
  }
}

win32::LRESULT FX_WINAPI TWinControl::StaticWndProc(win32::HWND hwnd, win32::UINT msg, win32::WPARAM wParam,
                                                    win32::LPARAM lParam) {
  auto* self = reinterpret_cast<TWinControl*>(win32::GetWindowLongPtrW(hwnd, win32::GWLP_USERDATA));
  if (self == nullptr && creatingControl != nullptr) {
    self = creatingControl;
    creatingControl = nullptr;
    self->handle_ = hwnd;
    win32::SetWindowLongPtrW(hwnd, win32::GWLP_USERDATA, reinterpret_cast<win32::LONG_PTR>(self));
  }
  if (self == nullptr) return win32::DefWindowProcW(hwnd, msg, wParam, lParam);
  win32::LRESULT result = 0;
  try {
    result = self->WndProc(msg, wParam, lParam);
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
  // The window is gone (destroyed by someone else, or with its parent): forget it.
  if (msg == win32::WM_NCDESTROY && self->handle_ == hwnd) {
    self->handle_ = nullptr;
    self->ReleaseFont();
  }
  return result;
}

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TWinControl";
    c.Parent = &TControl::StaticClassInfo();
    return c;
  }();
  return info;
}

}  // namespace vcl
