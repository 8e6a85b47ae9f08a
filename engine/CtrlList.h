// An ordered list of control records that owns them, with a first-match name index so
// that a lookup costs O(1) however many records the list holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/Fitscaler.h"

namespace Fitscaler {

class TCtrlList {
 public:
  // What a lookup compares: the record's Name alone (top-level records), or its
  // ParentName and Name together (records of a frame's children).
  enum class TKey { Name, ParentAndName };

  explicit TCtrlList(TKey key) : key_(key) {}
  // Disposes of every record in index order.
  ~TCtrlList();
  TCtrlList(const TCtrlList&) = delete;
  TCtrlList& operator=(const TCtrlList&) = delete;

  // Number of slots; during a removal run some of them may be empty.
  int Count() const { return static_cast<int>(items_.size()); }
  // The record in a slot, or null for a slot emptied by Dispose.
  PCtrlInfo Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }

  // Appends a record; it becomes the lookup result of its key unless an earlier record
  // already holds that key. A record's Name and ParentName stay as they are while it is
  // in the list (the index refers to them).
  PCtrlInfo Add(std::unique_ptr<TCtrlInfo> info);

  // First record (lowest index) whose keys equal these exactly (case-sensitive).
  // ParentName is ignored by a list keyed by Name alone.
  PCtrlInfo Find(std::u16string_view Name) const;
  PCtrlInfo Find(std::u16string_view ParentName, std::u16string_view Name) const;

  // Removal run: Dispose frees a record (its font copy first) and leaves its slot empty;
  // Pack then closes the gaps, keeping the order of the others, and rebuilds the index.
  // Lookups between the two answer for the records still present, except that a key whose
  // first record was disposed of is not found until Pack.
  void Dispose(int index);
  void Pack();
  // Disposes of every record in index order and empties the list.
  void Clear();

  // Bumped by every change of the list's membership: lets a caller holding a record
  // pointer notice that the record may have gone.
  std::uint64_t Version() const { return version_; }

 private:
  struct TKeyView {
    std::u16string_view Parent;
    std::u16string_view Name;
    bool operator==(const TKeyView&) const = default;
  };
  struct TKeyHash {
    std::size_t operator()(const TKeyView& k) const noexcept;
  };
  // Keys are views into the records' own strings, which live as long as their entries.
  TKeyView KeyOf(const TCtrlInfo& info) const;
  void Reindex();
  static void DisposeRecord(std::unique_ptr<TCtrlInfo>& slot);

  TKey key_;
  std::vector<std::unique_ptr<TCtrlInfo>> items_;
  std::unordered_map<TKeyView, int, TKeyHash> index_;
  std::uint64_t version_ = 0;
};

}  // namespace Fitscaler
