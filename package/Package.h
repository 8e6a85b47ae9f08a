// What the package library exports to a host that loads it (by dlopen or LoadLibrary):
// plain C entry points, so a host needs no C++ ABI in common with it.
#pragma once

#if defined(_WIN32)
#define FX_PACKAGE_API __declspec(dllexport)
#else
#define FX_PACKAGE_API __attribute__((visibility("default")))
#endif

extern "C" {

// Puts TFitscaler on the palette page "ZnCtrl".
FX_PACKAGE_API void Register();
// The unit's initialization and finalization; loading and unloading the library run them,
// and calling them again is harmless.
FX_PACKAGE_API void FitscalerInitialization();
FX_PACKAGE_API void FitscalerFinalization();

// Calls Entry once for every class on every palette page the package's registry holds, in
// page order (names in UTF-8). The registry lives inside the library, so this is how a host
// sees what Register put there.
typedef void (*FitscalerPaletteEntry)(void* Context, const char* Page, const char* ClassName);
FX_PACKAGE_API void FitscalerPalette(FitscalerPaletteEntry Entry, void* Context);

// Function types for a host that looks the entry points up by name.
typedef void (*FitscalerProc)();
typedef void (*FitscalerPaletteProc)(FitscalerPaletteEntry Entry, void* Context);
}
