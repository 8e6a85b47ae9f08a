// The two exclusion lists: parsing the ";"-separated names and the membership tests.
#include "engine/Exclusion.h"

#include <string_view>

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

void SetNoResizeFntCtls(TFitscalerState& State) {
  if (State.Records.NoResizeFntCtls)
    ParseNames(State.Settings.NoResizeFntCtl, *State.Records.NoResizeFntCtls);
}

void SetNoResizeCtls(TFitscalerState& State) {
  if (!State.Records.NoResizeCtls) return;
  ParseNames(State.Settings.NoResizeCtl, *State.Records.NoResizeCtls);
  // A control excluded before may now need a record: the next addition looks at all.
  State.Records.Pending.AddUnknown = true;
}

bool IsNoResize(const TFitscalerState& State, const UnicodeString& Name) {
  return State.Records.NoResizeCtls && State.Records.NoResizeCtls->IndexOf(Name) != -1;
}

bool IsNoResizeFnt(const TFitscalerState& State, const UnicodeString& Name) {
  return State.Records.NoResizeFntCtls && State.Records.NoResizeFntCtls->IndexOf(Name) != -1;
}

}  // namespace Fitscaler
