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
  // Identifier: as written; Symbol: the one character; Integer and Float: the number as
  // written; Binary: the hexadecimal digits, upper case.
  std::string Text;
  std::int32_t Number = 0;  // Integer (hexadecimal ones as the 32 bits they give)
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

 private:
  // The code point at the cursor, validated; its length in bytes goes to length (0 at
  // the end of the text).
  char32_t Current(std::size_t& length) const;
  char32_t Current() const;
  // A raw byte after the cursor (0 past the end), for ASCII lookahead only.
  char Byte(std::size_t ahead) const;
  void Advance();
  void SkipBlanks();
  // nameAllowed: where a component name may stand (see Next).
  Token Scan(bool nameAllowed);
  void ScanIdentifier(Token& token, bool nameAllowed);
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
  SourcePos pos_;
  Token current_;
};

// The error of a malformed file; the message starts with the file, line and column so
// that it reads well wherever it is printed.
EParserError ParserError(const std::string& fileName, const SourcePos& pos, const std::string& message);

}  // namespace vcl::formfile
