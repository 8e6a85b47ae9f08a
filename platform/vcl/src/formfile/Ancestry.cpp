// Finds an inherited form's ancestors: the ancestor class from the declaration of the
// form's class in the program's sources, its form file (text or binary) by the class of its
// root object.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include "../Identifiers.h"
#include "Lexer.h"
#include "Tree.h"
#include "vcl/FormAncestry.h"

namespace vcl {

namespace {

namespace fs = std::filesystem;

// Far more than any real chain of forms; stops one that leads back to itself.
constexpr int kMaxAncestors = 32;
// A source or form file larger than this is nothing these look-ups want.
constexpr std::uintmax_t kMaxFile = 16u << 20;

struct RootHeader {
  bool Inherited = false;
  std::string ClassName;
};

// The root's "object Name: TClass" or "inherited Name: TClass", or nothing for a text that
// does not start so. A binary file is given whole: its header is read with its tree.
std::optional<RootHeader> ReadRootHeader(std::string_view text) {
  try {
    if (formfile::IsBinaryForm(text)) {
      // The code page matters only to strings, which the header's names are not.
      const formfile::ObjectNode tree = formfile::ReadBinaryTree(text, {}, 1252);
      return RootHeader{tree.Header.Kind == formfile::ObjectHeader::Keyword::Inherited,
                        tree.Header.ClassName};
    }
    formfile::Lexer lexer(text, {});
    const formfile::Token keyword = lexer.Next();
    if (!keyword.IsKeyword("object") && !keyword.IsKeyword("inherited")) return std::nullopt;
    const formfile::Token first = lexer.Next();
    if (first.Kind != formfile::TokenKind::Identifier) return std::nullopt;
    RootHeader header{keyword.IsKeyword("inherited"), first.Text};
    if (lexer.Peek().IsSymbol(':')) {
      lexer.Next();
      const formfile::Token cls = lexer.Next();
      if (cls.Kind != formfile::TokenKind::Identifier) return std::nullopt;
      header.ClassName = cls.Text;
    }
    return header;
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadText(const fs::path& path, std::uintmax_t limit = kMaxFile) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFile || ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(std::min(limit, fs::file_size(path, ec))), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool HasExtension(const fs::path& path, std::initializer_list<std::string_view> extensions) {
  const std::string ext = path.extension().string();
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](std::string_view wanted) { return detail::SameIdent(ext, wanted); });
}

// The folders to look in, each once, the form's own first; then their files of the kinds
// asked for, by name within each folder so that the first match is always the same.
std::vector<fs::path> FilesIn(const std::vector<fs::path>& folders,
                              std::initializer_list<std::string_view> extensions) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    std::vector<fs::path> here;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (HasExtension(it->path(), extensions)) here.push_back(it->path());
    std::sort(here.begin(), here.end());
    files.insert(files.end(), here.begin(), here.end());
  }
  return files;
}

// "TForm2 = class(TForm1)" in a unit, "class TForm2 : public TForm1" in a header; a unit
// name before the ancestor ("Forms.TForm") is left out.
std::optional<std::string> DeclaredAncestor(const std::string& source, const std::string& cls) {
  const std::regex pascal("\\b" + cls + "\\s*=\\s*class\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_.]*)",
                          std::regex::icase);
  const std::regex cpp("\\bclass\\s+(?:[A-Za-z_][A-Za-z0-9_]*\\s+)*" + cls +
                       "\\s*:\\s*(?:public\\s+)?(?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*)");
  std::smatch match;
  if (!std::regex_search(source, match, pascal) && !std::regex_search(source, match, cpp))
    return std::nullopt;
  std::string name = match[1].str();
  return name.substr(name.rfind('.') + 1);
}

// The classes a form or frame starts from that have no form file of their own.
bool IsModelBase(const std::string& cls) {
  for (const char* base : {"TForm", "TCustomForm", "TFrame", "TCustomFrame", "TDataModule"})
    if (detail::SameIdent(cls, base)) return true;
  return false;
}

std::string FolderList(const std::vector<fs::path>& folders) {
  std::string list;
  for (const fs::path& folder : folders) list += (list.empty() ? "" : ", ") + folder.string();
  return list;
}

}  // namespace

TAncestry FindAncestors(const std::string& path, std::string_view text,
                        const std::vector<std::string>& searchPath) {
  TAncestry result;
  std::optional<RootHeader> header = ReadRootHeader(text);
  if (!header || !header->Inherited) return result;

  std::vector<fs::path> folders;
  auto addFolder = [&](const fs::path& folder) {
    const fs::path shown = folder.empty() ? fs::path(".") : folder;
    if (std::find(folders.begin(), folders.end(), shown) == folders.end()) folders.push_back(shown);
  };
  addFolder(fs::path(path).parent_path());
  for (const std::string& folder : searchPath) addFolder(folder);
  const std::vector<fs::path> sources = FilesIn(folders, {".pas", ".pp", ".h", ".hpp"});
  const std::vector<fs::path> forms = FilesIn(folders, {".dfm"});

  std::set<std::string> seen;
  std::string cls = header->ClassName;
  while (header && header->Inherited) {
    std::string key = cls;
    std::transform(key.begin(), key.end(), key.begin(), detail::LowerAscii);
    if (!seen.insert(key).second || seen.size() > kMaxAncestors) {
      result.Missing = "the ancestors of " + cls + " lead back to it";
      return result;
    }
    std::optional<std::string> ancestor;
    for (const fs::path& source : sources) {
      if (std::optional<std::string> code = ReadText(source)) ancestor = DeclaredAncestor(*code, cls);
      if (ancestor) break;
    }
    if (!ancestor) {
      result.Missing = "no source file in " + FolderList(folders) + " declares the ancestor of " + cls;
      return result;
    }
    if (IsModelBase(*ancestor)) return result;
    header.reset();
    for (const fs::path& form : forms) {
      // The root's header is at the top of a text file; a binary one is read whole.
      std::optional<std::string> start = ReadText(form, 4096);
      if (start && formfile::IsBinaryForm(*start)) start = ReadText(form);
      std::optional<RootHeader> root = start ? ReadRootHeader(*start) : std::nullopt;
      if (!root || !detail::SameIdent(root->ClassName, *ancestor)) continue;
      std::optional<std::string> whole = ReadText(form);
      if (!whole) continue;
      result.Ancestors.insert(result.Ancestors.begin(), TFormSource{form.string(), std::move(*whole)});
      header = root;
      break;
    }
    if (!header) {
      result.Missing =
          "no form file in " + FolderList(folders) + " is of " + *ancestor + ", the ancestor of " + cls;
      return result;
    }
    cls = *ancestor;
  }
  return result;
}

}  // namespace vcl
