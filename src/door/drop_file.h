#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace vyk {

// How the board reaches its caller, as its drop file says.
enum class CommType { kLocal, kSerial, kTelnet };

// What VYK takes from a board's drop file (DOOR32.SYS, DOOR.SYS or
// DORINFO1.DEF): who the caller is, how much they may do, how long they have.
// The file is the board's, written for any door: it is read as hostile.
struct DropFile {
  CommType comm = CommType::kLocal;
  // The socket of DOOR32.SYS line 2 when the comm type is telnet.
  std::optional<int> socket;
  // The caller's name and alias, in printable ASCII only; the alias is the
  // name where the file has none.
  std::string name;
  std::string alias;
  int level = 0;
  // Minutes left of the caller's time, where the file says.
  std::optional<int> minutesLeft;
  bool ansi = true;
};

// The kind of drop file by its name, in any letter case: DOOR32.SYS,
// DOOR.SYS, DORINFO1.DEF (DORINFOn.DEF for node n); nothing for another.
enum class DropFileKind { kDoor32, kDoorSys, kDorinfo };
std::optional<DropFileKind> DropFileKindOf(std::string_view fileName);

// The file's text taken apart; the failure names the line that is wrong.
Result<DropFile> ParseDropFile(DropFileKind kind, std::string_view text);

// Reads and parses the drop file at `path` (a regular file of a few KiB).
Result<DropFile> ReadDropFile(const std::string& path);

}  // namespace vyk
