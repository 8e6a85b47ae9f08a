// Reads a text form file into an existing root: creates the components through the class
// registry, assigns properties by name through their setters, offers other names to
// DefineProperties, and undoes every creation when the file turns out to be malformed.
#include <exception>
#include <fstream>
#include <utility>

#include "../Identifiers.h"
#include "Lexer.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

using formfile::Lexer;
using formfile::SourcePos;
using formfile::Token;
using formfile::TokenKind;

// Far deeper than any real form; keeps the recursive descent well inside the stack.
constexpr int kMaxDepth = 200;
constexpr std::size_t kMaxFileSize = 16u << 20;

// Enumeration and set element names ignore letter case, as identifiers do; first match.
int FindEnumName(const TPropInfo& prop, std::string_view name) {
  for (std::size_t i = 0; i < prop.EnumNames.size(); ++i)
    if (detail::SameIdent(prop.EnumNames[i], name)) return static_cast<int>(i);
  return -1;
}

bool HasSetter(const TPropInfo& prop) {
  switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return static_cast<bool>(prop.SetOrd);
    case TTypeKind::tkUString:
      return static_cast<bool>(prop.SetStr);
    case TTypeKind::tkMethod:
      return static_cast<bool>(prop.SetMethod);
    case TTypeKind::tkClass:
      return true;
  }
  return false;
}

struct Header {
  std::string Display() const { return Name.empty() ? ClassName : Name; }

  bool Inline = false;
  SourcePos KeywordPos;
  std::string Name;  // empty for an unnamed component
  SourcePos NamePos;
  std::string ClassName;
  SourcePos ClassPos;
};

class FormReader final : public TReader {
 public:
  FormReader(TComponent& root, std::string_view text, const TReadOptions& options)
      : root_(root), options_(options), lexer_(text, options.FileName) {}

  void Read();

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override;
  std::int32_t ReadInteger() override;

 private:
  [[noreturn]] void Fail(const SourcePos& pos, const std::string& message) const {
    lexer_.Fail(pos, message);
  }
  Token Expect(TokenKind kind, const std::string& what);
  Header ReadHeader();
  void RequireAscii(const Token& token) const;
  void ReadRoot();
  void ReadBody(TComponent& component, TComponent& scope, int depth, const Header& header);
  TComponent& CreateChild(const Header& header, TComponent& outer, TComponent& scope);
  void StartReading(TComponent& component);
  void FinishReading(TComponent& component) noexcept;
  void BindField(TComponent& scope, TComponent& component);
  void ReadProperty(TComponent& component);
  void AssignValue(TObject& target, const TPropInfo& prop, const Token& name, const std::string& path);
  std::int64_t ReadSet(const TPropInfo& prop, const std::string& path);
  void ReadExtraValue(TObject& target, const Token& name, const std::string& path);
  template <class F>
  void CallModel(const SourcePos& pos, const std::string& what, F&& action);
  void Abandon() noexcept;

  TComponent& root_;
  const TReadOptions& options_;
  Lexer lexer_;
  std::vector<TComponent*> read_;     // every component read, root first
  std::vector<TComponent*> created_;  // what this read created, in creation order
  std::vector<std::pair<TGenericForm*, UnicodeString>> addedFields_;
  // The extra value offered to DefineProperties: its name and how far it got.
  std::string extraName_;
  std::string extraPath_;
  bool offering_ = false;
  bool claimed_ = false;
  bool valueRead_ = false;
};

void FormReader::Read() {
  try {
    if (options_.Designing) root_.SetDesigning(true);
    StartReading(root_);
    read_.push_back(&root_);
    ReadRoot();
    for (TComponent* component : read_) component->Loaded();
  } catch (...) {
    Abandon();
    throw;
  }
  for (TComponent* component : read_) FinishReading(*component);
}

// Frees what this read created, last first, so children go before their parents and
// frames; the root alone stays, no longer loading.
void FormReader::Abandon() noexcept {
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
  for (auto& [form, name] : addedFields_) form->RemoveField(name);
  FinishReading(root_);
}

// Errors of the model (a setter refusing a value, a name already taken) become parser
// errors at the value's position; the original stays reachable as the nested exception.
template <class F>
void FormReader::CallModel(const SourcePos& pos, const std::string& what, F&& action) {
  try {
    action();
  } catch (const EParserError&) {
    throw;
  } catch (const Exception& e) {
    std::throw_with_nested(
        formfile::ParserError(options_.FileName, pos, "Error " + what + ": " + ToUtf8(e.Message())));
  } catch (const std::exception& e) {
    std::throw_with_nested(formfile::ParserError(options_.FileName, pos, "Error " + what + ": " + e.what()));
  }
}

Token FormReader::Expect(TokenKind kind, const std::string& what) {
  Token token = lexer_.Next();
  if (token.Kind != kind) Fail(token.Pos, what + " expected, found " + Describe(token));
  return token;
}

// "object Name: TClass", "inline Name: TClass", or without a name "object TClass".
Header FormReader::ReadHeader() {
  Header header;
  const Token keyword = lexer_.Next();
  header.Inline = keyword.IsKeyword("inline");
  header.KeywordPos = keyword.Pos;
  const Token first = Expect(TokenKind::Identifier, "Component name");
  if (lexer_.Peek().IsSymbol(':')) {
    lexer_.Next();
    const Token cls = Expect(TokenKind::Identifier, "Class name");
    header.Name = first.Text;
    header.NamePos = first.Pos;
    header.ClassName = cls.Text;
    header.ClassPos = cls.Pos;
  } else {
    RequireAscii(first);
    header.ClassName = first.Text;
    header.ClassPos = first.Pos;
  }
  return header;
}

// The word after "object" may hold letters of any script, as a component name may; when it
// turns out to be the class name, it is refused at its first letter beyond ASCII, as a
// class name anywhere else is.
void FormReader::RequireAscii(const Token& token) const {
  SourcePos at = token.Pos;
  std::size_t i = 0;
  for (; i < token.Text.size() && static_cast<unsigned char>(token.Text[i]) < 0x80; ++i) ++at.Column;
  if (i == token.Text.size()) return;
  std::size_t length = 1;
  while (i + length < token.Text.size() &&
         (static_cast<unsigned char>(token.Text[i + length]) & 0xC0) == 0x80)
    ++length;
  Fail(at, "Unexpected character '" + token.Text.substr(i, length) + "'");
}

void FormReader::ReadRoot() {
  const Token& start = lexer_.Peek();
  if (start.IsKeyword("end")) Fail(start.Pos, "'end' without an open object");
  if (start.IsKeyword("inline")) Fail(start.Pos, "The root object must begin with 'object'");
  if (!start.IsKeyword("object")) Fail(start.Pos, "'object' expected, found " + Describe(start));
  const Header header = ReadHeader();
  if (auto* generic = dynamic_cast<TGenericForm*>(&root_)) {
    generic->SetFileClassName(header.ClassName);
  } else if (!detail::SameIdent(header.ClassName, root_.ClassName())) {
    Fail(header.ClassPos, "The file describes a " + header.ClassName + ", not a " + root_.ClassName());
  }
  if (!header.Name.empty())
    CallModel(header.NamePos, "naming " + header.Name, [&] { root_.SetName(FromUtf8(header.Name)); });
  ReadBody(root_, root_, 0, header);
  const Token& rest = lexer_.Peek();
  if (rest.IsKeyword("end")) Fail(rest.Pos, "'end' without an open object");
  if (rest.Kind != TokenKind::EndOfFile) Fail(rest.Pos, "Text after the end of the root object");
}

// Properties first, then nested objects, then "end". The scope owns what is created:
// the root, or the innermost inline frame.
void FormReader::ReadBody(TComponent& component, TComponent& scope, int depth, const Header& header) {
  bool nestedSeen = false;
  for (;;) {
    const Token& token = lexer_.Peek();
    if (token.IsKeyword("end")) {
      lexer_.Next();
      return;
    }
    if (token.IsKeyword("object") || token.IsKeyword("inline")) {
      if (depth == kMaxDepth)
        Fail(token.Pos, "Objects nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)");
      nestedSeen = true;
      const Header childHeader = ReadHeader();
      TComponent& child = CreateChild(childHeader, component, scope);
      ReadBody(child, childHeader.Inline ? child : scope, depth + 1, childHeader);
    } else if (token.Kind == TokenKind::Identifier) {
      if (nestedSeen)
        Fail(token.Pos, "Property '" + token.Text + "' after nested objects: properties come before them");
      ReadProperty(component);
    } else if (token.Kind == TokenKind::EndOfFile) {
      Fail(token.Pos, "'end' expected: object '" + header.Display() + "' begun at line " +
                          std::to_string(header.KeywordPos.Line) + " is not closed");
    } else {
      Fail(token.Pos, "Property name, 'object', 'inline' or 'end' expected, found " + Describe(token));
    }
  }
}

// Nesting gives the visual parent: only the root and windowed controls hold nested
// objects, and a control inside a windowed control is placed on it.
TComponent& FormReader::CreateChild(const Header& header, TComponent& outer, TComponent& scope) {
  const TClass cls = FindClass(header.ClassName);
  if (!cls) Fail(header.ClassPos, "Unknown class '" + header.ClassName + "'");
  if (!cls->Create || !cls->InheritsFrom(&TComponent::StaticClassInfo()))
    Fail(header.ClassPos, "Class '" + header.ClassName + "' cannot be created from a form file");
  if (header.Inline && !cls->InheritsFrom(&TFrame::StaticClassInfo()))
    Fail(header.KeywordPos, "'inline' needs a frame class; '" + header.ClassName + "' is not a frame");
  auto* window = dynamic_cast<TWinControl*>(&outer);
  if (!window && &outer != &root_)
    Fail(header.KeywordPos,
         "'" + ToUtf8(outer.Name()) + "' (" + outer.ClassName() + ") cannot hold nested objects");

  TObject* object = nullptr;
  CallModel(header.ClassPos, "creating a " + header.ClassName, [&] { object = cls->Create(&scope); });
  auto* component = dynamic_cast<TComponent*>(object);
  if (!component) {
    delete object;
    Fail(header.ClassPos, "Class '" + header.ClassName + "' did not create a component");
  }
  created_.push_back(component);
  read_.push_back(component);
  if (options_.Designing) component->SetDesigning(true);
  StartReading(*component);
  if (!header.Name.empty())
    CallModel(header.NamePos, "naming " + header.Name, [&] { component->SetName(FromUtf8(header.Name)); });
  if (auto* control = dynamic_cast<TControl*>(component); control && window)
    CallModel(header.KeywordPos, "placing " + header.Display(), [&] { control->SetParent(window); });
  BindField(scope, *component);
  return *component;
}

void FormReader::StartReading(TComponent& component) {
  component.ComponentStateRef().Include(TComponentStateItem::csLoading);
  component.ComponentStateRef().Include(TComponentStateItem::csReading);
}

void FormReader::FinishReading(TComponent& component) noexcept {
  component.ComponentStateRef().Exclude(TComponentStateItem::csLoading);
  component.ComponentStateRef().Exclude(TComponentStateItem::csReading);
}

// The owner's published field of the component's name refers to it; a generic form
// grows that field first.
void FormReader::BindField(TComponent& scope, TComponent& component) {
  const UnicodeString& name = component.Name();
  if (name.empty()) return;
  if (auto* generic = dynamic_cast<TGenericForm*>(&scope); generic && !generic->FieldAddress(name)) {
    generic->AddField(name);
    addedFields_.emplace_back(generic, name);
  }
  if (void* field = scope.FieldAddress(name)) *static_cast<TComponent**>(field) = &component;
}

// "Name = value" or "Sub.Name = value": the leading names walk tkClass properties to
// the object that receives the value.
void FormReader::ReadProperty(TComponent& component) {
  std::vector<Token> parts;
  parts.push_back(lexer_.Next());
  while (lexer_.Peek().IsSymbol('.')) {
    lexer_.Next();
    parts.push_back(Expect(TokenKind::Identifier, "Property name"));
  }
  const Token equals = lexer_.Next();
  if (!equals.IsSymbol('=')) Fail(equals.Pos, "'=' expected, found " + Describe(equals));

  std::string path = ToUtf8(component.Name());
  TObject* target = &component;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Token& part = parts[i];
    path += (path.empty() ? "" : ".") + part.Text;
    const TPropInfo* prop = GetPropInfo(target->ClassType(), part.Text);
    if (i + 1 == parts.size()) {
      if (prop)
        AssignValue(*target, *prop, part, path);
      else
        ReadExtraValue(*target, part, path);
      return;
    }
    if (!prop) Fail(part.Pos, "Unknown property '" + part.Text + "' of " + target->ClassName());
    TObject* sub = prop->Kind == TTypeKind::tkClass && prop->GetObject ? prop->GetObject(*target) : nullptr;
    if (!sub) Fail(part.Pos, "'" + part.Text + "' has no sub-properties");
    target = sub;
  }
}

void FormReader::AssignValue(TObject& target, const TPropInfo& prop, const Token& name,
                             const std::string& path) {
  if (!HasSetter(prop)) Fail(name.Pos, "Property '" + path + "' is read-only");
  const SourcePos at = lexer_.Peek().Pos;
  const std::string what = "reading " + path;
  switch (prop.Kind) {
    case TTypeKind::tkInteger: {
      const Token value = Expect(TokenKind::Integer, "Integer for " + path);
      CallModel(at, what, [&] {
        if (options_.CheckInteger) options_.CheckInteger(path, value.Number);
        prop.SetOrd(target, value.Number);
      });
      return;
    }
    case TTypeKind::tkEnumeration: {
      const Token value = Expect(TokenKind::Identifier, prop.TypeName + " value for " + path);
      const int index = FindEnumName(prop, value.Text);
      if (index < 0) Fail(value.Pos, "'" + value.Text + "' is not a " + prop.TypeName + " value");
      CallModel(at, what, [&] { prop.SetOrd(target, index); });
      return;
    }
    case TTypeKind::tkSet: {
      const std::int64_t bits = ReadSet(prop, path);
      CallModel(at, what, [&] { prop.SetOrd(target, bits); });
      return;
    }
    case TTypeKind::tkUString: {
      const Token value = Expect(TokenKind::String, "String for " + path);
      CallModel(at, what, [&] { prop.SetStr(target, value.Str); });
      return;
    }
    case TTypeKind::tkClass:
      Fail(at, "'" + path + "' is an object: give its sub-properties instead (" + path + ".Name = ...)");
    case TTypeKind::tkMethod: {
      const Token value = Expect(TokenKind::Identifier, "Method name for " + path);
      const TMethodEntry* method = FindMethod(root_.ClassType(), value.Text);
      if (!method) Fail(value.Pos, "Unknown method '" + value.Text + "' of " + root_.ClassName());
      if (method->TypeName != prop.TypeName)
        Fail(value.Pos, "Method '" + value.Text + "' is a " + method->TypeName + ", but " + path +
                            " needs a " + prop.TypeName);
      CallModel(at, what, [&] {
        prop.SetMethod(target, TMethod{method->Code, dynamic_cast<void*>(&root_)});
      });
      return;
    }
  }
}

// "[a, b]" with the element names in bit order; "[]" is the empty set.
std::int64_t FormReader::ReadSet(const TPropInfo& prop, const std::string& path) {
  const Token open = lexer_.Next();
  if (!open.IsSymbol('[')) Fail(open.Pos, "Set ('[...]') for " + path + " expected, found " + Describe(open));
  std::int64_t bits = 0;
  if (lexer_.Peek().IsSymbol(']')) {
    lexer_.Next();
    return bits;
  }
  for (;;) {
    const Token element = Expect(TokenKind::Identifier, "Set element");
    const int index = FindEnumName(prop, element.Text);
    if (index < 0 || index >= 63)
      Fail(element.Pos, "'" + element.Text + "' is not an element of " + prop.TypeName);
    bits |= std::int64_t{1} << index;
    const Token separator = lexer_.Next();
    if (separator.IsSymbol(']')) return bits;
    if (!separator.IsSymbol(',')) Fail(separator.Pos, "',' or ']' expected, found " + Describe(separator));
  }
}

// A name the class does not publish may be an extra value that the object declares in
// DefineProperties; the declaration's read callback reads the value.
void FormReader::ReadExtraValue(TObject& target, const Token& name, const std::string& path) {
  auto* persistent = dynamic_cast<TPersistent*>(&target);
  if (persistent) {
    extraName_ = name.Text;
    extraPath_ = path;
    offering_ = true;
    claimed_ = false;
    valueRead_ = false;
    // The position is copied: the token it belongs to is gone once the value is read.
    const SourcePos at = lexer_.Peek().Pos;
    CallModel(at, "reading " + path, [&] { persistent->DefineProperties(*this); });
    offering_ = false;
  }
  if (!persistent || !claimed_)
    Fail(name.Pos, "Unknown property '" + name.Text + "' of " + target.ClassName());
  if (!valueRead_) Fail(lexer_.Peek().Pos, "The value of '" + path + "' was not read");
}

void FormReader::DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                                const std::function<void(TWriter&)>&, bool) {
  if (!offering_ || claimed_ || !readData || !detail::SameIdent(name, extraName_)) return;
  claimed_ = true;
  readData(*this);
}

std::int32_t FormReader::ReadInteger() {
  if (!claimed_ || !offering_ || valueRead_)
    throw EInvalidOperation(u"ReadInteger called with no value to read");
  const Token value = Expect(TokenKind::Integer, "Integer for " + extraPath_);
  if (options_.CheckInteger) options_.CheckInteger(extraPath_, value.Number);
  valueRead_ = true;
  return value.Number;
}

}  // namespace

void ReadComponent(TComponent& root, std::string_view utf8Text, const TReadOptions& options) {
  if (utf8Text.size() > kMaxFileSize)
    throw formfile::ParserError(
        options.FileName, SourcePos{},
        "Form file too large (more than " + std::to_string(kMaxFileSize >> 20) + " MiB)");
  FormReader reader(root, utf8Text, options);
  reader.Read();
}

void ReadComponentFile(TComponent& root, const std::string& path, TReadOptions options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Exception(u"Cannot open form file '" + FromUtf8(path) + u"'");
  if (options.FileName.empty()) options.FileName = path;
  // Reads one byte past the limit at most, so that ReadComponent reports the size.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kMaxFileSize && in.read(buffer, sizeof buffer).gcount() > 0)
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  ReadComponent(root, text, options);
}

}  // namespace vcl
