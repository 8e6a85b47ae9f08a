// Form-file text as a tree of objects, and the tree as text: the syntax of objects and their
// property lines, without the model.
#include "Tree.h"

#include "../Identifiers.h"

namespace vcl::formfile {

namespace {

// Far deeper than any real form; keeps the recursive descent well inside the stack.
constexpr int kMaxDepth = 200;

Token Expect(Lexer& lexer, TokenKind kind, const std::string& what) {
  Token token = lexer.Next();
  if (token.Kind != kind) lexer.Fail(token.Pos, what + " expected, found " + Describe(token));
  return token;
}

// A class name is refused at its first letter beyond ASCII: classes are the model's, whose
// names are ASCII.
void RequireAscii(Lexer& lexer, const Token& token) {
  SourcePos at = token.Pos;
  std::size_t i = 0;
  for (; i < token.Text.size() && static_cast<unsigned char>(token.Text[i]) < 0x80; ++i) ++at.Column;
  if (i == token.Text.size()) return;
  std::size_t length = 1;
  while (i + length < token.Text.size() &&
         (static_cast<unsigned char>(token.Text[i + length]) & 0xC0) == 0x80)
    ++length;
  lexer.Fail(at, "Unexpected character '" + token.Text.substr(i, length) + "'");
}

std::string Indent(int indent) {
  return std::string(static_cast<std::size_t>(indent) * 2, ' ');
}

std::size_t CountLines(const std::string& text, std::size_t from) {
  std::size_t n = 0;
  for (std::size_t i = from; i < text.size(); ++i) n += text[i] == '\n';
  return n;
}

}  // namespace

// "object Name: TClass", "inherited ...", "inline ...", or without a name "object TClass";
// an index in brackets may follow.
ObjectHeader ReadObjectHeader(Lexer& lexer) {
  ObjectHeader header;
  const Token keyword = lexer.Next();
  header.Kind = keyword.IsKeyword("inline")      ? ObjectHeader::Keyword::Inline
                : keyword.IsKeyword("inherited") ? ObjectHeader::Keyword::Inherited
                                                 : ObjectHeader::Keyword::Object;
  header.KeywordPos = keyword.Pos;
  const Token first = Expect(lexer, TokenKind::Identifier, "Component name");
  if (lexer.Peek().IsSymbol(':')) {
    lexer.Next();
    const Token cls = Expect(lexer, TokenKind::Identifier, "Class name");
    RequireAscii(lexer, cls);
    header.Name = first.Text;
    header.NamePos = first.Pos;
    header.ClassName = cls.Text;
    header.ClassPos = cls.Pos;
  } else {
    RequireAscii(lexer, first);
    header.ClassName = first.Text;
    header.ClassPos = first.Pos;
  }
  if (lexer.Peek().IsSymbol('[')) {
    lexer.Next();
    header.HasIndex = true;
    header.Index = Expect(lexer, TokenKind::Integer, "Index").Number;
    const Token close = lexer.Next();
    if (!close.IsSymbol(']')) lexer.Fail(close.Pos, "']' expected, found " + Describe(close));
  }
  return header;
}

// Properties first, then nested objects, then "end". Each part notes the span of text it
// was read from: from where the part before it ended (its indent and any blank lines
// before it) to its line break, so that the parts of a file tile it and an unchanged part
// is written back as it was. begin: where the object's header line begins.
ObjectNode ReadObjectText(Lexer& lexer, int depth, std::size_t begin) {
  ObjectNode node;
  node.Header = ReadObjectHeader(lexer);
  node.HeaderSpan = {begin, lexer.LineEnd(lexer.LastEnd())};
  std::size_t cursor = node.HeaderSpan.End;
  for (;;) {
    const Token& token = lexer.Peek();
    if (token.IsKeyword("end")) {
      lexer.Next();
      node.EndSpan = {cursor, lexer.LineEnd(lexer.LastEnd())};
      return node;
    }
    if (token.IsKeyword("object") || token.IsKeyword("inline") || token.IsKeyword("inherited")) {
      if (depth == kMaxDepth)
        lexer.Fail(token.Pos,
                   "Objects nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)");
      cursor = node.Children.emplace_back(ReadObjectText(lexer, depth + 1, cursor)).EndSpan.End;
    } else if (token.Kind == TokenKind::Identifier) {
      if (!node.Children.empty())
        lexer.Fail(token.Pos,
                   "Property '" + token.Text + "' after nested objects: properties come before them");
      Property& property = node.Props.emplace_back(ReadPropertyLine(lexer, 0));
      property.Span = {cursor, lexer.LineEnd(lexer.LastEnd())};
      cursor = property.Span.End;
    } else if (token.Kind == TokenKind::EndOfFile) {
      lexer.Fail(token.Pos, "'end' expected: object '" + node.Header.Display() + "' begun at line " +
                                std::to_string(node.Header.KeywordPos.Line) + " is not closed");
    } else {
      lexer.Fail(token.Pos, "Property name, 'object', 'inline' or 'end' expected, found " + Describe(token));
    }
  }
}

ObjectNode ReadTextTree(Lexer& lexer) {
  const Token& start = lexer.Peek();
  if (start.IsKeyword("end")) lexer.Fail(start.Pos, "'end' without an open object");
  if (start.IsKeyword("inline")) lexer.Fail(start.Pos, "The root object must begin with 'object'");
  if (!start.IsKeyword("object") && !start.IsKeyword("inherited"))
    lexer.Fail(start.Pos, "'object' expected, found " + Describe(start));
  ObjectNode root = ReadObjectText(lexer, 0, 0);
  const Token& rest = lexer.Peek();
  if (rest.IsKeyword("end")) lexer.Fail(rest.Pos, "'end' without an open object");
  if (rest.Kind != TokenKind::EndOfFile) lexer.Fail(rest.Pos, "Text after the end of the root object");
  return root;
}

std::string HeaderText(const ObjectHeader& header) {
  const char* keyword = header.Kind == ObjectHeader::Keyword::Inline      ? "inline"
                        : header.Kind == ObjectHeader::Keyword::Inherited ? "inherited"
                                                                          : "object";
  std::string out = std::string(keyword) + " " +
                    (header.Name.empty() ? header.ClassName : header.Name + ": " + header.ClassName);
  if (header.HasIndex) out += " [" + std::to_string(header.Index) + "]";
  return out;
}

void WriteObjectText(std::string& out, const ObjectNode& node, int indent,
                     std::vector<std::size_t>* lineOffsets, int codePage) {
  auto note = [&](std::size_t from, std::size_t offset) {
    if (lineOffsets) lineOffsets->insert(lineOffsets->end(), CountLines(out, from), offset);
  };
  std::size_t from = out.size();
  out += Indent(indent) + HeaderText(node.Header) + "\n";
  note(from, node.Offset);
  for (const Property& property : node.Props) {
    from = out.size();
    WriteProperty(out, indent + 1, property.Path, property.V(), codePage);
    note(from, property.Offset);
  }
  for (const ObjectNode& child : node.Children)
    WriteObjectText(out, child, indent + 1, lineOffsets, codePage);
  from = out.size();
  out += Indent(indent) + "end\n";
  note(from, node.EndOffset);
}

}  // namespace vcl::formfile
