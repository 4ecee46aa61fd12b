#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// An option of a command: its long name, its one-letter name (0 for none)
// and whether a value follows it.
struct OptionSpec {
  std::string_view name;
  char letter;
  bool takesValue;
};

// A command's arguments taken apart: the options given (each with its values
// in order; a flag has one empty value per time given) and the operands.
struct CommandArguments {
  std::map<std::string, std::vector<std::string>, std::less<>> options;
  std::vector<std::string> operands;

  bool Has(std::string_view name) const { return options.find(name) != options.end(); }
  // The last value given, if any.
  std::optional<std::string> Value(std::string_view name) const;
};

// Parses with getopt_long: options before, between and after the operands,
// "--name=value" and "--name value", "--" ending the options. --help and -h
// are always known. Nothing, with `error` set, for an unknown option or a
// missing value.
std::optional<CommandArguments> ParseCommandArguments(std::span<const std::string> arguments,
                                                      std::span<const OptionSpec> specs, std::string& error);

}  // namespace vyk
