// Tokenizer of text form files: decodes strict UTF-8 as it goes, keeps line and column
// (1-based, counted in code points) and raises EParserError at the offending position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/System.h"

namespace vcl::formfile {

struct SourcePos {
  int Line = 1;
  int Column = 1;
};

enum class TokenKind { EndOfFile, Identifier, Integer, Float, String, Binary, Symbol };

struct Token {
  TokenKind Kind = TokenKind::EndOfFile;
  SourcePos Pos;
  std::size_t Offset = 0;  // of its first byte in the text
  // Identifier: as written; Symbol: the one character; Integer and Float: the number as
  // written; Binary: the hexadecimal digits, upper case.
  std::string Text;
  std::int32_t Number = 0;  // Integer (hexadecimal ones as the 32 bits they give)
  bool Wide = false;        // Integer beyond 32 bits: Text alone holds it
  UnicodeString Str;        // String, with quotes, '' and #NNN resolved

  bool IsSymbol(char c) const { return Kind == TokenKind::Symbol && Text[0] == c; }
  // Keywords ("object", "inline", "end") ignore letter case, as identifiers do.
  bool IsKeyword(std::string_view word) const;
};

// A short description of a token for messages ("identifier 'Left'", "end of file").
std::string Describe(const Token& token);

class Lexer {
 public:
  Lexer(std::string_view text, std::string fileName);

  const Token& Peek() { return current_; }
  Token Next();
  [[noreturn]] void Fail(const SourcePos& pos, const std::string& message) const;

  std::string_view Text() const { return text_; }
  // Where the token that Next returned last ends.
  std::size_t LastEnd() const { return lastEnd_; }
  // Past the blanks at `at` and the one line break after them, if any: where the next
  // line of the text begins when `at` ends the line's last token.
  std::size_t LineEnd(std::size_t at) const;

 private:
  // The code point at the cursor, validated; its length in bytes goes to length (0 at
  // the end of the text).
  char32_t Current(std::size_t& length) const;
  char32_t Current() const;
  // A raw byte after the cursor (0 past the end), for ASCII lookahead only.
  char Byte(std::size_t ahead) const;
  void Advance();
  void SkipBlanks();
  Token Scan();
  void ScanIdentifier(Token& token);
  void ScanNumber(Token& token);
  void ScanHex(Token& token, bool negative);
  void ScanFraction(Token& token);
  void ScanBinary(Token& token);
  void ScanString(Token& token);
  void ScanQuoted(UnicodeString& out);
  void ScanCharCode(UnicodeString& out);

  std::string_view text_;
  std::string fileName_;
  std::size_t offset_ = 0;
  std::size_t lastEnd_ = 0;
  SourcePos pos_;
  Token current_;
};

// The error of a malformed file; the message starts with the file, line and column so
// that it reads well wherever it is printed.
EParserError ParserError(const std::string& fileName, const SourcePos& pos, const std::string& message);

}  // namespace vcl::formfile
