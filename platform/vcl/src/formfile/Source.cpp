// A form file's text as read: binary files in their text form, text files in UTF-8
// whatever code page they were written in; and its tree.
#include "Source.h"

#include "vcl/FormFile.h"

namespace vcl::formfile {

std::string FirstLineBreak(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos || text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace vcl::formfile

namespace vcl::formfile {

// Binary files in their text form (each line's offset noted); text files as UTF-8 (a file
// that is not UTF-8 and has no byte-order mark, when the read allows it, in the code page
// given, with a warning).
std::shared_ptr<SourceFile> ReadSource(std::string_view bytes, const TReadOptions& options) {
  auto source = std::make_shared<SourceFile>();
  if (IsBinaryForm(bytes)) {
    source->Binary = true;
    source->ResourceHeader = ResourceHeaderOf(bytes);
    source->CodePage = options.CodePage;
    const ObjectNode tree = ReadBinaryTree(bytes, options.FileName, options.CodePage);
    WriteObjectText(source->Text, tree, 0, &source->LineOffsets);
    return source;
  }
  std::size_t bad = 0;
  const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (bom || IsUtf8(bytes, bad) || !options.Lenient || CodePageName(options.CodePage).empty() ||
      options.CodePage == kUtf8) {
    // The lexer refuses what is not UTF-8 at its place.
    source->Text.assign(bytes);
  } else {
    if (!DecodeCodePage(bytes, options.CodePage, source->Text, bad))
      throw ParserError(
          options.FileName, SourcePos{0, 0},
          "Byte " + std::to_string(bad) + " is no character of " + CodePageName(options.CodePage));
    source->CodePage = options.CodePage;
    if (options.Warning)
      options.Warning(options.FileName, 0, 0, "not UTF-8: read as " + CodePageName(options.CodePage));
  }
  source->LineBreak = FirstLineBreak(source->Text);
  return source;
}

ObjectNode ReadSourceTree(const SourceFile& source, const std::string& fileName) {
  Lexer lexer(source.Text, fileName);
  try {
    return ReadTextTree(lexer);
  } catch (const EParserError& e) {
    // A binary file's text form is made to read: what it refuses is the file's fault, at
    // the place its line comes from.
    if (!source.Binary) throw;
    throw ParserError(fileName, SourcePos{0, 0},
                      "At offset " + std::to_string(source.OffsetOf(e.Line())) + ": " + ToUtf8(e.Detail()));
  }
}

std::size_t SourceFile::OffsetOf(int line) const {
  const std::size_t index = static_cast<std::size_t>(line > 0 ? line - 1 : 0);
  return index < LineOffsets.size() ? LineOffsets[index] : 0;
}

}  // namespace vcl::formfile
