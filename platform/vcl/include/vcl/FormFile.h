// Text form files: nested "object Name: TClass ... end" blocks ("inline" for frames that
// own what they contain, "inherited" for components an ancestor made), "Prop = value"
// lines with values of every shape, and the named extra values that components declare
// through DefineProperties.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// A form file's text and the name that messages give it.
struct TFormSource {
  std::string FileName;
  std::string Text;
};

struct TReadOptions {
  std::string FileName;    // named in error messages
  bool Designing = false;  // sets csDesigning on every component read
  // When set, sees every integer value (with its property's path, as Font.Size; extra values
  // of DefineProperties too) before it is assigned: an exception it throws refuses the value at its place, as
  // a setter's would. Lets a program hold the values of a file to the range it can work with.
  std::function<void(const std::string& path, std::int32_t value)> CheckInteger = nullptr;
  // Lenient: a class the model does not know becomes a plain control (TStandIn) of the
  // file's bounds, and a property it does not know is kept and written back; each is
  // reported once through Warning. Strict (the default): both are errors.
  bool Lenient = false;
  std::function<void(const std::string& file, int line, int column, const std::string& message)> Warning =
      nullptr;
  // The files of the forms this one inherits from, furthest first. Each is read into the
  // root before the form's own text, which then changes what they made ("inherited"
  // blocks) and adds to it ("object" blocks, placed by their index); what they made is
  // written back as inherited.
  std::vector<TFormSource> Ancestors = {};
};

// The class name a form file gives the component: the model's class name, or the file's
// own where the model stands in for it (a generic form, a frame of its own class, a
// stand-in for an unknown class).
std::string FileClassName(const TComponent& component);

// The paths of the properties kept as written for the component, in the order read.
std::vector<std::string> KeptPropertyPaths(const TComponent& component);

// Reads the file into an existing root (the file's outermost object). The reader sets
// csLoading, creates components through the class registry with their owner and parent,
// assigns properties through their setters, binds the root's published fields and
// events, then calls Loaded on every component read, in reading order, and clears
// csLoading. Malformed input raises EParserError naming the line and column (also at the
// start of its message); every component created by the failed read is freed again. An
// error of the model (a setter refusing a value, a name already taken) becomes such an
// EParserError at the value's place, with the model's exception nested in it. Files are
// strict UTF-8, at most 16 MiB, with objects nested at most 200 levels deep.
void ReadComponent(TComponent& root, std::string_view utf8Text, const TReadOptions& options = {});
void ReadComponentFile(TComponent& root, const std::string& path, TReadOptions options = {});

// Writes the root and everything it owns: every published property that differs from its
// declared default (always, when it declares none; strings when not empty, events when
// assigned) and the extra values of DefineProperties.
std::string WriteComponent(TComponent& root);

}  // namespace vcl
