// The faces of Debian's fonts-wine package for a test's own process under Wine.
#pragma once

namespace native_tests {

// Wine 8 as Debian packages it never reads the fonts-wine folder (/usr/share/wine/fonts): a fresh
// prefix has no Tahoma nor MS Sans Serif, and every face falls back to Liberation Sans. This adds
// Tahoma (regular and bold) and MS Sans Serif (sserife.fon: Wine skips the bitmap-only
// ms_sans_serif.ttf) to the calling process alone, leaving the shared prefix as it is. Returns
// how many files were added; on Windows, where the folder does not exist, none.
int AddWineFonts();

}  // namespace native_tests
