// Writes a root and everything it owns as a form file that reads back to the same state:
// stored published properties, extra values of DefineProperties, the values kept as read,
// and the owned components as a tree by visual parent (frames as "inline" blocks of their
// own). A form read from a file can be written back over the text it was read from, so that
// only what changed since is written anew.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "../Identifiers.h"
#include "Source.h"
#include "Value.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

using formfile::Property;
using formfile::Value;

// Sub-objects of sub-objects are rare; the limit only stops a sub-object that leads back
// to itself.
constexpr int kMaxSubObjectDepth = 16;

bool IsFrame(const TComponent& component) {
  return component.InheritsFrom(&TFrame::StaticClassInfo());
}

std::string EnumName(const TPropInfo& prop, std::int64_t value) {
  if (value < 0 || value >= static_cast<std::int64_t>(prop.EnumNames.size()))
    throw EPropertyError(u"Value " + FromUtf8(std::to_string(value)) + u" of " + FromUtf8(prop.Name) +
                         u" is no " + FromUtf8(prop.TypeName) + u" value");
  return prop.EnumNames[static_cast<std::size_t>(value)];
}

Value Identifier(std::string text) {
  Value value;
  value.K = Value::Kind::Identifier;
  value.Text = std::move(text);
  return value;
}

Value IntValue(const TPropInfo& prop, std::int64_t number) {
  for (const auto& [name, named] : prop.IntNames)
    if (named == number) return Identifier(name);
  Value value;
  value.Number = static_cast<std::int32_t>(number);
  return value;
}

Value SetValue(const TPropInfo& prop, std::int64_t bits) {
  const auto set = static_cast<std::uint64_t>(bits);
  Value value;
  value.K = Value::Kind::Set;
  for (int i = 0; i < 64; ++i)
    if ((set >> i) & 1) value.Items.push_back(Identifier(EnumName(prop, i)));
  return value;
}

// The value of a published property that can be read back (one without a setter could not
// be assigned when the file is read); nothing for an event without a handler of the root.
std::optional<Value> PublishedValue(TObject& object, const TPropInfo& prop, const TComponent& root) {
  switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet: {
      if (!prop.GetOrd || !prop.SetOrd) return std::nullopt;
      const std::int64_t v = prop.GetOrd(object);
      if (prop.Kind == TTypeKind::tkInteger) return IntValue(prop, v);
      if (prop.Kind == TTypeKind::tkEnumeration) return Identifier(EnumName(prop, v));
      return SetValue(prop, v);
    }
    case TTypeKind::tkUString: {
      if (!prop.GetStr || !prop.SetStr) return std::nullopt;
      Value value;
      value.K = Value::Kind::String;
      value.Str = prop.GetStr(object);
      return value;
    }
    case TTypeKind::tkMethod: {
      if (!prop.GetMethod || !prop.SetMethod) return std::nullopt;
      // A handler is written by name, so only the root's published methods can be.
      const TMethod method = prop.GetMethod(object);
      if (!method.Assigned() || method.Data != dynamic_cast<const void*>(&root)) return std::nullopt;
      if (const TMethodEntry* entry = FindMethodByCode(root.ClassType(), method.Code))
        return Identifier(entry->Name);
      return std::nullopt;
    }
    case TTypeKind::tkClass:
      break;
  }
  return std::nullopt;
}

bool IsDefault(const TPropInfo& prop, TObject& object, const Value& value) {
  switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return prop.HasDefault && prop.GetOrd(object) == prop.Default;
    case TTypeKind::tkUString:
      return value.Str.empty();
    default:
      return false;
  }
}

// The root of the component's file: its owner chain's top.
const TComponent& RootOf(const TComponent& component) {
  const TComponent* root = &component;
  while (root->Owner()) root = root->Owner();
  return *root;
}

// Collects what a component's block writes, "Path = value" in order: stored published
// properties, the values kept as read, the extra values of DefineProperties.
class PropertyLines final : public TWriter {
 public:
  explicit PropertyLines(const TComponent& root) : root_(root) {}

  std::vector<Property> Of(TComponent& component) {
    lines_.clear();
    kept_ = component.FileRecord();
    keptWritten_.assign(kept_ ? kept_->Kept.size() : 0, false);
    Collect(component, "", 0);
    kept_ = nullptr;
    return std::move(lines_);
  }

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>&,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override {
    if (!hasData || !writeData) return;
    const std::string full = prefix_ + name;
    const std::string* outer = extraName_;
    extraName_ = &full;
    writeData(*this);
    extraName_ = outer;
  }

  void WriteInteger(std::int32_t number) override {
    if (!extraName_) throw EInvalidOperation(u"WriteInteger called outside DefineProperty");
    Value value;
    value.Number = number;
    Add(*extraName_, std::move(value));
  }

 private:
  void Add(std::string path, Value value) {
    Property& line = lines_.emplace_back();
    line.Path = std::move(path);
    line.Holder.push_back(std::move(value));
  }

  // The values kept as read whose path starts with prefix, not yet written: those of a
  // sub-object follow its published ones.
  void AddKept(const std::string& prefix) {
    if (!kept_) return;
    for (std::size_t i = 0; i < kept_->Kept.size(); ++i) {
      const Property& kept = kept_->Kept[i];
      if (keptWritten_[i] || kept.Path.size() <= prefix.size() ||
          !detail::SameIdent(std::string_view(kept.Path).substr(0, prefix.size()), prefix))
        continue;
      keptWritten_[i] = true;
      Add(kept.Path, kept.V());
    }
  }

  // A component's kept values come after its published properties and before its extra
  // values (a designer's place of a non-visual component closes its properties).
  void Collect(TObject& object, const std::string& prefix, int depth) {
    for (const TPropInfo* prop : GetPropList(object.ClassType())) {
      if (prop->IsStored && !prop->IsStored(object)) continue;
      const std::string name = prefix + prop->Name;
      if (prop->Kind == TTypeKind::tkClass) {
        TObject* sub = prop->GetObject ? prop->GetObject(object) : nullptr;
        if (!sub) continue;
        if (depth == kMaxSubObjectDepth)
          throw EPropertyError(u"Sub-objects nested too deeply at " + FromUtf8(name));
        Collect(*sub, name + ".", depth + 1);
        if (depth == 0) AddKept(name + ".");
        continue;
      }
      std::optional<Value> value = PublishedValue(object, *prop, root_);
      if (value && !IsDefault(*prop, object, *value)) Add(name, std::move(*value));
    }
    if (depth == 0) AddKept("");
    if (auto* persistent = dynamic_cast<TPersistent*>(&object)) {
      const std::string outer = prefix_;
      prefix_ = prefix;
      persistent->DefineProperties(*this);
      prefix_ = outer;
    }
  }

  const TComponent& root_;
  std::vector<Property> lines_;
  std::string prefix_;                          // sub-object path of the DefineProperties in progress
  const std::string* extraName_ = nullptr;      // the extra value being written
  const formfile::FileRecord* kept_ = nullptr;  // of the component whose properties are collected
  std::vector<bool> keptWritten_;
};

// Finds the value of one extra value of DefineProperties, whether or not it is stored.
class ExtraValue final : public TWriter {
 public:
  explicit ExtraValue(std::string name) : name_(std::move(name)) {}

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>&,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override {
    if (found_ || !hasData || !writeData || !detail::SameIdent(name, name_)) return;
    active_ = true;
    writeData(*this);
    active_ = false;
  }
  void WriteInteger(std::int32_t number) override {
    if (!active_ || found_) return;
    Value value;
    value.Number = number;
    found_ = std::move(value);
  }
  std::optional<Value> found_;

 private:
  std::string name_;
  bool active_ = false;
};

// "Font." of "Font.Height"; empty for a property of the component itself.
std::string ObjectPrefix(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(0, dot + 1);
}

// The text of a value as it is compared: one line, in UTF-8.
std::string Comparable(const std::optional<Value>& value) {
  return value ? formfile::ValueText(*value, 0, formfile::kUtf8) : std::string();
}

class FormWriter final {
 public:
  FormWriter(TComponent& root, const formfile::SourceFile* source, int codePage)
      : root_(root), source_(source), codePage_(codePage), lines_(root) {}
  ~FormWriter() {
    for (TComponent* component : writing_)
      component->ComponentStateRef().Exclude(TComponentStateItem::csWriting);
  }

  std::string Write() {
    const formfile::FileRecord* record = root_.FileRecord();
    Begin(root_, record && record->Inherited ? "inherited" : "object");
    WriteScope(root_);
    End(root_);
    if (source_) Raw(source_->Trailer);
    return std::move(out_);
  }

 private:
  using Nested = std::unordered_map<const TComponent*, std::vector<TComponent*>>;

  // A control goes inside its parent's block when the parent belongs to the same owner;
  // a frame's block holds what the frame owns, so nothing of the owner goes there.
  TComponent* NestingParent(TComponent& component, const TComponent& owner) const {
    auto* control = dynamic_cast<TControl*>(&component);
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent || parent == &owner || parent->Owner() != &owner || IsFrame(*parent)) return nullptr;
    return parent;
  }

  void WriteScope(TComponent& owner) {
    Nested nested;
    std::vector<TComponent*> top;
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      TComponent* component = owner.Components(i);
      if (TComponent* parent = NestingParent(*component, owner))
        nested[parent].push_back(component);
      else
        top.push_back(component);
    }
    for (TComponent* component : top) WriteTree(*component, nested);
  }

  void WriteTree(TComponent& component, const Nested& nested) {
    const bool frame = IsFrame(component);
    const formfile::FileRecord* record = component.FileRecord();
    Begin(component, record && record->Inherited ? "inherited" : frame ? "inline" : "object");
    if (frame || component.InheritsFrom(&TNestingComponent::StaticClassInfo())) {
      WriteScope(component);
    } else if (auto it = nested.find(&component); it != nested.end()) {
      for (TComponent* child : it->second) WriteTree(*child, nested);
    }
    End(component);
  }

  // The part of the file the component was read from, when this write goes over that file.
  const formfile::SourceBlock* SourceOf(const TComponent& component) const {
    const formfile::FileRecord* record = component.FileRecord();
    if (!source_ || !record || !record->Source || record->Source->File.get() != source_) return nullptr;
    return record->Source.get();
  }

  void Begin(TComponent& component, const char* keyword) {
    component.ComponentStateRef().Include(TComponentStateItem::csWriting);
    writing_.push_back(&component);
    const std::string cls = FileClassName(component);
    // A blank name leaves the component unnamed, and is written so.
    const std::string name = Trim(component.Name()).empty() ? std::string() : ToUtf8(component.Name());
    const formfile::FileRecord* record = component.FileRecord();
    const std::string index = record && record->HasIndex ? " [" + std::to_string(record->Index) + "]" : "";
    const std::string header = std::string(keyword) + " " + (name.empty() ? cls : name + ": " + cls) + index;
    ++indent_;
    const formfile::SourceBlock* block = SourceOf(component);
    if (block && formfile::HeaderText(block->Header) == header)
      Raw(block->HeaderSpan);
    else
      Line(indent_ - 1, header);
    std::vector<Property> lines = lines_.Of(component);
    if (block)
      WriteOver(component, *block, lines);
    else
      for (const Property& line : lines) Line(indent_, line.Path + " = " + ValueText(line.V(), indent_));
  }

  // The block's lines as read where their values are still what they were, rewritten in
  // place where they changed; then the values that no line of the block gave and that now
  // differ from what the read ended with, each after the line that precedes it in the
  // block's usual order.
  void WriteOver(TComponent& component, const formfile::SourceBlock& block,
                 const std::vector<Property>& lines) {
    struct Piece {
      int order;
      std::string text;
    };
    std::vector<Piece> pieces;
    std::vector<bool> covered(lines.size(), false);
    // Objects (by path prefix) where a line was rewritten in a notation that the model has
    // stopped storing: the value it now stores in another notation is in that line already.
    std::vector<std::string> renotated;
    for (const formfile::SourceLine& line : block.Lines) {
      int order = pieces.empty() ? -1 : pieces.back().order;
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (detail::SameIdent(lines[i].Path, line.Path)) {
          covered[i] = true;
          order = static_cast<int>(i);
        }
      const std::optional<Value> now = formfile::CurrentValue(component, line.Path);
      if (!now) continue;
      if (Comparable(now) == line.Baseline)
        pieces.push_back({order, Text(line.Span)});
      else
        pieces.push_back({order, LineText(indent_, line.Path + " = " + ValueText(*now, indent_))});
      if (Comparable(now) != line.Baseline && line.Stored && !formfile::StoresProperty(component, line.Path))
        renotated.push_back(ObjectPrefix(line.Path));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (covered[i]) continue;
      const std::string text = Comparable(lines[i].V());
      const auto before =
          std::find_if(block.Canonical.begin(), block.Canonical.end(),
                       [&](const auto& entry) { return detail::SameIdent(entry.first, lines[i].Path); });
      // What a component defines for itself (a measure taken whenever the form is written) is
      // written even when the read ended with the same value: a form read without it gets it.
      if (before != block.Canonical.end() && before->second == text &&
          !IsDefinedValue(component, lines[i].Path))
        continue;
      if (before == block.Canonical.end() &&
          std::find(renotated.begin(), renotated.end(), ObjectPrefix(lines[i].Path)) != renotated.end())
        continue;
      // After the last piece that comes before it in the usual order; first when none does.
      auto at = pieces.begin();
      for (auto it = pieces.begin(); it != pieces.end(); ++it)
        if (it->order < static_cast<int>(i)) at = it + 1;
      pieces.insert(at, {static_cast<int>(i),
                         LineText(indent_, lines[i].Path + " = " + ValueText(lines[i].V(), indent_))});
    }
    for (const Piece& piece : pieces) out_ += piece.text;
  }

  // A value of the component's own DefineProperties: neither published nor kept from the file.
  static bool IsDefinedValue(const TComponent& component, const std::string& path) {
    if (path.find('.') != std::string::npos || GetPropInfo(component.ClassType(), path)) return false;
    const formfile::FileRecord* record = component.FileRecord();
    return !record || std::none_of(record->Kept.begin(), record->Kept.end(),
                                   [&](const Property& kept) { return detail::SameIdent(kept.Path, path); });
  }

  void End(TComponent& component) {
    --indent_;
    if (const formfile::SourceBlock* block = SourceOf(component))
      Raw(block->EndSpan);
    else
      Line(indent_, "end");
  }

  std::string ValueText(const Value& value, int indent) const {
    return formfile::ValueText(value, indent, codePage_);
  }

  std::string Text(const formfile::Span& span) const {
    return source_->Text.substr(span.Begin, span.End - span.Begin);
  }
  void Raw(const formfile::Span& span) { out_ += Text(span); }

  // A line written anew, with the file's line breaks.
  std::string LineText(int indent, const std::string& text) const {
    const std::string& lineBreak = source_ ? source_->LineBreak : std::string("\n");
    std::string out(static_cast<std::size_t>(indent) * 2, ' ');
    for (const char c : text) {
      if (c == '\n')
        out += lineBreak;
      else
        out += c;
    }
    return out + lineBreak;
  }
  void Line(int indent, const std::string& text) { out_ += LineText(indent, text); }

  TComponent& root_;
  const formfile::SourceFile* source_;
  int codePage_;
  PropertyLines lines_;
  std::string out_;
  int indent_ = 0;
  std::vector<TComponent*> writing_;  // under csWriting until the writer is done
};

}  // namespace

namespace formfile {

std::optional<Value> CurrentValue(TComponent& component, const std::string& path) {
  TObject* target = &component;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t dot = path.find('.', begin);
    const std::string part = path.substr(begin, dot - begin);
    const TPropInfo* prop = GetPropInfo(target->ClassType(), part);
    if (dot == std::string::npos) {
      if (prop) return PublishedValue(*target, *prop, RootOf(component));
      break;
    }
    if (!prop || prop->Kind != TTypeKind::tkClass || !prop->GetObject || !prop->GetObject(*target)) break;
    target = prop->GetObject(*target);
    begin = dot + 1;
  }
  if (const FileRecord* record = component.FileRecord())
    for (const Property& kept : record->Kept)
      if (detail::SameIdent(kept.Path, path)) return kept.V();
  if (auto* persistent = dynamic_cast<TPersistent*>(target)) {
    ExtraValue extra(path.substr(path.rfind('.') == std::string::npos ? 0 : path.rfind('.') + 1));
    persistent->DefineProperties(extra);
    return extra.found_;
  }
  return std::nullopt;
}

bool StoresProperty(TComponent& component, const std::string& path) {
  TObject* target = &component;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t dot = path.find('.', begin);
    const TPropInfo* prop = GetPropInfo(target->ClassType(), path.substr(begin, dot - begin));
    if (!prop) return true;
    if (dot == std::string::npos) return !prop->IsStored || prop->IsStored(*target);
    TObject* sub = prop->Kind == TTypeKind::tkClass && prop->GetObject ? prop->GetObject(*target) : nullptr;
    if (!sub) return true;
    target = sub;
    begin = dot + 1;
  }
}

std::string CurrentValueText(TComponent& component, const std::string& path) {
  return Comparable(CurrentValue(component, path));
}

std::vector<std::pair<std::string, std::string>> CanonicalLines(TComponent& component) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Property& line : PropertyLines(RootOf(component)).Of(component))
    out.emplace_back(line.Path, Comparable(line.V()));
  return out;
}

}  // namespace formfile

std::string FileClassName(const TComponent& component) {
  if (const auto* generic = dynamic_cast<const TGenericForm*>(&component)) return generic->FileClassName();
  if (const formfile::FileRecord* record = component.FileRecord(); record && !record->ClassName.empty())
    return record->ClassName;
  return component.ClassName();
}

std::vector<std::string> KeptPropertyPaths(const TComponent& component) {
  std::vector<std::string> paths;
  if (const formfile::FileRecord* record = component.FileRecord())
    for (const formfile::Property& kept : record->Kept) paths.push_back(kept.Path);
  return paths;
}

std::string WriteComponent(TComponent& root) {
  return FormWriter(root, nullptr, formfile::kUtf8).Write();
}

namespace formfile {

std::string WriteOverSource(TComponent& root, int codePage) {
  const FileRecord* record = root.FileRecord();
  const SourceFile* source = record && record->Source ? record->Source->File.get() : nullptr;
  return FormWriter(root, source, codePage).Write();
}

}  // namespace formfile

}  // namespace vcl
