// The ordered record list and its first-match index.
#include "engine/CtrlList.h"

#include <functional>

namespace Fitscaler {

std::size_t TCtrlList::TKeyHash::operator()(const TKeyView& k) const noexcept {
  const std::size_t h = std::hash<std::u16string_view>{}(k.Name);
  if (k.Parent.empty()) return h;
  return h ^ (std::hash<std::u16string_view>{}(k.Parent) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

TCtrlList::~TCtrlList() {
  Clear();
}

PCtrlInfo TCtrlList::Add(std::unique_ptr<TCtrlInfo> info) {
  PCtrlInfo p = info.get();
  // Everything that can fail comes before the record goes in, so that a failed Add (out of
  // memory) leaves the list as it was instead of a record that Find cannot see.
  if (items_.size() == items_.capacity()) items_.reserve(items_.empty() ? 16 : items_.size() * 2);
  if (first_.size() == first_.capacity()) first_.reserve(first_.empty() ? 16 : first_.size() * 2);
  const bool first = index_.try_emplace(KeyOf(*p), Count()).second;
  items_.push_back(std::move(info));
  first_.push_back(first);
  Changed();
  return p;
}

PCtrlInfo TCtrlList::Find(std::u16string_view ParentName, std::u16string_view Name) const {
  const auto it = index_.find(KeyFor(ParentName, Name));
  return it == index_.end() ? nullptr : items_[static_cast<std::size_t>(it->second)].get();
}

PCtrlInfo TCtrlList::FindIndexed(const TKeyView& key, int& Hint) const {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  Hint = it->second + 1;
  return items_[static_cast<std::size_t>(it->second)].get();
}

void TCtrlList::DisposeRecord(std::unique_ptr<TCtrlInfo>& slot) {
  if (!slot) return;
  slot->Font.reset();
  slot.reset();
}

void TCtrlList::Dispose(int index) {
  auto& slot = items_.at(static_cast<std::size_t>(index));
  if (!slot) return;
  // The index refers to the record's strings: drop the entry before the record goes.
  const auto it = index_.find(KeyOf(*slot));
  if (it != index_.end() && it->second == index) index_.erase(it);
  first_[static_cast<std::size_t>(index)] = false;
  DisposeRecord(slot);
  Changed();
}

void TCtrlList::Pack() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]) continue;
    if (i != kept) items_[kept] = std::move(items_[i]);
    ++kept;
  }
  items_.resize(kept);
  Reindex();
  Changed();
}

void TCtrlList::Reindex() {
  index_.clear();
  first_.assign(items_.size(), false);
  for (int i = 0; i < Count(); ++i) {
    first_[static_cast<std::size_t>(i)] =
        index_.try_emplace(KeyOf(*items_[static_cast<std::size_t>(i)]), i).second;
  }
}

void TCtrlList::Clear() {
  index_.clear();
  for (auto& slot : items_) DisposeRecord(slot);
  items_.clear();
  first_.clear();
  Changed();
}

}  // namespace Fitscaler
