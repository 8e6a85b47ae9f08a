// Whether a custom visual style is active: a setting of the process, false until set.
#include "vcl/Themes.h"

namespace vcl {

namespace {
bool customStyleActive = false;
}

bool TStyleManager::IsCustomStyleActive() {
  return customStyleActive;
}
void TStyleManager::SetCustomStyleActive(bool active) {
  customStyleActive = active;
}

}  // namespace vcl
