// The package library's entry points, and the unit's initialization and finalization run
// when the library is loaded and unloaded.
#include "package/Package.h"

#include <string>

#include "package/Globals.h"
#include "vcl/Classes.h"

namespace {

struct TUnitLifetime {
  TUnitLifetime() { Fitscaler::InitializeUnit(); }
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
