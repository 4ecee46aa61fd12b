#pragma once

#include "cli/command_table.h"
#include "cli/kinds/game_records.h"

namespace vyk {

// The options that pick records and fields, for restore and log.
inline constexpr OptionSpec kAccountOption{
    .name = "account", .value = "N", .help = "only account N (may be given again)", .repeats = true};
inline constexpr OptionSpec kRecordOption{
    .name = "record", .value = "N", .help = "only monster record N, 1 to 131 (may be given again)", .repeats = true};
inline constexpr OptionSpec kFieldOption{
    .name = "field", .value = "NAME", .help = "only the field NAME (may be given again)", .repeats = true};

inline constexpr OptionSpec kSinceOption{
    .name = "since", .value = "TIME", .help = "only changes at TIME or later (local, or with an offset)"};
inline constexpr OptionSpec kUntilOption{
    .name = "until", .value = "TIME", .help = "only changes at TIME or earlier"};

// The records and fields the call's --account, --record and --field pick;
// a usage failure for a number that is none, or for an option the kind has
// no use for (`kind` empty: any kind).
Result<RecordFilter> RecordFilterOf(CommandCall& call, std::string_view kind);

}  // namespace vyk
