// The window-procedure slot: one value per window, chains only through saved pointers.
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

// Replaces window procedures on one form and watches which of them a WM_SIZE reaches. The two
// subclass procedures and the class reaction add their names to this shared list, then pass the
// message on, so it reads from the outermost procedure inwards. The fixture empties the list, and
// Deliver empties it again before sending.
std::vector<std::string> calls;
// At file scope because a WNDPROC is a plain function pointer and cannot carry state. It has to be
// set before a message reaches SubclassA.
WNDPROC savedByA = nullptr;
WNDPROC savedByB = nullptr;

LRESULT FX_WINAPI SubclassA(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SIZE) calls.push_back("A");
  return CallWindowProcW(savedByA, h, m, w, l);
}

LRESULT FX_WINAPI SubclassB(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SIZE) calls.push_back("B");
  return CallWindowProcW(savedByB, h, m, w, l);
}

WNDPROC Install(HWND h, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

WNDPROC Slot(HWND h) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
}

class SimulatorWindowProcedures : public testing::Test {
 protected:
  SimulatorWindowProcedures() {
    calls.clear();
    Desk::React([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_SIZE) calls.push_back("class");
      return std::nullopt;
    });
  }
  std::vector<std::string> Deliver() {
    calls.clear();
    SendMessageW(form, WM_SIZE, 0, 0);
    return calls;
  }
  Desk desk;
  // Must stay below `desk`, whose Form() it calls: members are initialised in the order of
  // declaration.
  HWND form = desk.Form();
};

TEST_F(SimulatorWindowProcedures, ChainsAndRestores) {
  struct Step {
    const char* name;
    std::function<void(HWND)> change;
    WNDPROC slot;
    std::vector<std::string> delivered;
  };
  // The steps build on one another and on the saved pointers, so they cannot be reordered. In the
  // last one savedByB is SubclassA and savedByA is still Desk::Proc, which gives "A", then
  // "class".
  const Step steps[] = {
      {"class procedure", [](HWND) {}, &Desk::Proc, {"class"}},
      {"A subclasses", [](HWND h) { savedByA = Install(h, &SubclassA); }, &SubclassA, {"A", "class"}},
      {"B subclasses over A",
       [](HWND h) { savedByB = Install(h, &SubclassB); },
       &SubclassB,
       {"B", "A", "class"}},
      // A restores what it saved although B is above it: B drops out of the chain silently.
      {"A restores out of order", [](HWND h) { Install(h, savedByA); }, &Desk::Proc, {"class"}},
      // B, restoring later, puts A back in the slot, which no longer chains to anything A replaced.
      {"B restores after that", [](HWND h) { Install(h, savedByB); }, &SubclassA, {"A", "class"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(form);
    EXPECT_EQ(Slot(form), s.slot);
    EXPECT_EQ(Deliver(), s.delivered);
  }
}

TEST_F(SimulatorWindowProcedures, SetReturnsTheOldValue) {
  // The result is not saved, which is harmless here because no WM_SIZE is sent.
  EXPECT_EQ(Install(form, &SubclassA), &Desk::Proc);
  EXPECT_EQ(Install(form, &SubclassB), &SubclassA);
  EXPECT_EQ(Install(form, &Desk::Proc), &SubclassB);
}

TEST_F(SimulatorWindowProcedures, UserDataSlot) {
  EXPECT_EQ(GetWindowLongPtrW(form, GWLP_USERDATA), 0);
  EXPECT_EQ(SetWindowLongPtrW(form, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(SetWindowLongPtrW(form, GWLP_USERDATA, 99), 1234);
  EXPECT_EQ(GetWindowLongPtrW(form, GWLP_USERDATA), 99);
  // The procedure slot is separate.
  EXPECT_EQ(Slot(form), &Desk::Proc);
}

TEST_F(SimulatorWindowProcedures, StaleHandlesAndUnknownSlots) {
  const HWND gone = desk.Form();
  DestroyWindow(gone);
  // For a destroyed window 0 means failure, not an old value of 0.
  EXPECT_EQ(SetWindowLongPtrW(gone, GWLP_USERDATA, 5), 0);
  EXPECT_EQ(GetWindowLongPtrW(gone, GWLP_WNDPROC), 0);
  EXPECT_EQ(SendMessageW(gone, WM_SIZE, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrW(form, -16), 0);
  EXPECT_EQ(CallWindowProcW(nullptr, form, WM_SIZE, 0, 0), 0);
}

TEST_F(SimulatorWindowProcedures, CallWindowProcCallsTheGivenProcedureDirectly) {
  Install(form, &SubclassA);
  calls.clear();
  // Goes past SubclassA, although it is in the slot, so "A" is missing.
  CallWindowProcW(&Desk::Proc, form, WM_SIZE, 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"class"});
  // Not a sent message: no hooks, no count.
  EXPECT_EQ(desk.sim.MessageCount(form, WM_SIZE), 0);
}

}  // namespace
}  // namespace fxtest
