// The package library as a host loads it with LoadLibraryW: its entry points, the palette page
// that Register fills, its resources (palette picture, display name, version information), and
// its imports (system libraries only, and not the desktop window manager's, which it binds at
// first use).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "package/Package.h"

namespace {

std::wstring PackagePath() {
  const std::string path = FX_PACKAGE_FILE;
  // One wide character per UTF-8 byte is always enough: three bytes can become one UTF-16 unit,
  // and four bytes become two. The resize then cuts the string to the count returned. No
  // terminator is counted, because the length is passed explicitly.
  std::wstring wide(path.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(
      CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

class PackageLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    module = ::LoadLibraryW(PackagePath().c_str());
    // A fatal failure here skips the test body, but TearDown still runs, which is why it checks
    // the handle for null.
    ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
  }
  void TearDown() override {
    if (module != nullptr) {
      EXPECT_TRUE(::FreeLibrary(module));
    }
  }
  template <class Fn>
  Fn Entry(const char* name) {
    // Passing through void* keeps compilers from warning about a cast between unrelated function
    // types. A missing export gives null, so callers check the result before calling it.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
  }
  HMODULE module = nullptr;
};

TEST_F(PackageLibrary, RegisterPutsTheComponentOnItsPalettePage) {
  auto registerProc = Entry<FitscalerProc>("Register");
  auto palette = Entry<FitscalerPaletteProc>("FitscalerPalette");
  ASSERT_NE(registerProc, nullptr);
  ASSERT_NE(palette, nullptr);
  using Entries = std::vector<std::pair<std::string, std::string>>;
  Entries entries;
  // The lambda captures nothing, so it converts to a plain function pointer; the vector reaches it
  // through the context argument.
  auto collect = [](void* context, const char* page, const char* className) {
    static_cast<Entries*>(context)->emplace_back(page, className);
  };
  palette(collect, &entries);
  // Checked first, so that the entry found afterwards is known to come from Register and not from
  // loading the library.
  EXPECT_TRUE(entries.empty()) << "nothing before Register";
  registerProc();
  palette(collect, &entries);
  EXPECT_EQ(entries, (Entries{{"ZnCtrl", "TFitscaler"}}));
}

TEST_F(PackageLibrary, CarriesTheSixteenColourPalettePicture) {
  HBITMAP bitmap = ::LoadBitmapW(module, L"TFITSCALER");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(::GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 24);
  EXPECT_EQ(info.bmHeight, 24);
  ::DeleteObject(bitmap);

  // The stored resource itself: its header tells the colour depth that a loaded bitmap hides.
  HRSRC found = ::FindResourceW(module, L"TFITSCALER", MAKEINTRESOURCEW(2) /* RT_BITMAP */);
  ASSERT_NE(found, nullptr);
  // A bitmap resource is stored without the file header of a .bmp, so its data begins directly
  // with the info header.
  const auto* header = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(module, found)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biBitCount, 4);
  EXPECT_EQ(header->biWidth, 24);
  EXPECT_EQ(header->biHeight, 24);
  // Zero colours used stands for the full palette of the depth, which at 4 bits is 16, so both
  // ways of writing it pass.
  EXPECT_EQ(header->biClrUsed == 0 ? 16u : header->biClrUsed, 16u);
}

std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  // Only this one language and code page block is searched; a string stored under another block
  // comes back empty.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"";
  // The value points into the block, so it is copied into the returned string.
  return static_cast<const wchar_t*>(value);
}

TEST_F(PackageLibrary, CarriesItsVersionAndDisplayName) {
  const std::wstring path = PackagePath();
  DWORD handle = 0;
  // The version functions read the file by its path and do not use the loaded module. The block
  // must outlive the pointers that VerQueryValueW hands out below.
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each 32-bit half packs two 16-bit parts, high word first: 0x00020000 and 0x00000004 give 2, 0,
  // 0, 4.
  const std::vector<unsigned> file{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                   HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
  const std::vector<unsigned> product{HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                                      HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)};
  EXPECT_EQ(file, (std::vector<unsigned>{2, 0, 0, 4}));
  EXPECT_EQ(product, (std::vector<unsigned>{2, 0, 0, 0}));
  EXPECT_EQ(VersionString(block, L"FileVersion"), L"2.0.0.4");
  EXPECT_EQ(VersionString(block, L"ProductVersion"), L"2.0.0.0");

  // The display name a designer lists the package under, also the file's description.
  HRSRC found = ::FindResourceW(module, L"DESCRIPTION", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  ASSERT_NE(found, nullptr);
  const auto* text = static_cast<const wchar_t*>(::LockResource(::LoadResource(module, found)));
  ASSERT_NE(text, nullptr);
  // Raw data need not end in a terminator, so the search for one stops at the resource's size,
  // converted from bytes to wide characters.
  const std::wstring description(text, ::wcsnlen(text, ::SizeofResource(module, found) / sizeof(wchar_t)));
  EXPECT_FALSE(description.empty());
  EXPECT_EQ(VersionString(block, L"FileDescription"), description);
}

// The names of the libraries the loaded image imports, in lower case.
std::vector<std::string> Imports(HMODULE module) {
  // A module handle is the address at which the image is mapped, so the relative addresses in its
  // headers become pointers by adding them to this base.
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::vector<std::string> names;
  // A zero address means that the image has no import table.
  if (directory.VirtualAddress == 0) return names;
  // The table carries no count that is used here; a descriptor whose Name is zero ends it.
  for (const auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       d->Name != 0; ++d) {
    std::string name = reinterpret_cast<const char*>(base + d->Name);
    // Import names may be stored in any case, while the test compares lower case ones. Taking the
    // character as unsigned keeps negative values away from tolower.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    names.push_back(name);
  }
  return names;
}

TEST_F(PackageLibrary, ImportsSystemLibrariesOnlyAndNotTheWindowManagersOne) {
  const std::vector<std::string> imports = Imports(module);
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(imports.empty());
  const std::vector<std::string> system = {"kernel32.dll", "user32.dll",   "gdi32.dll",     "shell32.dll",
                                           "msvcrt.dll",   "advapi32.dll", "api-ms-win-crt"};
  for (const std::string& name : imports) {
    EXPECT_NE(name, "dwmapi.dll");
    // Matches at the start of the name only, so "api-ms-win-crt" covers the whole family, such as
    // api-ms-win-crt-runtime-l1-1-0.dll.
    const bool isSystem = std::any_of(system.begin(), system.end(),
                                      [&name](const std::string& s) { return name.rfind(s, 0) == 0; });
    EXPECT_TRUE(isSystem) << name << " is not a system library";
  }
}

}  // namespace
