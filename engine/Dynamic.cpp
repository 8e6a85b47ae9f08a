// Controls created or freed at run time: recording the new ones, dropping the records of
// vanished ones, and the count comparison that decides when to do either by itself.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/CtrlList.h"
#include "vcl/Forms.h"

namespace Fitscaler {

namespace {

bool IsFrame(const vcl::TComponent& c) {
  return dynamic_cast<const vcl::TFrame*>(&c) != nullptr;
}

}  // namespace

void TFitscaler::DynamicAdd() {
  AddNewCtrls(0, 0);
}

void TFitscaler::DynamicDelete() {
  RemoveGoneCtrls(0, 0);
}

std::int32_t TFitscaler::OwnerChildTotal() const {
  const vcl::TComponent* owner = Owner();
  if (!owner) return 0;
  std::int32_t total = 0;
  for (int i = 0; i < owner->ComponentCount(); ++i) total += owner->Components(i)->ComponentCount();
  return total;
}

void TFitscaler::RefreshCtrls() {
  if (!Owner() || !FCtrls) return;
  const std::int32_t n = Owner()->ComponentCount();
  if (n == FCtlCnt) return;
  const std::int32_t s = OwnerChildTotal();
  if (s == FChildCtlCnt) return;
  if (static_cast<std::int64_t>(FCtlCnt) + FChildCtlCnt < static_cast<std::int64_t>(n) + s) {
    AddNewCtrls(n, s);
  } else {
    RemoveGoneCtrls(n, s);
  }
}

void TFitscaler::AddNewCtrls(std::int32_t TopCount, std::int32_t ChildTotal) {
  vcl::TComponent* owner = Owner();
  if (!owner || !FCtrls) return;
  if (TopCount == 0) TopCount = owner->ComponentCount();
  if (ChildTotal == 0) ChildTotal = OwnerChildTotal();
  for (int i = 0; i < TopCount && i < owner->ComponentCount(); ++i) {
    vcl::TComponent* c = owner->Components(i);
    if (!dynamic_cast<vcl::TControl*>(c) || IsNoResize(c->Name()) || FindCtrl(c->Name())) continue;
    const int k = IsFrame(*c) ? c->ComponentCount() : 0;
    AddCtrlInfo(c, UnicodeString(), k);
    for (int j = 0; j < k && j < c->ComponentCount(); ++j) {
      vcl::TComponent* d = c->Components(j);
      if (!dynamic_cast<vcl::TControl*>(d) || IsNoResize(d->Name()) || FindChildCtrl(c->Name(), d->Name())) {
        continue;
      }
      AddCtrlInfo(d, c->Name(), 0);
    }
  }
  // Not reached when automatic naming was refused: the counts then still differ and a
  // later refresh tries again.
  FCtlCnt = TopCount;
  FChildCtlCnt = ChildTotal;
}

void TFitscaler::RemoveGoneCtrls(std::int32_t TopCount, std::int32_t ChildTotal) {
  vcl::TComponent* owner = Owner();
  if (!owner || !FCtrls) return;
  if (TopCount == 0) TopCount = owner->ComponentCount();
  if (ChildTotal == 0) ChildTotal = OwnerChildTotal();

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
  for (int j = 0; j < FChildCtrls->Count(); ++j) groups[FChildCtrls->Items(j)->ParentName].Slots.push_back(j);

  std::unordered_set<std::u16string_view> present;
  const int recordCount = FCtrls->Count();
  for (int i = 0; i < recordCount; ++i) {
    const PCtrlInfo r = FCtrls->Items(i);
    const auto found = controls.find(r->Name);
    const auto group = groups.find(r->Name);
    const bool open = group != groups.end() && !group->second.Settled;
    if (found == controls.end()) {
      if (r->ChildCtlCnt > 0 && open) {
        for (int slot : group->second.Slots) FChildCtrls->Dispose(slot);
        group->second.Settled = true;
      }
      FCtrls->Dispose(i);
      continue;
    }
    const vcl::TComponent* g = found->second;
    if (g->ComponentCount() == 0 || !IsFrame(*g) || !open) continue;
    present.clear();
    for (int j = 0; j < g->ComponentCount(); ++j) present.insert(g->Components(j)->Name());
    for (int slot : group->second.Slots) {
      const PCtrlInfo child = FChildCtrls->Items(slot);
      if (!child || present.contains(child->Name)) continue;
      FChildCtrls->Dispose(slot);
      r->ChildCtlCnt = std::max(0, r->ChildCtlCnt - 1);
    }
    group->second.Settled = true;
  }
  FCtrls->Pack();
  FChildCtrls->Pack();
  FCtlCnt = TopCount;
  FChildCtlCnt = ChildTotal;
}

}  // namespace Fitscaler
