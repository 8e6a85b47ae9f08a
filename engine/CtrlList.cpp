// The ordered record list and its first-match index.
#include "engine/CtrlList.h"

#include <functional>
#include <utility>

namespace Fitscaler {

std::size_t TCtrlList::Hash(const TKeyView& k) noexcept {
  const std::size_t h = std::hash<std::u16string_view>{}(k.Name);
  if (k.Parent.empty()) return h;
  return h ^ (std::hash<std::u16string_view>{}(k.Parent) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

int TCtrlList::Lookup(const TKeyView& key) const {
  if (table_.empty()) return -1;
  const std::size_t mask = table_.size() - 1;
  const std::size_t hash = Hash(key);
  const auto tag = static_cast<std::uint32_t>(hash);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TEntry e = table_[i];
    if (e.Slot == kEmpty) return -1;
    if (e.Slot >= 0 && e.Hash == tag && KeyOf(items_[static_cast<std::size_t>(e.Slot)]) == key) return e.Slot;
  }
}

bool TCtrlList::Enter(const TKeyView& key, int slot) const {
  if ((tableUsed_ + 1) * 2 > table_.size()) Grow();
  const std::size_t mask = table_.size() - 1;
  const std::size_t hash = Hash(key);
  const auto tag = static_cast<std::uint32_t>(hash);
  std::size_t gone = table_.size();
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TEntry e = table_[i];
    if (e.Slot == kEmpty) {
      if (gone == table_.size()) {
        gone = i;
        ++tableUsed_;
      }
      table_[gone] = {slot, tag};
      return true;
    }
    if (e.Slot == kGone) {
      if (gone == table_.size()) gone = i;
    } else if (e.Hash == tag && KeyOf(items_[static_cast<std::size_t>(e.Slot)]) == key) {
      return false;
    }
  }
}

void TCtrlList::Leave(const TKeyView& key, int slot) {
  if (table_.empty()) return;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = Hash(key) & mask; table_[i].Slot != kEmpty; i = (i + 1) & mask) {
    if (table_[i].Slot == slot) {
      table_[i].Slot = kGone;
      return;
    }
  }
}

// Twice the live entries' room (at least 16), the entries that were dropped left behind. A
// table never has 2^32 entries, so the hash's low half that an entry keeps places it as the
// whole hash would.
void TCtrlList::Grow() const {
  std::vector<TEntry> old = std::move(table_);
  std::size_t live = 0;
  for (const TEntry e : old) live += e.Slot >= 0;
  std::size_t size = 16;
  while (size < 4 * (live + 1)) size *= 2;
  table_.assign(size, TEntry{kEmpty, 0});
  tableUsed_ = 0;
  const std::size_t mask = size - 1;
  for (const TEntry e : old) {
    if (e.Slot < 0) continue;
    std::size_t i = e.Hash & mask;
    while (table_[i].Slot != kEmpty) i = (i + 1) & mask;
    table_[i] = e;
    ++tableUsed_;
  }
}

void TCtrlList::Reindex() const {
  table_.clear();
  tableUsed_ = 0;
  duplicates_ = 0;
  for (std::size_t slot = 0; slot < items_.size(); ++slot) {
    flags_[slot] &= static_cast<std::uint8_t>(~kFirst);
    if (!(flags_[slot] & kLive)) continue;
    if (Enter(KeyOf(items_[slot]), static_cast<int>(slot)))
      flags_[slot] |= kFirst;
    else
      ++duplicates_;
  }
}

PCtrlInfo TCtrlList::Add(TCtrlInfo&& info) {
  // Everything that can fail comes before the record goes in, so that a failed Add (out of
  // memory) leaves the list as it was instead of a record that the index cannot see.
  if (flags_.size() == flags_.capacity()) flags_.reserve(flags_.empty() ? 16 : flags_.size() * 2);
  if ((tableUsed_ + 1) * 2 > table_.size()) Grow();
  items_.push_back(std::move(info));
  const std::size_t slot = items_.size() - 1;
  flags_.push_back(kLive);
  if (Enter(KeyOf(items_[slot]), static_cast<int>(slot)))
    flags_[slot] |= kFirst;
  else
    ++duplicates_;
  ++version_;
  Changed();
  return &items_[slot];
}

void TCtrlList::DisposeSlot(std::size_t slot) {
  if (!(flags_[slot] & kLive)) return;
  TCtrlInfo& record = items_[slot];
  // The index refers to the record's strings: drop the entry before the record goes.
  if (flags_[slot] & kFirst) {
    const TKeyView key = KeyOf(record);
    Leave(key, static_cast<int>(slot));
    if (duplicates_ > 0) orphans_.push_back({slot, UnicodeString(key.Parent), UnicodeString(key.Name)});
  }
  flags_[slot] = 0;
  record = TCtrlInfo{};
  ++holes_;
  ++version_;
  removing_ = true;
  Changed();
}

void TCtrlList::Dispose(int index) {
  Settle();
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= items_.size()) throw std::out_of_range("TCtrlList::Dispose");
  DisposeSlot(slot);
}

bool TCtrlList::DisposeFirst(std::u16string_view ParentName, std::u16string_view Name) {
  const int slot = Lookup(KeyFor(ParentName, Name));
  if (slot < 0) return false;
  DisposeSlot(static_cast<std::size_t>(slot));
  return true;
}

void TCtrlList::Pack() {
  removing_ = false;
  // A key whose first record went passes to its next record, which lies further on.
  for (const TOrphan& orphan : orphans_) {
    const TKeyView key = KeyFor(orphan.Parent, orphan.Name);
    if (Lookup(key) >= 0) continue;
    for (std::size_t slot = orphan.Slot + 1; slot < items_.size(); ++slot) {
      if ((flags_[slot] & kLive) && KeyOf(items_[slot]) == key) {
        Enter(KeyOf(items_[slot]), static_cast<int>(slot));
        flags_[slot] |= kFirst;
        --duplicates_;
        break;
      }
    }
  }
  orphans_.clear();
  // Gaps are closed at once when they outnumber the records, so their cost is spread over
  // the removals that made them.
  if (holes_ * 2 > items_.size()) Close();
  Changed();
}

void TCtrlList::Close() const {
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < items_.size(); ++slot) {
    if (!(flags_[slot] & kLive)) continue;
    if (slot != kept) {
      items_[kept] = std::move(items_[slot]);
      flags_[kept] = flags_[slot];
    }
    ++kept;
  }
  items_.resize(kept);
  flags_.resize(kept);
  holes_ = 0;
  Reindex();
  Changed();
}

void TCtrlList::Clear() {
  table_.clear();
  tableUsed_ = 0;
  items_.clear();
  flags_.clear();
  holes_ = 0;
  removing_ = false;
  orphans_.clear();
  duplicates_ = 0;
  ++version_;
  Changed();
}

}  // namespace Fitscaler
