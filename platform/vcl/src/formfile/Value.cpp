// Reading and writing form-file values of every shape: numbers, strings joined by '+',
// identifiers, sets, lists, collections and binary data.
#include "Value.h"

#include "../CodePoints.h"
#include "../Identifiers.h"
#include "Encoding.h"

namespace vcl::formfile {

namespace {

// As deep as objects may nest; keeps the recursive descent well inside the stack.
constexpr int kMaxValueDepth = 200;
// Binary data is written in lines of this many hexadecimal digits.
constexpr std::size_t kBinaryLine = 64;

// Consumes the token even when it does not fit, so this is for places where only one kind can
// follow. The error stands at that token, and what begins the message, as in "Set element
// expected, found ...".
Token ExpectKind(Lexer& lexer, TokenKind kind, const std::string& what) {
  Token token = lexer.Next();
  if (token.Kind != kind) lexer.Fail(token.Pos, what + " expected, found " + Describe(token));
  return token;
}

// Called before a list or collection reads its contents. Counting from depth 0, 200 of them may
// nest and the 201st fails at its opening symbol.
void CheckDepth(Lexer& lexer, const Token& open, int depth) {
  if (depth >= kMaxValueDepth)
    lexer.Fail(open.Pos,
               "Values nested too deeply (more than " + std::to_string(kMaxValueDepth) + " levels)");
}

// "[a, b]"; "[]" is the empty set.
void ReadSetElements(Lexer& lexer, Value& value) {
  // Tested before the loop because the loop demands a name after '[' and after each comma: "[]"
  // passes, "[a,]" fails.
  if (lexer.Peek().IsSymbol(']')) {
    lexer.Next();
    return;
  }
  for (;;) {
    const Token element = ExpectKind(lexer, TokenKind::Identifier, "Set element");
    Value& item = value.Items.emplace_back();
    item.K = Value::Kind::Identifier;
    item.Pos = element.Pos;
    item.Text = element.Text;
    const Token separator = lexer.Next();
    if (separator.IsSymbol(']')) return;
    if (!separator.IsSymbol(','))
      lexer.Fail(separator.Pos, "',' or ']' expected, found " + Describe(separator));
  }
}

// Items stand side by side with no separator, so 'a' 'b' makes two items while 'a' + 'b' makes
// one.
void ReadListItems(Lexer& lexer, Value& value, int depth) {
  while (!lexer.Peek().IsSymbol(')')) {
    // Reported at the opening parenthesis, which ReadValue stored in value.Pos, rather than at the
    // end of the file.
    if (lexer.Peek().Kind == TokenKind::EndOfFile) lexer.Fail(value.Pos, "List without its closing ')'");
    value.Items.push_back(ReadValue(lexer, depth + 1));
  }
  lexer.Next();
}

// "item [n]? Name = value ... end", any number of them, then ">".
void ReadCollectionItems(Lexer& lexer, Value& value, int depth) {
  for (;;) {
    const Token token = lexer.Next();
    if (token.IsSymbol('>')) return;
    if (!token.IsKeyword("item")) lexer.Fail(token.Pos, "'item' or '>' expected, found " + Describe(token));
    // The reference stays valid while the item's properties are read, since a nested collection
    // fills the Things of its own Value.
    CollectionItem& item = value.Things.emplace_back();
    if (lexer.Peek().IsSymbol('[')) {
      lexer.Next();
      item.HasIndex = true;
      item.Index = ExpectKind(lexer, TokenKind::Integer, "Item index").Number;
      const Token close = lexer.Next();
      if (!close.IsSymbol(']')) lexer.Fail(close.Pos, "']' expected, found " + Describe(close));
    }
    for (;;) {
      const Token& next = lexer.Peek();
      // Tested before the name is taken as a property, so "end" closes the item and cannot be a
      // property name here.
      if (next.IsKeyword("end")) break;
      if (next.Kind != TokenKind::Identifier)
        lexer.Fail(next.Pos, "Property name or 'end' expected in a collection item, found " + Describe(next));
      item.Props.push_back(ReadPropertyLine(lexer, depth + 1));
    }
    lexer.Next();
  }
}

// Two blanks a level; indent must not be negative, as the cast would turn it into a huge length.
std::string Indent(int indent) {
  return std::string(static_cast<std::size_t>(indent) * 2, ' ');
}

// The closing parenthesis stays on the last item's line: 1 and 2 at indent 1 give "(", then each
// number on its own line behind four blanks, the last as "2)".
std::string ListText(const Value& value, int indent, int codePage) {
  if (value.Items.empty()) return "()";
  std::string out = "(";
  for (const Value& item : value.Items)
    out += "\n" + Indent(indent + 1) + ValueText(item, indent + 1, codePage);
  return out + ")";
}

std::string CollectionText(const Value& value, int indent, int codePage) {
  if (value.Things.empty()) return "<>";
  std::string out = "<";
  for (const CollectionItem& item : value.Things) {
    out += "\n" + Indent(indent + 1) + "item";
    if (item.HasIndex) out += " [" + std::to_string(item.Index) + "]";
    out += "\n";
    // WriteProperty ends each property with a line break, so "end" below starts on a fresh line,
    // also for an item without properties.
    for (const Property& property : item.Props)
      WriteProperty(out, indent + 2, property.Path, property.V(), codePage);
    out += Indent(indent + 1) + "end";
  }
  return out + ">";
}

// Cuts the digits without interpreting them: 100 digits give a line of 64 and one of 36, since
// substr stops at the end of the text. No digits give "{}".
std::string BinaryText(const Value& value, int indent) {
  std::string out = "{";
  for (std::size_t i = 0; i < value.Text.size(); i += kBinaryLine)
    out += "\n" + Indent(indent + 1) + value.Text.substr(i, kBinaryLine);
  return out + "}";
}

}  // namespace

// The first line carries no indent and the last no line break, because the caller puts the text
// behind "Name = " or an indent of its own. Lists and collections come back here for their
// contents.
std::string ValueText(const Value& value, int indent, int codePage) {
  switch (value.K) {
    case Value::Kind::Integer:
      // Text wins because it keeps the notation read and is all that a Wide integer has; a value
      // built in code with only Number set is written in decimal.
      return value.Text.empty() ? std::to_string(value.Number) : value.Text;
    case Value::Kind::Float:
    case Value::Kind::Identifier:
      return value.Text;
    case Value::Kind::String: {
      const std::string quoted = QuoteString(value.Str, codePage);
      // QuoteString gives nothing for an empty string, which would leave the property without a
      // value.
      return quoted.empty() ? "''" : quoted;
    }
    case Value::Kind::Set: {
      std::string out = "[";
      for (const Value& element : value.Items) out += (out.size() > 1 ? ", " : "") + element.Text;
      return out + "]";
    }
    case Value::Kind::List:
      return ListText(value, indent, codePage);
    case Value::Kind::Collection:
      return CollectionText(value, indent, codePage);
    case Value::Kind::Binary:
      return BinaryText(value, indent);
  }
  return {};
}

bool Value::IsIdentifier(std::string_view name) const {
  return K == Kind::Identifier && detail::SameIdent(Text, name);
}

// The first token decides the shape. Lists call back here directly and collections through
// ReadPropertyLine, each passing depth + 1, which is what bounds the recursion.
Value ReadValue(Lexer& lexer, int depth) {
  const Token token = lexer.Next();
  Value value;
  value.Pos = token.Pos;
  value.Text = token.Text;
  switch (token.Kind) {
    case TokenKind::Integer:
      // K is not set, as a new Value is already an Integer.
      value.Number = token.Number;
      value.Wide = token.Wide;
      return value;
    case TokenKind::Float:
      value.K = Value::Kind::Float;
      return value;
    case TokenKind::Binary:
      value.K = Value::Kind::Binary;
      return value;
    case TokenKind::String:
      // Long texts continue on the next line after a '+'.
      value.K = Value::Kind::String;
      value.Str = token.Str;
      value.Text.clear();
      // The parts become one string, so 'ab' + 'cd' is kept as abcd and where it was split is
      // lost.
      while (lexer.Peek().IsSymbol('+')) {
        lexer.Next();
        value.Str += ExpectKind(lexer, TokenKind::String, "String after '+'").Str;
      }
      return value;
    case TokenKind::Identifier:
      value.K = Value::Kind::Identifier;
      while (lexer.Peek().IsSymbol('.')) {
        lexer.Next();
        value.Text += "." + ExpectKind(lexer, TokenKind::Identifier, "Name after '.'").Text;
      }
      return value;
    case TokenKind::Symbol:
      value.Text.clear();
      if (token.IsSymbol('[')) {
        value.K = Value::Kind::Set;
        // Needs no CheckDepth: a set holds only identifiers, so nothing nests in it.
        ReadSetElements(lexer, value);
        return value;
      }
      if (token.IsSymbol('(')) {
        CheckDepth(lexer, token, depth);
        value.K = Value::Kind::List;
        ReadListItems(lexer, value, depth);
        return value;
      }
      if (token.IsSymbol('<')) {
        CheckDepth(lexer, token, depth);
        value.K = Value::Kind::Collection;
        ReadCollectionItems(lexer, value, depth);
        return value;
      }
      break;
    case TokenKind::EndOfFile:
      break;
  }
  // Reached by any other symbol and by the end of the file. Fail must not return, as no value
  // follows it.
  lexer.Fail(token.Pos, "Value expected, found " + Describe(token));
}

// The first token's kind is not checked here, so the caller must have seen a name. PartPos gets
// one position per name, two for "Font.Charset"; Span and Offset keep their defaults.
Property ReadPropertyLine(Lexer& lexer, int depth) {
  Property property;
  const Token first = lexer.Next();
  property.Pos = first.Pos;
  property.Path = first.Text;
  property.PartPos.push_back(first.Pos);
  while (lexer.Peek().IsSymbol('.')) {
    lexer.Next();
    const Token part = ExpectKind(lexer, TokenKind::Identifier, "Property name");
    property.Path += "." + part.Text;
    property.PartPos.push_back(part.Pos);
  }
  const Token equals = lexer.Next();
  if (!equals.IsSymbol('=')) lexer.Fail(equals.Pos, "'=' expected, found " + Describe(equals));
  // V() takes the front of Holder, so it may be called only once this value is in.
  property.Holder.push_back(ReadValue(lexer, depth));
  return property;
}

// Only numbers and identifiers show their text; the other kinds are merely named, which keeps a
// message to one line.
std::string DescribeValue(const Value& value) {
  switch (value.K) {
    case Value::Kind::Integer:
    case Value::Kind::Float:
      return "number " + ValueText(value, 0, kUtf8);
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Identifier:
      return "'" + value.Text + "'";
    case Value::Kind::Set:
      return "a set";
    case Value::Kind::List:
      return "a list";
    case Value::Kind::Collection:
      return "a collection";
    case Value::Kind::Binary:
      return "binary data";
  }
  return {};
}

// The value gets the property's own indent, so its continuation lines land one step deeper than
// the path.
void WriteProperty(std::string& out, int indent, const std::string& path, const Value& value, int codePage) {
  out += Indent(indent) + path + " = " + ValueText(value, indent, codePage) + "\n";
}

// Printable text goes inside quotes ('' for a quote); control characters, unpaired
// surrogates (which UTF-8 cannot carry) and what the code page cannot hold become #NNN.
std::string QuoteString(const UnicodeString& s, int codePage) {
  std::string out;
  UnicodeString run;
  // Does nothing for an empty run, so neighbouring codes come out as #13#10 without empty quotes
  // between them.
  auto flush = [&] {
    if (run.empty()) return;
    out += '\'' + ToUtf8(run) + '\'';
    run.clear();
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    std::string bytes;
    // A pair is judged as one character. If the code page lacks it, each half falls to the next
    // branch and becomes a code of its own: U+1F600 gives #55357#56832. Only EncodeChar's result
    // matters; bytes is discarded.
    if (const char32_t pair = detail::PairAt(s, i);
        pair && (codePage == kUtf8 || EncodeChar(pair, codePage, bytes))) {
      run += c;
      // Takes the second half along, so the loop does not meet it again as an unpaired surrogate.
      run += s[++i];
    } else if (detail::IsSurrogate(c) || detail::IsControlCode(c) ||
               (codePage != kUtf8 && !EncodeChar(c, codePage, bytes))) {
      // The text so far must go out before the code to keep the order: a, character 13, b gives
      // 'a'#13'b'.
      flush();
      out += '#' + std::to_string(static_cast<unsigned>(c));
    } else {
      run += c;
      if (c == u'\'') run += c;
    }
  }
  flush();
  return out;
}

// A replacement takes the old one's place in the order, with the new spelling, position and value:
// Left, Top, then left leaves left, Top.
void FileRecord::Keep(Property property) {
  for (Property& kept : Kept)
    if (detail::SameIdent(kept.Path, property.Path)) {
      kept = std::move(property);
      return;
    }
  Kept.push_back(std::move(property));
}

}  // namespace vcl::formfile
