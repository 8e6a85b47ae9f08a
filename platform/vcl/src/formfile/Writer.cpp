// Writes a root and everything it owns as a text form file that reads back to the same
// state: stored published properties, extra values of DefineProperties, the values kept as
// read, and the owned components as a tree by visual parent (frames as "inline" blocks of
// their own).
#include <unordered_map>
#include <vector>

#include "../Identifiers.h"
#include "Value.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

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

std::string IntText(const TPropInfo& prop, std::int64_t value) {
  for (const auto& [name, named] : prop.IntNames)
    if (named == value) return name;
  return std::to_string(value);
}

std::string SetText(const TPropInfo& prop, std::int64_t bits) {
  const auto set = static_cast<std::uint64_t>(bits);
  std::string out = "[";
  for (int i = 0; i < 64; ++i) {
    if (!((set >> i) & 1)) continue;
    if (out.size() > 1) out += ", ";
    out += EnumName(prop, i);
  }
  return out + "]";
}

class FormWriter final : public TWriter {
 public:
  explicit FormWriter(TComponent& root) : root_(root), rootData_(dynamic_cast<void*>(&root)) {}
  ~FormWriter() override {
    for (TComponent* component : writing_)
      component->ComponentStateRef().Exclude(TComponentStateItem::csWriting);
  }

  std::string Write() {
    const formfile::FileRecord* record = root_.FileRecord();
    Begin(root_, record && record->Inherited ? "inherited" : "object");
    WriteScope(root_);
    End();
    return std::move(out_);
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

  void WriteInteger(std::int32_t value) override {
    if (!extraName_) throw EInvalidOperation(u"WriteInteger called outside DefineProperty");
    Line(*extraName_ + " = " + std::to_string(value));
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
    End();
  }

  void Begin(TComponent& component, const char* keyword) {
    component.ComponentStateRef().Include(TComponentStateItem::csWriting);
    writing_.push_back(&component);
    const std::string cls = FileClassName(component);
    // A blank name leaves the component unnamed, and is written so.
    const std::string name = Trim(component.Name()).empty() ? std::string() : ToUtf8(component.Name());
    const formfile::FileRecord* record = component.FileRecord();
    const std::string index = record && record->HasIndex ? " [" + std::to_string(record->Index) + "]" : "";
    Line(std::string(keyword) + " " + (name.empty() ? cls : name + ": " + cls) + index);
    ++indent_;
    kept_ = record;
    keptWritten_.assign(record ? record->Kept.size() : 0, false);
    WriteProperties(component, "", 0);
    kept_ = nullptr;
  }

  // The values kept as read whose path starts with prefix, not yet written: those of a
  // sub-object follow its published ones.
  void WriteKept(const std::string& prefix) {
    if (!kept_) return;
    for (std::size_t i = 0; i < kept_->Kept.size(); ++i) {
      const formfile::Property& kept = kept_->Kept[i];
      if (keptWritten_[i] || kept.Path.size() <= prefix.size() ||
          !detail::SameIdent(std::string_view(kept.Path).substr(0, prefix.size()), prefix))
        continue;
      keptWritten_[i] = true;
      formfile::WriteProperty(out_, indent_, kept.Path, kept.V());
    }
  }

  void End() {
    --indent_;
    Line("end");
  }

  // A component's kept values come after its published properties and before its extra
  // values (a designer's place of a non-visual component closes its properties).
  void WriteProperties(TObject& object, const std::string& prefix, int depth) {
    for (const TPropInfo* prop : GetPropList(object.ClassType())) {
      if (prop->IsStored && !prop->IsStored(object)) continue;
      WriteProperty(object, *prop, prefix + prop->Name, depth);
    }
    if (depth == 0) WriteKept("");
    if (auto* persistent = dynamic_cast<TPersistent*>(&object)) {
      const std::string outer = prefix_;
      prefix_ = prefix;
      persistent->DefineProperties(*this);
      prefix_ = outer;
    }
  }

  // Only properties that can be read back are written: a value without a setter could
  // not be assigned when the file is read.
  void WriteProperty(TObject& object, const TPropInfo& prop, const std::string& name, int depth) {
    switch (prop.Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkSet: {
        if (!prop.GetOrd || !prop.SetOrd) return;
        const std::int64_t value = prop.GetOrd(object);
        if (prop.HasDefault && value == prop.Default) return;
        if (prop.Kind == TTypeKind::tkInteger)
          Line(name + " = " + IntText(prop, value));
        else if (prop.Kind == TTypeKind::tkEnumeration)
          Line(name + " = " + EnumName(prop, value));
        else
          Line(name + " = " + SetText(prop, value));
        return;
      }
      case TTypeKind::tkUString: {
        if (!prop.GetStr || !prop.SetStr) return;
        const UnicodeString value = prop.GetStr(object);
        if (!value.empty()) Line(name + " = " + formfile::QuoteString(value));
        return;
      }
      case TTypeKind::tkClass: {
        TObject* sub = prop.GetObject ? prop.GetObject(object) : nullptr;
        if (!sub) return;
        if (depth == kMaxSubObjectDepth)
          throw EPropertyError(u"Sub-objects nested too deeply at " + FromUtf8(name));
        WriteProperties(*sub, name + ".", depth + 1);
        if (depth == 0) WriteKept(name + ".");
        return;
      }
      case TTypeKind::tkMethod: {
        if (!prop.GetMethod || !prop.SetMethod) return;
        // A handler is written by name, so only the root's published methods can be.
        const TMethod method = prop.GetMethod(object);
        if (!method.Assigned() || method.Data != rootData_) return;
        if (const TMethodEntry* entry = FindMethodByCode(root_.ClassType(), method.Code))
          Line(name + " = " + entry->Name);
        return;
      }
    }
  }

  void Line(const std::string& text) {
    out_.append(static_cast<std::size_t>(indent_) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }

  TComponent& root_;
  void* rootData_;
  std::string out_;
  int indent_ = 0;
  std::string prefix_;                          // sub-object path of the DefineProperties in progress
  const std::string* extraName_ = nullptr;      // the extra value being written
  std::vector<TComponent*> writing_;            // under csWriting until the writer is done
  const formfile::FileRecord* kept_ = nullptr;  // of the component whose properties are written
  std::vector<bool> keptWritten_;
};

}  // namespace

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
  return FormWriter(root).Write();
}

}  // namespace vcl
