// An ordered list of control records that owns them, with a first-match name index so
// that a lookup costs O(1) however many records the list holds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string_view>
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
  TCtrlList(const TCtrlList&) = delete;
  TCtrlList& operator=(const TCtrlList&) = delete;

  // Number of slots; during a removal run some of them may be empty.
  int Count() const {
    Settle();
    return static_cast<int>(items_.size());
  }
  // The record in a slot, or null for a slot emptied by Dispose.
  PCtrlInfo Items(int index) const {
    Settle();
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= items_.size()) throw std::out_of_range("TCtrlList::Items");
    return (flags_[slot] & kLive) ? &items_[slot] : nullptr;
  }

  // Appends a record; it becomes the lookup result of its key unless an earlier record
  // already holds that key. A record's Name and ParentName stay as they are while it is
  // in the list (the index refers to them).
  PCtrlInfo Add(TCtrlInfo&& info);

  // First record (lowest index) whose keys equal these exactly (case-sensitive).
  // ParentName is ignored by a list keyed by Name alone.
  PCtrlInfo Find(std::u16string_view Name) const { return Find(std::u16string_view{}, Name); }
  PCtrlInfo Find(std::u16string_view ParentName, std::u16string_view Name) const {
    const int slot = Lookup(KeyFor(ParentName, Name));
    return slot < 0 ? nullptr : &items_[static_cast<std::size_t>(slot)];
  }
  // The same answer, trying the slot at Hint first: a walk over the controls in the order
  // their records were made finds each one there, with one string comparison and no
  // hashing. Hint is left just after the record found.
  PCtrlInfo Find(std::u16string_view ParentName, std::u16string_view Name, int& Hint) const {
    const TKeyView key = KeyFor(ParentName, Name);
    // One unsigned comparison also turns away a negative hint.
    if (const auto slot = static_cast<std::size_t>(Hint); slot < items_.size()) {
      if ((flags_[slot] & kFirst) && KeyOf(items_[slot]) == key) {
        ++Hint;
        return &items_[slot];
      }
    }
    const int slot = Lookup(key);
    if (slot < 0) return nullptr;
    Hint = slot + 1;
    return &items_[static_cast<std::size_t>(slot)];
  }
  // Bumped by every change of membership (Add, Dispose, Clear).
  std::uint64_t Version() const { return version_; }
  // Whether any two records share a key (then a removal by key alone may not be enough).
  bool HasDuplicates() const { return duplicates_ > 0; }

  // Removal run: Dispose frees a record's strings and leaves its slot empty; Pack then
  // closes the gaps, keeping the order of the others, and makes the next record of a key
  // whose first record went the lookup result. Lookups between the two answer for the
  // records still present, except that a key whose first record was disposed of is not
  // found until Pack. Gaps are closed when slots are next counted or read by index, or at
  // once when they outnumber the records, so a run that frees a few records of a large list
  // costs what it frees.
  void Dispose(int index);
  // The same for the first record of a key (what Find answers); false when there is none.
  bool DisposeFirst(std::u16string_view ParentName, std::u16string_view Name);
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
  static std::size_t Hash(const TKeyView& k) noexcept;
  TKeyView KeyFor(std::u16string_view ParentName, std::u16string_view Name) const {
    return key_ == TKey::Name ? TKeyView{std::u16string_view{}, Name} : TKeyView{ParentName, Name};
  }
  // Keys are views into the records' own strings, which live as long as their entries.
  TKeyView KeyOf(const TCtrlInfo& info) const {
    return key_ == TKey::Name ? TKeyView{std::u16string_view{}, info.Name}
                              : TKeyView{info.ParentName, info.Name};
  }

  // The index: an open-addressed table (no allocation per record) whose entries are the slot
  // of the first record of a key with that key's hash beside it. A probe compares the hashes
  // and reads a record only when they are equal, and the table grows without reading any
  // record: on a large list each record is a cache miss of its own.
  struct TEntry {
    std::int32_t Slot;
    std::uint32_t Hash;
  };
  int Lookup(const TKeyView& key) const;
  // Enters slot as its key's first record unless the key has one; true when entered.
  bool Enter(const TKeyView& key, int slot) const;
  // Drops the entry of key when it leads to slot.
  void Leave(const TKeyView& key, int slot);
  void Grow() const;
  void Reindex() const;
  void DisposeSlot(std::size_t slot);
  // Closes the gaps a finished removal run left, before slots are counted or read by index.
  void Settle() const {
    if (holes_ > 0 && !removing_) Close();
  }
  void Close() const;

  static constexpr std::uint8_t kLive = 1;   // the slot holds a record
  static constexpr std::uint8_t kFirst = 2;  // the index leads to this record
  static constexpr std::int32_t kEmpty = -1;
  static constexpr std::int32_t kGone = -2;

  TKey key_;
  // Closing gaps moves records but changes no record's place in the order, nor any answer;
  // readers may do it, and bump the epoch when they do.
  mutable std::deque<TCtrlInfo> items_;
  mutable std::vector<std::uint8_t> flags_;
  mutable std::vector<TEntry> table_;
  mutable std::size_t tableUsed_ = 0;  // entries that are not kEmpty
  mutable std::size_t holes_ = 0;      // disposed slots not yet closed
  bool removing_ = false;              // Dispose was called and Pack not yet
  // Slots whose record was the first of its key and was disposed of while other records
  // shared keys: Pack gives the key to the next record.
  struct TOrphan {
    std::size_t Slot;
    UnicodeString Parent;
    UnicodeString Name;
  };
  std::vector<TOrphan> orphans_;
  mutable std::size_t duplicates_ = 0;
  std::uint64_t version_ = 0;  // records added while an earlier one held their key
  static void Changed() {
    epoch_.fetch_add(1, std::memory_order_relaxed);
    vcl::ModelChanged();
  }
  static inline std::atomic<std::uint64_t> epoch_{0};
};

}  // namespace Fitscaler
