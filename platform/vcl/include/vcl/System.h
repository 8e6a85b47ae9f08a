// Base of the component model: strings, exceptions, objects and the run-time type
// information by name (published properties, methods and fields) that form files use.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

using UnicodeString = std::u16string;

// UTF-8 <-> UTF-16 at the edges (files, console). FromUtf8 throws EConvertError on bad input.
std::string ToUtf8(const UnicodeString& s);
UnicodeString FromUtf8(std::string_view s);
// Removes leading and trailing blanks and control characters (every code unit <= U+0020).
UnicodeString Trim(const UnicodeString& s);
// printf-style formatting of one integer ("%.4d" gives at least four digits), as UTF-16.
UnicodeString FormatInt(const char* format, int value);

class Exception : public std::runtime_error {
 public:
  explicit Exception(const UnicodeString& message);
  const UnicodeString& Message() const { return message_; }

 private:
  UnicodeString message_;
};

class EInvalidOperation : public Exception {
  using Exception::Exception;
};
class EComponentError : public Exception {
  using Exception::Exception;
};
class EConvertError : public Exception {
  using Exception::Exception;
};
class EPropertyError : public Exception {
  using Exception::Exception;
};
// A malformed form file: names the file, the line and the column (1-based).
class EParserError : public Exception {
 public:
  // Message() names the place before the detail: "file: line L, column C: detail" (the
  // file left out when it has no name).
  EParserError(const UnicodeString& detail, std::string file, int line, int column);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  int Column() const { return column_; }
  // What went wrong, without the place.
  const UnicodeString& Detail() const { return detail_; }

 private:
  UnicodeString detail_;
  std::string file_;
  int line_;
  int column_;
};

class TObject;
struct TClassInfo;
using TClass = const TClassInfo*;

enum class TTypeKind { tkInteger, tkEnumeration, tkSet, tkUString, tkClass, tkMethod };

// A bound method: code plus the object that receives the call.
struct TMethod {
  void* Code = nullptr;
  void* Data = nullptr;
  bool Assigned() const { return Code != nullptr; }
};

// The code address of a published method: a static thunk that calls member M on Data.
template <auto M>
struct MethodThunk;
template <class T, class R, class... A, R (T::*M)(A...)>
struct MethodThunk<M> {
  static R Call(void* self, A... args) { return (static_cast<T*>(self)->*M)(args...); }
};
template <auto M>
void* MethodCode() {
  return reinterpret_cast<void*>(&MethodThunk<M>::Call);
}

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  std::string TypeName;                // "Integer", "Boolean", "TFont", "TExitResizeEvent" ...
  std::vector<std::string> EnumNames;  // tkEnumeration (ordinal order) and tkSet (bit order)
  // tkInteger: constants that files give by name (colours); a value with a name is written
  // by its name.
  std::vector<std::pair<std::string, std::int64_t>> IntNames;
  bool HasDefault = false;  // without a default the value is always written
  std::int64_t Default = 0;
  std::function<bool(const TObject&)> IsStored;        // optional: false leaves the value out of files
  std::function<std::int64_t(const TObject&)> GetOrd;  // tkInteger, tkEnumeration, tkSet
  std::function<void(TObject&, std::int64_t)> SetOrd;
  std::function<UnicodeString(const TObject&)> GetStr;  // tkUString
  std::function<void(TObject&, const UnicodeString&)> SetStr;
  std::function<TObject*(const TObject&)> GetObject;  // tkClass: sub-object with its own properties
  std::function<TMethod(const TObject&)> GetMethod;   // tkMethod
  std::function<void(TObject&, const TMethod&)> SetMethod;
};

struct TMethodEntry {
  std::string Name;
  std::string TypeName;  // must equal the event property's TypeName to be bound
  void* Code = nullptr;
};

struct TFieldEntry {
  std::string Name;
  std::function<void*(TObject&)> Address;  // address of the field (a TComponent* slot)
};

// Class information: name, ancestor, virtual constructor, published members.
struct TClassInfo {
  std::string ClassName;
  TClass Parent = nullptr;
  // Virtual constructor for components (owner may be null); null for abstract classes.
  std::function<TObject*(TObject* owner)> Create;
  std::vector<TPropInfo> Props;
  std::vector<TMethodEntry> Methods;
  std::vector<TFieldEntry> Fields;
  // Property paths that forms of this class hold and the model stores as written without
  // acting on them ("Items.Strings", "Font.Charset"); a trailing '*' takes every path that
  // begins with what stands before it ("Margins.*", "On*").
  std::vector<std::string> Kept;

  bool InheritsFrom(TClass other) const;
};

// Published-property lookup through the class and its ancestors; null when not published.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
// Every published property of the class, ancestors' first.
std::vector<const TPropInfo*> GetPropList(TClass cls);
const TMethodEntry* FindMethod(TClass cls, std::string_view name);
// True when the class or an ancestor keeps the property path as written (see Kept).
bool KeepsProperty(TClass cls, std::string_view path);
const TMethodEntry* FindMethodByCode(TClass cls, const void* code);

// Class registry (creation by class name).
void RegisterClass(TClass cls);
TClass FindClass(std::string_view name);  // null when unknown

class TObject {
 public:
  virtual ~TObject() = default;
  virtual TClass ClassType() const = 0;
  std::string ClassName() const { return ClassType()->ClassName; }
  bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
  // Address of the published field of that name (a TComponent* slot), or null.
  virtual void* FieldAddress(const UnicodeString& name);
  // Code address of the published method of that name, or null.
  void* MethodAddress(std::string_view name) const;
};

// The operating system's version, read through the Win32 subset.
int Win32MajorVersion();
int Win32MinorVersion();
bool CheckWin32Version(int major, int minor);

}  // namespace vcl
