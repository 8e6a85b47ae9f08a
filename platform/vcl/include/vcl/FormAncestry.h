// Where an inherited form's ancestors are: the class a form inherits from is declared in
// the program's sources, and its form file is the one whose root object is of that class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/FormFile.h"

namespace vcl {

struct TAncestry {
  // The ancestors' files, furthest first, ready for TReadOptions::Ancestors.
  std::vector<TFormSource> Ancestors;
  // Empty when every ancestor was found; else why the line stops short.
  std::string Missing;
};

// For the form file at path (its text given): nothing unless its root is "inherited";
// then the class's ancestor is looked up in the source files (Pascal units, C++ headers)
// of the form's own folder and of searchPath, in that order, and that ancestor's form file
// among the form files of the same folders, and so on up to a class that has no form file
// of its own (TForm, TFrame). Files that cannot be read or are not form files are passed
// over.
TAncestry FindAncestors(const std::string& path, std::string_view text,
                        const std::vector<std::string>& searchPath);

}  // namespace vcl
