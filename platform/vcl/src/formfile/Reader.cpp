// Reads a form file (text in UTF-8 or an old code page, or binary) into an existing root,
// over the files of the forms it inherits from: parses each into a tree of objects, then creates the
// components through the class registry, assigns properties by name through their setters, offers other names
// to DefineProperties, and undoes every creation when the file turns out to be malformed. What was read is
// kept beside each component for writing the file back.
#include <algorithm>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "../Identifiers.h"
#include "Encoding.h"
#include "Source.h"
#include "Tree.h"
#include "Value.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StandIn.h"
#include "win32/backend.h"

namespace vcl {

namespace {

using formfile::ObjectHeader;
using formfile::ObjectNode;
using formfile::Property;
using formfile::SourceFile;
using formfile::SourcePos;
using formfile::Value;
using Header = formfile::ObjectHeader;

constexpr std::size_t kMaxFileSize = 16u << 20;
// Enough to find the places; a form with hundreds of them gets a count instead.
constexpr int kMaxUnappliedNamed = 10;
// Layout rules of controls that the model keeps and writes back but does not act on.
constexpr const char* kUnappliedRules[] = {"AutoSize", "Margins", "Padding", "AlignWithMargins"};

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

// A file read: its text as read, its tree and the name that messages give it.
struct ParsedFile {
  std::shared_ptr<SourceFile> Source;
  ObjectNode Tree;
  std::string FileName;
};

class FormReader final : public TReader {
 public:
  FormReader(TComponent& root, const TReadOptions& options) : root_(root), options_(options) {}

  // Builds the model of the ancestors' trees, furthest first, then of the form's own, and
  // keeps beside each component what the form's own file gave it.
  void Read(const std::vector<ParsedFile>& ancestors, const ParsedFile& own);

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override;
  std::int32_t ReadInteger() override;

 private:
  [[noreturn]] void Fail(const SourcePos& pos, const std::string& message) const {
    throw Error(pos, message);
  }
  EParserError Error(const SourcePos& pos, const std::string& message) const;
  void ReadRoot(const ObjectNode& node);
  // Moves a component that its header gives an index ("[n]") to that place among the
  // components of its block.
  void PlaceAt(TComponent& component, const TComponent& outer, const Header& header);
  void ReadBody(TComponent& component, TComponent& scope, const ObjectNode& node);
  TComponent& CreateChild(const ObjectNode& node, TComponent& outer, TComponent& scope);
  void StartReading(TComponent& component);
  void FinishReading(TComponent& component) noexcept;
  void BindField(TComponent& scope, TComponent& component);
  TComponent* CreateComponent(const ObjectNode& node, TComponent& scope);
  void NoteHeader(TComponent& component, const Header& header);
  void ReadProperty(TComponent& component, const Property& line);
  void KeepSource(const std::shared_ptr<const SourceFile>& kept);
  void AssignValue(TObject& target, const TPropInfo& prop, const SourcePos& namePos, const std::string& path,
                   const Value& value);
  std::int64_t SetBits(const TPropInfo& prop, const std::string& path, const Value& value);
  bool ReadExtraValue(TObject& target, const std::string& name, const std::string& path, const Value& value);
  void UnknownProperty(TComponent& component, const Property& line, const std::string& part,
                       const SourcePos& partPos, const TObject& target);
  void Warn(const SourcePos& pos, const std::string& message);
  // A layout rule the model keeps without applying it, named once per component; past
  // kMaxUnappliedNamed components a rule is only counted.
  void NoteUnapplied(const TComponent& component, const Property& line);
  void WarnUnappliedCounts();
  template <class F>
  void CallModel(const SourcePos& pos, const std::string& what, F&& action);
  void Abandon() noexcept;

  TComponent& root_;
  const TReadOptions& options_;
  // The file being read: an ancestor's, then the form's own.
  const SourceFile* source_ = nullptr;
  std::string fileName_;
  bool readingAncestor_ = false;
  std::vector<TComponent*> read_;  // every component read, root first
  // Every component that a block of the file was read into, with that block.
  std::vector<std::pair<TComponent*, const ObjectNode*>> sourced_;
  // What a block of the file being read has described: a second block naming one of them
  // would describe it twice, and saving can write it back over only one of them.
  std::unordered_set<const TComponent*> describedHere_;
  std::unordered_map<const Property*, std::string> baselines_;  // what extra and kept lines gave
  std::vector<TComponent*> created_;                            // what this read created, in creation order
  std::vector<std::pair<TGenericForm*, UnicodeString>> addedFields_;
  // The extra value offered to DefineProperties: its name, value and how far it got.
  std::string extraName_;
  std::string extraPath_;
  const Value* extraValue_ = nullptr;
  std::set<std::string> warned_;          // each warning once
  std::map<std::string, int> unapplied_;  // layout rule -> components named with it
  bool offering_ = false;
  bool claimed_ = false;
  bool valueRead_ = false;
};

void FormReader::Read(const std::vector<ParsedFile>& ancestors, const ParsedFile& own) {
  try {
    if (options_.Designing) root_.SetDesigning(true);
    StartReading(root_);
    read_.push_back(&root_);
    // Each later file changes what the earlier ones made; only the form's own file is the
    // text that saving writes over.
    for (const ParsedFile& ancestor : ancestors) {
      source_ = ancestor.Source.get();
      fileName_ = ancestor.FileName;
      readingAncestor_ = true;
      describedHere_.clear();
      ReadRoot(ancestor.Tree);
    }
    source_ = own.Source.get();
    fileName_ = own.FileName;
    readingAncestor_ = false;
    describedHere_.clear();
    sourced_.emplace_back(&root_, &own.Tree);
    ReadRoot(own.Tree);
    WarnUnappliedCounts();
    for (TComponent* component : read_) component->Loaded();
  } catch (...) {
    Abandon();
    throw;
  }
  for (TComponent* component : read_) FinishReading(*component);
  KeepSource(own.Source);
}

// Each component keeps the parts of the text it was read from, and for each line the text
// of its value to compare with when the form is saved (a line whose value is still that
// text is written back as it was).
void FormReader::KeepSource(const std::shared_ptr<const SourceFile>& kept) {
  for (const auto& [component, nodePtr] : sourced_) {
    const ObjectNode& node = *nodePtr;
    auto block = std::make_shared<formfile::SourceBlock>();
    block->File = kept;
    block->Header = node.Header;
    block->HeaderSpan = node.HeaderSpan;
    block->EndSpan = node.EndSpan;
    for (const Property& line : node.Props) {
      const auto baseline = baselines_.find(&line);
      block->Lines.push_back({line.Path, line.Span,
                              baseline != baselines_.end()
                                  ? baseline->second
                                  : formfile::CurrentValueText(*component, line.Path),
                              formfile::StoresProperty(*component, line.Path)});
    }
    block->Canonical = formfile::CanonicalLines(*component);
    component->MakeFileRecord().Source = std::move(block);
  }
}

// A binary file's places are offsets: its text form's line tells which.
EParserError FormReader::Error(const SourcePos& pos, const std::string& message) const {
  if (!source_->Binary) return formfile::ParserError(fileName_, pos, message);
  return formfile::ParserError(fileName_, SourcePos{0, 0},
                               "At offset " + std::to_string(source_->OffsetOf(pos.Line)) + ": " + message);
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
  } catch (const win32::NoBackendError&) {
    throw;  // the program's start-up is at fault, not the file
  } catch (const Exception& e) {
    std::throw_with_nested(Error(pos, "Error " + what + ": " + ToUtf8(e.Message())));
  } catch (const std::exception& e) {
    std::throw_with_nested(Error(pos, "Error " + what + ": " + e.what()));
  }
}

// What the header says beyond name and class is kept for writing the component back.
// What an ancestor's file made is inherited in the form, and is written back so; an index
// is the form's own, never an ancestor's.
void FormReader::NoteHeader(TComponent& component, const Header& header) {
  if (readingAncestor_) {
    component.MakeFileRecord().Inherited = true;
    return;
  }
  const bool inherited = header.Kind == Header::Keyword::Inherited;
  if (!inherited && !header.HasIndex) return;
  formfile::FileRecord& record = component.MakeFileRecord();
  record.Inherited = inherited;
  record.HasIndex = header.HasIndex;
  record.Index = header.Index;
}

void FormReader::ReadRoot(const ObjectNode& node) {
  const Header& header = node.Header;
  NoteHeader(root_, header);
  if (auto* generic = dynamic_cast<TGenericForm*>(&root_)) {
    generic->SetFileClassName(header.ClassName);
  } else if (!readingAncestor_ && !detail::SameIdent(header.ClassName, root_.ClassName())) {
    Fail(header.ClassPos, "The file describes a " + header.ClassName + ", not a " + root_.ClassName());
  }
  if (!header.Name.empty())
    CallModel(header.NamePos, "naming " + header.Name, [&] { root_.SetName(FromUtf8(header.Name)); });
  ReadBody(root_, root_, node);
}

// The index counts the components written in the same block as this one: those of its
// owner nested there (a windowed control's children; at the owner's own level, what no
// control of the owner holds). It places a component among what the ancestors made, so a
// form read without ancestors keeps the order it is written in.
void FormReader::PlaceAt(TComponent& component, const TComponent& outer, const Header& header) {
  TComponent* owner = component.Owner();
  if (!header.HasIndex || readingAncestor_ || options_.Ancestors.empty() || owner == nullptr) return;
  auto inBlock = [&](const TComponent& c) {
    const auto* control = dynamic_cast<const TControl*>(&c);
    const TWinControl* parent = control ? control->Parent() : nullptr;
    if (&outer != owner) return parent == &outer;
    return !parent || parent == owner || parent->Owner() != owner ||
           parent->InheritsFrom(&TFrame::StaticClassInfo());
  };
  int seen = 0;
  int place = -1;
  int afterLast = -1;
  for (int i = 0, others = 0; i < owner->ComponentCount(); ++i) {
    const TComponent* c = owner->Components(i);
    if (c == &component) continue;
    if (inBlock(*c)) {
      if (seen++ == header.Index) {
        place = others;
        break;
      }
      afterLast = others + 1;
    }
    ++others;
  }
  if (place < 0) place = afterLast;
  if (place >= 0 && header.Index >= 0) component.SetComponentIndex(place);
}

// Properties, then nested objects. The scope owns what is created: the root, or the
// innermost inline frame.
void FormReader::ReadBody(TComponent& component, TComponent& scope, const ObjectNode& node) {
  for (const Property& line : node.Props) ReadProperty(component, line);
  for (const ObjectNode& child : node.Children) {
    const Header& childHeader = child.Header;
    TComponent& made = CreateChild(child, component, scope);
    PlaceAt(made, component, childHeader);
    describedHere_.insert(&made);
    if (!readingAncestor_) sourced_.emplace_back(&made, &child);
    ReadBody(made, childHeader.Kind == Header::Keyword::Inline ? made : scope, child);
  }
}

// Nesting gives the visual parent: only the root, windowed controls and nesting
// non-visual components hold nested objects, and a control inside a windowed control is
// placed on it. "inherited" names a
// component that an earlier file (an ancestor's) made, when there is one.
TComponent& FormReader::CreateChild(const ObjectNode& node, TComponent& outer, TComponent& scope) {
  const Header& header = node.Header;
  auto* window = dynamic_cast<TWinControl*>(&outer);
  const bool nesting = outer.InheritsFrom(&TNestingComponent::StaticClassInfo());
  if (!window && !nesting && &outer != &root_)
    Fail(header.KeywordPos,
         "'" + ToUtf8(outer.Name()) + "' (" + FileClassName(outer) + ") cannot hold nested objects");
  // A non-visual component owns what its block holds; everything else belongs to the scope.
  TComponent& owner = nesting ? outer : scope;
  if (header.Kind == Header::Keyword::Inherited && !header.Name.empty())
    if (TComponent* existing = owner.FindComponent(FromUtf8(header.Name));
        existing && detail::SameIdent(FileClassName(*existing), header.ClassName)) {
      if (describedHere_.contains(existing))
        Fail(header.NamePos, "A component named " + header.Name + " already exists");
      NoteHeader(*existing, header);
      return *existing;
    }
  TComponent* component = CreateComponent(node, owner);
  created_.push_back(component);
  read_.push_back(component);
  NoteHeader(*component, header);
  if (options_.Designing) component->SetDesigning(true);
  StartReading(*component);
  if (!header.Name.empty())
    CallModel(header.NamePos, "naming " + header.Name, [&] { component->SetName(FromUtf8(header.Name)); });
  if (auto* control = dynamic_cast<TControl*>(component); control && window)
    CallModel(header.KeywordPos, "placing " + header.Display(), [&] { control->SetParent(window); });
  BindField(scope, *component);
  return *component;
}

// A class the model does not know is a frame of the file's own class in an "inline" block
// (frames, like forms, are classes of their own) and, when the read is lenient, a plain
// control anywhere else when its block gives it a Width or a Height, else a non-visual
// component.
TComponent* FormReader::CreateComponent(const ObjectNode& node, TComponent& scope) {
  const Header& header = node.Header;
  TClass cls = FindClass(header.ClassName);
  const bool known = cls != nullptr;
  if (!known) {
    if ((header.Kind == Header::Keyword::Inline))
      cls = &TFrame::StaticClassInfo();
    else if (options_.Lenient)
      cls = std::any_of(node.Props.begin(), node.Props.end(),
                        [](const Property& line) {
                          return detail::SameIdent(line.Path, "Width") ||
                                 detail::SameIdent(line.Path, "Height");
                        })
                ? &TStandIn::StaticClassInfo()
                : &TComponentStandIn::StaticClassInfo();
    else
      Fail(header.ClassPos, "Unknown class '" + header.ClassName + "'");
  }
  if (!cls->Create || !cls->InheritsFrom(&TComponent::StaticClassInfo()))
    Fail(header.ClassPos, "Class '" + header.ClassName + "' cannot be created from a form file");
  if ((header.Kind == Header::Keyword::Inline) && !cls->InheritsFrom(&TFrame::StaticClassInfo()))
    Fail(header.KeywordPos, "'inline' needs a frame class; '" + header.ClassName + "' is not a frame");

  TObject* object = nullptr;
  CallModel(header.ClassPos, "creating a " + header.ClassName, [&] { object = cls->Create(&scope); });
  auto* component = dynamic_cast<TComponent*>(object);
  if (!component) {
    delete object;
    Fail(header.ClassPos, "Class '" + header.ClassName + "' did not create a component");
  }
  if (!known) {
    component->MakeFileRecord().ClassName = header.ClassName;
    // Once a class, whichever its first component turned out to be.
    if (header.Kind != Header::Keyword::Inline && warned_.insert("class " + header.ClassName).second)
      Warn(header.ClassPos, header.ClassName + (dynamic_cast<TControl*>(component)
                                                    ? " is not known; shown as a plain control"
                                                    : " is not known; kept as a non-visual component"));
  }
  return component;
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
void FormReader::ReadProperty(TComponent& component, const Property& line) {
  const Value& value = line.V();
  std::string path = ToUtf8(component.Name());
  TObject* target = &component;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < line.PartPos.size(); ++i) {
    const std::size_t dot = line.Path.find('.', begin);
    const std::string part = line.Path.substr(begin, dot - begin);
    begin = dot + 1;
    path += (path.empty() ? "" : ".") + part;
    const TPropInfo* prop = GetPropInfo(target->ClassType(), part);
    if (i + 1 == line.PartPos.size()) {
      // An extra or kept value is compared, when the form is saved, with what the line gave;
      // a published one with what the read ended with (the model may have worked it out
      // anew while loading, which is no change of the form).
      if (prop) {
        AssignValue(*target, *prop, line.PartPos[i], path, value);
      } else {
        if (!ReadExtraValue(*target, part, path, value))
          UnknownProperty(component, line, part, line.PartPos[i], *target);
        baselines_[&line] = formfile::ValueText(value, 0);
      }
      return;
    }
    if (!prop) {
      UnknownProperty(component, line, part, line.PartPos[i], *target);
      baselines_[&line] = formfile::ValueText(value, 0);
      return;
    }
    TObject* sub = prop->Kind == TTypeKind::tkClass && prop->GetObject ? prop->GetObject(*target) : nullptr;
    if (!sub) Fail(line.PartPos[i], "'" + part + "' has no sub-properties");
    target = sub;
  }
}

// A property that the class keeps as written is stored; one that it does not know is an
// error, or with a lenient read stored too with a warning (a stand-in keeps everything:
// its class was the warning).
void FormReader::UnknownProperty(TComponent& component, const Property& line, const std::string& part,
                                 const SourcePos& partPos, const TObject& target) {
  const bool standIn = component.InheritsFrom(&TStandIn::StaticClassInfo()) ||
                       component.InheritsFrom(&TComponentStandIn::StaticClassInfo());
  if (!standIn && !KeepsProperty(component.ClassType(), line.Path)) {
    const std::string owner = &target == &component ? FileClassName(component) : target.ClassName();
    if (!options_.Lenient) Fail(partPos, "Unknown property '" + part + "' of " + owner);
    Warn(partPos, "property " + line.Path + " of " + FileClassName(component) +
                      " is not known; kept and written back");
  }
  NoteUnapplied(component, line);
  component.MakeFileRecord().Keep(line);
}

void FormReader::NoteUnapplied(const TComponent& component, const Property& line) {
  const std::string first = line.Path.substr(0, line.Path.find('.'));
  for (const char* rule : kUnappliedRules) {
    if (!detail::SameIdent(first, rule)) continue;
    const std::string who = component.Name().empty() ? FileClassName(component) : ToUtf8(component.Name());
    const std::string message = std::string(rule) + " of " + who + " kept, not applied";
    if (!options_.Warning || warned_.count(message)) return;
    if (++unapplied_[rule] <= kMaxUnappliedNamed)
      Warn(line.Pos, message);
    else
      warned_.insert(message);
    return;
  }
}

// Line 0: the count belongs to the whole form, not to a place in it.
void FormReader::WarnUnappliedCounts() {
  for (const auto& [rule, count] : unapplied_)
    if (count > kMaxUnappliedNamed && options_.Warning)
      options_.Warning(
          options_.FileName, 0, 0,
          rule + " of " + std::to_string(count - kMaxUnappliedNamed) + " more components kept, not applied");
}

void FormReader::Warn(const SourcePos& pos, const std::string& message) {
  if (!options_.Warning || !warned_.insert(message).second) return;
  if (!source_->Binary) return options_.Warning(fileName_, pos.Line, pos.Column, message);
  const std::string detail = ToUtf8(Error(pos, message).Detail());
  options_.Warning(fileName_, 0, 0, detail);
}

void FormReader::AssignValue(TObject& target, const TPropInfo& prop, const SourcePos& namePos,
                             const std::string& path, const Value& value) {
  if (!HasSetter(prop)) Fail(namePos, "Property '" + path + "' is read-only");
  const SourcePos at = value.Pos;
  const std::string what = "reading " + path;
  auto expect = [&](Value::Kind kind, const std::string& expected) {
    if (value.K != kind) Fail(at, expected + " expected, found " + formfile::DescribeValue(value));
  };
  switch (prop.Kind) {
    case TTypeKind::tkInteger: {
      std::int64_t number = value.Number;
      if (value.K == Value::Kind::Identifier && !prop.IntNames.empty()) {
        const auto named = std::find_if(prop.IntNames.begin(), prop.IntNames.end(), [&](const auto& entry) {
          return detail::SameIdent(entry.first, value.Text);
        });
        if (named == prop.IntNames.end())
          Fail(at, "'" + value.Text + "' is not a " + prop.TypeName + " value");
        number = named->second;
      } else {
        expect(Value::Kind::Integer, "Integer for " + path);
        if (value.Wide) Fail(at, "Number out of range (32-bit integers only)");
      }
      CallModel(at, what, [&] {
        if (options_.CheckInteger) options_.CheckInteger(path, static_cast<std::int32_t>(number));
        prop.SetOrd(target, number);
      });
      return;
    }
    case TTypeKind::tkEnumeration: {
      expect(Value::Kind::Identifier, prop.TypeName + " value for " + path);
      const int index = FindEnumName(prop, value.Text);
      if (index < 0) Fail(at, "'" + value.Text + "' is not a " + prop.TypeName + " value");
      CallModel(at, what, [&] { prop.SetOrd(target, index); });
      return;
    }
    case TTypeKind::tkSet: {
      const std::int64_t bits = SetBits(prop, path, value);
      CallModel(at, what, [&] { prop.SetOrd(target, bits); });
      return;
    }
    case TTypeKind::tkUString:
      expect(Value::Kind::String, "String for " + path);
      CallModel(at, what, [&] { prop.SetStr(target, value.Str); });
      return;
    case TTypeKind::tkClass:
      Fail(at, "'" + path + "' is an object: give its sub-properties instead (" + path + ".Name = ...)");
    case TTypeKind::tkMethod: {
      expect(Value::Kind::Identifier, "Method name for " + path);
      const TMethodEntry* method = FindMethod(root_.ClassType(), value.Text);
      if (!method) Fail(at, "Unknown method '" + value.Text + "' of " + FileClassName(root_));
      if (method->TypeName != prop.TypeName)
        Fail(at, "Method '" + value.Text + "' is a " + method->TypeName + ", but " + path + " needs a " +
                     prop.TypeName);
      CallModel(at, what, [&] {
        prop.SetMethod(target, TMethod{method->Code, dynamic_cast<void*>(&root_)});
      });
      return;
    }
  }
}

// "[a, b]" with the element names in bit order; "[]" is the empty set.
std::int64_t FormReader::SetBits(const TPropInfo& prop, const std::string& path, const Value& value) {
  if (value.K != Value::Kind::Set)
    Fail(value.Pos, "Set ('[...]') for " + path + " expected, found " + formfile::DescribeValue(value));
  std::int64_t bits = 0;
  for (const Value& element : value.Items) {
    const int index = FindEnumName(prop, element.Text);
    if (index < 0 || index >= 63)
      Fail(element.Pos, "'" + element.Text + "' is not an element of " + prop.TypeName);
    bits |= std::int64_t{1} << index;
  }
  return bits;
}

// A name the class does not publish may be an extra value that the object declares in
// DefineProperties; the declaration's read callback reads the value. False when nobody
// declares it.
bool FormReader::ReadExtraValue(TObject& target, const std::string& name, const std::string& path,
                                const Value& value) {
  auto* persistent = dynamic_cast<TPersistent*>(&target);
  if (!persistent) return false;
  extraName_ = name;
  extraPath_ = path;
  extraValue_ = &value;
  offering_ = true;
  claimed_ = false;
  valueRead_ = false;
  CallModel(value.Pos, "reading " + path, [&] { persistent->DefineProperties(*this); });
  offering_ = false;
  extraValue_ = nullptr;
  if (!claimed_) return false;
  if (!valueRead_) Fail(value.Pos, "The value of '" + path + "' was not read");
  return true;
}

void FormReader::DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                                const std::function<void(TWriter&)>&, bool) {
  if (!offering_ || claimed_ || !readData || !detail::SameIdent(name, extraName_)) return;
  claimed_ = true;
  readData(*this);
}

std::int32_t FormReader::ReadInteger() {
  if (!claimed_ || !offering_ || valueRead_ || !extraValue_)
    throw EInvalidOperation(u"ReadInteger called with no value to read");
  if (extraValue_->K != Value::Kind::Integer)
    Fail(extraValue_->Pos,
         "Integer for " + extraPath_ + " expected, found " + formfile::DescribeValue(*extraValue_));
  if (extraValue_->Wide) Fail(extraValue_->Pos, "Number out of range (32-bit integers only)");
  if (options_.CheckInteger) options_.CheckInteger(extraPath_, extraValue_->Number);
  valueRead_ = true;
  return extraValue_->Number;
}

}  // namespace

namespace {

// The file's text and tree, read as the options say (text in their code page, or binary).
ParsedFile ParseFile(std::string_view bytes, const std::string& fileName, const TReadOptions& options) {
  if (bytes.size() > kMaxFileSize)
    throw formfile::ParserError(
        fileName, SourcePos{},
        "Form file too large (more than " + std::to_string(kMaxFileSize >> 20) + " MiB)");
  TReadOptions named = options;
  named.FileName = fileName;
  named.Ancestors.clear();
  ParsedFile file{formfile::ReadSource(bytes, named), {}, fileName};
  file.Tree = formfile::ReadSourceTree(*file.Source, fileName);
  file.Source->Trailer = {file.Tree.EndSpan.End, file.Source->Text.size()};
  return file;
}

}  // namespace

// Ancestors' files are read through the same path as the form's own, furthest first.
void ReadComponent(TComponent& root, std::string_view bytes, const TReadOptions& options) {
  std::vector<ParsedFile> ancestors;
  for (const TFormSource& ancestor : options.Ancestors)
    ancestors.push_back(ParseFile(ancestor.Text, ancestor.FileName, options));
  const ParsedFile own = ParseFile(bytes, options.FileName, options);
  FormReader reader(root, options);
  reader.Read(ancestors, own);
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
