// A form file as a tree of objects and their "Name = value" lines, without the model: what
// the text and binary forms of a file both hold, so that either converts to the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

namespace vcl::formfile {

// "object Name: TClass [n]", "inherited ..." or "inline ...".
struct ObjectHeader {
  enum class Keyword { Object, Inherited, Inline };

  std::string Display() const { return Name.empty() ? ClassName : Name; }

  Keyword Kind = Keyword::Object;
  bool HasIndex = false;
  std::int32_t Index = 0;
  SourcePos KeywordPos;
  std::string Name;  // empty for an unnamed component
  SourcePos NamePos;
  std::string ClassName;
  SourcePos ClassPos;
};

struct ObjectNode {
  ObjectHeader Header;
  std::vector<Property> Props;
  std::vector<ObjectNode> Children;
  Span HeaderSpan;            // of the text: the header line
  Span EndSpan;               // of the text: the "end" line
  std::size_t Offset = 0;     // of a binary file: where the object begins
  std::size_t EndOffset = 0;  // of a binary file: where its list of children ends
};

// The header at the lexer's position, which stands on its keyword; a class name is ASCII.
ObjectHeader ReadObjectHeader(Lexer& lexer);
// "object ... end" as text, the lexer standing on the keyword; depth counts the objects
// it is inside, begin is where its header's line begins.
ObjectNode ReadObjectText(Lexer& lexer, int depth, std::size_t begin);
// The whole text: one root object and nothing after it.
ObjectNode ReadTextTree(Lexer& lexer);

// The header line's text after the indent, without its line break.
std::string HeaderText(const ObjectHeader& header);
// The object as text at the indent; lineOffsets, when given, gets for every line written
// the binary offset of the object or value it comes from.
void WriteObjectText(std::string& out, const ObjectNode& node, int indent,
                     std::vector<std::size_t>* lineOffsets = nullptr, int codePage = 65001);

// Binary form files: the signature "TPF0", possibly behind a resource header (FF 0A 00 ...).
bool IsBinaryForm(std::string_view bytes);
// The tree of a binary file; a damaged file raises EParserError naming the offset and what
// was expected there. Strings of one byte per character are in the code page.
ObjectNode ReadBinaryTree(std::string_view bytes, const std::string& fileName, int codePage);
// The tree as a binary file (signature first, no resource header); strings in one byte a
// character where the code page holds them all.
std::string WriteBinaryTree(const ObjectNode& root, int codePage);
// The resource header before a binary file's signature (empty when it has none), and the
// form behind such a header, its size field set to the form's.
std::string ResourceHeaderOf(std::string_view bytes);
std::string WithResourceHeader(std::string header, const std::string& form);

}  // namespace vcl::formfile
