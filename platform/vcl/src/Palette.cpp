// The palette registry that a designer host reads: pages of registered component classes.
#include <algorithm>

#include "vcl/Classes.h"

namespace vcl {

namespace {

std::map<UnicodeString, std::vector<TClass>>& Pages() {
  static std::map<UnicodeString, std::vector<TClass>> pages;
  return pages;
}

}  // namespace

// Classes on the palette can also be created by name, as the designer reads them from files.
void RegisterComponents(const UnicodeString& page, const std::vector<TClass>& classes) {
  std::vector<TClass>& list = Pages()[page];
  for (TClass cls : classes) {
    RegisterClass(cls);
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
  }
}

const std::map<UnicodeString, std::vector<TClass>>& PalettePages() {
  return Pages();
}

void ClearPalette() {
  Pages().clear();
}

}  // namespace vcl
