// Controls created or freed at run time: recording the new ones, dropping the records of
// vanished ones, and the count comparison that decides when to do either by itself. What the
// model told of the form since the records last matched it (TPending) narrows both to what
// changed; whatever it cannot describe makes them look at the whole form.
#include "engine/Dynamic.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ComponentKind.h"
#include "engine/ControlWalk.h"
#include "engine/Exclusion.h"
#include "engine/Records.h"
#include "vcl/Controls.h"

namespace Fitscaler {

namespace {

// Records changed by anything but the additions and removals below leave both unknown.
void CheckRecordsUnchanged(TRecords& Records) {
  if (Records.Version() == Records.Pending.RecordsVersion) return;
  Records.Pending.AddUnknown = true;
  Records.Pending.RemoveUnknown = true;
}

// What the full run below does to the records of the names in Removed and Frames, when no
// two records share a name: every other record is as the last run left it, since nothing
// else on the form or in the records changed since. One name at a time: the record goes
// when its control has left the form (and its children's with it when it counts any); a
// frame still on the form with components of its own loses the records of children it no
// longer owns. Only the children's records of such frames are looked at, in one scan.
bool RemoveNamed(TFitscalerState& State, const vcl::TComponent& Owner) {
  TRecords& records = State.Records;
  TPending& pending = records.Pending;
  if (pending.RemoveUnknown || records.Ctrls->HasDuplicates()) return false;
  struct TTouched {
    PCtrlInfo Record;
    const vcl::TComponent* Control;  // its control on the form, or null
    bool Children;                   // its children's records are to be looked at
  };
  std::unordered_map<std::u16string_view, TTouched> touched;
  bool children = false;
  const auto touch = [&](const UnicodeString& name) {
    if (touched.contains(name)) return;
    const PCtrlInfo r = records.Ctrls->Find(name);
    if (r == nullptr) return;
    const vcl::TComponent* c = Owner.FindComponent(name);
    if (c != nullptr && (c->Name() != name || !dynamic_cast<const vcl::TControl*>(c))) c = nullptr;
    const bool look = c ? c->ComponentCount() > 0 && IsFrame(*c) : r->ChildCtlCnt > 0;
    children = children || look;
    touched.emplace(name, TTouched{r, c, look});
  };
  for (const UnicodeString& name : pending.Removed) touch(name);
  for (const UnicodeString& name : pending.Frames) touch(name);
  if (children) {
    // The children's records of each frame looked at, in index order.
    std::unordered_map<std::u16string_view, std::vector<int>> slots;
    for (const auto& [name, t] : touched)
      if (t.Children) slots[name];
    for (int j = 0; j < records.ChildCtrls->Count(); ++j) {
      const PCtrlInfo child = records.ChildCtrls->Items(j);
      if (!child) continue;
      const auto group = slots.find(child->ParentName);
      if (group != slots.end()) group->second.push_back(j);
    }
    std::unordered_set<std::u16string_view> present;
    for (auto& [name, group] : slots) {
      TTouched& t = touched.at(name);
      if (t.Control == nullptr) {
        for (int slot : group) records.ChildCtrls->Dispose(slot);
        continue;
      }
      present.clear();
      for (int j = 0; j < t.Control->ComponentCount(); ++j) present.insert(t.Control->Components(j)->Name());
      for (int slot : group) {
        if (present.contains(records.ChildCtrls->Items(slot)->Name)) continue;
        records.ChildCtrls->Dispose(slot);
        t.Record->ChildCtlCnt = std::max(0, t.Record->ChildCtlCnt - 1);
      }
    }
    records.ChildCtrls->Pack();
  }
  for (const auto& [name, t] : touched)
    if (t.Control == nullptr) records.Ctrls->DisposeFirst({}, name);
  records.Ctrls->Pack();
  return true;
}

}  // namespace

void TPending::Watch(vcl::TComponent* Form, const vcl::TComponent* Self) {
  if (Watched != nullptr) Watched->RemoveOwnedWatch(this);
  Watched = Form;
  Owned = Self;
  if (Watched != nullptr) Watched->AddOwnedWatch(this);
  Added.clear();
  Removed.clear();
  Frames.clear();
  AddUnknown = RemoveUnknown = true;
}

void TPending::Matched(std::uint64_t Version) {
  Added.clear();
  Removed.clear();
  Frames.clear();
  AddUnknown = RemoveUnknown = Watched == nullptr;
  RecordsVersion = Version;
}

void TPending::OwnedInserted(vcl::TComponent& Owner, vcl::TComponent& Component, int Depth) {
  // A frame's new children are recorded only with their frame, which Added then holds; but
  // a frame that had none may keep its children's records past a removal until it has some
  // again, and is then matched anew: Frames names it.
  if (Depth == 0)
    Added.insert(&Component);
  else
    Frames.push_back(Owner.Name());
}

void TPending::OwnedRemoved(vcl::TComponent& Owner, vcl::TComponent& Component, int Depth) {
  if (Depth != 0) {
    Frames.push_back(Owner.Name());
    return;
  }
  if (&Component == Owned) {
    // The form is this instance's no more, and may go before it.
    Watch(nullptr, nullptr);
    return;
  }
  Added.erase(&Component);
  Removed.push_back(Component.Name());
}

void TPending::OwnedRenamed(vcl::TComponent& Owner, vcl::TComponent& Component, const UnicodeString& OldName,
                            int Depth) {
  if (Depth != 0) {
    Frames.push_back(Owner.Name());
    return;
  }
  // A control renamed may lose its record to the next removal, and (unless it is new
  // itself) gain one at the next addition.
  Removed.push_back(OldName);
  if (!Added.contains(&Component)) AddUnknown = true;
}

std::int32_t OwnerChildTotal(const TFitscalerState& State) {
  const vcl::TComponent* owner = State.Self.Owner();
  return owner ? owner->OwnedTotal() : 0;
}

void RefreshCtrls(TFitscalerState& State) {
  const vcl::TComponent* owner = State.Self.Owner();
  TRecords& records = State.Records;
  if (!owner || !records.Ctrls) return;
  const std::int32_t n = owner->ComponentCount();
  if (n == records.CtlCnt) return;
  const std::int32_t s = OwnerChildTotal(State);
  if (s == records.ChildCtlCnt) return;
  if (static_cast<std::int64_t>(records.CtlCnt) + records.ChildCtlCnt < static_cast<std::int64_t>(n) + s) {
    AddNewCtrls(State, n, s);
  } else {
    RemoveGoneCtrls(State, n, s);
  }
}

void AddNewCtrls(TFitscalerState& State, std::int32_t TopCount, std::int32_t ChildTotal) {
  vcl::TComponent* owner = State.Self.Owner();
  TRecords& records = State.Records;
  if (!owner || !records.Ctrls) return;
  if (TopCount == 0) TopCount = owner->ComponentCount();
  if (ChildTotal == 0) ChildTotal = OwnerChildTotal(State);
  TPending& pending = records.Pending;
  CheckRecordsUnchanged(records);
  // Every control before the ones made since was matched with a record or passed over then,
  // and nothing since changed that: only the new ones need looking at.
  int first = 0;
  const bool known = pending.Watched == owner && !pending.AddUnknown && TopCount == owner->ComponentCount();
  if (known) first = TopCount - static_cast<int>(pending.Added.size());
  // Controls with a record are left alone, and so are the frame's controls of a frame that has one:
  // so a frame is recorded whole or not at all, and a run stopped by an error while recording a
  // frame's controls takes back the frame's record and those of its controls made so far.
  struct TAdder {
    TFitscalerState& State;
    vcl::TControl* Frame = nullptr;  // recorded by this run, its controls being recorded
    std::vector<vcl::TControl*> Children;
    bool Control(vcl::TControl& Control, bool IsFrame) {
      if (FindCtrl(State, Control.Name())) return false;
      const int children = IsFrame ? Control.ComponentCount() : 0;
      Children.clear();
      Children.reserve(static_cast<std::size_t>(children));
      AddCtrlInfo(State, &Control, UnicodeString(), children);
      Frame = children > 0 ? &Control : nullptr;
      return children > 0;
    }
    bool Child(vcl::TControl& Frame, vcl::TControl& Child) {
      if (!FindChildCtrl(State, Frame.Name(), Child.Name())) {
        Children.push_back(&Child);  // within the reserved room
        AddCtrlInfo(State, &Child, Frame.Name(), 0);
      }
      return true;
    }
    void FrameDone() { Frame = nullptr; }
    void Abandon() {
      if (Frame == nullptr) return;
      TRecords& records = State.Records;
      for (const vcl::TControl* child : Children)
        records.ChildCtrls->DisposeFirst(Frame->Name(), child->Name());
      records.Ctrls->DisposeFirst({}, Frame->Name());
      records.ChildCtrls->Pack();
      records.Ctrls->Pack();
    }
  } adder{State, nullptr, {}};
  try {
    WalkControls(State, *owner, TopCount, adder, first);
  } catch (...) {
    adder.Abandon();
    throw;
  }
  // Not reached when automatic naming was refused: the counts then still differ and a
  // later refresh tries again.
  records.CtlCnt = TopCount;
  records.ChildCtlCnt = ChildTotal;
  if (pending.Watched == owner && TopCount == owner->ComponentCount()) {
    pending.Added.clear();
    pending.AddUnknown = false;
  }
  pending.RecordsVersion = records.Version();
}

void RemoveGoneCtrls(TFitscalerState& State, std::int32_t TopCount, std::int32_t ChildTotal) {
  vcl::TComponent* owner = State.Self.Owner();
  TRecords& records = State.Records;
  if (!owner || !records.Ctrls) return;
  if (TopCount == 0) TopCount = owner->ComponentCount();
  if (ChildTotal == 0) ChildTotal = OwnerChildTotal(State);
  TPending& pending = records.Pending;
  CheckRecordsUnchanged(records);
  const bool whole = TopCount == owner->ComponentCount() && pending.Watched == owner;
  if (!(whole && RemoveNamed(State, *owner))) {
    // The first control of each name among the form's components: one map per run instead
    // of a scan of the form per record. Nothing renames or frees components during the run.
    std::unordered_map<std::u16string_view, vcl::TComponent*> controls;
    for (int i = 0; i < TopCount && i < owner->ComponentCount(); ++i) {
      vcl::TComponent* c = owner->Components(i);
      if (dynamic_cast<vcl::TControl*>(c)) controls.try_emplace(c->Name(), c);
    }
    // Child records grouped by their frame's name, in index order. A group is settled by the
    // first record of its name: later records of the same name find the same control and
    // would change nothing more.
    struct TGroup {
      std::vector<int> Slots;
      bool Settled = false;
    };
    std::unordered_map<UnicodeString, TGroup> groups;
    for (int j = 0; j < records.ChildCtrls->Count(); ++j)
      groups[records.ChildCtrls->Items(j)->ParentName].Slots.push_back(j);

    std::unordered_set<std::u16string_view> present;
    const int recordCount = records.Ctrls->Count();
    for (int i = 0; i < recordCount; ++i) {
      const PCtrlInfo r = records.Ctrls->Items(i);
      const auto found = controls.find(r->Name);
      const auto group = groups.find(r->Name);
      const bool open = group != groups.end() && !group->second.Settled;
      if (found == controls.end()) {
        if (r->ChildCtlCnt > 0 && open) {
          for (int slot : group->second.Slots) records.ChildCtrls->Dispose(slot);
          group->second.Settled = true;
        }
        records.Ctrls->Dispose(i);
        continue;
      }
      const vcl::TComponent* g = found->second;
      if (g->ComponentCount() == 0 || !IsFrame(*g) || !open) continue;
      present.clear();
      for (int j = 0; j < g->ComponentCount(); ++j) present.insert(g->Components(j)->Name());
      for (int slot : group->second.Slots) {
        const PCtrlInfo child = records.ChildCtrls->Items(slot);
        if (!child || present.contains(child->Name)) continue;
        records.ChildCtrls->Dispose(slot);
        r->ChildCtlCnt = std::max(0, r->ChildCtlCnt - 1);
      }
      group->second.Settled = true;
    }
    records.Ctrls->Pack();
    records.ChildCtrls->Pack();
  }
  records.CtlCnt = TopCount;
  records.ChildCtlCnt = ChildTotal;
  if (whole) {
    pending.Removed.clear();
    pending.Frames.clear();
    pending.RemoveUnknown = false;
  }
  pending.RecordsVersion = records.Version();
}

}  // namespace Fitscaler
