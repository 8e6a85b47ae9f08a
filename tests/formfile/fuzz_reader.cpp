// libFuzzer harness of the form-file reader: any bytes (text, or binary when they begin as
// binary files do) either read into a generic form or raise EParserError (anything else
// escapes and is reported as a crash), strictly and, when that fails, leniently; a form that
// was read writes a file that reads back and writes the same text again, and saved over the
// file it was read from, it reads back to the same form; its binary form (where a binary file
// can hold it) reads back to the same binary form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh simulator for each input: its counters of messages per window would otherwise
  // grow with every window ever made, and each input starts from the same state.
  win32::sim::Install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vcl::TReadOptions lenient;
  lenient.Lenient = true;
  vcl::TGenericForm strict(nullptr);
  vcl::TGenericForm loose(nullptr);
  vcl::TGenericForm* form = &strict;
  try {
    vcl::ReadComponent(strict, text);
  } catch (const vcl::EParserError&) {
    try {
      vcl::ReadComponent(loose, text, lenient);
      form = &loose;
    } catch (const vcl::EParserError&) {
      return 0;
    }
  }
  const std::string written = vcl::WriteComponent(*form);
  auto readBack = [&](const std::string& file) {
    vcl::TGenericForm again(nullptr);
    vcl::ReadComponent(again, file, lenient);
    return vcl::WriteComponent(again);
  };
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s does not read back to the same form:\n%s", what, written.c_str());
    std::abort();
  };
  if (readBack(written) != written) fail("written file");
  if (readBack(vcl::SaveComponent(*form)) != written) fail("saved file");
  // A binary file keeps values, not how the text spelled them ($00F0E8E0 or 15788256, +120
  // or 120), so the form read from it is compared by its own binary form.
  // A form may hold what a binary file cannot (a name of more than 255 bytes): refused with
  // EConvertError, and then there is no binary form to compare.
  std::string binary;
  try {
    binary = vcl::ConvertFormFile(written, vcl::TFormFormat::Binary);
  } catch (const vcl::EConvertError&) {
    return 0;
  }
  if (vcl::ConvertFormFile(readBack(binary), vcl::TFormFormat::Binary) != binary) fail("its binary form");
  return 0;
}
