// String lists with a folded-key index (first match, no scan per lookup) and Unicode
// simple case folding for names.
#include <algorithm>
#include <cstdint>

#include "CaseFold.h"
#include "CodePoints.h"
#include "vcl/Classes.h"

namespace vcl {

namespace detail {

char32_t FoldCodePoint(char32_t cp) {
  const FoldRun* end = kFoldRuns + kFoldRunCount;
  const FoldRun* run =
      std::upper_bound(kFoldRuns, end, cp, [](char32_t v, const FoldRun& r) { return v < r.first; });
  if (run == kFoldRuns) return cp;
  --run;
  if (cp > run->last || (cp - run->first) % run->stride != 0) return cp;
  return static_cast<char32_t>(static_cast<std::int64_t>(cp) + run->delta);
}

}  // namespace detail

namespace {

// Calls unit(c) for every UTF-16 unit of the text, case-folded when fold is true (as it is
// otherwise): FoldCase collects the units, the name index hashes and compares them without
// a copy. Stops early and returns false as soon as unit does.
template <class Unit>
bool ForEachFoldedUnit(std::u16string_view s, bool fold, Unit&& unit) {
  const auto emit = [&](char32_t cp) { return detail::ForEachUtf16Unit(cp, unit); };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (!fold || c < 0x80) {
      // ASCII folds by itself: the common case costs no table search.
      if (!unit(fold && c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c)) return false;
    } else if (const char32_t pair = detail::PairAt(s, i)) {
      if (!emit(detail::FoldCodePoint(pair))) return false;
      ++i;
    } else if (detail::IsSurrogate(c)) {
      if (!unit(c)) return false;
    } else if (!emit(detail::FoldCodePoint(c))) {
      return false;
    }
  }
  return true;
}

// FNV-1a over the UTF-16 units.
std::size_t HashUnits(std::u16string_view s, bool fold) {
  std::uint64_t h = 1469598103934665603ull;
  ForEachFoldedUnit(s, fold, [&](char16_t c) {
    h = (h ^ c) * 1099511628211ull;
    return true;
  });
  return static_cast<std::size_t>(h);
}

}  // namespace

// Lone surrogates are kept as they are: names may hold any UTF-16 text.
UnicodeString FoldCase(const UnicodeString& s) {
  UnicodeString out;
  out.reserve(s.size());
  ForEachFoldedUnit(s, true, [&](char16_t c) {
    out += c;
    return true;
  });
  return out;
}

bool SameText(const UnicodeString& a, const UnicodeString& b) {
  return a == b || FoldCase(a) == FoldCase(b);
}

int TStringList::Add(const UnicodeString& s) {
  items_.push_back(s);
  const int index = Count() - 1;
  if (indexValid_) index_.emplace(caseSensitive_ ? s : FoldCase(s), index);
  return index;
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count())
    throw EInvalidOperation(u"List index out of bounds (" + FormatInt("%d", index) + u")");
  items_.erase(items_.begin() + index);
  indexValid_ = false;
}

void TStringList::Clear() {
  items_.clear();
  index_.clear();
  indexValid_ = true;
}

std::size_t TStringList::TIndexHash::operator()(const UnicodeString& key) const noexcept {
  return HashUnits(key, false);
}

std::size_t TStringList::TIndexHash::operator()(const TProbe& probe) const noexcept {
  return HashUnits(probe.Text, probe.Fold);
}

bool TStringList::TIndexEqual::operator()(const TProbe& probe, const UnicodeString& key) const noexcept {
  std::size_t at = 0;
  const bool same = ForEachFoldedUnit(probe.Text, probe.Fold,
                                      [&](char16_t c) { return at < key.size() && key[at++] == c; });
  return same && at == key.size();
}

int TStringList::IndexOf(const UnicodeString& s) const {
  if (!indexValid_) {
    index_.clear();
    for (int i = 0; i < Count(); ++i) index_.emplace(caseSensitive_ ? items_[i] : FoldCase(items_[i]), i);
    indexValid_ = true;
  }
  auto it = index_.find(TProbe{s, !caseSensitive_});
  return it == index_.end() ? -1 : it->second;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  indexValid_ = false;
}

}  // namespace vcl
