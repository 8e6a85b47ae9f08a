// libFuzzer harness of the form-file reader: any bytes either read into a generic form or
// raise EParserError (anything else escapes and is reported as a crash), strictly and, when
// that fails, leniently; a form that was read writes a file that reads back and writes the
// same text again.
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
  vcl::TGenericForm again(nullptr);
  vcl::ReadComponent(again, written, lenient);
  if (vcl::WriteComponent(again) != written) {
    std::fprintf(stderr, "written file does not read back to the same text:\n%s", written.c_str());
    std::abort();
  }
  return 0;
}
