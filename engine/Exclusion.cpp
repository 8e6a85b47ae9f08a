// The two exclusion lists: parsing the ";"-separated names and the membership tests.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "component/Fitscaler.h"

namespace Fitscaler {

namespace {

// Every ";" ends one item, empty ones included; what follows the last ";" is an item only
// when it is not empty. Items are kept as written: no trimming, duplicates stay.
void ParseNames(const UnicodeString& text, vcl::TStringList& list) {
  list.Clear();
  std::u16string_view rest = text;
  for (auto sep = rest.find(u';'); sep != std::u16string_view::npos; sep = rest.find(u';')) {
    list.Add(UnicodeString(rest.substr(0, sep)));
    rest.remove_prefix(sep + 1);
  }
  if (!rest.empty()) list.Add(UnicodeString(rest));
}

// The answers are kept for about as many names as a pass asks about (the form's and its
// frames' components at the last count), so a program that keeps inventing names cannot
// make the memo grow without end.
bool Listed(const vcl::TStringList* list, std::unordered_map<UnicodeString, bool>& memo,
            const UnicodeString& name, std::size_t expectedNames) {
  if (!list || list->Count() == 0) return false;
  if (const auto it = memo.find(name); it != memo.end()) return it->second;
  if (memo.size() >= 2 * expectedNames + 64) memo.clear();
  const bool listed = list->IndexOf(name) != -1;
  memo.emplace(name, listed);
  return listed;
}

std::size_t ExpectedNames(std::int32_t topCount, std::int32_t childTotal) {
  return static_cast<std::size_t>(std::max(topCount, 0)) + static_cast<std::size_t>(std::max(childTotal, 0)) +
         1;
}

}  // namespace

void TFitscaler::SetNoResizeFntCtls() {
  FNoResizeFntMemo.clear();
  if (FNoResizeFntCtls) ParseNames(FNoResizeFntCtl, *FNoResizeFntCtls);
}

void TFitscaler::SetNoResizeCtls() {
  FNoResizeMemo.clear();
  if (FNoResizeCtls) ParseNames(FNoResizeCtl, *FNoResizeCtls);
}

bool TFitscaler::IsNoResize(const UnicodeString& Name) const {
  return Listed(FNoResizeCtls.get(), FNoResizeMemo, Name, ExpectedNames(FCtlCnt, FChildCtlCnt));
}

bool TFitscaler::IsNoResizeFnt(const UnicodeString& Name) const {
  return Listed(FNoResizeFntCtls.get(), FNoResizeFntMemo, Name, ExpectedNames(FCtlCnt, FChildCtlCnt));
}

}  // namespace Fitscaler
