// Components and their ownership tree, string lists, the filer interface for named
// extra values, and the palette registry.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vcl/OrderedSlots.h"
#include "vcl/System.h"

namespace vcl {

class TReader;
class TWriter;
namespace formfile {
struct FileRecord;
}

class TFiler {
 public:
  virtual ~TFiler() = default;
  // Declares a named extra value of the component being read or written: the reader
  // calls readData when the file holds a value of that name; the writer calls writeData
  // when hasData is true.
  virtual void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                              const std::function<void(TWriter&)>& writeData, bool hasData) = 0;
};

class TReader : public TFiler {
 public:
  virtual std::int32_t ReadInteger() = 0;
};

class TWriter : public TFiler {
 public:
  virtual void WriteInteger(std::int32_t value) = 0;
};

class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  virtual void DefineProperties(TFiler& filer);
};

enum class TComponentStateItem : unsigned { csLoading, csReading, csWriting, csDestroying, csDesigning };

class TComponentState {
 public:
  bool Contains(TComponentStateItem item) const { return (bits_ >> static_cast<unsigned>(item)) & 1u; }
  void Include(TComponentStateItem item) { bits_ |= 1u << static_cast<unsigned>(item); }
  void Exclude(TComponentStateItem item) { bits_ &= ~(1u << static_cast<unsigned>(item)); }

 private:
  unsigned bits_ = 0;
};

namespace detail {
inline std::atomic<std::uint64_t> modelEpoch{0};
}

// The model's change counter. It only grows, and is bumped by every change that can make a
// component pointer or name held across a call into the model stale: any component
// renamed, gaining or losing an owned component, or destroyed. Code keeping its own lists
// of model objects bumps it too when those lists change, so that a walk holding pointers
// learns with one comparison that everything it holds is still valid.
inline std::uint64_t ModelEpoch() {
  return detail::modelEpoch.load(std::memory_order_relaxed);
}
inline void ModelChanged() {
  detail::modelEpoch.fetch_add(1, std::memory_order_relaxed);
}

class TComponent;

// Told when a watched component gains, loses or renames one of its own components (Depth
// 0), and when one of those does (Depth 1: a frame's children seen from the form): a client
// keeping its own view of a form follows it at the cost of what changed. A component being
// inserted is not built yet and one being removed is half destroyed: only its address and
// name may be used.
class TOwnedWatch {
 public:
  virtual void OwnedInserted(TComponent& Owner, TComponent& Component, int Depth) = 0;
  virtual void OwnedRemoved(TComponent& Owner, TComponent& Component, int Depth) = 0;
  virtual void OwnedRenamed(TComponent& Owner, TComponent& Component, const UnicodeString& OldName,
                            int Depth) = 0;

 protected:
  ~TOwnedWatch() = default;
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  // Frees every owned component (last first), leaves the owner and clears the owner's
  // published field that refers to this component.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  // Bumped by every insertion or removal of an owned component: lets a walk over
  // Components notice that the list changed under it.
  std::uint64_t ComponentsVersion() const { return componentsVersion_; }
  // The total of the owned components' own ComponentCount, kept as they change.
  int OwnedTotal() const { return ownedTotal_; }
  // Watches are told of changes until removed; a watch is removed before it goes, and may
  // be removed while it is being told.
  void AddOwnedWatch(TOwnedWatch* watch);
  void RemoveOwnedWatch(TOwnedWatch* watch);
  // Moves the component to that place among its owner's components (held to the list),
  // the others keeping their order; nothing for a component without an owner.
  void SetComponentIndex(int index);

  const UnicodeString& Name() const { return name_; }
  // Refuses with EComponentError a name that is not an identifier (a letter of any script
  // or '_', then letters, digits or '_', at most 255 characters) and a name that another
  // component of the same owner already bears (letter case ignored). A blank name, like
  // an empty one, leaves the component unnamed.
  virtual void SetName(const UnicodeString& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  const TComponentState& ComponentState() const { return state_; }
  TComponentState& ComponentStateRef() { return state_; }
  // Sets csDesigning on this component and every component it owns.
  void SetDesigning(bool designing);

  // Called once the whole form file is read, still under csLoading.
  virtual void Loaded();

  // First owned component with that name (letter case ignored), or null.
  TComponent* FindComponent(const UnicodeString& name) const;

  // What a form file held for this component that the model keeps without acting on it
  // (values of properties it stores as written, the header's "inherited" and index), so
  // that writing the component back loses none of it. Null until something is kept.
  formfile::FileRecord* FileRecord() const { return fileRecord_.get(); }
  formfile::FileRecord& MakeFileRecord();

  // The place on the design surface of a component that is no control (a designer keeps
  // it as "Left" and "Top" extra values); the model does not act on it.
  int DesignLeft() const { return designLeft_; }
  int DesignTop() const { return designTop_; }
  void SetDesignPosition(int left, int top) {
    designLeft_ = left;
    designTop_ = top;
  }
  void DefineProperties(TFiler& filer) override;

 protected:
  void InsertComponent(TComponent* child);
  void RemoveComponent(TComponent* child);
  // Marks the component as being destroyed (csDestroying); every destructor that still
  // has work with side effects calls it first.
  void Destroying() { state_.Include(TComponentStateItem::csDestroying); }

 private:
  // Drops child's entry from this owner's name index, if the entry is child's.
  void ForgetName(const TComponent& child);
  // Clears the owner's published field of this component's name when it refers to this.
  void ClearOwnerReference();
  // Tells the watches of this component (depth 0) and of its owner (depth 1).
  template <class F>
  void TellWatches(F&& tell) {
    for (std::size_t i = 0; i < watches_.size(); ++i)
      if (watches_[i] != nullptr) tell(*watches_[i], 0);
    if (owner_ != nullptr)
      for (std::size_t i = 0; i < owner_->watches_.size(); ++i)
        if (owner_->watches_[i] != nullptr) tell(*owner_->watches_[i], 1);
  }
  std::vector<TOwnedWatch*> watches_;  // a removed watch leaves null until the next is added
  int ownedTotal_ = 0;
  TComponent* owner_ = nullptr;
  // This component's slot in its owner's list.
  std::size_t ownerSlot_ = 0;
  detail::TOrderedSlots<TComponent> components_{&TComponent::ownerSlot_};
  // Folded name -> owned component, for the name check and FindComponent without a scan.
  std::unordered_map<UnicodeString, TComponent*> names_;
  std::uint64_t componentsVersion_ = 0;
  UnicodeString name_;
  int tag_ = 0;
  TComponentState state_;
  std::unique_ptr<formfile::FileRecord> fileRecord_;
  int designLeft_ = 0;
  int designTop_ = 0;
};

// A non-visual component whose block in a form file holds components it owns (menu items
// in a menu or an item, actions in an action list).
class TNestingComponent : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

// Unsorted list of strings, duplicates allowed; IndexOf ignores letter case (Unicode
// case folding) unless CaseSensitive is set.
class TStringList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const UnicodeString& Strings(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int Add(const UnicodeString& s);
  void Delete(int index);
  void Clear();
  // Allocates nothing: the text is folded as it is hashed and compared.
  int IndexOf(const UnicodeString& s) const;
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);

 private:
  // A text to look up: folded on the fly unless the list is case-sensitive. The index
  // holds its keys already folded (or as they are), so they are hashed and compared
  // unit by unit against what folding the text would give, without making the copy.
  struct TProbe {
    std::u16string_view Text;
    bool Fold;
  };
  struct TIndexHash {
    using is_transparent = void;
    std::size_t operator()(const UnicodeString& key) const noexcept;
    std::size_t operator()(const TProbe& probe) const noexcept;
  };
  struct TIndexEqual {
    using is_transparent = void;
    bool operator()(const UnicodeString& a, const UnicodeString& b) const noexcept { return a == b; }
    bool operator()(const TProbe& probe, const UnicodeString& key) const noexcept;
    bool operator()(const UnicodeString& key, const TProbe& probe) const noexcept {
      return (*this)(probe, key);
    }
  };

  std::vector<UnicodeString> items_;
  bool caseSensitive_ = false;
  // Folded key -> first index, rebuilt lazily, so IndexOf does not scan the list.
  mutable std::unordered_map<UnicodeString, int, TIndexHash, TIndexEqual> index_;
  mutable bool indexValid_ = false;
};

// Simple Unicode case folding of a whole string (what IndexOf and name checks compare).
UnicodeString FoldCase(const UnicodeString& s);
bool SameText(const UnicodeString& a, const UnicodeString& b);

// Palette registry that a designer host reads.
void RegisterComponents(const UnicodeString& page, const std::vector<TClass>& classes);
const std::map<UnicodeString, std::vector<TClass>>& PalettePages();
void ClearPalette();

}  // namespace vcl
