// Components: ownership (ordered owned list, freeing), names unique within an owner
// regardless of letter case, and the component state.
#include <algorithm>
#include <utility>

#include "CodePoints.h"
#include "Identifiers.h"
#include "PropBuilders.h"
#include "formfile/Value.h"
#include "vcl/Classes.h"

namespace vcl {

namespace {

// Blank-only names count as empty: they are neither checked nor found by name.
bool IsBlankName(const UnicodeString& name) {
  return Trim(name).empty();
}

// A letter or '_', then letters, digits or '_', at most as long as form files hold: the
// name goes into form files' object lines and into texts that list names by blanks.
bool IsValidName(const UnicodeString& name) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < name.size(); ++i, ++count) {
    char32_t c = name[i];
    if (char32_t pair = detail::PairAt(name, i); pair != 0) {
      c = pair;
      ++i;
    }
    if (count == detail::kMaxIdentifier || !(count == 0 ? detail::IsNameLetter(c) : detail::IsNameChar(c)))
      return false;
  }
  return count > 0;
}

// Control characters are shown as '?': the message may end up on one line of a log.
[[noreturn]] void NotAName(const UnicodeString& name) {
  UnicodeString shown = name;
  for (char16_t& c : shown)
    if (detail::IsControlCode(c)) c = u'?';
  throw EComponentError(u"'" + shown + u"' is not a valid component name");
}

[[noreturn]] void NameTaken(const UnicodeString& name) {
  throw EComponentError(u"A component named " + name + u" already exists");
}

}  // namespace

void TPersistent::DefineProperties(TFiler&) {}

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TPersistent";
    return c;
  }();
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Even an unowned component: its address may be reused by the next one made.
  ModelChanged();
  while (!components_.empty()) delete components_.back();
  if (owner_ != nullptr) {
    ClearOwnerReference();
    owner_->RemoveComponent(this);
  }
}

formfile::FileRecord& TComponent::MakeFileRecord() {
  if (!fileRecord_) fileRecord_ = std::make_unique<formfile::FileRecord>();
  return *fileRecord_;
}

// A control's place is its published Left and Top; any other component keeps its place
// on the design surface as two extra values of the same names.
void TComponent::DefineProperties(TFiler& filer) {
  TPersistent::DefineProperties(filer);
  if (GetPropInfo(ClassType(), "Left")) return;
  const bool placed = designLeft_ != 0 || designTop_ != 0;
  filer.DefineProperty(
      "Left", [this](TReader& reader) { designLeft_ = reader.ReadInteger(); },
      [this](TWriter& writer) { writer.WriteInteger(designLeft_); }, placed);
  filer.DefineProperty(
      "Top", [this](TReader& reader) { designTop_ = reader.ReadInteger(); },
      [this](TWriter& writer) { writer.WriteInteger(designTop_); }, placed);
}

void TComponent::InsertComponent(TComponent* child) {
  if (!IsBlankName(child->name_)) {
    auto [it, inserted] = names_.emplace(FoldCase(child->name_), child);
    if (!inserted) NameTaken(child->name_);
  }
  components_.push_back(child);
  child->owner_ = this;
  ownedTotal_ += child->ComponentCount();
  if (owner_ != nullptr) ++owner_->ownedTotal_;
  ++componentsVersion_;
  ModelChanged();
  TellWatches([&](TOwnedWatch& w, int depth) { w.OwnedInserted(*this, *child, depth); });
  // A component placed on a component being designed is designed too, from its own
  // constructor on.
  if (state_.Contains(TComponentStateItem::csDesigning)) child->SetDesigning(true);
}

void TComponent::SetComponentIndex(int index) {
  if (owner_ == nullptr) return;
  // The owner keeps the same components, so its watches have nothing to hear; a walk over
  // them notices the new order by the version.
  owner_->components_.move(this, static_cast<std::size_t>(std::max(index, 0)));
  ++owner_->componentsVersion_;
  ModelChanged();
}

void TComponent::RemoveComponent(TComponent* child) {
  components_.erase(child);
  ForgetName(*child);
  child->owner_ = nullptr;
  ownedTotal_ -= child->ComponentCount();
  if (owner_ != nullptr) --owner_->ownedTotal_;
  ++componentsVersion_;
  ModelChanged();
  TellWatches([&](TOwnedWatch& w, int depth) { w.OwnedRemoved(*this, *child, depth); });
}

void TComponent::AddOwnedWatch(TOwnedWatch* watch) {
  std::erase(watches_, nullptr);
  watches_.push_back(watch);
}

void TComponent::RemoveOwnedWatch(TOwnedWatch* watch) {
  for (TOwnedWatch*& w : watches_)
    if (w == watch) w = nullptr;
}

void TComponent::ForgetName(const TComponent& child) {
  if (IsBlankName(child.name_)) return;
  auto it = names_.find(FoldCase(child.name_));
  if (it != names_.end() && it->second == &child) names_.erase(it);
}

// A component nested in a non-visual one (a menu item) may have its field in the form that
// owns that one, so every owner up the chain is asked; one being destroyed is left alone.
void TComponent::ClearOwnerReference() {
  if (name_.empty()) return;
  for (TComponent* owner = owner_; owner != nullptr; owner = owner->owner_) {
    if (owner->state_.Contains(TComponentStateItem::csDestroying)) continue;
    if (void* slot = owner->FieldAddress(name_)) {
      auto*& ref = *static_cast<TComponent**>(slot);
      if (ref == this) ref = nullptr;
    }
  }
}

const TClassInfo& TNestingComponent::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TNestingComponent";
    c.Parent = &TComponent::StaticClassInfo();
    return c;
  }();
  return info;
}

void TComponent::SetName(const UnicodeString& name) {
  if (name == name_) return;
  const bool blank = IsBlankName(name);
  if (!blank && !IsValidName(name)) NotAName(name);
  const UnicodeString key = blank ? UnicodeString() : FoldCase(name);
  if (owner_ != nullptr && !blank) {
    auto it = owner_->names_.find(key);
    if (it != owner_->names_.end() && it->second != this) NameTaken(name);
  }
  ClearOwnerReference();
  if (owner_ != nullptr) owner_->ForgetName(*this);
  UnicodeString old = std::exchange(name_, name);
  ModelChanged();
  if (owner_ == nullptr) return;
  if (!blank) owner_->names_[key] = this;
  owner_->TellWatches([&](TOwnedWatch& w, int depth) { w.OwnedRenamed(*owner_, *this, old, depth); });
}

void TComponent::SetDesigning(bool designing) {
  if (designing)
    state_.Include(TComponentStateItem::csDesigning);
  else
    state_.Exclude(TComponentStateItem::csDesigning);
  for (TComponent* c : components_) c->SetDesigning(designing);
}

void TComponent::Loaded() {}

TComponent* TComponent::FindComponent(const UnicodeString& name) const {
  if (IsBlankName(name)) return nullptr;
  auto it = names_.find(FoldCase(name));
  return it == names_.end() ? nullptr : it->second;
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = [] {
    using detail::As;
    TClassInfo c;
    c.ClassName = "TComponent";
    c.Parent = &TPersistent::StaticClassInfo();
    TPropInfo name = detail::StrProp(
        "Name", [](const TObject& o) { return As<const TComponent>(o).Name(); },
        [](TObject& o, const UnicodeString& v) { As<TComponent>(o).SetName(v); });
    // The name travels in the object's header line, not as a property line.
    name.IsStored = [](const TObject&) { return false; };
    c.Props.push_back(std::move(name));
    // Events whose handlers the form does not publish are kept by name.
    c.Kept = {"On*"};
    c.Props.push_back(detail::IntProp(
        "Tag", 0, [](const TObject& o) { return As<const TComponent>(o).Tag(); },
        [](TObject& o, int v) { As<TComponent>(o).SetTag(v); }));
    return c;
  }();
  return info;
}

}  // namespace vcl
