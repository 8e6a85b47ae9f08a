// What a read keeps of its file so that saving the form again changes only what changed:
// the text as read, how the file was stored, and for each component the parts of the text
// it was read from with the values they gave.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Encoding.h"
#include "Tree.h"
#include "vcl/Classes.h"
#include "vcl/FormFile.h"

namespace vcl::formfile {

struct SourceFile {
  std::string Text;  // as UTF-8; of a binary file, its text form
  bool Binary = false;
  std::string ResourceHeader;            // of a binary file, before its signature
  int CodePage = kUtf8;                  // of a text file; of a binary file's one-byte strings
  std::string LineBreak = "\n";          // the file's first, for lines written anew
  Span Trailer;                          // what follows the root's "end"
  std::vector<std::size_t> LineOffsets;  // of a binary file: where each line of Text comes from

  // Of a binary file: the offset that the line of its text form comes from.
  std::size_t OffsetOf(int line) const;
};

struct SourceLine {
  std::string Path;
  formfile::Span Span;
  std::string Baseline;  // the value's text when the read had finished
  bool Stored = true;    // whether the model stored the property then (see StoresProperty)
};

struct SourceBlock {
  std::shared_ptr<const SourceFile> File;
  ObjectHeader Header;  // as read
  Span HeaderSpan;
  Span EndSpan;
  std::vector<SourceLine> Lines;
  // What the block wrote of the component when the read had finished: a value that no
  // line gave is written only when it has changed since.
  std::vector<std::pair<std::string, std::string>> Canonical;
};

// The value that "path = ..." in the component's block would give now, whether or not it
// is stored: a published property's, a kept one's, or an extra value's; and its text as
// compared (empty for none).
std::optional<Value> CurrentValue(TComponent& component, const std::string& path);
std::string CurrentValueText(TComponent& component, const std::string& path);
// False for a published property that the model does not store now whatever its value
// (one notation of a value that it stores in another, as a font's height and size); true
// for anything else.
bool StoresProperty(TComponent& component, const std::string& path);
// The component's block as written now: path and value text of each line.
std::vector<std::pair<std::string, std::string>> CanonicalLines(TComponent& component);
// The text of the root's file written over the text it was read from (anew when it was not
// read from a file); strings hold only characters of the code page.
std::string WriteOverSource(TComponent& root, int codePage);

// The text of the file's bytes as the options say (a lenient read takes a text file that
// is not UTF-8 to be in their code page); a damaged binary file raises EParserError.
std::shared_ptr<SourceFile> ReadSource(std::string_view bytes, const TReadOptions& options);
// The tree of the text; a mistake raises EParserError at its place (for a binary file, its
// offset).
ObjectNode ReadSourceTree(const SourceFile& source, const std::string& fileName);

// The file's first line break ("\r\n", "\n" or "\r"); "\n" when it has none.
std::string FirstLineBreak(std::string_view text);

}  // namespace vcl::formfile
