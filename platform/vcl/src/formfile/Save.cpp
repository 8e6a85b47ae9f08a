// Saving a form in the format and code page it was read in (or those asked for), and
// converting form files between text and binary without the model.
#include <algorithm>

#include "../CodePoints.h"
#include "Encoding.h"
#include "Lexer.h"
#include "Source.h"
#include "Tree.h"
#include "vcl/FormFile.h"

namespace vcl {

namespace {

// The text in the code page; a character it cannot hold outside strings (which hold such
// characters as #NNN) is an error naming it.
std::string Encode(const std::string& text, int codePage) {
  std::string out;
  // The whole text is tried first. The loop below runs only after that has failed, to find the
  // character to name in the error.
  if (formfile::EncodeUtf8Text(text, codePage, out)) return out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    bool truncated;
    const std::size_t length = detail::DecodeUtf8(text, i, cp, truncated);
    std::string bytes;
    // A length of 0 means no character could be decoded at i, so the message then quotes that
    // single byte.
    if (length == 0 || !formfile::EncodeChar(cp, codePage, bytes))
      throw EConvertError(u"'" + FromUtf8(text.substr(i, std::max<std::size_t>(length, 1))) +
                          u"' cannot be written in " + FromUtf8(formfile::CodePageName(codePage)));
    i += length;
  }
  return out;
}

std::string ToBinary(const std::string& utf8Text, int codePage) {
  formfile::Lexer lexer(utf8Text, "");
  return formfile::WriteBinaryTree(formfile::ReadTextTree(lexer), codePage);
}

// The code page of one-byte strings: the one read, or the reader's default.
int AnsiCodePage(int codePage) {
  // UTF-8 is no code page for one-byte strings, so it gives way to the default of TReadOptions.
  return codePage == formfile::kUtf8 ? TReadOptions().CodePage : codePage;
}

}  // namespace

// Gives 0 for an unknown name, the value that SaveComponent and ConvertFormFile take as "none
// asked for".
int CodePageByName(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // "Windows-1251" becomes "1251" and "cp65001" becomes "65001"; "windows-31j" is left as "31j",
  // which is why that is matched below.
  for (const std::string_view prefix : {"windows-", "cp"})
    if (lower.starts_with(prefix)) lower.erase(0, prefix.size());
  if (lower == "utf-8" || lower == "utf8" || lower == "65001") return formfile::kUtf8;
  if (lower == "shift_jis" || lower == "shift-jis" || lower == "sjis" || lower == "31j") return 932;
  for (const int codePage : {1250, 1251, 1252, 932})
    if (lower == std::to_string(codePage)) return codePage;
  return 0;
}

bool IsBinaryFormFile(std::string_view bytes) {
  return formfile::IsBinaryForm(bytes);
}

std::string SaveComponent(TComponent& root, const TSaveOptions& options) {
  // A root without a record or source is saved as text in UTF-8 unless the options say otherwise.
  const formfile::FileRecord* record = root.FileRecord();
  const formfile::SourceFile* source = record && record->Source ? record->Source->File.get() : nullptr;
  const TFormFormat format =
      options.Format.value_or(source && source->Binary ? TFormFormat::Binary : TFormFormat::Text);
  if (format == TFormFormat::Binary) {
    const int ansi = AnsiCodePage(options.CodePage != 0 ? options.CodePage
                                  : source              ? source->CodePage
                                                        : formfile::kUtf8);
    // The text in between is UTF-8, so no character is lost before the tree is written; ansi
    // matters only in that last step.
    const std::string form = ToBinary(formfile::WriteOverSource(root, formfile::kUtf8), ansi);
    return source && source->Binary ? formfile::WithResourceHeader(source->ResourceHeader, form) : form;
  }
  // A binary source's code page describes only its one-byte strings, so a form read from binary
  // with 1251 is saved as text in UTF-8.
  const int codePage = options.CodePage != 0       ? options.CodePage
                       : source && !source->Binary ? source->CodePage
                                                   : formfile::kUtf8;
  // Both calls need the same code page: the first writes characters it lacks as #NNN within
  // strings, so Encode fails only on those elsewhere, such as in a component name.
  return Encode(formfile::WriteOverSource(root, codePage), codePage);
}

// The result is written anew from the tree, so the source's layout is not kept, even from text to
// text, nor is a binary file's resource header.
std::string ConvertFormFile(std::string_view bytes, TFormFormat to, const TReadOptions& options,
                            int codePage) {
  std::shared_ptr<formfile::SourceFile> source = formfile::ReadSource(bytes, options);
  const formfile::ObjectNode tree = formfile::ReadSourceTree(*source, options.FileName);
  if (to == TFormFormat::Binary)
    return formfile::WriteBinaryTree(tree, AnsiCodePage(codePage != 0 ? codePage : source->CodePage));
  // With codePage 0, a text file read as 1252 stays in 1252, while a binary one becomes UTF-8.
  const int target = codePage != 0 ? codePage : source->Binary ? formfile::kUtf8 : source->CodePage;
  std::string text;
  formfile::WriteObjectText(text, tree, 0, nullptr, target);
  return Encode(text, target);
}

}  // namespace vcl
