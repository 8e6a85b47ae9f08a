// fitx convert: the form file's syntax only (no model), so that any form converts, as the
// designers' own converters do.
#include "tools/fitx/Convert.h"

#include <ostream>

#include "tools/fitx/Cli.h"
#include "tools/fitx/Help.h"
#include "tools/fitx/InputFile.h"
#include "tools/fitx/OutputFile.h"
#include "tools/fitx/Scenario.h"
#include "vcl/FormFile.h"

namespace fitx {

int CodePageOption(const std::string& option, const std::string& name, std::ostream& err) {
  const int codePage = vcl::CodePageByName(name);
  if (codePage == 0)
    err << "fitx: " << option << " needs 1250, 1251, 1252, 932 or utf-8, not '" << name << "'\n";
  return codePage;
}

int ConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::string to;
  vcl::TReadOptions read;
  read.Lenient = true;
  int writeCodePage = 0;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 < args.size()) return &args[++i];
      err << "fitx: " << a << " needs a value\n";
      return nullptr;
    };
    if (optionsEnded || a.empty() || a[0] != '-') {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "-h" || a == "--help") {
      out << ConvertHelp();
      return 0;
    } else if (a == "--strict") {
      read.Lenient = false;
    } else if (a == "--to") {
      const std::string* v = value();
      if (!v) return 2;
      to = *v;
      if (to != "text" && to != "binary") {
        err << "fitx: --to needs text or binary, not '" << to << "'\n";
        return 2;
      }
    } else if (a == "--encoding" || a == "--out-encoding") {
      const std::string* v = value();
      if (!v) return 2;
      const int codePage = CodePageOption(a, *v, err);
      if (codePage == 0) return 2;
      (a == "--encoding" ? read.CodePage : writeCodePage) = codePage;
    } else {
      err << "fitx: unknown option " << a << "\n" << ConvertHelp();
      return 2;
    }
  }
  if (positional.size() != 2 || positional[0].empty() || positional[1].empty()) {
    err << "fitx: convert needs a form file and an output file\n" << ConvertHelp();
    return 2;
  }
  try {
    const std::string& in = positional[0];
    const std::string bytes = ReadInput(in);
    read.FileName = in;
    read.Warning = [&err](const std::string& file, int line, int column, const std::string& message) {
      err << file << (line > 0 ? ":" + std::to_string(line) + ":" + std::to_string(column) : "")
          << ": warning: " << message << '\n';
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
      throw InputError(in, e.Line(), e.Column(), vcl::ToUtf8(e.Detail()));
    } catch (const vcl::Exception& e) {
      throw InputError(in, 0, 0, vcl::ToUtf8(e.Message()));
    }
    WriteOutputFile(positional[1], converted);
    err << "fitx: wrote " << positional[1] << "\n";
    return 0;
  } catch (const std::exception&) {
    return ReportFailure(err);
  }
}

}  // namespace fitx
