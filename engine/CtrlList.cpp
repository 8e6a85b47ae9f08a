// The ordered record list and its first-match index.
#include "engine/CtrlList.h"

#include <functional>

namespace Fitscaler {

std::size_t TCtrlList::TKeyHash::operator()(const TKeyView& k) const noexcept {
  const std::size_t h = std::hash<std::u16string_view>{}(k.Name);
  return h ^ (std::hash<std::u16string_view>{}(k.Parent) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

TCtrlList::~TCtrlList() {
  Clear();
}

TCtrlList::TKeyView TCtrlList::KeyOf(const TCtrlInfo& info) const {
  if (key_ == TKey::Name) return {std::u16string_view{}, info.Name};
  return {info.ParentName, info.Name};
}

PCtrlInfo TCtrlList::Add(std::unique_ptr<TCtrlInfo> info) {
  PCtrlInfo p = info.get();
  items_.push_back(std::move(info));
  index_.try_emplace(KeyOf(*p), Count() - 1);
  ++version_;
  return p;
}

PCtrlInfo TCtrlList::Find(std::u16string_view Name) const {
  return Find(std::u16string_view{}, Name);
}

PCtrlInfo TCtrlList::Find(std::u16string_view ParentName, std::u16string_view Name) const {
  const TKeyView k = key_ == TKey::Name ? TKeyView{std::u16string_view{}, Name} : TKeyView{ParentName, Name};
  const auto it = index_.find(k);
  return it == index_.end() ? nullptr : items_[static_cast<std::size_t>(it->second)].get();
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
  DisposeRecord(slot);
  ++version_;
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
  ++version_;
}

void TCtrlList::Reindex() {
  index_.clear();
  for (int i = 0; i < Count(); ++i) index_.try_emplace(KeyOf(*items_[static_cast<std::size_t>(i)]), i);
}

void TCtrlList::Clear() {
  index_.clear();
  for (auto& slot : items_) DisposeRecord(slot);
  items_.clear();
  ++version_;
}

}  // namespace Fitscaler
