// The options of fitx's commands: each command describes its options in a table, and one parser
// reads every command's arguments against its table, so that all take the same forms.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fitx {

// One option: a switch ("--strict"), or one that takes a value ("--out DIR" or "--out=DIR").
struct OptionEntry {
  const char* name;         // with its dashes: "--out"
  const char* valueName;    // "DIR" for an option that takes a value; null for a switch
  const char* help;         // one line of the command's help
  bool repeatable = false;  // each value is kept, in order (see CommandLine::Values)
};

// A command's arguments as read: its options by name, and the words that are not options.
struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> options;  // a switch has an empty value
  // Every value of each repeatable option given, in the order given.
  std::map<std::string, std::vector<std::string>, std::less<>> repeated;
  bool help = false;     // -h or --help: print the command's help instead
  bool version = false;  // --version: print the version instead

  bool Has(std::string_view name) const { return options.find(name) != options.end(); }
  // The value given, or `fallback` when the option was not.
  std::string Value(std::string_view name, const std::string& fallback = "") const;
  // The values of a repeatable option, in order; empty when it was not given.
  std::vector<std::string> Values(std::string_view name) const;
};

// Reads `args` against a command's table; -h, --help and --version are every command's.
// A word that starts with a dash is an option, but for "-" (standard input) and every word after
// "--"; a later value of an option replaces an earlier one, but for a repeatable option, which
// keeps them all. On a mistake: a message and `help` on `err`, and nullopt.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::span<const OptionEntry> table, const std::string& help,
                                            std::ostream& err);

// The option lines of a command's help, one an option, their texts in one column.
std::string OptionHelp(std::span<const OptionEntry> table);

}  // namespace fitx
