// Resources through the real system: only <windows.h> here, apart from the component's headers.
#include "FormResource.h"

#include <windows.h>

#include <stdexcept>

std::string FormResource(const wchar_t* name) {
  HRSRC found = ::FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found != nullptr ? ::LoadResource(nullptr, found) : nullptr;
  const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (data == nullptr) throw std::runtime_error("the program carries no form resource");
  return std::string(static_cast<const char*>(data), ::SizeofResource(nullptr, found));
}
