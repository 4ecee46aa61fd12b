#pragma once

#include <cstdint>
#include <string>

namespace vyk {

class ConsoleDevice;

// Screen files above this size are not shown; the program goes on without them.
inline constexpr std::uint64_t kLargestScreenFile = 1024 * 1024;

// The whole contents of the screen file `name` (a DOS name in the current
// directory or with a path). A missing file is created empty and gives an
// empty text; so does anything that cannot be opened, and a file larger than
// kLargestScreenFile.
std::string LoadScreenFile(const std::string& name);

// Sends a screen file's bytes to the console device, then CR LF. The file
// shows blink as blink unless it asks for iCE colours itself.
void ShowScreenFile(ConsoleDevice& device, const std::string& bytes);

// True when `name` (a DOS name) is a regular file that is not empty. An empty
// regular file of that name is deleted, unless a slot holds it open (a game
// file, the settings file); anything that is not a regular file (a
// directory, a FIFO, a device) counts as absent and is left alone.
bool IsFilePresent(const std::string& name);

}  // namespace vyk
