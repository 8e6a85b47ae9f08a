// The package library's entry points, and the unit's initialization and finalization run
// when the library is loaded and unloaded.
#include "package/Package.h"

#include <stdexcept>
#include <string>

#include "package/Register.h"
#include "vcl/Classes.h"
#include "win32/backend.h"
#include "window/Unit.h"
#if defined(_WIN32)
#include "win32/native.h"
#else
#include "win32/sim.h"
#endif

namespace {

// The library carries its own copy of the platform layer, which has no backend until one is
// installed: it answers through the real system on Windows and through the simulator elsewhere.
void InstallBackend() {
  try {
    win32::CurrentBackend();
  } catch (const std::logic_error&) {
#if defined(_WIN32)
    win32::native::Install();
#else
    win32::sim::Install();
#endif
  }
}

struct TUnitLifetime {
  TUnitLifetime() {
    InstallBackend();
    Fitscaler::InitializeUnit();
  }
  ~TUnitLifetime() { Fitscaler::FinalizeUnit(); }
};
const TUnitLifetime UnitLifetime;

}  // namespace

extern "C" {

FX_PACKAGE_API void Register() {
  Fitscaler::Register();
}

FX_PACKAGE_API void FitscalerInitialization() {
  Fitscaler::InitializeUnit();
}

FX_PACKAGE_API void FitscalerFinalization() {
  Fitscaler::FinalizeUnit();
}

FX_PACKAGE_API void FitscalerPalette(FitscalerPaletteEntry Entry, void* Context) {
  for (const auto& [page, classes] : vcl::PalettePages()) {
    const std::string pageName = vcl::ToUtf8(page);
    for (vcl::TClass cls : classes) Entry(Context, pageName.c_str(), cls->ClassName.c_str());
  }
}
}
