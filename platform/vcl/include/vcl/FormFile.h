// Form files: nested "object Name: TClass ... end" blocks ("inline" for frames that own
// what they contain, "inherited" for components an ancestor made), "Prop = value" lines
// with values of every shape, and the named extra values that components declare through
// DefineProperties; as text (UTF-8, or an old code page) or in the binary form that begins
// with the signature TPF0.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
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
  // The code page of bytes that are not UTF-8: a lenient read takes a text file that is not
  // valid UTF-8 and has no byte-order mark to be in it (warning once, at line 0); a strict
  // read refuses such a file. Binary files' one-byte strings are in it too. One of 1250,
  // 1251, 1252 and 932 (see CodePageByName).
  int CodePage = 1252;
  // The files of the forms this one inherits from, furthest first, as bytes like the
  // form's own (text or binary, in the code page above). Each is read into the root before
  // the form's own file, which then changes what they made ("inherited" blocks) and adds
  // to it ("object" blocks, placed by their index); what they made is written back as
  // inherited.
  std::vector<TFormSource> Ancestors = {};
};

// The code page a name gives ("1252", "cp1252", "windows-1252", "932", "shift_jis",
// "utf-8", any letter case): 1250, 1251, 1252, 932, or 65001 for UTF-8; 0 for a name not known.
int CodePageByName(std::string_view name);

enum class TFormFormat { Text, Binary };

// How a form is saved. By default as it was read: a form read from a file is written over
// the text it was read from, so that a form saved unchanged is the file it was read from,
// byte for byte, and a changed form differs only where it changed: lines whose values are
// unchanged are written back as they were (order, notation, line breaks), a changed value
// in its line's place, a value that no line gave after its neighbours; the file's format,
// code page and line breaks are kept.
struct TSaveOptions {
  std::optional<TFormFormat> Format;  // by default the format read (text for a form not read)
  int CodePage = 0;                   // of text; 0: the code page read (UTF-8 for a form not read)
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
// EParserError at the value's place, with the model's exception nested in it (in a binary
// file, at line 0 with the offset in the message). Files are at most 16 MiB, with objects
// nested at most 200 levels deep; text is strict UTF-8 (or as CodePage says). What was read
// is kept for SaveComponent.
void ReadComponent(TComponent& root, std::string_view bytes, const TReadOptions& options = {});
void ReadComponentFile(TComponent& root, const std::string& path, TReadOptions options = {});

// Writes the root and everything it owns as UTF-8 text, every component anew: every
// published property that differs from its declared default (always, when it declares none;
// strings when not empty, events when assigned) and the extra values of DefineProperties.
std::string WriteComponent(TComponent& root);

// A stream that refused a form being written to it.
class EWriteError : public Exception {
 public:
  EWriteError(const UnicodeString& message, std::string streamName)
      : Exception(message), streamName_(std::move(streamName)) {}
  const std::string& StreamName() const { return streamName_; }

 private:
  std::string streamName_;
};

// Writes the form to a stream and flushes it; a stream that fails at any point raises
// EWriteError naming it ("Cannot write the form to 'NAME': REASON"), so that a short file is
// never taken for a written one.
void WriteComponent(TComponent& root, std::ostream& stream, const std::string& streamName);
// The bytes of the root's form file, as the options say. Raises EConvertError when a name
// cannot be written in the code page asked for (strings take #NNN codes for what it cannot
// hold).
std::string SaveComponent(TComponent& root, const TSaveOptions& options = {});

// Converts a form file between text and binary without the model (any class, any property),
// as designers' own converters do: read as ReadComponent reads it (options.Lenient decides
// whether a text file that is not UTF-8 is read in options.CodePage), written in the format
// given; text in the code page given (0: the code page a text file was read in, UTF-8 for a
// binary file). Malformed input raises EParserError.
std::string ConvertFormFile(std::string_view bytes, TFormFormat to, const TReadOptions& options = {},
                            int codePage = 0);

// Whether the bytes are a binary form file (told apart from text by their first bytes).
bool IsBinaryFormFile(std::string_view bytes);

}  // namespace vcl
