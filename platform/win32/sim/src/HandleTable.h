// The simulator's live objects of one kind (windows, fonts) by handle. A handle's number leads
// straight to its object through a two-level table, with no hashing and no search, so a lookup
// costs the same however many objects live; objects sit in blocks in the order they were made
// (the places of freed ones reused), so a walk over windows made in order reads memory in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace win32::sim::detail {

// Handle numbers: multiples of kHandleStep from kFirstHandle, each issued once in the process.
constexpr std::uintptr_t kFirstHandle = 0x10004;
constexpr std::uintptr_t kHandleStep = 4;

template <typename T>
class HandleTable {
 public:
  // The object of a handle, or null for one this table does not hold (freed, of another kind,
  // or no handle at all).
  T* Find(const void* handle) const {
    const std::size_t k = Index(handle);
    const std::size_t page = k >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    Entry* e = pages_[page]->at[k & kPageMask];
    return e ? &e->value : nullptr;
  }

  // A new object under handle, which the table does not hold yet; value-initialised.
  T& Insert(const void* handle) {
    const std::size_t k = Index(handle);
    const std::size_t page = k >> kPageBits;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    Entry* e = Place();
    e->handle = handle;
    pages_[page]->at[k & kPageMask] = e;
    ++pages_[page]->live;
    ++size_;
    return e->value;
  }

  // Frees the object of handle; false when the table does not hold it. Its place is cleared
  // at once, so what it owned goes now.
  bool Erase(const void* handle) {
    const std::size_t k = Index(handle);
    const std::size_t page = k >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) return false;
    Entry*& slot = pages_[page]->at[k & kPageMask];
    if (slot == nullptr) return false;
    slot->handle = nullptr;
    slot->value = T{};
    free_.push_back(slot);
    slot = nullptr;
    if (--pages_[page]->live == 0) pages_[page].reset();
    --size_;
    return true;
  }

  std::size_t Size() const { return size_; }

  // Calls f(object) for every live object.
  template <typename F>
  void ForEach(F&& f) {
    for (const auto& block : blocks_)
      for (Entry& e : *block)
        if (e.handle != nullptr) f(e.value);
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& block : blocks_)
      for (const Entry& e : *block)
        if (e.handle != nullptr) f(e.value);
  }

 private:
  // Each on cache lines of its own: what a walk over windows reads of one is in its first lines.
  struct alignas(64) Entry {
    const void* handle = nullptr;  // null while the place is free
    T value{};
  };
  static constexpr std::size_t kPageBits = 10;
  static constexpr std::size_t kPageMask = (std::size_t{1} << kPageBits) - 1;
  static constexpr std::size_t kBlock = 256;
  struct Page {
    Entry* at[std::size_t{1} << kPageBits] = {};
    std::size_t live = 0;
  };

  // The handle's number in the order of issue; a value that is no issued handle maps beyond
  // every page.
  static std::size_t Index(const void* handle) {
    const auto v = reinterpret_cast<std::uintptr_t>(handle);
    if (v < kFirstHandle || (v - kFirstHandle) % kHandleStep != 0) return SIZE_MAX;
    return static_cast<std::size_t>((v - kFirstHandle) / kHandleStep);
  }

  // A free place: one left by a freed object, else the next of the last block. A block never
  // grows past its first reservation, so objects never move.
  Entry* Place() {
    if (!free_.empty()) {
      Entry* e = free_.back();
      free_.pop_back();
      return e;
    }
    if (blocks_.empty() || blocks_.back()->size() == kBlock) {
      auto block = std::make_unique<std::vector<Entry>>();
      block->reserve(kBlock);
      blocks_.push_back(std::move(block));
    }
    return &blocks_.back()->emplace_back();
  }

  std::vector<std::unique_ptr<Page>> pages_;  // by handle number >> kPageBits
  std::vector<std::unique_ptr<std::vector<Entry>>> blocks_;
  std::vector<Entry*> free_;
  std::size_t size_ = 0;
};

}  // namespace win32::sim::detail
