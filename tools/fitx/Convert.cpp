// fitx convert: the form file's syntax only (no model), so that any form converts, as the
// designers' own converters do.
#include "tools/fitx/Convert.h"

#include <optional>
#include <ostream>
#include <span>
#include <utility>

#include "tools/fitx/AtomicFile.h"
#include "tools/fitx/Cli.h"
#include "tools/fitx/Help.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/Options.h"
#include "tools/fitx/Scenario.h"
#include "vcl/FormFile.h"

namespace fitx {

// Converts a form file in memory between its text and binary formats. Arguments are checked first,
// then the input is read whole, converted, and only after that written, so a file that does not
// convert leaves the output path as it was. Wrong arguments return 2 at once, while exceptions
// from reading, converting or writing end in ReportFailure, which chooses the status.
// CodePageOption serves both encoding options and keeps 0 as its failure value.
int CodePageOption(const std::string& option, const std::string& name, std::ostream& err) {
  const int codePage = vcl::CodePageByName(name);
  if (codePage == 0)
    err << "fitx: " << option << " needs 1250, 1251, 1252, 932 or utf-8, not '" << name << "'\n";
  return codePage;
}

std::span<const OptionEntry> ConvertOptionTable() {
  static const OptionEntry table[] = {
      {"--to", "FORMAT", "text or binary (default: the other format than the file's)"},
      {"--strict", nullptr, "text that is not UTF-8 is an error, not read in a code page"},
      {"--encoding", "NAME", "code page of text that is not UTF-8: 1252 (default), 1250, 1251, 932"},
      {"--out-encoding", "NAME", "code page of the text written (default: the one read), or utf-8"},
  };
  return table;
}

int ConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(args, ConvertOptionTable(), ConvertHelp(), err);
  if (!line) return 2;
  if (line->help || line->version) {
    out << (line->help ? ConvertHelp() : VersionLine());
    return 0;
  }
  const std::vector<std::string>& positional = line->positional;
  const std::string to = line->Value("--to");
  // An empty value given explicitly is refused here, so an empty `to` further down can only mean
  // that the option was absent.
  if (line->Has("--to") && to != "text" && to != "binary") {
    err << "fitx: --to needs text or binary, not '" << to << "'\n";
    return 2;
  }
  vcl::TReadOptions read;
  read.Lenient = !line->Has("--strict");
  int writeCodePage = 0;
  // An option that is absent leaves its target untouched. A bad name has already been reported by
  // CodePageOption, so the loop only has to return.
  for (auto [name, into] :
       {std::pair{"--encoding", &read.CodePage}, std::pair{"--out-encoding", &writeCodePage}})
    if (line->Has(name) && (*into = CodePageOption(name, line->Value(name), err)) == 0) return 2;
  if (positional.size() != 2 || positional[0].empty() || positional[1].empty()) {
    err << "fitx: convert needs a form file and an output file\n" << ConvertHelp();
    return 2;
  }
  try {
    const std::string& in = positional[0];
    const std::string bytes = ReadInput(in);
    read.FileName = in;
    read.Warning = [&err](const std::string& file, int line, int column, const std::string& message) {
      err << file;
      if (line > 0) err << ':' << line << ':' << column;
      err << ": warning: " << message << '\n';
    };
    // By default the other format than the file's.
    const vcl::TFormFormat format =
        to.empty()       ? (vcl::IsBinaryFormFile(bytes) ? vcl::TFormFormat::Text : vcl::TFormFormat::Binary)
        : to == "binary" ? vcl::TFormFormat::Binary
                         : vcl::TFormFormat::Text;
    std::string converted;
    try {
      converted = vcl::ConvertFormFile(bytes, format, read, writeCodePage);
    } catch (const vcl::EParserError& e) {
      // Parser errors are caught ahead of the general ones because they carry a line and column;
      // the other handler passes 0, 0 for no position.
      throw InputError(in, e.Line(), e.Column(), vcl::ToUtf8(e.Detail()));
    } catch (const vcl::Exception& e) {
      throw InputError(in, 0, 0, vcl::ToUtf8(e.Message()));
    }
    WriteFileAtomically(positional[1], converted);
    err << "fitx: wrote " << positional[1] << "\n";
    return 0;
  } catch (const std::exception&) {
    // ReportFailure looks at the exception being handled, so it must be called from inside this
    // handler.
    return ReportFailure(err);
  }
}

}  // namespace fitx
