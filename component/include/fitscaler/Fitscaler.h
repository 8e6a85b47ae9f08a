// The component that keeps a form's layout in proportion (unit Fitscaler). One class;
// its member functions live in the folder of the subsystem that owns them: engine/ (records,
// exclusion lists, fonts, resize pass, run-time membership), component/ (properties, design
// metrics, start-up), window/ (window procedure, hook, placement), package/ (unit globals).
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "win32/win32.h"

namespace Fitscaler {

using vcl::UnicodeString;

enum TResizeFormPos : std::uint8_t {
  rpDefault,
  rpTopLeft,
  rpTopCenter,
  rpTopRight,
  rpMiddleLeft,
  rpMiddleCenter,
  rpMiddleRight,
  rpBottomLeft,
  rpBottomCenter,
  rpBottomRight
};

// OnExitResize(Sender, XScale, YScale): a bound method (code plus receiving object), so a
// form file can bind it to a published method of the form by name.
using TExitResizeProc = void (*)(void* Self, vcl::TObject* Sender, double XScale, double YScale);
struct TExitResizeEvent {
  vcl::TMethod Method;
  explicit operator bool() const { return Method.Assigned(); }
  void operator()(vcl::TObject* Sender, double XScale, double YScale) const {
    reinterpret_cast<TExitResizeProc>(Method.Code)(Method.Data, Sender, XScale, YScale);
  }
  // TExitResizeEvent::Of<&TMyForm::Handler>(form)
  template <auto M, class T>
  static TExitResizeEvent Of(T* receiver) {
    return TExitResizeEvent{vcl::TMethod{vcl::MethodCode<M>(), receiver}};
  }
};

// The record of one managed control: base geometry (at scale 1) and base font size.
struct TCtrlInfo {
  UnicodeString Name;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t OldLeft = 0;
  std::int32_t OldTop = 0;
  std::int32_t OldWidth = 0;
  std::int32_t OldHeight = 0;
  std::int32_t OldFontSize = 0;
  std::unique_ptr<vcl::TFont> Font;  // base font size in Font->Size(); null: font never touched
  bool ParentFont = false;
  bool OrgParentFont = false;
  UnicodeString ParentName;
  std::int32_t ChildCtlCnt = 0;
};
using PCtrlInfo = TCtrlInfo*;

class TCtrlList;  // engine/CtrlList.h: ordered records with a first-match name index

class TFitscaler : public vcl::TComponent {
 public:
  explicit TFitscaler(vcl::TComponent* AOwner);
  ~TFitscaler() override;

  static const vcl::TClassInfo& StaticClassInfo();
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }

  // Published properties (read from their fields).
  TResizeFormPos FormPos() const { return FFormPos; }
  std::int32_t FormWidth() const { return FFormWidth; }
  std::int32_t FormHeight() const { return FFormHeight; }
  std::int32_t FormMaxWidth() const { return FFormMaxWidth; }
  std::int32_t FormMaxHeight() const { return FFormMaxHeight; }
  std::int32_t FormMinWidth() const { return FFormMinWidth; }
  std::int32_t FormMinHeight() const { return FFormMinHeight; }
  bool ResizeFont() const { return FResizeFont; }
  const UnicodeString& NoResizeFntCtl() const { return FNoResizeFntCtl; }
  const UnicodeString& NoResizeCtl() const { return FNoResizeCtl; }
  bool Enabled() const { return FEnabled; }
  bool ValidTaskbar() const { return FValidTaskbar; }

  void SetFormPos(TResizeFormPos Value);  // window/
  void SetFormWidth(std::int32_t Value);
  void SetFormHeight(std::int32_t Value);
  void SetFormMaxWidth(std::int32_t Value);
  void SetFormMaxHeight(std::int32_t Value);
  void SetFormMinWidth(std::int32_t Value);
  void SetFormMinHeight(std::int32_t Value);
  void SetResizeFont(bool Value);
  void SetNoResizeFntCtl(const UnicodeString& Value);
  void SetNoResizeCtl(const UnicodeString& Value);
  void SetEnabled(bool Value);  // window/
  void SetValidTaskbar(bool Value);

  // Public methods for programs that create or free controls at run time.
  void DynamicAdd();
  void DynamicDelete();

  void DefineProperties(vcl::TFiler& Filer) override;
  void Loaded() override;

  // ---- Internal operations shared by the subsystems ----
  static bool CheckJapan();
  void SetNoResizeFntCtls();
  void SetNoResizeCtls();
  bool IsNoResize(const UnicodeString& Name) const;
  bool IsNoResizeFnt(const UnicodeString& Name) const;
  static void GetFontSetting(std::unique_ptr<vcl::TFont>& Font, vcl::TComponent* Component);
  void AddCtrlInfo(vcl::TComponent* Component, const UnicodeString& ParentName, std::int32_t ChildCount);
  PCtrlInfo FindCtrl(const UnicodeString& Name) const;
  PCtrlInfo FindChildCtrl(const UnicodeString& ParentName, const UnicodeString& Name) const;
  void AddNewCtrls(std::int32_t TopCount, std::int32_t ChildTotal);
  void RemoveGoneCtrls(std::int32_t TopCount, std::int32_t ChildTotal);
  void RefreshCtrls();
  std::int32_t OwnerChildTotal() const;
  void ApplyFontScale(bool Phase, TCtrlInfo& Info, vcl::TControl& Control);
  // The resize pass. CustomStyleBranch is false when the version-4 hook runs it.
  void ResizeCtrls(win32::HWND Wnd, win32::WPARAM SizeKind, win32::WORD ClientWidth, win32::WORD ClientHeight,
                   bool CustomStyleBranch = true);
  void ReadDesignFrmW(vcl::TReader& Reader);
  void WriteDesignFrmW(vcl::TWriter& Writer);
  void ReadDesignFrmH(vcl::TReader& Reader);
  void WriteDesignFrmH(vcl::TWriter& Writer);
  void ReadDesignDpiW(vcl::TReader& Reader);
  void WriteDesignDpiW(vcl::TWriter& Writer);
  void ReadDesignDpiH(vcl::TReader& Reader);
  void WriteDesignDpiH(vcl::TWriter& Writer);
  // The owner as a form; null when the owner is not one (the component then stays inactive).
  vcl::TForm* OwnerForm() const;
  // Both maximum sizes set: they, not the system, bound the maximised window.
  bool MaxSizeSet() const { return FFormMaxWidth > 0 && FFormMaxHeight > 0; }
  // Takes (true) or gives back this instance's one use of the version-4 thread hook;
  // FHookAcquired keeps the shared count right however often it is called.
  void HoldHook(bool Hold);  // window/

  // ---- State, in declaration order; the subsystems work on it directly ----
  UnicodeString FOwnerFormName;
  std::int32_t FOwnerWidth = 0;
  std::int32_t FOwnerHeight = 0;
  win32::HWND FOwnerHandle = nullptr;
  std::unique_ptr<vcl::TFont> FOwnerFont;
  std::unique_ptr<TCtrlList> FCtrls;
  void* FSelfPointer = nullptr;
  std::unique_ptr<vcl::TStringList> FNoResizeFntCtls;
  std::unique_ptr<vcl::TStringList> FNoResizeCtls;
  std::int32_t FAddCnt = 0;
  double FPrevScaleX = 0.0;
  double FPrevScaleY = 0.0;
  double FPrevScaleF = 0.0;
  std::int32_t FDesignFrmW = 0;
  std::int32_t FDesignFrmH = 0;
  std::int32_t FDesignDpiW = 0;
  std::int32_t FDesignDpiH = 0;
  std::int32_t FRunDpiW = 0;
  std::int32_t FRunDpiH = 0;
  bool FIsResized = false;
  TResizeFormPos FFormPos = rpDefault;
  std::int32_t FFormWidth = 0;
  std::int32_t FFormHeight = 0;
  std::int32_t FFormMaxWidth = 0;
  std::int32_t FFormMaxHeight = 0;
  std::int32_t FFormMinWidth = 0;
  std::int32_t FFormMinHeight = 0;
  bool FResizeFont = false;
  UnicodeString FNoResizeFntCtl;
  UnicodeString FNoResizeCtl;
  std::int32_t FCtlCnt = 0;
  TExitResizeEvent FOnExitResize;
  bool FEnabled = false;
  bool FValidTaskbar = false;
  win32::LONG_PTR lpPrevWndProc = 0;
  std::unique_ptr<TCtrlList> FChildCtrls;
  std::int32_t FChildCtlCnt = 0;
  win32::POINT FMaxSize{0, 0};

 private:
  void SetSizeProperty(std::int32_t& Field, std::int32_t Value, int Which);
  // True while this instance holds one use of the shared version-4 hook (HookAcquire):
  // the constructor and SetEnabled take it, SetEnabled and the destructor give it back.
  bool FHookAcquired = false;
};

// Form files name the class, so it must be known before a program reads its first form. Defined
// here, every program that includes this header registers it: a static library's own registration
// is linked only when something else pulls its object file in.
inline const bool ClassRegistered = (vcl::RegisterClass(&TFitscaler::StaticClassInfo()), true);

}  // namespace Fitscaler
