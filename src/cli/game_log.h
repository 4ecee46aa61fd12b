#pragma once

#include <functional>
#include <span>
#include <string>

#include "cli/command_table.h"
#include "history/change_log.h"
#include "history/log_lines.h"

namespace vyk {

// Reads every line of a game's log, oldest first: an older trail beside
// VYK.CFG here, then the game's own, each generation of each in turn
// (VYK.LOG.5 ... VYK.LOG.1, VYK.LOG), in blocks. A line that is no line VYK writes is
// noted on the call when `noteBadLines`, and passed over. False when there
// is no log at all.
// `mayTake`, where given, leaves a line by its keys before it is parsed.
using LineFilter = std::function<bool(const LogLineKeys& keys)>;
bool ReadGameLog(CommandCall& call, const std::string& gameDirectory, bool noteBadLines,
                 const std::function<void(LogEntry& entry)>& each, const LineFilter& mayTake = nullptr);
// The same, each entry given with its line's text and its keys where they
// were read. A line holding none of `anyOf`, where given, and no backslash
// is passed over unread and unchecked, as is one that `leavesByText` leaves.
using TakeLogLine = std::function<void(LogEntry& entry, std::string_view text, const std::optional<LogLineKeys>& keys)>;
using TextFilter = std::function<bool(std::string_view text)>;
bool ReadGameLogLines(CommandCall& call, const std::string& gameDirectory, bool noteBadLines, const TakeLogLine& each,
                      const LineFilter& mayTake, std::span<const std::string> anyOf = {},
                      const TextFilter& leavesByText = nullptr);

// The kind whose game file is `file` ("players" for PLAYER.DAT), "" for none.
std::string KindOfGameFile(std::string_view file);

}  // namespace vyk
