// An ordered list of object pointers that an element leaves in constant time wherever it is,
// for the model's owned-component and child-control lists: freeing the controls of a large
// form costs the same per control in any order, and the order of the others never changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vcl::detail {

// Each element keeps its slot in the list in a member of its own (named by the constructor's
// member pointer), so it is found without a search. A leaving element empties its slot: empty
// slots at either end are dropped at once, and those in between are closed, all at once, by
// the next access by index or walk. Freeing a run of elements therefore costs one pass over
// the list at most, and none when they leave from either end.
template <class T>
class TOrderedSlots {
 public:
  explicit TOrderedSlots(std::size_t T::*slot) : slot_(slot) {}
  TOrderedSlots(const TOrderedSlots&) = delete;
  TOrderedSlots& operator=(const TOrderedSlots&) = delete;

  std::size_t size() const { return items_.size() - head_ - holes_; }
  bool empty() const { return size() == 0; }
  // Throws std::out_of_range past the end, as a vector's at() does.
  T* at(std::size_t index) const {
    if (index >= size()) throw std::out_of_range("TOrderedSlots::at");
    Close();
    return items_[head_ + index];
  }
  T* operator[](std::size_t index) const {
    Close();
    return items_[head_ + index];
  }
  // The last element; the list is not empty (empty slots at the end are never kept).
  T* back() const { return items_.back(); }
  T* const* begin() const {
    Close();
    return items_.data() + head_;
  }
  T* const* end() const {
    Close();
    return items_.data() + items_.size();
  }

  void push_back(T* item) {
    // The slots freed at the front are reused once they are half of the list.
    if (head_ > 0 && head_ >= items_.size() / 2) Close(true);
    item->*slot_ = items_.size();
    items_.push_back(item);
  }
  // Takes item out of the list; an item not in it is left alone (false).
  bool erase(T* item) {
    const std::size_t s = item->*slot_;
    if (s < head_ || s >= items_.size() || items_[s] != item) return false;
    items_[s] = nullptr;
    if (s == head_) {
      ++head_;
      for (; head_ < items_.size() && items_[head_] == nullptr; ++head_) --holes_;
    } else if (s + 1 == items_.size()) {
      items_.pop_back();
      for (; items_.size() > head_ && items_.back() == nullptr; items_.pop_back()) --holes_;
    } else {
      ++holes_;
    }
    if (head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    }
    return true;
  }
  // Puts item at that index (held to the list), the others keeping their order; an item not
  // in the list is left alone. Costs a pass over the list: reordering is rare.
  void move(T* item, std::size_t index) {
    const std::size_t s = item->*slot_;
    if (s < head_ || s >= items_.size() || items_[s] != item) return;
    Close(true);
    const std::size_t from = item->*slot_;
    const std::size_t to = std::min(index, items_.size() - 1);
    if (from < to)
      std::rotate(items_.begin() + from, items_.begin() + from + 1, items_.begin() + to + 1);
    else
      std::rotate(items_.begin() + to, items_.begin() + from, items_.begin() + from + 1);
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) items_[i]->*slot_ = i;
  }

 private:
  // Moves the elements to the front of the storage, in order, when there are empty slots
  // between them (or always, when asked), and tells each its new slot.
  void Close(bool always = false) const {
    if (holes_ == 0 && !always) return;
    std::size_t kept = 0;
    for (std::size_t i = head_; i < items_.size(); ++i) {
      T* item = items_[i];
      if (item == nullptr) continue;
      item->*slot_ = kept;
      items_[kept++] = item;
    }
    items_.resize(kept);
    head_ = 0;
    holes_ = 0;
  }

  std::size_t T::*slot_;
  // Closing the gaps changes no element's place in the order, so a reader may do it.
  mutable std::vector<T*> items_;
  mutable std::size_t head_ = 0;   // slots before this are empty
  mutable std::size_t holes_ = 0;  // empty slots after head_
};

}  // namespace vcl::detail
