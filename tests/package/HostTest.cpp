// A host that loads the package library as a designer does, knowing nothing of the
// component but the library's C entry points.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "package/Package.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Entry = std::pair<std::string, std::string>;

class Package {
 public:
  Package() : handle_(dlopen(FX_PACKAGE_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~Package() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool Loaded() const { return handle_ != nullptr; }
  template <class F>
  F Find(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  std::vector<Entry> Palette() const {
    std::vector<Entry> entries;
    Find<FitscalerPaletteProc>("FitscalerPalette")(
        [](void* context, const char* page, const char* className) {
          static_cast<std::vector<Entry>*>(context)->emplace_back(page, className);
        },
        &entries);
    return entries;
  }
  int Close() { return dlclose(std::exchange(handle_, nullptr)); }

 private:
  void* handle_;
};

TEST(PackageHost, LoadsRegistersAndShowsThePalettePage) {
  Package package;
  ASSERT_TRUE(package.Loaded()) << dlerror();
  for (const char* name :
       {"Register", "FitscalerInitialization", "FitscalerFinalization", "FitscalerPalette"})
    EXPECT_NE(package.Find<void*>(name), nullptr) << name;

  EXPECT_THAT(package.Palette(), IsEmpty());
  package.Find<FitscalerProc>("Register")();
  EXPECT_THAT(package.Palette(), ElementsAre(Entry{"ZnCtrl", "TFitscaler"}));
  EXPECT_EQ(package.Close(), 0);
}

TEST(PackageHost, UnloadsCompletely) {
  {
    Package first;
    ASSERT_TRUE(first.Loaded()) << dlerror();
    first.Find<FitscalerProc>("Register")();
  }
  // Nothing pins the library: loaded again, it starts afresh with an empty palette.
  Package again;
  ASSERT_TRUE(again.Loaded()) << dlerror();
  EXPECT_THAT(again.Palette(), IsEmpty());
}

// The component and the model are linked into the library but stay private to it, so a
// host's own copies never clash with them.
TEST(PackageHost, ExportsNothingButItsEntryPoints) {
  Package package;
  ASSERT_TRUE(package.Loaded()) << dlerror();
  for (const char* name : {"_ZN9Fitscaler14InitializeUnitEv", "_ZN9Fitscaler8RegisterEv",
                           "_ZN3vcl18RegisterComponentsERKNSt7__cxx1112basic_stringIDsSt11char_"
                           "traitsIDsESaIDsEEERKSt6vectorIPKNS_"
                           "10TClassInfoESaISB_EE"})
    EXPECT_EQ(package.Find<void*>(name), nullptr) << name;
}

}  // namespace
}  // namespace fxtest
