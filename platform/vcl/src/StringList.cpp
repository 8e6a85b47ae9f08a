// String lists with a folded-key index (first match, no scan per lookup) and Unicode
// simple case folding for names.
#include <algorithm>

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

// Lone surrogates are kept as they are: names may hold any UTF-16 text.
UnicodeString FoldCase(const UnicodeString& s) {
  UnicodeString out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (const char32_t pair = detail::PairAt(s, i)) {
      detail::AppendUtf16(out, detail::FoldCodePoint(pair));
      ++i;
    } else if (detail::IsSurrogate(c)) {
      out += c;
    } else {
      detail::AppendUtf16(out, detail::FoldCodePoint(c));
    }
  }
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

int TStringList::IndexOf(const UnicodeString& s) const {
  if (!indexValid_) {
    index_.clear();
    for (int i = 0; i < Count(); ++i) index_.emplace(caseSensitive_ ? items_[i] : FoldCase(items_[i]), i);
    indexValid_ = true;
  }
  auto it = index_.find(caseSensitive_ ? s : FoldCase(s));
  return it == index_.end() ? -1 : it->second;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  indexValid_ = false;
}

}  // namespace vcl
