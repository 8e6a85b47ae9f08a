// Controls: parent links, bounds read back as set, text, and the font with its
// ParentFont rules.
#include "ControlProps.h"
#include "LayoutState.h"

namespace vcl {

namespace {

// Sets a flag for the duration of a scope, on every path out of it.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl() {
  Destroying();
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  for (TControl* p = parent; p != nullptr; p = p->Parent())
    if (p == this)
      throw EInvalidOperation(u"A control cannot have itself or one of its children as its parent");
  TWinControl* old = parent_;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->InsertControl(this);
    ParentFontChanged();
  }
  if (old != nullptr && align_ != alNone) old->Realign();
  AlignmentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  UpdateBounds(left, top, width, height);
  BoundsChanged();
  AlignmentChanged();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  const bool wasAligned = align_ != alNone;
  align_ = value;
  if (wasAligned && parent_ != nullptr && value == alNone) parent_->Realign();
  AlignmentChanged();
}

void TControl::AlignmentChanged() {
  if (align_ != alNone && parent_ != nullptr) parent_->Realign();
}

void TControl::UpdateBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::SetVisible(bool value) {
  const bool changed = value != visible_;
  visible_ = value;
  RedrawOnParent();
  if (changed) AlignmentChanged();
}

void TControl::SetText(const UnicodeString& text) {
  text_ = text;
  RedrawOnParent();
}

void TControl::BoundsChanged() {
  RedrawOnParent();
}

void TControl::RedrawOnParent() {
  if (parent_ == nullptr || !parent_->HandleAllocated()) return;
  // An open layout batch redraws its whole form once when it closes.
  if (detail::TLayoutState* batch = detail::TLayoutState::Of(parent_)) {
    batch->redraw = true;
    return;
  }
  win32::InvalidateRect(parent_->Handle(), nullptr, win32::TRUE);
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || parent_ == nullptr) return;
  FlagScope taking(takingParentFont_);
  font_->Assign(*parent_->Font());
}

void TControl::OwnFontChanged() {
  if (!takingParentFont_) parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() {
  RedrawOnParent();
}

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    using detail::As;
    TClassInfo c;
    c.ClassName = "TControl";
    c.Parent = &TComponent::StaticClassInfo();
    c.Props.push_back(detail::IntProp(
        "Left", [](const TObject& o) { return As<const TControl>(o).Left(); },
        [](TObject& o, int v) { As<TControl>(o).SetLeft(v); }));
    c.Props.push_back(detail::IntProp(
        "Top", [](const TObject& o) { return As<const TControl>(o).Top(); },
        [](TObject& o, int v) { As<TControl>(o).SetTop(v); }));
    c.Props.push_back(detail::IntProp(
        "Width", [](const TObject& o) { return As<const TControl>(o).Width(); },
        [](TObject& o, int v) { As<TControl>(o).SetWidth(v); }));
    c.Props.push_back(detail::IntProp(
        "Height", [](const TObject& o) { return As<const TControl>(o).Height(); },
        [](TObject& o, int v) { As<TControl>(o).SetHeight(v); }));
    c.Props.push_back(detail::BoolProp(
        "Visible", true, [](const TObject& o) { return As<const TControl>(o).Visible(); },
        [](TObject& o, bool v) { As<TControl>(o).SetVisible(v); }));
    c.Props.push_back(detail::AlignProp(alNone));
    c.Props.push_back(detail::SetProp(
        "Anchors", "TAnchors", {"akLeft", "akTop", "akRight", "akBottom"}, kDefaultAnchors,
        [](const TObject& o) { return As<const TControl>(o).Anchors(); },
        [](TObject& o, unsigned v) { As<TControl>(o).SetAnchors(v); }));
    // What designers store of every control that the model keeps as written: looks,
    // focus order, hints, the sizing rules it does not apply, and the events.
    c.Kept = {"Enabled",
              "Color",
              "ParentColor",
              "Hint",
              "ShowHint",
              "ParentShowHint",
              "TabOrder",
              "TabStop",
              "Cursor",
              "HelpContext",
              "PopupMenu",
              "Action",
              "AutoSize",
              "Constraints.*",
              "Margins.*",
              "Padding.*",
              "AlignWithMargins",
              "Font.Charset",
              "DragMode",
              "BiDiMode",
              "ParentBiDiMode",
              "DoubleBuffered",
              "ParentDoubleBuffered",
              "Explicit*"};
    return c;
  }();
  return info;
}

}  // namespace vcl
