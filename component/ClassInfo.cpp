// TFitscaler's class information: its fourteen published properties, in the order the form
// writer stores them (MonitorAware first, then the rest as declared), for the form reader and
// writer and for lookups by name. The class is registered by the public header.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fitscaler/Fitscaler.h"

namespace Fitscaler {

namespace {

using vcl::TObject;
using vcl::TPropInfo;
using vcl::TTypeKind;

const TFitscaler& Self(const TObject& o) {
  return static_cast<const TFitscaler&>(o);
}
TFitscaler& Self(TObject& o) {
  return static_cast<TFitscaler&>(o);
}

// A value read from a file reaches a setter only when it fits the property's type.
std::int64_t InRange(std::int64_t v, std::int64_t lowest, std::int64_t highest, const std::string& prop) {
  if (v < lowest || v > highest) throw vcl::EPropertyError(u"Value out of range for " + vcl::FromUtf8(prop));
  return v;
}

// These builders declare no default: every value is written (the writer leaves out empty
// strings and unassigned events by itself).
TPropInfo Integer(const char* name, std::int32_t (TFitscaler::*get)() const,
                  void (TFitscaler::*set)(std::int32_t)) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TTypeKind::tkInteger;
  p.TypeName = "Integer";
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return (Self(o).*get)(); };
  p.SetOrd = [set, n = p.Name](TObject& o, std::int64_t v) {
    (Self(o).*set)(static_cast<std::int32_t>(InRange(v, INT32_MIN, INT32_MAX, n)));
  };
  return p;
}

TPropInfo Boolean(const char* name, bool (TFitscaler::*get)() const, void (TFitscaler::*set)(bool)) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TTypeKind::tkEnumeration;
  p.TypeName = "Boolean";
  p.EnumNames = {"False", "True"};
  p.GetOrd = [get](const TObject& o) -> std::int64_t { return (Self(o).*get)() ? 1 : 0; };
  p.SetOrd = [set, n = p.Name](TObject& o, std::int64_t v) { (Self(o).*set)(InRange(v, 0, 1, n) != 0); };
  return p;
}

TPropInfo String(const char* name, const UnicodeString& (TFitscaler::*get)() const,
                 void (TFitscaler::*set)(const UnicodeString&)) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TTypeKind::tkUString;
  p.TypeName = "string";
  p.GetStr = [get](const TObject& o) { return (Self(o).*get)(); };
  p.SetStr = [set](TObject& o, const UnicodeString& v) { (Self(o).*set)(v); };
  return p;
}

TPropInfo FormPosProp() {
  TPropInfo p;
  p.Name = "FormPos";
  p.Kind = TTypeKind::tkEnumeration;
  p.TypeName = "TResizeFormPos";
  p.EnumNames = {"rpDefault",      "rpTopLeft",     "rpTopCenter",  "rpTopRight",     "rpMiddleLeft",
                 "rpMiddleCenter", "rpMiddleRight", "rpBottomLeft", "rpBottomCenter", "rpBottomRight"};
  p.GetOrd = [](const TObject& o) -> std::int64_t { return Self(o).FormPos(); };
  p.SetOrd = [n = p.Name](TObject& o, std::int64_t v) {
    Self(o).SetFormPos(static_cast<TResizeFormPos>(InRange(v, rpDefault, rpBottomRight, n)));
  };
  return p;
}

TPropInfo ExitResizeProp() {
  TPropInfo p;
  p.Name = "OnExitResize";
  p.Kind = TTypeKind::tkMethod;
  p.TypeName = "TExitResizeEvent";
  p.GetMethod = [](const TObject& o) { return Self(o).OnExitResize().Method(); };
  p.SetMethod = [](TObject& o, const vcl::TMethod& m) { Self(o).SetOnExitResize(TExitResizeEvent{m}); };
  return p;
}

// The one property with a default: a form stored before the switch existed, or with it off,
// is written exactly as before. It comes first, so that the reader knows it before FormPos
// places the form on the work area of its monitor.
TPropInfo MonitorAwareProp() {
  TPropInfo p = Boolean("MonitorAware", &TFitscaler::MonitorAware, &TFitscaler::SetMonitorAware);
  p.HasDefault = true;
  p.Default = 0;
  return p;
}

vcl::TClassInfo MakeClassInfo() {
  vcl::TClassInfo c;
  c.ClassName = "TFitscaler";
  c.Parent = &vcl::TComponent::StaticClassInfo();
  c.Create = [](TObject* owner) -> TObject* { return new TFitscaler(dynamic_cast<vcl::TComponent*>(owner)); };
  c.Props = {MonitorAwareProp(),
             FormPosProp(),
             Integer("FormWidth", &TFitscaler::FormWidth, &TFitscaler::SetFormWidth),
             Integer("FormHeight", &TFitscaler::FormHeight, &TFitscaler::SetFormHeight),
             Integer("FormMaxWidth", &TFitscaler::FormMaxWidth, &TFitscaler::SetFormMaxWidth),
             Integer("FormMaxHeight", &TFitscaler::FormMaxHeight, &TFitscaler::SetFormMaxHeight),
             Integer("FormMinWidth", &TFitscaler::FormMinWidth, &TFitscaler::SetFormMinWidth),
             Integer("FormMinHeight", &TFitscaler::FormMinHeight, &TFitscaler::SetFormMinHeight),
             Boolean("ResizeFont", &TFitscaler::ResizeFont, &TFitscaler::SetResizeFont),
             String("NoResizeFntCtl", &TFitscaler::NoResizeFntCtl, &TFitscaler::SetNoResizeFntCtl),
             String("NoResizeCtl", &TFitscaler::NoResizeCtl, &TFitscaler::SetNoResizeCtl),
             Boolean("Enabled", &TFitscaler::Enabled, &TFitscaler::SetEnabled),
             Boolean("ValidTaskbar", &TFitscaler::ValidTaskbar, &TFitscaler::SetValidTaskbar),
             ExitResizeProp()};
  return c;
}

}  // namespace

const vcl::TClassInfo& TFitscaler::StaticClassInfo() {
  static const vcl::TClassInfo info = MakeClassInfo();
  return info;
}

}  // namespace Fitscaler
