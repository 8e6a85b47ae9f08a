// The one parser of fitx's command lines: "--name value", "--name=value", "--" ending the options,
// and the same messages for every command.
#include "tools/fitx/Options.h"

#include <algorithm>
#include <ostream>

namespace fitx {

// ParseCommandLine sorts the words into positional ones and options, checking each option against
// the command's table, and the accessors here look up the result by name. A repeatable option is
// stored twice: its last value where Value looks, all its values where Values looks. A switch that
// was given has an empty value, so Value returns that and not the fallback.
std::string CommandLine::Value(std::string_view name, const std::string& fallback) const {
  const auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
  const auto it = repeated.find(name);
  return it == repeated.end() ? std::vector<std::string>{} : it->second;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::span<const OptionEntry> table, const std::string& help,
                                            std::ostream& err) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // The empty test must come before word[0] is looked at; an empty argument is positional.
    if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
      line.positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    // Without an equals sign the position is npos, and substr then takes the whole word.
    const std::string name = word.substr(0, equals);
    const bool inlineValue = equals != std::string::npos;
    if (name == "-h" || name == "--help" || name == "--version") {
      if (inlineValue) {
        err << "fitx: " << name << " takes no value\n" << help;
        return std::nullopt;
      }
      (name == "--version" ? line.version : line.help) = true;
      continue;
    }
    const auto known = std::find_if(table.begin(), table.end(),
                                    [&](const OptionEntry& option) { return name == option.name; });
    if (known == table.end()) {
      err << "fitx: unknown option " << word << "\n" << help;
      return std::nullopt;
    }
    if (known->valueName == nullptr) {
      if (inlineValue) {
        err << "fitx: " << name << " takes no value\n" << help;
        return std::nullopt;
      }
      // The lookup alone creates the entry with an empty value, which is what Has tests for.
      line.options[name];
      continue;
    }
    if (!inlineValue && i + 1 >= args.size()) {
      err << "fitx: " << name << " needs a value (" << known->valueName << ")\n";
      return std::nullopt;
    }
    // Only the first equals sign splits, so "--out=a=b" gives "a=b". A separate value is taken as
    // it stands, even with a leading dash, and ++i keeps the loop from reading it again.
    const std::string value = inlineValue ? word.substr(equals + 1) : args[++i];
    line.options[name] = value;
    if (known->repeatable) line.repeated[name].push_back(value);
  }
  return line;
}

std::string OptionHelp(std::span<const OptionEntry> table) {
  std::size_t width = 0;
  auto shown = [](const OptionEntry& option) {
    return std::string(option.name) + (option.valueName ? std::string(" ") + option.valueName : "");
  };
  // The widest entry sets the column: with "--out DIR" (9) as the widest, "--strict" (8) gets 3
  // spaces and "--out DIR" 2. The padding count cannot go below 2.
  for (const OptionEntry& option : table) width = std::max(width, shown(option).size());
  std::string text;
  for (const OptionEntry& option : table) {
    const std::string left = shown(option);
    text += "  " + left + std::string(width + 2 - left.size(), ' ') + option.help + "\n";
  }
  return text;
}

}  // namespace fitx
