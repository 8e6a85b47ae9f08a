// Controls: parent links, bounds read back as set, text, and the font with its
// ParentFont rules.
#include <algorithm>
#include <utility>

#include "ControlProps.h"
#include "Identifiers.h"
#include "LayoutState.h"
#include "Saturate.h"
#include "formfile/Value.h"

namespace vcl {

namespace {

// Sets a flag for the duration of a scope, on every path out of it.
class FlagScope {
 public:
  // The destructor writes false, not the value found at the start, so an inner scope on the same
  // flag would clear it for the outer one too.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // Each change the font reports ends up in OwnFontChanged, whether it came from a caller or from
  // ParentFontChanged; takingParentFont_ tells the two apart.
  font_->OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl() {
  Destroying();
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself and climbs to the top, so a cycle is refused before
  // any link changes. A null parent passes straight through.
  for (TControl* p = parent; p != nullptr; p = p->Parent())
    if (p == this)
      throw EInvalidOperation(u"A control cannot have itself or one of its children as its parent");
  TWinControl* old = parent_;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  // The old base measured another parent. It is dropped explicitly because NoteAnchorBase returns
  // early for default anchors or a null parent and would leave it in place.
  anchorBase_ = TAnchorBase{};
  NoteAnchorBase();
  if (parent_ != nullptr) {
    parent_->InsertControl(this);
    ParentFontChanged();
  }
  // The old parent lays out again only once this control has left it and parent_ points elsewhere;
  // AlignmentChanged then does the same for the new parent.
  if (old != nullptr && align_ != alNone) old->Realign();
  AlignmentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TSizeConstraints& c = constraints_;
  // A limit of 0 means no limit. The minimum is applied last and so wins a conflict: width 120
  // with MaxWidth 100 and MinWidth 150 becomes 100, then 150.
  if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
  if (c.MaxHeight > 0) height = std::min(height, c.MaxHeight);
  if (c.MinWidth > 0) width = std::max(width, c.MinWidth);
  if (c.MinHeight > 0) height = std::max(height, c.MinHeight);
  // The comparison uses the constrained size, so a request that is clamped back to the present
  // bounds counts as no change.
  if (left == left_ && top == top_ && width == width_ && height == height_) {
    // Bounds given again are given all the same: the anchors measure from them now.
    if (!anchoring_) NoteAnchorBase();
    return;
  }
  UpdateBounds(left, top, width, height);
  // While ApplyAnchors is at work the base must stay, or rounding would add up. With neither
  // akLeft nor akRight, a parent going from 100 to 101 to 102 shifts the control by 0, then 1;
  // with a new base at each step it would shift by 0 twice.
  if (!anchoring_) NoteAnchorBase();
  BoundsChanged();
  AlignmentChanged();
}

void TControl::SetAnchors(TAnchors value) {
  // Taken before anchors_ changes, since ArrangementChanged compares it with the answer
  // afterwards.
  const bool was = Arranged();
  anchors_ = value;
  ArrangementChanged(was);
  anchorBase_ = TAnchorBase{};
  NoteAnchorBase();
}

void TControl::NoteAnchorBase() {
  // Default anchors need no base, as ApplyAnchors returns early for them as well.
  if (anchors_ == kDefaultAnchors || parent_ == nullptr) return;
  anchorBase_.ParentWidth = parent_->ClientWidth();
  anchorBase_.ParentHeight = parent_->ClientHeight();
  anchorBase_.Bounds = {left_, top_, width_, height_};
}

namespace {

// Start and length on one axis after the parent's length changed by delta.
void Anchor(bool nearEdge, bool farEdge, long long delta, int& start, int& length) {
  // With delta 40, both edges stretch a length of 100 to 140, the far edge alone moves the start
  // by 40, neither edge moves it by 20, and the near edge alone changes nothing. A shrinking
  // parent can bring the length down to 0 but not below.
  if (nearEdge && farEdge)
    length = detail::Saturate(std::max(0LL, length + delta));
  else if (farEdge)
    start = detail::Saturate(start + delta);
  else if (!nearEdge)
    start = detail::Saturate(start + delta / 2);
}

}  // namespace

void TControl::ApplyAnchors() {
  if (anchors_ == kDefaultAnchors || align_ != alNone || parent_ == nullptr) return;
  // A negative parent width marks a base not yet taken: this call only records one and moves
  // nothing.
  if (anchorBase_.ParentWidth < 0) return NoteAnchorBase();
  const win32::RECT& base = anchorBase_.Bounds;  // left, top, width, height
  int left = base.left, top = base.top, width = base.right, height = base.bottom;
  // The leading 0LL makes the subtraction 64-bit. The change is counted from the noted base, not
  // from the last layout.
  Anchor(anchors_ & (1u << akLeft), anchors_ & (1u << akRight),
         0LL + parent_->ClientWidth() - anchorBase_.ParentWidth, left, width);
  Anchor(anchors_ & (1u << akTop), anchors_ & (1u << akBottom),
         0LL + parent_->ClientHeight() - anchorBase_.ParentHeight, top, height);
  // SetBounds still applies the constraints, but a clamped result does not become the base. From a
  // base width of 100 with MaxWidth 150, a parent 80 wider gives 150, and the parent's old width
  // gives 100 again.
  FlagScope anchoring(anchoring_);
  SetBounds(left, top, width, height);
}

void TControl::SetConstraints(const TSizeConstraints& value) {
  constraints_ = value;
  // Giving the present bounds again clamps them to the new limits. Loosened limits do not bring
  // back an earlier, larger size.
  SetBounds(left_, top_, width_, height_);
}

void TControl::Loaded() {
  TComponent::Loaded();
  const formfile::FileRecord* record = FileRecord();
  // Constraints are not a published property, so they are picked out of the paths kept from the
  // form file; without a record only the anchor base is left to note.
  if (record == nullptr) return NoteAnchorBase();
  TSizeConstraints c;
  bool given = false;
  for (const formfile::Property& kept : record->Kept) {
    if (kept.V().K != formfile::Value::Kind::Integer) continue;
    for (auto [name, field] : {std::pair{"Constraints.MinWidth", &TSizeConstraints::MinWidth},
                               std::pair{"Constraints.MinHeight", &TSizeConstraints::MinHeight},
                               std::pair{"Constraints.MaxWidth", &TSizeConstraints::MaxWidth},
                               std::pair{"Constraints.MaxHeight", &TSizeConstraints::MaxHeight}})
      if (detail::SameIdent(kept.Path, name)) {
        // A negative limit becomes 0, which means none. If a path occurs twice, the later value
        // stands.
        c.*field = std::max(0, kept.V().Number);
        given = true;
      }
  }
  // Applied once with all limits together, and only if one was found, so that constraints set in
  // other ways are not overwritten.
  if (given) SetConstraints(c);
  NoteAnchorBase();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  const bool wasAligned = align_ != alNone;
  const bool was = Arranged();
  align_ = value;
  ArrangementChanged(was);
  // AlignmentChanged does nothing for alNone, so the parent is told here to fill the space given
  // up.
  if (wasAligned && parent_ != nullptr && value == alNone) parent_->Realign();
  AlignmentChanged();
}

void TControl::ArrangementChanged(bool was) {
  // The parent's count moves by one only when Arranged() has really flipped; callers must
  // therefore pass the answer from before their change.
  if (parent_ == nullptr || was == Arranged()) return;
  if (was)
    --parent_->arrangedChildren_;
  else
    ++parent_->arrangedChildren_;
}

void TControl::AlignmentChanged() {
  if (align_ != alNone && parent_ != nullptr) parent_->Realign();
}

// Stores the numbers without constraints or notifications. TForm::SyncFromWindow relies on this to
// take over the window's rectangle without moving the window again.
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
  // The redraw is requested every time, the layout only on a real change.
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
  // A null rectangle invalidates the parent's whole client area, which also covers the place a
  // moved control has left.
  win32::InvalidateRect(parent_->Handle(), nullptr, win32::TRUE);
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  // Turning it on takes the parent's font at once; turning it off leaves the present font as it
  // is.
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || parent_ == nullptr) return;
  // Assign calls back into OwnFontChanged, which would otherwise switch parentFont_ off the first
  // time a parent's font is taken.
  FlagScope taking(takingParentFont_);
  font_->Assign(*parent_->Font());
}

void TControl::OwnFontChanged() {
  // A change made directly to the font makes it the control's own, so later changes of the
  // parent's font pass it by.
  if (!takingParentFont_) parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() {
  RedrawOnParent();
}

const TClassInfo& TControl::StaticClassInfo() {
  // Built on the first call and shared from then on.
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
              "HelpType",
              "HelpKeyword",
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
