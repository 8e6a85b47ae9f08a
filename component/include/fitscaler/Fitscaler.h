// The component that keeps a form's layout in proportion (unit Fitscaler): what a program
// that uses it may touch. Its working state and the subsystems that act on it (engine/,
// window/) are internal: engine/State.h.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/System.h"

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
class TExitResizeEvent {
 public:
  TExitResizeEvent() = default;
  explicit TExitResizeEvent(const vcl::TMethod& Method) : FMethod(Method) {}
  // TExitResizeEvent::Of<&TMyForm::Handler>(form)
  template <auto M, class T>
  static TExitResizeEvent Of(T* receiver) {
    return TExitResizeEvent{vcl::TMethod{vcl::MethodCode<M>(), receiver}};
  }

  const vcl::TMethod& Method() const { return FMethod; }
  explicit operator bool() const { return FMethod.Assigned(); }
  void operator()(vcl::TObject* Sender, double XScale, double YScale) const {
    reinterpret_cast<TExitResizeProc>(FMethod.Code)(FMethod.Data, Sender, XScale, YScale);
  }

 private:
  vcl::TMethod FMethod;
};

struct TFitscalerState;  // what the subsystems share: engine/State.h

class TFitscaler : public vcl::TComponent {
 public:
  explicit TFitscaler(vcl::TComponent* AOwner);
  ~TFitscaler() override;

  static const vcl::TClassInfo& StaticClassInfo();
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }

  // Published properties.
  TResizeFormPos FormPos() const;
  std::int32_t FormWidth() const;
  std::int32_t FormHeight() const;
  std::int32_t FormMaxWidth() const;
  std::int32_t FormMaxHeight() const;
  std::int32_t FormMinWidth() const;
  std::int32_t FormMinHeight() const;
  bool ResizeFont() const;
  const UnicodeString& NoResizeFntCtl() const;
  const UnicodeString& NoResizeCtl() const;
  bool Enabled() const;
  bool ValidTaskbar() const;
  // Follow the form's monitor: its density at start-up and whenever it changes (read at start-up).
  bool MonitorAware() const;
  const TExitResizeEvent& OnExitResize() const;

  void SetFormPos(TResizeFormPos Value);
  void SetFormWidth(std::int32_t Value);
  void SetFormHeight(std::int32_t Value);
  void SetFormMaxWidth(std::int32_t Value);
  void SetFormMaxHeight(std::int32_t Value);
  void SetFormMinWidth(std::int32_t Value);
  void SetFormMinHeight(std::int32_t Value);
  void SetResizeFont(bool Value);
  void SetNoResizeFntCtl(const UnicodeString& Value);
  void SetNoResizeCtl(const UnicodeString& Value);
  void SetEnabled(bool Value);
  void SetValidTaskbar(bool Value);
  void SetMonitorAware(bool Value);
  void SetOnExitResize(const TExitResizeEvent& Value);

  // Public methods for programs that create or free controls at run time.
  void DynamicAdd();
  void DynamicDelete();

  void DefineProperties(vcl::TFiler& Filer) override;
  void Loaded() override;

 private:
  friend TFitscalerState& StateOf(TFitscaler& Scaler);
  friend const TFitscalerState& StateOf(const TFitscaler& Scaler);
  void SetSizeProperty(std::int32_t& Field, std::int32_t Value, int Which);

  std::unique_ptr<TFitscalerState> FState;
};

// Form files name the class, so it must be known before a program reads its first form. This is
// the one place it is registered: defined here, every program that includes this header registers
// it, where a static library's own registration is linked only when something else pulls its
// object file in.
inline const bool ClassRegistered = (vcl::RegisterClass(&TFitscaler::StaticClassInfo()), true);

}  // namespace Fitscaler
