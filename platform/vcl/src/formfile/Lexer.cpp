// Tokenizer of text form files: identifiers, 32-bit integers (decimal or $hex), floats,
// quoted strings with #NNN character codes, binary data in braces, and the symbols
// = : . [ ] , ( ) < > +
#include "Lexer.h"

#include <utility>

#include "../CodePoints.h"
#include "../Identifiers.h"

namespace vcl::formfile {

namespace {

using detail::IsNameChar;
using detail::kMaxIdentifier;

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char32_t c) {
  if (IsDigit(c)) return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool IsSign(char c) {
  return c == '-' || c == '+';
}

// A float's optional type letter: single, currency, date.
bool IsFloatSuffix(char32_t c) {
  return c == 's' || c == 'S' || c == 'c' || c == 'C' || c == 'd' || c == 'D';
}

constexpr std::string_view kSymbols = "=:.[],()<>+";

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  detail::AppendUtf8(out, cp);
  return out;
}

std::string InvalidCharacter(char32_t c) {
  if (detail::IsControlCode(c)) return "Invalid character #" + std::to_string(c);
  return "Unexpected character '" + EncodeUtf8(c) + "'";
}

}  // namespace

bool Token::IsKeyword(std::string_view word) const {
  return Kind == TokenKind::Identifier && detail::SameIdent(Text, word);
}

std::string Describe(const Token& token) {
  switch (token.Kind) {
    case TokenKind::EndOfFile:
      return "end of file";
    case TokenKind::Identifier:
    case TokenKind::Symbol:
      return "'" + token.Text + "'";
    case TokenKind::Integer:
    case TokenKind::Float:
      return "number " + token.Text;
    case TokenKind::String:
      return "a string";
    case TokenKind::Binary:
      return "binary data";
  }
  return {};
}

EParserError ParserError(const std::string& fileName, const SourcePos& pos, const std::string& message) {
  return EParserError(FromUtf8(message), fileName, pos.Line, pos.Column);
}

Lexer::Lexer(std::string_view text, std::string fileName) : text_(text), fileName_(std::move(fileName)) {
  // A byte-order mark is no character of the text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") offset_ = 3;
  current_ = Scan();
}

Token Lexer::Next() {
  Token token = std::move(current_);
  lastEnd_ = offset_;
  current_ = Scan();
  return token;
}

void Lexer::Fail(const SourcePos& pos, const std::string& message) const {
  throw ParserError(fileName_, pos, message);
}

// Strict decoding: overlong forms, encoded surrogates, values above U+10FFFF, truncated
// sequences and stray continuation bytes are refused at the position of their first byte.
char32_t Lexer::Current(std::size_t& length) const {
  if (offset_ >= text_.size()) {
    length = 0;
    return 0;
  }
  char32_t cp;
  bool truncated;
  length = detail::DecodeUtf8(text_, offset_, cp, truncated);
  if (length == 0) Fail(pos_, truncated ? "Invalid UTF-8 sequence (truncated)" : "Invalid UTF-8 sequence");
  return cp;
}

char32_t Lexer::Current() const {
  std::size_t length;
  return Current(length);
}

char Lexer::Byte(std::size_t ahead) const {
  return offset_ + ahead < text_.size() ? text_[offset_ + ahead] : '\0';
}

// CR LF, LF and a lone CR each end a line.
void Lexer::Advance() {
  std::size_t length;
  const char32_t c = Current(length);
  if (length == 0) return;
  if (c == '\n' || (c == '\r' && Byte(1) != '\n')) {
    ++pos_.Line;
    pos_.Column = 1;
  } else if (c != '\r') {
    ++pos_.Column;
  }
  offset_ += length;
}

std::size_t Lexer::LineEnd(std::size_t at) const {
  while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) ++at;
  if (at < text_.size() && text_[at] == '\r') ++at;
  if (at < text_.size() && text_[at] == '\n' && (at == 0 || text_[at - 1] != '\n')) ++at;
  return at;
}

void Lexer::SkipBlanks() {
  for (char32_t c = Current(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = Current()) Advance();
}

Token Lexer::Scan() {
  SkipBlanks();
  Token token;
  token.Pos = pos_;
  token.Offset = offset_;
  std::size_t length;
  const char32_t c = Current(length);
  if (length == 0) return token;
  if (detail::IsNameLetter(c)) {
    ScanIdentifier(token);
  } else if (IsDigit(c) || c == '$' ||
             (c < 0x80 && IsSign(static_cast<char>(c)) &&
              (IsDigit(static_cast<unsigned char>(Byte(1))) || Byte(1) == '$'))) {
    ScanNumber(token);
  } else if (c == '\'' || c == '#') {
    ScanString(token);
  } else if (c == '{') {
    ScanBinary(token);
  } else if (c < 0x80 && kSymbols.find(static_cast<char>(c)) != std::string_view::npos) {
    token.Kind = TokenKind::Symbol;
    token.Text = std::string(1, static_cast<char>(c));
    Advance();
  } else {
    Fail(pos_, InvalidCharacter(c));
  }
  return token;
}

// One rule for every identifier (names, property names, values, set elements, the parts of
// dotted paths): letters of any script, digits and '_', as component names are.
void Lexer::ScanIdentifier(Token& token) {
  token.Kind = TokenKind::Identifier;
  std::size_t count = 0;
  for (char32_t c = Current(); detail::IsNameChar(c); c = Current(), ++count) {
    if (count == kMaxIdentifier) Fail(token.Pos, "Identifier too long");
    detail::AppendUtf8(token.Text, c);
    Advance();
  }
}

void Lexer::ScanNumber(Token& token) {
  token.Kind = TokenKind::Integer;
  const std::size_t start = offset_;
  const bool negative = Current() == '-';
  if (IsSign(Byte(0))) Advance();
  if (Current() == '$') {
    ScanHex(token, negative);
  } else {
    // Accumulation stops growing past the 64-bit range, so no digit count can overflow it.
    // Numbers beyond 32 bits are kept as written (a binary file's 64-bit integers); the
    // properties of the model refuse them.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    std::uint64_t value = 0;
    bool over = false;
    for (char32_t c = Current(); IsDigit(c); c = Current()) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (value > (kLimit - digit) / 10) over = true;
      if (!over) value = value * 10 + digit;
      Advance();
    }
    ScanFraction(token);
    if (token.Kind == TokenKind::Integer) {
      if (over || value > kLimit || (value == kLimit && !negative))
        Fail(token.Pos, "Number out of range (64-bit integers only)");
      token.Wide = negative ? value > (std::uint64_t{1} << 31) : value >= (std::uint64_t{1} << 31);
      if (!token.Wide)
        token.Number = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                                          : static_cast<std::int64_t>(value));
    }
  }
  if (IsNameChar(Current()) || Current() == '$') Fail(token.Pos, "Invalid number");
  token.Text = std::string(text_.substr(start, offset_ - start));
}

// "$" and up to eight hexadecimal digits: the 32 bits they give, as designers write colours.
void Lexer::ScanHex(Token& token, bool negative) {
  Advance();
  std::uint64_t value = 0;
  int digits = 0;
  int significant = 0;
  for (int d = HexDigit(Current()); d >= 0; d = HexDigit(Current())) {
    ++digits;
    if (value != 0 || d != 0) ++significant;
    value = (value << 4 | static_cast<unsigned>(d)) & 0xFFFFFFFFu;
    Advance();
  }
  if (digits == 0) Fail(token.Pos, "Hexadecimal digits expected after '$'");
  if (significant > 8) Fail(token.Pos, "Number out of range (32-bit integers only)");
  const auto bits = static_cast<std::uint32_t>(value);
  token.Number = static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// A fraction and an exponent after the integer digits make the number a float, which may
// end in its type letter.
void Lexer::ScanFraction(Token& token) {
  if (Current() == '.' && IsDigit(static_cast<unsigned char>(Byte(1)))) {
    token.Kind = TokenKind::Float;
    Advance();
    while (IsDigit(Current())) Advance();
  }
  const char e = Byte(0);
  if ((e == 'e' || e == 'E') && (IsDigit(static_cast<unsigned char>(Byte(1))) ||
                                 (IsSign(Byte(1)) && IsDigit(static_cast<unsigned char>(Byte(2)))))) {
    token.Kind = TokenKind::Float;
    Advance();
    if (IsSign(Byte(0))) Advance();
    while (IsDigit(Current())) Advance();
  }
  if (token.Kind == TokenKind::Float && IsFloatSuffix(Current())) Advance();
}

// "{" hexadecimal digits in pairs, blanks and line ends allowed between them, "}".
void Lexer::ScanBinary(Token& token) {
  token.Kind = TokenKind::Binary;
  Advance();
  for (;;) {
    SkipBlanks();
    const char32_t c = Current();
    if (c == '}') break;
    const int d = HexDigit(c);
    if (d < 0) {
      if (offset_ >= text_.size()) Fail(token.Pos, "Binary data without its closing '}'");
      Fail(pos_, InvalidCharacter(c) + " in binary data");
    }
    token.Text += static_cast<char>("0123456789ABCDEF"[d]);
    Advance();
  }
  if (token.Text.size() % 2 != 0) Fail(pos_, "Odd number of hexadecimal digits in binary data");
  Advance();
}

// Quoted parts and #NNN codes written side by side form one string: 'a'#13#10'b'.
void Lexer::ScanString(Token& token) {
  token.Kind = TokenKind::String;
  for (char32_t c = Current(); c == '\'' || c == '#'; c = Current()) {
    if (c == '\'')
      ScanQuoted(token.Str);
    else
      ScanCharCode(token.Str);
  }
  if (IsNameChar(Current())) Fail(pos_, InvalidCharacter(Current()) + " after a string");
}

void Lexer::ScanQuoted(UnicodeString& out) {
  const SourcePos start = pos_;
  Advance();
  for (;;) {
    std::size_t length;
    const char32_t c = Current(length);
    if (length == 0 || c == '\n' || c == '\r') Fail(start, "Unterminated string");
    if (c == '\'') {
      Advance();
      if (Current() != '\'') return;
    } else if ((c < 0x20 || c == 0x7F) && c != '\t') {
      Fail(pos_, InvalidCharacter(c) + " in a string");
    }
    detail::AppendUtf16(out, c);
    Advance();
  }
}

// #NNN is a code point; values of the surrogate range give that single code unit, so a
// string with an unpaired surrogate survives a round trip.
void Lexer::ScanCharCode(UnicodeString& out) {
  const SourcePos start = pos_;
  Advance();
  if (!IsDigit(Current())) Fail(start, "Character code expected after '#'");
  char32_t code = 0;
  for (char32_t c = Current(); IsDigit(c); c = Current()) {
    if (code <= 0x10FFFF) code = code * 10 + (c - '0');
    Advance();
  }
  if (code > 0x10FFFF) Fail(start, "Character code out of range");
  detail::AppendUtf16(out, code);
}

}  // namespace vcl::formfile
