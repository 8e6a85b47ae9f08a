// Test classes for form files and the property dump that compares two component trees.
#include "tests/formfile/Probes.h"

#include <sstream>

namespace fxtest {

using vcl::TPropInfo;
using vcl::TTypeKind;

// Builds the class descriptions through which form files create probes and reach their properties,
// and dumps component trees through the same descriptions. Constructors and destructors move one
// shared live count, and the Loaded overrides append to one shared log, so both outlast a single
// test unless reset. RegisterProbeClasses makes the two probe classes known to the library;
// TOrderForm is not registered there. Setters copy the component's state flags into Seen, so a
// test can ask after a read what was true in the middle of it.
int& LiveProbes() {
  static int live = 0;
  return live;
}

std::vector<std::string>& LoadedLog() {
  static std::vector<std::string> log;
  return log;
}

void RegisterProbeClasses() {
  vcl::RegisterClass(&TProbe::StaticClassInfo());
  vcl::RegisterClass(&TProbePanel::StaticClassInfo());
}

// Each call overwrites the one before, so the flags describe the latest assignment. Assigned tells
// a setter that never ran from one that saw no flag set.
void SeenState::Record(const TComponent& c) {
  Assigned = true;
  Loading = c.ComponentState().Contains(vcl::TComponentStateItem::csLoading);
  Reading = c.ComponentState().Contains(vcl::TComponentStateItem::csReading);
  Designing = c.ComponentState().Contains(vcl::TComponentStateItem::csDesigning);
}

namespace {

template <class T>
TObject* CreateIn(TObject* owner) {
  // A null owner, or one that is no TComponent, becomes a null pointer here and the new object has
  // no owner.
  return new T(dynamic_cast<TComponent*>(owner));
}

// Leaves HasDefault and Default alone; a property that has a default gets it from the caller
// afterwards.
TPropInfo Ordinal(std::string name, TTypeKind kind, std::string type, std::vector<std::string> names,
                  std::function<std::int64_t(const TObject&)> get,
                  std::function<void(TObject&, std::int64_t)> set) {
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = kind;
  p.TypeName = std::move(type);
  p.EnumNames = std::move(names);
  p.GetOrd = std::move(get);
  p.SetOrd = std::move(set);
  return p;
}

// The cast is unchecked: these accessors belong to TProbe's own property list and must be given a
// TProbe.
TProbe& AsProbe(TObject& o) {
  return static_cast<TProbe&>(o);
}
const TProbe& AsProbe(const TObject& o) {
  return static_cast<const TProbe&>(o);
}

}  // namespace

TProbe::TProbe(TComponent* owner) : TComponent(owner) {
  ++LiveProbes();
}
TProbe::~TProbe() {
  --LiveProbes();
}

const TClassInfo& TProbe::StaticClassInfo() {
  // Built once, on the first call, so the address that ClassType returns stays the same for the
  // whole run.
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TProbe";
    c.Parent = &TComponent::StaticClassInfo();
    c.Create = CreateIn<TProbe>;
    // No default: always written.
    c.Props.push_back(Ordinal(
        "Value", TTypeKind::tkInteger, "Integer", {}, [](const TObject& o) { return AsProbe(o).Value; },
        [](TObject& o, std::int64_t v) {
          // Thrown before anything is stored: a refused value leaves both Value and Seen as they
          // were.
          if (v < 0) throw vcl::EInvalidOperation(u"Value must not be negative");
          AsProbe(o).Value = static_cast<int>(v);
          AsProbe(o).Seen.Record(AsProbe(o));
        }));
    TPropInfo mode = Ordinal(
        "Mode", TTypeKind::tkEnumeration, "TProbeMode", {"pmOff", "pmOn", "pmAuto"},
        [](const TObject& o) { return AsProbe(o).Mode; },
        [](TObject& o, std::int64_t v) { AsProbe(o).Mode = static_cast<TProbeMode>(v); });
    // With a default the writer can leave the property out when it holds that value, unlike Value
    // above.
    mode.HasDefault = true;
    mode.Default = pmOff;
    c.Props.push_back(std::move(mode));
    TPropInfo flags = Ordinal(
        "Flags", TTypeKind::tkSet, "TProbeFlags", {"pfA", "pfB", "pfC"},
        [](const TObject& o) { return AsProbe(o).Flags; },
        [](TObject& o, std::int64_t v) { AsProbe(o).Flags = static_cast<unsigned>(v); });
    flags.HasDefault = true;
    c.Props.push_back(std::move(flags));
    TPropInfo note;
    note.Name = "Note";
    note.Kind = TTypeKind::tkUString;
    note.TypeName = "string";
    note.GetStr = [](const TObject& o) { return AsProbe(o).Note; };
    note.SetStr = [](TObject& o, const UnicodeString& v) { AsProbe(o).Note = v; };
    c.Props.push_back(std::move(note));
    TPropInfo ping;
    ping.Name = "OnPing";
    ping.Kind = TTypeKind::tkMethod;
    ping.TypeName = "TNotifyEvent";
    ping.GetMethod = [](const TObject& o) { return AsProbe(o).OnPing; };
    ping.SetMethod = [](TObject& o, const vcl::TMethod& m) { AsProbe(o).OnPing = m; };
    c.Props.push_back(std::move(ping));
    return c;
  }();
  return info;
}

void TProbe::DefineProperties(vcl::TFiler& filer) {
  TComponent::DefineProperties(filer);
  // The last argument only governs writing: a new probe has Extra at 0, yet a line "Extra = -7" in
  // a file is still read.
  filer.DefineProperty(
      "Extra",
      [this](vcl::TReader& r) {
        Extra = r.ReadInteger();
        ++ExtraReads;
      },
      [this](vcl::TWriter& w) {
        // Taken inside the callback because the flag describes the write in progress and can't be
        // asked for later.
        WritingSeen = ComponentState().Contains(vcl::TComponentStateItem::csWriting);
        w.WriteInteger(Extra);
      },
      Extra != 0);
}

void TProbe::Loaded() {
  // The inherited Loaded runs first, so LoadingInLoaded would also show a base class that ended
  // the loading state too early.
  TComponent::Loaded();
  LoadedLog().push_back(vcl::ToUtf8(Name()));
  LoadingInLoaded = ComponentState().Contains(vcl::TComponentStateItem::csLoading);
}

void TProbe::Ping() {
  // Code is called as a plain function with Data as its first argument, so a handler must be
  // stored in the form that MethodCode gives. An unassigned event does nothing.
  if (OnPing.Assigned()) reinterpret_cast<void (*)(void*, TObject*)>(OnPing.Code)(OnPing.Data, this);
}

TProbePanel::TProbePanel(TComponent* owner) : TPanel(owner) {
  ++LiveProbes();
}
TProbePanel::~TProbePanel() {
  --LiveProbes();
}

const TClassInfo& TProbePanel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TProbePanel";
    c.Parent = &vcl::TPanel::StaticClassInfo();
    c.Create = CreateIn<TProbePanel>;
    TPropInfo level = Ordinal(
        "Level", TTypeKind::tkInteger, "Integer", {},
        [](const TObject& o) { return static_cast<const TProbePanel&>(o).Level; },
        [](TObject& o, std::int64_t v) {
          auto& panel = static_cast<TProbePanel&>(o);
          panel.Level = static_cast<int>(v);
          panel.Seen.Record(panel);
        });
    level.HasDefault = true;
    c.Props.push_back(std::move(level));
    return c;
  }();
  return info;
}

void TProbePanel::Loaded() {
  TPanel::Loaded();
  LoadedLog().push_back(vcl::ToUtf8(Name()));
}

TOrderForm::TOrderForm() : TForm(nullptr) {}

const TClassInfo& TOrderForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.ClassName = "TOrderForm";
    c.Parent = &vcl::TForm::StaticClassInfo();
    // Gives the address of the pointer member, not its value, so that the library can store the
    // component there and set it back to null when the component is freed.
    c.Fields.push_back({"Panel1", [](TObject& o) -> void* { return &static_cast<TOrderForm&>(o).Panel1; }});
    c.Fields.push_back({"Probe1", [](TObject& o) -> void* { return &static_cast<TOrderForm&>(o).Probe1; }});
    c.Methods.push_back({"ProbePing", "TNotifyEvent", vcl::MethodCode<&TOrderForm::ProbePing>()});
    c.Methods.push_back({"FormResized", "TExitResizeEvent", vcl::MethodCode<&TOrderForm::FormResized>()});
    return c;
  }();
  return info;
}

void TOrderForm::Loaded() {
  TForm::Loaded();
  LoadedLog().push_back(vcl::ToUtf8(Name()));
}

namespace {

std::string Quote(const UnicodeString& s) {
  std::ostringstream out;
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\')
      out << static_cast<char>(c);
    else
      out << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
  }
  return out.str();
}

std::string NameOf(const TComponent* c) {
  return c ? Quote(c->Name()) + ":" + c->ClassName() : "-";
}

// The prefix grows with each sub-object, so a font's size is listed as "Font.Size". The root is
// passed down unchanged because event handlers are looked up in its class.
void DumpProps(std::ostringstream& out, TObject& object, TComponent& root, const std::string& prefix) {
  for (const TPropInfo* p : vcl::GetPropList(object.ClassType())) {
    out << "  " << prefix << p->Name << " = ";
    switch (p->Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkSet:
        out << p->GetOrd(object) << "\n";
        break;
      case TTypeKind::tkUString:
        out << "'" << Quote(p->GetStr(object)) << "'\n";
        break;
      case TTypeKind::tkMethod: {
        const vcl::TMethod m = p->GetMethod(object);
        const vcl::TMethodEntry* e = vcl::FindMethodByCode(root.ClassType(), m.Code);
        // A handler prints as "ProbePing@root" when its Data is the root. Code that the root's
        // class does not publish prints as "?", and an unassigned event as "nil". The dynamic_cast
        // to void* yields the start of the whole object, whatever base the reference has.
        out << (m.Assigned() ? (e ? e->Name : "?") : "nil")
            << (m.Data == dynamic_cast<void*>(&root) ? "@root" : "") << "\n";
        break;
      }
      case TTypeKind::tkClass:
        out << "\n";
        // A null sub-object leaves just its own line, with nothing below it.
        if (TObject* sub = p->GetObject(object)) DumpProps(out, *sub, root, prefix + p->Name + ".");
        break;
    }
  }
}

void DumpTree(std::ostringstream& out, TComponent& c, TComponent& root) {
  // Components that are not controls have no parent and show "-".
  const auto* control = dynamic_cast<const vcl::TControl*>(&c);
  out << c.ClassName() << " " << Quote(c.Name()) << " owner " << NameOf(c.Owner()) << " parent "
      << NameOf(control ? control->Parent() : nullptr) << "\n";
  DumpProps(out, c, root, "");
  // Extra is no published property, so the property list would miss it.
  if (auto* probe = dynamic_cast<TProbe*>(&c)) out << "  (Extra) = " << probe->Extra << "\n";
  for (int i = 0; i < c.ComponentCount(); ++i) DumpTree(out, *c.Components(i), root);
}

}  // namespace

std::string Dump(TComponent& root) {
  std::ostringstream out;
  DumpTree(out, root, root);
  return out.str();
}

}  // namespace fxtest
