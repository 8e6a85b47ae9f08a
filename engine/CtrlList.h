// An ordered list of control records that owns them, with a first-match name index so
// that a lookup costs O(1) however many records the list holds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/CtrlInfo.h"
#include "vcl/Classes.h"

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
  PCtrlInfo Find(std::u16string_view Name) const { return Find(std::u16string_view{}, Name); }
  PCtrlInfo Find(std::u16string_view ParentName, std::u16string_view Name) const;
  // The same answer, trying the slot at Hint first: a walk over the controls in the order
  // their records were made finds each one there, with one string comparison and no
  // hashing. Hint is left just after the record found.
  PCtrlInfo Find(std::u16string_view ParentName, std::u16string_view Name, int& Hint) const {
    const TKeyView key = KeyFor(ParentName, Name);
    // One unsigned comparison also turns away a negative hint.
    if (const auto slot = static_cast<std::size_t>(Hint); slot < items_.size()) {
      if (first_[slot] && KeyOf(*items_[slot]) == key) {
        ++Hint;
        return items_[slot].get();
      }
    }
    return FindIndexed(key, Hint);
  }
  // Removal run: Dispose frees a record (its font copy first) and leaves its slot empty;
  // Pack then closes the gaps, keeping the order of the others, and rebuilds the index.
  // Lookups between the two answer for the records still present, except that a key whose
  // first record was disposed of is not found until Pack.
  void Dispose(int index);
  void Pack();
  // Disposes of every record in index order and empties the list.
  void Clear();

  // Bumped by every change of any list's membership: lets a caller holding record
  // pointers notice, with one comparison however many lists it holds, that a record may
  // have gone.
  static std::uint64_t Epoch() { return epoch_.load(std::memory_order_relaxed); }
  // Changes with Epoch and with every change of the component model (vcl::ModelEpoch, which
  // the lists bump too): while it holds, every record, component and name a walk holds is
  // still what it was.
  static std::uint64_t Stamp() { return vcl::ModelEpoch(); }

 private:
  struct TKeyView {
    std::u16string_view Parent;
    std::u16string_view Name;
    // Lengths first, then eight bytes at a time, the last word overlapping the one before
    // it: names are short, and a call to memcmp costs more than the comparison itself.
    // Lengths in bytes are even (UTF-16), so a short tail is 2, 4 or 6. Measured with
    // PassVsBaseline (labels, flat and framed, 100 and 1 000 controls): the pass takes 1.2 to
    // 1.4 times the baseline walk with this, 1.3 to 1.5 times with the string view's own ==.
    static bool Same(std::u16string_view a, std::u16string_view b) {
      if (a.size() != b.size()) return false;
      const char* p = reinterpret_cast<const char*>(a.data());
      const char* q = reinterpret_cast<const char*>(b.data());
      const std::size_t n = a.size() * sizeof(char16_t);
      if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
          if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(q + i)) return false;
        }
        return Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(q + n - 8);
      }
      if (n >= 4) {
        return Load<std::uint32_t>(p) == Load<std::uint32_t>(q) &&
               Load<std::uint32_t>(p + n - 4) == Load<std::uint32_t>(q + n - 4);
      }
      return n == 0 || Load<std::uint16_t>(p) == Load<std::uint16_t>(q);
    }
    template <typename T>
    static T Load(const char* p) {
      T v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    bool operator==(const TKeyView& o) const { return Same(Name, o.Name) && Same(Parent, o.Parent); }
  };
  struct TKeyHash {
    std::size_t operator()(const TKeyView& k) const noexcept;
  };
  TKeyView KeyFor(std::u16string_view ParentName, std::u16string_view Name) const {
    return key_ == TKey::Name ? TKeyView{std::u16string_view{}, Name} : TKeyView{ParentName, Name};
  }
  // Keys are views into the records' own strings, which live as long as their entries.
  TKeyView KeyOf(const TCtrlInfo& info) const {
    return key_ == TKey::Name ? TKeyView{std::u16string_view{}, info.Name}
                              : TKeyView{info.ParentName, info.Name};
  }
  PCtrlInfo FindIndexed(const TKeyView& key, int& Hint) const;
  void Reindex();
  static void DisposeRecord(std::unique_ptr<TCtrlInfo>& slot);

  TKey key_;
  std::vector<std::unique_ptr<TCtrlInfo>> items_;
  // Per slot: whether the index leads to this record (it is the first of its key).
  std::vector<bool> first_;
  std::unordered_map<TKeyView, int, TKeyHash> index_;
  static void Changed() {
    epoch_.fetch_add(1, std::memory_order_relaxed);
    vcl::ModelChanged();
  }
  static inline std::atomic<std::uint64_t> epoch_{0};
};

}  // namespace Fitscaler
