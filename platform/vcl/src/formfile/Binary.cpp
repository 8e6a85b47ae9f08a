// Binary form files: the signature "TPF0" (behind a resource header in files of 16-bit
// resource tools), then the root object: an optional flags byte (inherited, child position,
// inline) with the position's integer, class and name as short strings, "Name value" pairs
// until an empty name, children until a zero byte. Every value starts with its type byte.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "../CodePoints.h"
#include "../Identifiers.h"
#include "Encoding.h"
#include "Tree.h"

namespace vcl::formfile {

namespace {

// The bits of a number as another type of the same size (std::bit_cast, which the WebAssembly
// build's standard library lacks).
template <class To, class From>
To BitCast(const From& from) {
  // Both types must have the same size, or the copy below would leave bytes unset or run past one
  // of them. Copying through memcpy also avoids the undefined behaviour of reading a float's
  // storage through a pointer to an integer type.
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// These numbers are the type bytes in the file, so they are part of the format and must not be
// renumbered. The reader accepts each except vaNull, which it refuses by name; the writer emits
// neither vaDouble nor vaUTF8String, so such values are written back as another type.
enum ValueType : std::uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};

// Bits of the low half of an object's flags byte. The high half is all ones, which is how
// ReadObject tells the byte from the length of a class name: F1 is an inherited root, F6 an inline
// object with a child position.
constexpr std::uint8_t kInherited = 1, kChildPos = 2, kInline = 4;
constexpr std::string_view kSignature = "TPF0";
// Objects and values recurse on the call stack, so this bounds how deep a damaged or extreme file
// can drive the reader. Values go on counting from the depth of the object that holds them.
constexpr int kMaxDepth = 200;
// Far beyond any real value: a damaged length cannot make the reader reserve gigabytes.
constexpr std::size_t kMaxLength = 16u << 20;

// Where the signature begins: 0, or past a resource header (FF, the type as a word,
// the name as FF and a word or as a zero-ended string, the memory flags as a word and the
// size as a double word). npos when neither.
std::size_t SignatureAt(std::string_view bytes) {
  // substr shortens its count at the end of the input, so a text of fewer than four bytes simply
  // compares unequal.
  if (bytes.substr(0, 4) == kSignature) return 0;
  if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF) return std::string_view::npos;
  // Skips the FF and the type word; the type itself is not looked at here. With the name "FORM"
  // the zero is at 7, so the flags start at 8 and the signature is expected at 14.
  std::size_t at = 3;
  if (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
    at += 3;
  } else {
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos) return std::string_view::npos;
    at = end + 1;
  }
  at += 6;
  // The skips above may have gone past the end, and substr throws for a start beyond the size, so
  // the bound is tested first.
  return at < bytes.size() && bytes.substr(at, 4) == kSignature ? at : std::string_view::npos;
}

// The value's text in the file's notation: floats with enough digits to give the same
// number back, and their type letter.
std::string FloatText(long double value, char suffix) {
  // Tries one significant digit, then two, and so on, and stops at the first text that converts
  // back to exactly the same long double. 12 gives "1e+01", which is 10, then "12", which becomes
  // "12.0"; 100 is already exact as "1e+02". Twenty-one digits are enough for a 64-bit mantissa.
  char buffer[64];
  for (int digits = 1; digits <= 21; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, value);
    if (std::strtold(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  // Always with a fraction or an exponent, so that it reads back as a float.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  // The letter goes last, after any ".0", because WriteFloat looks at the final character alone to
  // choose the type.
  if (suffix != 0) text += suffix;
  return text;
}

// Turns the bytes into an object tree in one forward pass. Each helper takes its bytes at at_ and
// moves it on, and at_ never passes the end of the input, which the subtraction in Bytes relies
// on. Any damage ends in Fail, which throws, so no half-read tree is returned.
class BinaryReader {
 public:
  BinaryReader(std::string_view bytes, std::string fileName, int codePage)
      : bytes_(bytes), fileName_(std::move(fileName)), codePage_(codePage) {}

  // Finds the signature, reads the root with all its children, then insists that nothing but
  // padding is left. Bytes after the root mean that a length or an end mark was misread, so they
  // are an error rather than ignored.
  ObjectNode Read() {
    at_ = SignatureAt(bytes_);
    if (at_ == std::string_view::npos) Fail(0, "the signature TPF0");
    at_ += kSignature.size();
    ObjectNode root = ReadObject(0);
    if (at_ != bytes_.size() && !TrailingPadding()) Fail(at_, "the end of the file after the root object");
    return root;
  }

 private:
  [[noreturn]] void Fail(std::size_t offset, const std::string& expected,
                         const std::string& found = "") const {
    // An explicit finding wins; otherwise an offset at or past the end is reported as the end of
    // the file, and any other offset gets no "found" part. This is why Bytes passes the input's
    // size when too little is left.
    const std::string what = !found.empty()            ? ", found " + found
                             : offset >= bytes_.size() ? ", found the end of the file"
                                                       : "";
    // A binary file has no lines or columns, so the position is zero and the byte offset in the
    // message tells where the damage is.
    throw ParserError(fileName_, SourcePos{0, 0},
                      "Damaged binary form file at offset " + std::to_string(offset) + ": " + expected +
                          " expected" + what);
  }

  // Resource tools pad what follows the form to a multiple of four bytes with zeros.
  bool TrailingPadding() const {
    // Accepts at most three bytes, all zero. With nothing left the search finds nothing either, so
    // an empty rest passes too.
    return bytes_.size() - at_ < 4 && bytes_.find_first_not_of('\0', at_) == std::string_view::npos;
  }

  std::uint8_t Byte(const char* what) {
    if (at_ >= bytes_.size()) Fail(at_, what);
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }

  std::string_view Bytes(std::size_t n, const char* what) {
    // Compares n with what is left instead of adding it to at_, so that a huge length cannot
    // overflow the sum.
    if (n > bytes_.size() - at_) Fail(bytes_.size(), what);
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }

  std::uint64_t Unsigned(std::size_t n, const char* what) {
    const std::string_view b = Bytes(n, what);
    std::uint64_t v = 0;
    // The file is little-endian, so the loop runs from the last byte to the first: 2C 01 gives 01,
    // then 01 << 8 | 2C, which is 300.
    for (std::size_t i = n; i-- > 0;) v = v << 8 | static_cast<std::uint8_t>(b[i]);
    return v;
  }

  // Reads the four-byte length of a long string or binary data. The limit is checked before the
  // caller takes any bytes, and the error points at the length field itself, whose start is kept
  // in at.
  std::size_t Length(const char* what) {
    const std::size_t at = at_;
    const auto n = static_cast<std::uint32_t>(Unsigned(4, what));
    if (n > kMaxLength) Fail(at, std::string(what) + " of at most 16 MiB", std::to_string(n));
    return n;
  }

  // A short string that must hold a name (class, component, property, identifier).
  std::string Name(const char* what, bool mayBeEmpty) {
    // Kept so that an error points at the length byte, since at_ has moved past the name by the
    // time the name is checked. An empty name is let through only where it has a meaning: an
    // unnamed component or the end of a set.
    const std::size_t at = at_;
    const std::uint8_t n = Byte(what);
    std::string name(Bytes(n, what));
    if ((n == 0 && !mayBeEmpty) || (n > 0 && !vcl::detail::IsName(name))) Fail(at, what);
    return name;
  }

  // Reads a property name such as "Font.Name". PartPos gets one entry for each dotted part, two
  // here, and all are zero because a binary file has no source positions.
  void Path(Property& property) {
    const std::size_t at = at_;
    const std::uint8_t n = Byte("a property name");
    property.Path.assign(Bytes(n, "a property name"));
    if (!vcl::detail::IsDottedName(property.Path)) Fail(at, "a property name");
    property.PartPos.assign(
        static_cast<std::size_t>(std::count(property.Path.begin(), property.Path.end(), '.')) + 1,
        SourcePos{0, 0});
  }

  // An identifier value, which may name a component inside a frame or an ancestor.
  std::string Identifier() {
    const std::size_t at = at_;
    const std::uint8_t n = Byte("an identifier");
    std::string name(Bytes(n, "an identifier"));
    if (!vcl::detail::IsDottedName(name)) Fail(at, "an identifier");
    return name;
  }

  // Reads one object and, by recursion, its children: optional flags, class, name, properties up
  // to a zero byte, children up to another. The order is fixed by the format, as nothing but the
  // flags byte announces what comes next.
  ObjectNode ReadObject(int depth) {
    if (depth > kMaxDepth) Fail(at_, "objects nested at most " + std::to_string(kMaxDepth) + " levels deep");
    ObjectNode node;
    node.Offset = at_;
    ObjectHeader& header = node.Header;
    std::uint8_t flags = 0;
    // Only peeks: without the F0 mark the byte is the length of the class name and must stay
    // unread. At the end of the input a zero stands in, so that Name below reports the missing
    // class name.
    if ((static_cast<std::uint8_t>(at_ < bytes_.size() ? bytes_[at_] : 0) & 0xF0) == 0xF0) {
      flags = Byte("the object's flags") & 0x0F;
      if (flags & ~(kInherited | kChildPos | kInline))
        Fail(at_ - 1, "an object's flags (inherited, child position, inline)");
      // Inline takes precedence when both bits are set, and the tree then keeps no trace of the
      // inherited bit.
      header.Kind = flags & kInline      ? ObjectHeader::Keyword::Inline
                    : flags & kInherited ? ObjectHeader::Keyword::Inherited
                                         : ObjectHeader::Keyword::Object;
      if (flags & kChildPos) {
        // The position is stored as an ordinary value with its own type byte, so it is read like
        // one and then checked. A number beyond 32 bits is refused because it would be left out of
        // Number.
        const std::size_t at = at_;
        const Value index = ReadValue(depth);
        if (index.K != Value::Kind::Integer || index.Wide) Fail(at, "an integer child position");
        header.HasIndex = true;
        header.Index = index.Number;
      }
    }
    header.ClassName = Name("a class name", false);
    for (char c : header.ClassName)
      if (static_cast<unsigned char>(c) >= 0x80) Fail(node.Offset, "a class name of ASCII letters");
    header.Name = Name("a component name", true);
    // Being at the end of the input counts as "go on", so the body runs and its first read fails
    // with a proper message. Without that half of the test a cut-off file would be indexed past
    // its end. The other loops that run to a zero byte work the same way.
    while (at_ >= bytes_.size() || bytes_[at_] != '\0') {
      Property& property = node.Props.emplace_back();
      property.Offset = at_;
      Path(property);
      property.Holder.push_back(ReadValue(depth));
    }
    // Steps over the zero that ends the properties. It has the same byte as an empty property
    // name, which is why Path never has to accept one.
    ++at_;
    while (at_ >= bytes_.size() || bytes_[at_] != '\0') node.Children.push_back(ReadObject(depth + 1));
    // EndOffset is the place of the object's closing zero, while Offset is its first byte, the
    // flags byte if there is one.
    node.EndOffset = at_++;
    return node;
  }

  // Reads a type byte and then the payload it calls for. The depth grows only for lists and
  // collections, the kinds that hold further values.
  Value ReadValue(int depth) {
    Value value;
    const std::size_t at = at_;
    const std::uint8_t type = Byte("a value");
    value.BinaryType = type;
    auto integer = [&](std::size_t n) {
      const std::uint64_t bits = Unsigned(n, "an integer");
      // Shifts the value's top bit up to bit 63 and back down, which spreads the sign: the single
      // byte FF becomes -1, not 255. Eight bytes need no shift.
      const std::int64_t v = n == 8 ? static_cast<std::int64_t>(bits)
                                    : static_cast<std::int64_t>(bits << (64 - 8 * n)) >> (64 - 8 * n);
      value.K = Value::Kind::Integer;
      // Number holds 32 bits. A wider value is marked Wide and lives in Text alone, from which the
      // writer takes it back.
      value.Wide = v < INT32_MIN || v > INT32_MAX;
      if (!value.Wide) value.Number = static_cast<std::int32_t>(v);
      value.Text = std::to_string(v);
    };
    auto identifier = [&](const std::string& text) {
      value.K = Value::Kind::Identifier;
      value.Text = text;
    };
    auto string = [&](std::string_view bytes, int codePage) {
      std::string utf8;
      std::size_t bad = 0;
      // Bytes has already moved at_ past the string, so its start is worked out backwards and the
      // index of the undecodable byte added.
      if (!DecodeCodePage(bytes, codePage, utf8, bad))
        Fail(at_ - bytes.size() + bad, "text of the code page");
      value.K = Value::Kind::String;
      value.Str = FromUtf8(utf8);
    };
    switch (type) {
      case vaNull:
        Fail(at, "a value", "type byte 0");
      case vaList:
        if (depth >= kMaxDepth)
          Fail(at, "values nested at most " + std::to_string(kMaxDepth) + " levels deep");
        value.K = Value::Kind::List;
        while (at_ >= bytes_.size() || bytes_[at_] != '\0') value.Items.push_back(ReadValue(depth + 1));
        ++at_;
        return value;
      case vaInt8:
        integer(1);
        return value;
      case vaInt16:
        integer(2);
        return value;
      case vaInt32:
        integer(4);
        return value;
      case vaInt64:
        integer(8);
        return value;
      case vaExtended: {
        const std::string_view b = Bytes(10, "an extended float");
        const std::uint64_t mantissa = [&] {
          std::uint64_t m = 0;
          for (int i = 7; i >= 0; --i) m = m << 8 | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
          return m;
        }();
        const unsigned se =
            static_cast<std::uint8_t>(b[8]) | static_cast<unsigned>(static_cast<std::uint8_t>(b[9])) << 8;
        // The low 15 bits of the last two bytes are the biased exponent, the top bit is the sign.
        // An exponent of all ones means infinity or not a number, which is refused.
        const int exponent = static_cast<int>(se & 0x7FFF);
        if (exponent == 0x7FFF) Fail(at + 1, "a finite extended float");
        // The mantissa is taken as an integer, so the bias of 16383 and its 63 fraction bits are
        // both subtracted. For 1.0 the exponent is 16383 and the mantissa 2^63, giving 2^63 *
        // 2^-63. Exponent 0 uses the scale of exponent 1, 1 - 16383 - 63 = -16445.
        long double v =
            std::ldexp(static_cast<long double>(mantissa), exponent == 0 ? -16445 : exponent - 16383 - 63);
        if (se & 0x8000) v = -v;
        value.K = Value::Kind::Float;
        value.Text = FloatText(v, 0);
        return value;
      }
      case vaDouble:
      case vaDate: {
        const std::uint64_t bits = Unsigned(8, "a double float");
        const double v = BitCast<double>(bits);
        if (!std::isfinite(v)) Fail(at + 1, "a finite double float");
        value.K = Value::Kind::Float;
        // A plain double gets no letter, just like an extended float, so only BinaryType still
        // tells the two apart.
        value.Text = FloatText(v, type == vaDate ? 'd' : 0);
        return value;
      }
      case vaSingle: {
        const float v = BitCast<float>(static_cast<std::uint32_t>(Unsigned(4, "a single float")));
        if (!std::isfinite(v)) Fail(at + 1, "a finite single float");
        value.K = Value::Kind::Float;
        value.Text = FloatText(v, 's');
        return value;
      }
      case vaCurrency: {
        // Ten-thousandths in a 64-bit integer, written with their four decimals.
        const auto v = static_cast<std::int64_t>(Unsigned(8, "a currency value"));
        // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose
        // magnitude no signed one can hold.
        const std::uint64_t magnitude =
            v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        std::string fraction = std::to_string(magnitude % 10000);
        value.K = Value::Kind::Float;
        // The fraction is padded on the left to four digits and the sign put on separately: -5
        // becomes "-0.0005c", where a plain division would lose the sign with the zero.
        value.Text = (v < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." +
                     std::string(4 - fraction.size(), '0') + fraction + "c";
        return value;
      }
      case vaString:
        string(Bytes(Byte("a string's length"), "a string"), codePage_);
        return value;
      case vaLString:
        string(Bytes(Length("a string's length"), "a string"), codePage_);
        return value;
      case vaUTF8String:
        // This type carries its own encoding, so the form's code page is not used.
        string(Bytes(Length("a string's length"), "a string"), kUtf8);
        return value;
      case vaWString: {
        // The length counts 16-bit units, not bytes, hence the doubling. The units are stored as
        // they come, without passing through a code page.
        const std::size_t n = Length("a string's length");
        const std::string_view b = Bytes(n * 2, "a string");
        value.K = Value::Kind::String;
        for (std::size_t i = 0; i < n; ++i)
          value.Str += static_cast<char16_t>(static_cast<std::uint8_t>(b[2 * i]) |
                                             static_cast<std::uint8_t>(b[2 * i + 1]) << 8);
        return value;
      }
      case vaIdent:
        identifier(Identifier());
        return value;
      case vaFalse:
        // The three constants have a type byte of their own and no payload; they become plain
        // identifiers, which WriteValue recognises again by their text.
        identifier("False");
        return value;
      case vaTrue:
        identifier("True");
        return value;
      case vaNil:
        identifier("nil");
        return value;
      case vaBinary: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        value.K = Value::Kind::Binary;
        for (const char c : Bytes(Length("binary data's length"), "binary data")) {
          value.Text += kHex[static_cast<std::uint8_t>(c) >> 4];
          value.Text += kHex[static_cast<std::uint8_t>(c) & 15];
        }
        return value;
      }
      case vaSet:
        value.K = Value::Kind::Set;
        for (;;) {
          // A set is a run of short strings ended by an empty one, so there is no count to read
          // and an empty name is the normal way out.
          Value element;
          element.K = Value::Kind::Identifier;
          element.Text = Name("a set element", true);
          if (element.Text.empty()) return value;
          value.Items.push_back(std::move(element));
        }
      case vaCollection:
        if (depth >= kMaxDepth)
          Fail(at, "values nested at most " + std::to_string(kMaxDepth) + " levels deep");
        value.K = Value::Kind::Collection;
        while (at_ >= bytes_.size() || bytes_[at_] != '\0') {
          CollectionItem& item = value.Things.emplace_back();
          const std::size_t itemAt = at_;
          const std::uint8_t next = Byte("a collection item");
          // An item may begin with its index, and the integer type bytes 2 to 4 cannot be confused
          // with the 1 that opens its properties. An eight-byte integer is not taken as an index,
          // so Number is always filled in. The byte is given back in both branches, as ReadValue
          // or the check below reads it again.
          if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
            --at_;
            const Value index = ReadValue(depth + 1);
            item.HasIndex = true;
            item.Index = index.Number;
          } else {
            --at_;
          }
          if (Byte("a collection item (type byte 1)") != vaList)
            Fail(itemAt, "a collection item (type byte 1)");
          while (at_ >= bytes_.size() || bytes_[at_] != '\0') {
            Property& property = item.Props.emplace_back();
            property.Offset = at_;
            Path(property);
            property.Holder.push_back(ReadValue(depth + 1));
          }
          // Closes this item's properties; the matching step after the loop closes the whole
          // collection.
          ++at_;
        }
        ++at_;
        return value;
      default:
        Fail(at, "a value's type byte (1 to 21)", std::to_string(type));
    }
  }

  // A view, so the caller's bytes must stay alive until Read has returned.
  std::string_view bytes_;
  std::string fileName_;
  int codePage_;
  std::size_t at_ = 0;
};

// The writing side: each value in the type that holds it, integers in the fewest bytes.
class BinaryWriter {
 public:
  explicit BinaryWriter(int codePage) : codePage_(codePage) {}

  std::string Write(const ObjectNode& root) {
    out_ = kSignature;
    WriteObject(root);
    return std::move(out_);
  }

 private:
  void Unsigned(std::uint64_t v, int n) {
    // Lowest byte first, the mirror of the reader's Unsigned. Negative numbers arrive as their
    // two's complement, so -2 in two bytes is FE FF.
    for (int i = 0; i < n; ++i, v >>= 8) out_ += static_cast<char>(v & 0xFF);
  }

  void ShortString(const std::string& s) {
    // The length is a single byte, so a longer name cannot be written at all. Index 40 is certain
    // to exist here, and stepping back over UTF-8 continuation bytes keeps the shortened name
    // valid.
    if (s.size() > 255) {
      // The message shows the name's start, cut between whole characters.
      std::size_t cut = 40;
      while ((static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
      throw EConvertError(u"Name longer than 255 bytes: " + FromUtf8(s.substr(0, cut)) + u"...");
    }
    out_ += static_cast<char>(s.size());
    out_ += s;
  }

  void Integer(std::int64_t v) {
    // The ranges are signed: 127 still takes one byte, while 200 needs two and is written as
    // vaInt16 with C8 00.
    if (v >= INT8_MIN && v <= INT8_MAX) {
      out_ += static_cast<char>(vaInt8);
      Unsigned(static_cast<std::uint64_t>(v), 1);
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
      out_ += static_cast<char>(vaInt16);
      Unsigned(static_cast<std::uint64_t>(v), 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
      out_ += static_cast<char>(vaInt32);
      Unsigned(static_cast<std::uint64_t>(v), 4);
    } else {
      out_ += static_cast<char>(vaInt64);
      Unsigned(static_cast<std::uint64_t>(v), 8);
    }
  }

  void WriteObject(const ObjectNode& node) {
    const ObjectHeader& header = node.Header;
    // Mirrors ReadObject. A plain object without a child position gets no flags byte, and its
    // class name follows directly.
    std::uint8_t flags = header.Kind == ObjectHeader::Keyword::Inline      ? kInline
                         : header.Kind == ObjectHeader::Keyword::Inherited ? kInherited
                                                                           : 0;
    if (header.HasIndex) flags |= kChildPos;
    if (flags != 0) {
      out_ += static_cast<char>(0xF0 | flags);
      if (header.HasIndex) Integer(header.Index);
    }
    ShortString(header.ClassName);
    ShortString(header.Name);
    WriteProps(node.Props);
    for (const ObjectNode& child : node.Children) WriteObject(child);
    out_ += '\0';
  }

  void WriteProps(const std::vector<Property>& props) {
    for (const Property& property : props) {
      ShortString(property.Path);
      WriteValue(property.V());
    }
    // A zero length, that is an empty name, ends the properties. WriteObject and the items of a
    // collection both depend on it.
    out_ += '\0';
  }

  // A binary file holds only finite numbers in each type's range (its reader refuses the
  // rest), so a text value beyond them is refused by its text rather than written as what the
  // conversion happens to give.
  static void OutOfRange(const std::string& text) {
    throw EConvertError(u"Number out of range for a binary form: " + FromUtf8(text));
  }

  void WriteFloat(const std::string& text) {
    const char last = text.empty() ? 0 : text.back();
    // Cuts off a type letter before converting: "0.5s" becomes "0.5" and last chooses the type.
    // Text that ends in a digit has no letter and goes out as an extended float.
    const std::string digits =
        std::string(text, 0, std::isalpha(static_cast<unsigned char>(last)) ? text.size() - 1 : text.size());
    const long double v = std::strtold(digits.c_str(), nullptr);
    if (!std::isfinite(v)) OutOfRange(text);
    switch (last) {
      case 's':
      case 'S':
        // Checked before the cast, because converting a value beyond the target's range is
        // undefined.
        if (std::fabs(v) > std::numeric_limits<float>::max()) OutOfRange(text);
        out_ += static_cast<char>(vaSingle);
        Unsigned(BitCast<std::uint32_t>(static_cast<float>(v)), 4);
        return;
      case 'c':
      case 'C': {
        // Ten-thousandths in a signed 64-bit integer.
        const long double units = std::roundl(v * 10000);
        // The upper bound is exclusive, as 2^63 itself does not fit. Written as a negated "in
        // range" test, it would refuse a NaN too; an infinity from the multiplication fails it as
        // well. 1.2345 passes as 12345.
        if (!(units >= -0x1p63L && units < 0x1p63L)) OutOfRange(text);
        out_ += static_cast<char>(vaCurrency);
        Unsigned(static_cast<std::uint64_t>(static_cast<std::int64_t>(units)), 8);
        return;
      }
      case 'd':
      case 'D':
        if (std::fabs(v) > std::numeric_limits<double>::max()) OutOfRange(text);
        out_ += static_cast<char>(vaDate);
        Unsigned(BitCast<std::uint64_t>(static_cast<double>(v)), 8);
        return;
      default:
        break;
    }
    // The 80-bit extended layout: a 64-bit mantissa with its leading one, a 15-bit biased
    // exponent and the sign; below the smallest normal exponent the mantissa goes without
    // its leading one under exponent 0.
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to but not including 1, whereas the format counts from 1,
    // hence exponent - 1. For 1.0 it gives 0.5 and 1, so the mantissa is 0.5 * 2^64 = 2^63 and the
    // stored exponent 16383.
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    out_ += static_cast<char>(vaExtended);
    std::uint64_t mantissa = 0;
    unsigned se = 0;
    if (fraction != 0 && exponent - 1 + 16383 >= 1) {
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
      se = static_cast<unsigned>(exponent - 1 + 16383);
    } else if (fraction != 0) {
      // Undoes the scale of -16445 that the reader applies under exponent 0. Zero takes neither
      // branch and keeps both fields at zero.
      mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(v), 16445));
    }
    // signbit rather than a comparison with zero, so that negative zero keeps its sign.
    if (std::signbit(v)) se |= 0x8000;
    Unsigned(mantissa, 8);
    Unsigned(se, 2);
  }

  // One byte a character in the code page where it holds them all (as files of the code
  // page's time have them), else two.
  void WriteString(const UnicodeString& s) {
    // Encodes as it tests and stops at the first character the code page lacks; the partial result
    // is then dropped and the string written in 16-bit units. The choice between the short and
    // long form goes by encoded bytes: 255 still fit a one-byte length, 256 do not.
    std::string bytes;
    bool held = true;
    for (std::size_t i = 0; i < s.size() && held; ++i)
      held = !vcl::detail::IsSurrogate(s[i]) && EncodeChar(s[i], codePage_, bytes);
    if (held && bytes.size() <= 255) {
      out_ += static_cast<char>(vaString);
      out_ += static_cast<char>(bytes.size());
    } else if (held) {
      out_ += static_cast<char>(vaLString);
      Unsigned(bytes.size(), 4);
    } else {
      out_ += static_cast<char>(vaWString);
      Unsigned(s.size(), 4);
      for (const char16_t c : s) Unsigned(c, 2);
      return;
    }
    out_ += bytes;
  }

  void WriteValue(const Value& value) {
    switch (value.K) {
      case Value::Kind::Integer:
        // A wide number exists only as decimal text, so it is parsed back from there.
        Integer(value.Wide ? std::strtoll(value.Text.c_str(), nullptr, 10) : value.Number);
        return;
      case Value::Kind::Float:
        WriteFloat(value.Text);
        return;
      case Value::Kind::String:
        WriteString(value.Str);
        return;
      case Value::Kind::Identifier:
        // Compared without regard to case, so "TRUE" in a text form gets the constant's type byte
        // and reads back as "True".
        if (vcl::detail::SameIdent(value.Text, "True")) {
          out_ += static_cast<char>(vaTrue);
        } else if (vcl::detail::SameIdent(value.Text, "False")) {
          out_ += static_cast<char>(vaFalse);
        } else if (vcl::detail::SameIdent(value.Text, "nil")) {
          out_ += static_cast<char>(vaNil);
        } else {
          out_ += static_cast<char>(vaIdent);
          ShortString(value.Text);
        }
        return;
      case Value::Kind::Set:
        out_ += static_cast<char>(vaSet);
        for (const Value& element : value.Items) ShortString(element.Text);
        out_ += '\0';
        return;
      case Value::Kind::List:
        out_ += static_cast<char>(vaList);
        for (const Value& item : value.Items) WriteValue(item);
        out_ += '\0';
        return;
      case Value::Kind::Collection:
        out_ += static_cast<char>(vaCollection);
        for (const CollectionItem& item : value.Things) {
          // The index is optional and comes before the item's opening byte, in the order the
          // reader expects.
          if (item.HasIndex) Integer(item.Index);
          out_ += static_cast<char>(vaList);
          WriteProps(item.Props);
        }
        out_ += '\0';
        return;
      case Value::Kind::Binary: {
        out_ += static_cast<char>(vaBinary);
        // Two hex digits make one byte. Halving rounds down and the loop needs a full pair, so the
        // length and the bytes written agree even for an odd number of digits.
        Unsigned(value.Text.size() / 2, 4);
        for (std::size_t i = 0; i + 1 < value.Text.size(); i += 2)
          out_ += static_cast<char>(std::stoi(value.Text.substr(i, 2), nullptr, 16));
        return;
      }
    }
  }

  int codePage_;
  std::string out_;
};

}  // namespace

// The signature, or the start of a resource header of form data (type 10, raw data): a
// damaged header is then reported as such rather than as text.
bool IsBinaryForm(std::string_view bytes) {
  return SignatureAt(bytes) != std::string_view::npos ||
         bytes.starts_with(std::string_view("\xFF\x0A\x00", 3));
}

ObjectNode ReadBinaryTree(std::string_view bytes, const std::string& fileName, int codePage) {
  return BinaryReader(bytes, fileName, codePage).Read();
}

std::string WriteBinaryTree(const ObjectNode& root, int codePage) {
  return BinaryWriter(codePage).Write(root);
}

std::string ResourceHeaderOf(std::string_view bytes) {
  const std::size_t at = SignatureAt(bytes);
  // Empty both when the signature comes first and when there is none, so the result alone does not
  // tell whether the bytes are a form.
  return at == std::string_view::npos ? std::string() : std::string(bytes.substr(0, at));
}

std::string WithResourceHeader(std::string header, const std::string& form) {
  // The size field is the last four bytes of the header, so anything shorter has none to fill in
  // and the form is returned alone; that covers the empty result of ResourceHeaderOf. A form of
  // 300 bytes gets 2C 01 00 00. The size counts the form from its signature on, without the
  // header.
  if (header.size() < 4) return form;
  const auto size = static_cast<std::uint32_t>(form.size());
  for (std::size_t i = 0; i < 4; ++i)
    header[header.size() - 4 + i] = static_cast<char>(size >> (8 * i) & 0xFF);
  return header + form;
}

}  // namespace vcl::formfile
