// Writes a root and everything it owns as a text form file that reads back to the same
// state: stored published properties, extra values of DefineProperties, and the owned
// components as a tree by visual parent (frames as "inline" blocks of their own).
#include <unordered_map>
#include <vector>

#include "../CodePoints.h"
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

// Printable text goes inside quotes as UTF-8 ('' for a quote); control characters and
// unpaired surrogates, which UTF-8 cannot carry, become #NNN.
std::string QuoteString(const UnicodeString& s) {
  std::string out;
  UnicodeString run;
  auto flush = [&] {
    if (run.empty()) return;
    out += '\'' + ToUtf8(run) + '\'';
    run.clear();
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (detail::PairAt(s, i)) {
      run += c;
      run += s[++i];
    } else if (detail::IsSurrogate(c) || detail::IsControlCode(c)) {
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

std::string EnumName(const TPropInfo& prop, std::int64_t value) {
  if (value < 0 || value >= static_cast<std::int64_t>(prop.EnumNames.size()))
    throw EPropertyError(u"Value " + FromUtf8(std::to_string(value)) + u" of " + FromUtf8(prop.Name) +
                         u" is no " + FromUtf8(prop.TypeName) + u" value");
  return prop.EnumNames[static_cast<std::size_t>(value)];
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
    Begin(root_, "object");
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
    Begin(component, frame ? "inline" : "object");
    if (frame) {
      WriteScope(component);
    } else if (auto it = nested.find(&component); it != nested.end()) {
      for (TComponent* child : it->second) WriteTree(*child, nested);
    }
    End();
  }

  void Begin(TComponent& component, const char* keyword) {
    component.ComponentStateRef().Include(TComponentStateItem::csWriting);
    writing_.push_back(&component);
    const auto* generic = dynamic_cast<const TGenericForm*>(&component);
    const std::string cls = generic ? generic->FileClassName() : component.ClassName();
    // A blank name leaves the component unnamed, and is written so.
    const std::string name = Trim(component.Name()).empty() ? std::string() : ToUtf8(component.Name());
    Line(std::string(keyword) + " " + (name.empty() ? cls : name + ": " + cls));
    ++indent_;
    WriteProperties(component, "", 0);
  }

  void End() {
    --indent_;
    Line("end");
  }

  void WriteProperties(TObject& object, const std::string& prefix, int depth) {
    for (const TPropInfo* prop : GetPropList(object.ClassType())) {
      if (prop->IsStored && !prop->IsStored(object)) continue;
      WriteProperty(object, *prop, prefix + prop->Name, depth);
    }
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
          Line(name + " = " + std::to_string(value));
        else if (prop.Kind == TTypeKind::tkEnumeration)
          Line(name + " = " + EnumName(prop, value));
        else
          Line(name + " = " + SetText(prop, value));
        return;
      }
      case TTypeKind::tkUString: {
        if (!prop.GetStr || !prop.SetStr) return;
        const UnicodeString value = prop.GetStr(object);
        if (!value.empty()) Line(name + " = " + QuoteString(value));
        return;
      }
      case TTypeKind::tkClass: {
        TObject* sub = prop.GetObject ? prop.GetObject(object) : nullptr;
        if (!sub) return;
        if (depth == kMaxSubObjectDepth)
          throw EPropertyError(u"Sub-objects nested too deeply at " + FromUtf8(name));
        WriteProperties(*sub, name + ".", depth + 1);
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
  std::string prefix_;                      // sub-object path of the DefineProperties in progress
  const std::string* extraName_ = nullptr;  // the extra value being written
  std::vector<TComponent*> writing_;        // under csWriting until the writer is done
};

}  // namespace

std::string WriteComponent(TComponent& root) {
  return FormWriter(root).Write();
}

}  // namespace vcl
