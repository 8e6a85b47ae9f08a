// Controls created or freed at run time: recording the new ones, dropping the records of
// vanished ones, and the count comparison that decides when to do either by itself.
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

std::int32_t OwnerChildTotal(const TFitscalerState& State) {
  const vcl::TComponent* owner = State.Self.Owner();
  if (!owner) return 0;
  std::int32_t total = 0;
  for (int i = 0; i < owner->ComponentCount(); ++i) total += owner->Components(i)->ComponentCount();
  return total;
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
  // Controls with a record are left alone, and so are the frame's controls of a frame that has one.
  struct TAdder {
    TFitscalerState& State;
    bool Control(vcl::TControl& Control, bool IsFrame) {
      if (FindCtrl(State, Control.Name())) return false;
      const int children = IsFrame ? Control.ComponentCount() : 0;
      AddCtrlInfo(State, &Control, UnicodeString(), children);
      return children > 0;
    }
    bool Child(vcl::TControl& Frame, vcl::TControl& Child) {
      if (!FindChildCtrl(State, Frame.Name(), Child.Name())) AddCtrlInfo(State, &Child, Frame.Name(), 0);
      return true;
    }
    void FrameDone() {}
  } adder{State};
  WalkControls(State, *owner, TopCount, adder);
  // Not reached when automatic naming was refused: the counts then still differ and a
  // later refresh tries again.
  records.CtlCnt = TopCount;
  records.ChildCtlCnt = ChildTotal;
}

void RemoveGoneCtrls(TFitscalerState& State, std::int32_t TopCount, std::int32_t ChildTotal) {
  vcl::TComponent* owner = State.Self.Owner();
  TRecords& records = State.Records;
  if (!owner || !records.Ctrls) return;
  if (TopCount == 0) TopCount = owner->ComponentCount();
  if (ChildTotal == 0) ChildTotal = OwnerChildTotal(State);

  // The first control of each name among the form's components: one map per run instead of
  // a scan of the form per record. Nothing renames or frees components during the run.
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
  records.CtlCnt = TopCount;
  records.ChildCtlCnt = ChildTotal;
}

}  // namespace Fitscaler
