/*
 * Turns the options that pick records and fields into a RecordFilter. Options that do not suit the
 * kind are refused before any number is parsed, and account and record numbers end up in one list.
 */
#include "cli/record_options.h"

#include <charconv>

namespace vyk {

namespace {

Result<std::vector<std::uint64_t>> NumbersOf(CommandCall& call, const OptionSpec& option) {
  std::vector<std::uint64_t> numbers;
  for (const std::string& given : call.arguments.Values(option)) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), number);
    // The whole text must be digits: "12x" stops at the x, "-1" does not parse, and a number too
    // large for 64 bits sets the error.
    if (given.empty() || error != std::errc{} || end != given.data() + given.size()) {
      return call.UsageFailure("--" + std::string(option.name) + " needs a whole number, not \"" + given + "\"");
    }
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

Result<RecordFilter> RecordFilterOf(CommandCall& call, std::string_view kind) {
  // An empty kind passes both checks, so --account and --record may then be given together.
  if (!kind.empty() && kind != "players" && call.Has(kAccountOption)) {
    return call.UsageFailure("--account is for players; " + std::string(kind) + " have none");
  }
  if (!kind.empty() && kind != "monsters" && call.Has(kRecordOption)) {
    return call.UsageFailure("--record is for monsters; " + std::string(kind) + " have none");
  }
  RecordFilter filter;
  Result<std::vector<std::uint64_t>> accounts = NumbersOf(call, kAccountOption);
  if (!accounts) return accounts.failure();
  Result<std::vector<std::uint64_t>> records = NumbersOf(call, kRecordOption);
  if (!records) return records.failure();
  filter.numbers = std::move(*accounts);
  filter.numbers.insert(filter.numbers.end(), records->begin(), records->end());
  filter.fields = call.arguments.Values(kFieldOption);
  return filter;
}

}  // namespace vyk
