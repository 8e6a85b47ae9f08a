// A form's Position: kept as its file writes it, and applied when the form is first shown,
// on the monitor the form stands on.
#include <algorithm>
#include <array>

#include "Identifiers.h"
#include "formfile/Source.h"
#include "formfile/Value.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

constexpr std::array<const char*, 8> kPositionNames = {
    "poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
    "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};

int RectWidth(const win32::RECT& r) {
  return r.right - r.left;
}
int RectHeight(const win32::RECT& r) {
  return r.bottom - r.top;
}

// The start that centres a length inside an area (halves rounded down, as integer division
// of the difference does).
int Centred(int start, int area, int length) {
  return static_cast<int>(start + (static_cast<long long>(area) - length) / 2);
}

win32::BOOL FX_WINAPI JoinMonitor(win32::HMONITOR, win32::HDC, win32::RECT* r, win32::LPARAM data) {
  auto* all = reinterpret_cast<win32::RECT*>(data);
  all->left = std::min(all->left, r->left);
  all->top = std::min(all->top, r->top);
  all->right = std::max(all->right, r->right);
  all->bottom = std::max(all->bottom, r->bottom);
  return win32::TRUE;
}

// The desktop: every monitor's rectangle together (the primary screen's at least).
win32::RECT Desktop() {
  win32::RECT all{0, 0, win32::GetSystemMetrics(win32::SM_CXSCREEN),
                  win32::GetSystemMetrics(win32::SM_CYSCREEN)};
  win32::EnumDisplayMonitors(nullptr, nullptr, &JoinMonitor, reinterpret_cast<win32::LPARAM>(&all));
  return all;
}

}  // namespace

TPosition TForm::Position() const {
  if (const formfile::FileRecord* record = FileRecord())
    for (const formfile::Property& kept : record->Kept)
      if (detail::SameIdent(kept.Path, "Position") && kept.V().K == formfile::Value::Kind::Identifier)
        for (std::size_t i = 0; i < kPositionNames.size(); ++i)
          if (detail::SameIdent(kept.V().Text, kPositionNames[i])) return static_cast<TPosition>(i);
  return poDesigned;
}

void TForm::SetPosition(TPosition value) {
  formfile::Property position;
  position.Path = "Position";
  formfile::Value& v = position.Holder.emplace_back();
  v.K = formfile::Value::Kind::Identifier;
  v.Text = kPositionNames.at(value);
  MakeFileRecord().Keep(std::move(position));
}

// The system's place for a new window is the top-left corner of the work area, and its size
// three quarters of the work area each way.
void TForm::PlaceAtFirstShow() {
  const TPosition position = Position();
  if (position == poDesigned || Parent() != nullptr || handle_ == nullptr) return;
  win32::MONITORINFO info{};
  info.cbSize = sizeof info;
  const win32::HMONITOR monitor = win32::MonitorFromWindow(handle_, win32::MONITOR_DEFAULTTONEAREST);
  if (!monitor || !win32::GetMonitorInfoW(monitor, &info)) {
    info.rcMonitor = {0, 0, win32::GetSystemMetrics(win32::SM_CXSCREEN),
                      win32::GetSystemMetrics(win32::SM_CYSCREEN)};
    info.rcWork = info.rcMonitor;
  }
  int left = Left(), top = Top(), width = Width(), height = Height();
  const win32::RECT& work = info.rcWork;
  if (position == poDefault || position == poDefaultSizeOnly) {
    width = static_cast<int>(static_cast<long long>(RectWidth(work)) * 3 / 4);
    height = static_cast<int>(static_cast<long long>(RectHeight(work)) * 3 / 4);
  }
  if (position == poDefault || position == poDefaultPosOnly) {
    left = work.left;
    top = work.top;
  }
  win32::RECT around = info.rcMonitor;
  if (position == poDesktopCenter) around = Desktop();
  // Over the form that owns this one when that one is on screen; a form without one (the
  // program's main form itself) centres on its monitor.
  if (auto* owner = dynamic_cast<TForm*>(Owner());
      (position == poMainFormCenter || position == poOwnerFormCenter) && owner && owner->HandleAllocated() &&
      win32::IsWindowVisible(owner->Handle()))
    win32::GetWindowRect(owner->Handle(), &around);
  if (position >= poScreenCenter) {
    left = Centred(around.left, RectWidth(around), width);
    top = Centred(around.top, RectHeight(around), height);
  }
  SetBounds(left, top, width, height);
  KeepPlacementOutOfFile();
}

// Where Position puts the form at run time is no change of its file: the lines of its
// bounds compare, when it is saved, with where it was placed.
void TForm::KeepPlacementOutOfFile() {
  formfile::FileRecord* record = FileRecord();
  if (record == nullptr || record->Source == nullptr) return;
  auto block = std::make_shared<formfile::SourceBlock>(*record->Source);
  for (formfile::SourceLine& line : block->Lines)
    for (const char* bound : {"Left", "Top", "Width", "Height"})
      if (detail::SameIdent(line.Path, bound)) line.Baseline = formfile::CurrentValueText(*this, line.Path);
  record->Source = std::move(block);
}

}  // namespace vcl
