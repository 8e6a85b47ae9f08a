// The module's face to the page's scripts: the session and the examples, through embind.
#include <emscripten/bind.h>

#include "web/PageSession.h"

namespace {

emscripten::val ToJs(const web::PageResult& r) {
  emscripten::val o = emscripten::val::object();
  o.set("ok", r.ok);
  o.set("output", r.output);
  emscripten::val warnings = emscripten::val::array();
  for (const std::string& w : r.warnings) warnings.call<void>("push", w);
  o.set("warnings", warnings);
  o.set("error", r.error);
  o.set("errorIn", r.errorIn);
  o.set("line", r.line);
  o.set("column", r.column);
  o.set("svg", r.svg);
  o.set("left", r.left);
  o.set("top", r.top);
  o.set("width", r.width);
  o.set("height", r.height);
  o.set("monitor", r.monitor);
  o.set("properties", r.properties);
  return o;
}

// One session for the page.
web::PageSession& Session() {
  static web::PageSession session;
  return session;
}

emscripten::val Start(const std::string& name, const std::string& text, bool strict,
                      const std::string& lines) {
  return ToJs(Session().Start(name, text, strict, lines));
}

emscripten::val Step(const std::string& line) {
  return ToJs(Session().Step(line));
}

// A step of a live drag: the picture and the form's rectangle, without the run's text.
emscripten::val Preview(const std::string& line) {
  return ToJs(Session().Step(line, true));
}

// The saved form's bytes as they are (a file in a code page other than UTF-8 holds bytes that a
// JavaScript string would not keep), copied out of the module's memory into a Uint8Array.
emscripten::val Save() {
  const std::string bytes = Session().Save();
  const emscripten::val view(
      emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
  return emscripten::val::global("Uint8Array").new_(view);
}

emscripten::val Examples() {
  emscripten::val names = emscripten::val::array();
  for (const std::string& n : web::ExampleNames()) names.call<void>("push", n);
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(fitscaler_page) {
  emscripten::function("start", &Start);
  emscripten::function("step", &Step);
  emscripten::function("preview", &Preview);
  emscripten::function("save", &Save);
  emscripten::function("examples", &Examples);
}
