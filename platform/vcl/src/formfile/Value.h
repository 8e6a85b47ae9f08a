// A value of a form file as written, whatever the property: what the reader keeps for the
// properties that the model stores without acting on them, and what the writer writes back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Lexer.h"

namespace vcl::formfile {

struct Value;

// Bytes [Begin, End) of the text a part of the file was read from.
struct Span {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// "Name = value" inside a collection item (or kept for a component).
struct Property {
  std::string Path;  // dotted, as written: "Font.Charset", "Items.Strings"
  SourcePos Pos;
  std::vector<SourcePos> PartPos;  // of each name of the path
  std::vector<Value> Holder;       // exactly one value: a vector lets Value stay incomplete here
  formfile::Span Span;             // of the text: the line(s), indent and line break included
  std::size_t Offset = 0;          // of a binary file: where the property's name begins

  const Value& V() const { return Holder.front(); }
};

// "item" or "item [n]", its properties, "end".
struct CollectionItem {
  bool HasIndex = false;
  std::int32_t Index = 0;
  std::vector<Property> Props;
};

struct Value {
  enum class Kind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

  Kind K = Kind::Integer;
  SourcePos Pos;
  // Integer and Float: as written; Identifier: the (possibly dotted) name; Binary: the
  // hexadecimal digits.
  std::string Text;
  std::int32_t Number = 0;             // Integer of 32 bits
  bool Wide = false;                   // Integer beyond 32 bits: only Text holds it
  std::uint8_t BinaryType = 0;         // the value's type byte, when read from a binary file
  UnicodeString Str;                   // String
  std::vector<Value> Items;            // Set (identifiers) and List
  std::vector<CollectionItem> Things;  // Collection

  bool IsIdentifier(std::string_view name) const;
};

// Reads a value at the lexer's position: numbers, strings joined by '+', identifiers
// (dotted ones for references into frames), sets, lists, collections and binary data.
// depth counts the lists and collections that the value is inside.
Value ReadValue(Lexer& lexer, int depth);
// "Name(.Name)* = value"; the lexer stands on the first name.
Property ReadPropertyLine(Lexer& lexer, int depth);

// A short description of a value for messages, as Describe gives for a token.
std::string DescribeValue(const Value& value);

// Appends "path = value" at the indent (in steps of two blanks), continuing lists,
// collections and binary data on lines of their own. Strings hold only characters of the
// code page (UTF-8: 65001) in quotes.
void WriteProperty(std::string& out, int indent, const std::string& path, const Value& value,
                   int codePage = 65001);
// The value's text; lines after the first are indented one step deeper than indent.
std::string ValueText(const Value& value, int indent, int codePage = 65001);
// A string in the file's quoting: printable text in quotes, control codes and what the
// code page cannot hold as #NNN.
std::string QuoteString(const UnicodeString& s, int codePage = 65001);

struct SourceBlock;

// Properties of a component that the model keeps as written, in the order read, and the
// part of the file it was read from.
struct FileRecord {
  std::string ClassName;   // the file's class, when a model class stands in for it
  bool Inherited = false;  // the file wrote "inherited" for it
  bool HasIndex = false;   // "[n]" after the class name
  std::int32_t Index = 0;
  std::vector<Property> Kept;
  std::shared_ptr<const SourceBlock> Source;

  // Replaces a kept property of the same path (letter case ignored) or adds it.
  void Keep(Property property);
};

}  // namespace vcl::formfile
