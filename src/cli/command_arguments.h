#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vyk {

// An option of a command, with what --help, the synopsis and the shell
// completion say of it.
struct OptionSpec {
  std::string_view name = {};     // "game", given as --game
  char letter = 0;                // 'g', given as -g; 0 for none
  std::string_view value = {};    // "DIR": what follows it; empty for a flag
  std::string_view help = {};     // "the game directory (else ...)"
  bool repeats = false;           // may be given several times
  bool letterInSynopsis = false;  // shown as [-q] rather than [--quiet]
  bool required = false;          // a command line without it is wrong

  bool TakesValue() const { return !value.empty(); }
};

// The options several commands share, declared once.
inline constexpr OptionSpec kGameOption{
    .name = "game", .letter = 'g', .value = "DIR", .help = "the game directory (else the one VYK.CFG here names)"};
inline constexpr OptionSpec kQuietOption{
    .name = "quiet", .letter = 'q', .help = "say nothing on success (errors are still said)", .letterInSynopsis = true};
inline constexpr OptionSpec kNoBackupOption{
    .name = "no-backup", .help = "no backup copy of a game file before its first write"};
inline constexpr OptionSpec kDryRunOption{
    .name = "dry-run", .letter = 'n', .help = "list the changes on standard output and write nothing"};
inline constexpr OptionSpec kJsonOption{.name = "json", .help = "one JSON object per change (JSON Lines)"};
// Known to every command, and so in no command's list.
inline constexpr OptionSpec kHelpOption{.name = "help", .letter = 'h', .help = "this help"};

// A command's arguments taken apart: the options given (each with its values
// in order; a flag has one empty value per time given) and the operands.
struct CommandArguments {
  std::map<std::string, std::vector<std::string>, std::less<>> options;
  std::vector<std::string> operands;

  bool Has(std::string_view name) const { return options.find(name) != options.end(); }
  bool Has(const OptionSpec& option) const { return Has(option.name); }
  // The last value given, if any.
  std::optional<std::string> Value(std::string_view name) const;
  std::optional<std::string> Value(const OptionSpec& option) const { return Value(option.name); }
  // Every value given, in order.
  std::vector<std::string> Values(const OptionSpec& option) const;
};

// Parses with getopt_long: options before, between and after the operands,
// "--name=value" and "--name value", "--" ending the options. --help and -h
// are always known. A failure for an unknown option or a missing value.
Result<CommandArguments> ParseCommandArguments(std::span<const std::string> arguments,
                                               std::span<const OptionSpec> specs);

}  // namespace vyk
