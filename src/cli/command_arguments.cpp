/*
 * Turns a command's option specs into the tables getopt_long reads, scans a copy of the arguments
 * and gathers what it finds by long option name. The lookups then work on that map, whichever form
 * an option was given in.
 */
#include "cli/command_arguments.h"

#include <getopt.h>

namespace vyk {

std::optional<std::string> CommandArguments::Value(std::string_view name) const {
  const auto found = options.find(name);
  if (found == options.end() || found->second.empty()) return std::nullopt;
  // A flag that was given yields an empty string here, not nullopt.
  return found->second.back();
}

std::vector<std::string> CommandArguments::Values(const OptionSpec& option) const {
  const auto found = options.find(option.name);
  return found == options.end() ? std::vector<std::string>{} : found->second;
}

Result<CommandArguments> ParseCommandArguments(std::span<const std::string> arguments,
                                               std::span<const OptionSpec> specs) {
  std::vector<OptionSpec> all(specs.begin(), specs.end());
  all.push_back(kHelpOption);
  // ":" first: a missing value is told apart from an unknown option.
  std::string letters = ":";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].letter != 0) {
      letters += all[i].letter;
      if (all[i].TakesValue()) letters += ':';
    }
  }
  // Names are kept alive by `all`'s string_views, which point at constants.
  std::vector<std::string> names;
  names.reserve(all.size());
  for (const OptionSpec& spec : all) names.emplace_back(spec.name);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The pointers are taken only once `names` is full, as growth could move the strings. Ids
    // start at 256, above every letter, so the first option returns 256 by its long name and its
    // letter's code by the short one.
    longOptions.push_back({names[i].c_str(), all[i].TakesValue() ? required_argument : no_argument, nullptr,
                           static_cast<int>(256 + i)});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long rearranges its argv, so it works on copies.
  std::vector<std::string> copies = {"vyk"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv and later optarg point into `copies`, which must not change during the scan.
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);

  CommandArguments parsed;
  optind = 0;  // a fresh scan, also for a second parse in one process
  opterr = 0;
  const int argc = static_cast<int>(copies.size());
  for (;;) {
    const int found = getopt_long(argc, argv.data(), letters.c_str(), longOptions.data(), nullptr);
    if (found == -1) break;
    if (found == '?' || found == ':') {
      const std::string given = optind - 1 < argc && optind >= 1 ? argv[optind - 1] : "";
      // For a long option optopt is 0 or an id from 256 up, never a letter, so the word is shown
      // as typed.
      const std::string shown = optopt != 0 && !given.starts_with("--") ? std::string("-") + static_cast<char>(optopt) : given;
      if (found == '?') return Failure{"unknown option \"" + shown + "\""};
      std::string value = "a value";
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (optopt == static_cast<int>(256 + i) || (all[i].letter != 0 && optopt == all[i].letter)) {
          value = all[i].value;
        }
      }
      return Failure{"option \"" + shown + "\" needs " + value};
    }
    std::size_t index = all.size();
    if (found >= 256) {
      index = static_cast<std::size_t>(found - 256);
    } else {
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].letter == found) index = i;
      }
    }
    if (index == all.size()) continue;
    // Both forms share one key: "-g A --game B" stores A, then B, under "game", and Value returns
    // B.
    parsed.options[names[index]].push_back(all[index].TakesValue() && optarg ? optarg : "");
  }
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
  return parsed;
}

}  // namespace vyk
