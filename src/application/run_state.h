#pragma once

#include <string>

#include "application/session.h"
#include "console/console.h"
#include "console/console_device.h"
#include "platform/files/file_slot.h"
#include "platform/terminal_handover.h"

namespace vyk {

// The game's files, opened once by start-up and held open for the whole run;
// the editors read and write them here and never open or close them.
struct GameFiles {
  FileSlot program;   // VORN.EXE
  FileSlot overlay;   // VORN.OVR
  FileSlot monsters;  // VENEMY.DAT
  FileSlot players;   // PLAYER.DAT
};

// Everything that lives from start-up to shutdown.
struct RunState {
  Console& console;
  ConsoleDevice& device;
  // Lent to the external programs; null when there is no real terminal.
  TerminalHandover* handover = nullptr;
  FileSlot settingsFile{};
  // 50 characters, blank-filled; used for the game files at start-up only.
  std::string gamePath{};
  GameFiles game{};
  // VYK.ANS as it was at start-up.
  std::string menuScreen{};
  // What the editors keep from one visit to the next.
  Session session{};
};

}  // namespace vyk
