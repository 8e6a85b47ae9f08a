// Visual styles: whether a custom (non-system) style is active.
#pragma once

namespace vcl {

class TStyleManager {
 public:
  static bool IsCustomStyleActive();
  static void SetCustomStyleActive(bool active);
};

}  // namespace vcl
