// Run-time type information by name: published properties, methods and fields, and the
// class registry that creates components by class name.
#include <unordered_map>

#include "Identifiers.h"
#include "vcl/System.h"

namespace vcl {

using detail::SameIdent;

bool TClassInfo::InheritsFrom(TClass other) const {
  for (TClass c = this; c != nullptr; c = c->Parent)
    if (c == other) return true;
  return false;
}

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
  for (TClass c = cls; c != nullptr; c = c->Parent)
    for (const TPropInfo& p : c->Props)
      if (SameIdent(p.Name, name)) return &p;
  return nullptr;
}

// A class that publishes a property again (with another default or storage rule) keeps
// the ancestor's position in the list, so files keep their order.
std::vector<const TPropInfo*> GetPropList(TClass cls) {
  std::vector<TClass> chain;
  for (TClass c = cls; c != nullptr; c = c->Parent) chain.push_back(c);
  std::vector<const TPropInfo*> list;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPropInfo& p : (*it)->Props) {
      bool replaced = false;
      for (const TPropInfo*& existing : list) {
        if (SameIdent(existing->Name, p.Name)) {
          existing = &p;
          replaced = true;
          break;
        }
      }
      if (!replaced) list.push_back(&p);
    }
  }
  return list;
}

const TMethodEntry* FindMethod(TClass cls, std::string_view name) {
  for (TClass c = cls; c != nullptr; c = c->Parent)
    for (const TMethodEntry& m : c->Methods)
      if (SameIdent(m.Name, name)) return &m;
  return nullptr;
}

bool KeepsProperty(TClass cls, std::string_view path) {
  for (TClass c = cls; c != nullptr; c = c->Parent)
    for (const std::string& kept : c->Kept) {
      if (SameIdent(kept, path)) return true;
      const std::string_view prefix = std::string_view(kept).substr(0, kept.size() - 1);
      if (kept.ends_with('*') && path.size() > prefix.size() &&
          SameIdent(path.substr(0, prefix.size()), prefix))
        return true;
    }
  return false;
}

const TMethodEntry* FindMethodByCode(TClass cls, const void* code) {
  if (code == nullptr) return nullptr;
  for (TClass c = cls; c != nullptr; c = c->Parent)
    for (const TMethodEntry& m : c->Methods)
      if (m.Code == code) return &m;
  return nullptr;
}

namespace {

std::unordered_map<std::string, TClass>& Registry() {
  static std::unordered_map<std::string, TClass> registry;
  return registry;
}

}  // namespace

// Registering a class twice is harmless; a different class under a registered name is
// refused, as creation by name would otherwise depend on registration order.
void RegisterClass(TClass cls) {
  auto [it, inserted] = Registry().emplace(detail::LowerIdent(cls->ClassName), cls);
  if (!inserted && it->second != cls)
    throw EComponentError(u"A class named " + FromUtf8(cls->ClassName) + u" already exists");
}

TClass FindClass(std::string_view name) {
  detail::RegisterModelClasses();
  auto it = Registry().find(detail::LowerIdent(name));
  return it == Registry().end() ? nullptr : it->second;
}

void* TObject::FieldAddress(const UnicodeString& name) {
  const std::string key = ToUtf8(name);
  for (TClass c = ClassType(); c != nullptr; c = c->Parent)
    for (const TFieldEntry& f : c->Fields)
      if (SameIdent(f.Name, key)) return f.Address(*this);
  return nullptr;
}

void* TObject::MethodAddress(std::string_view name) const {
  const TMethodEntry* m = FindMethod(ClassType(), name);
  return m ? m->Code : nullptr;
}

}  // namespace vcl
