// The two exclusion lists: parsing the ";"-separated names and the membership tests.
#include <string_view>

#include "fitscaler/Fitscaler.h"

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

}  // namespace

void TFitscaler::SetNoResizeFntCtls() {
  if (FNoResizeFntCtls) ParseNames(FNoResizeFntCtl, *FNoResizeFntCtls);
}

void TFitscaler::SetNoResizeCtls() {
  if (FNoResizeCtls) ParseNames(FNoResizeCtl, *FNoResizeCtls);
}

bool TFitscaler::IsNoResize(const UnicodeString& Name) const {
  return FNoResizeCtls && FNoResizeCtls->IndexOf(Name) != -1;
}

bool TFitscaler::IsNoResizeFnt(const UnicodeString& Name) const {
  return FNoResizeFntCtls && FNoResizeFntCtls->IndexOf(Name) != -1;
}

}  // namespace Fitscaler
