#include "cli/game_directory.h"

#include "console/blanks.h"
#include "platform/file_slot.h"

namespace vyk {

namespace {
constexpr std::uint64_t kPathOffset = 100;
constexpr std::size_t kPathLength = 50;
}  // namespace

std::optional<std::string> GameDirectory(const std::optional<std::string>& given, std::string& error) {
  if (given) {
    if (given->empty()) {
      error = "--game needs a directory";
      return std::nullopt;
    }
    return given->back() == '/' ? *given : *given + "/";
  }
  std::string why;
  const FileSlot settings = FileSlot::OpenForReading("VYK.CFG", &why);
  if (!settings.IsOpen()) {
    error = "no VYK.CFG in the current directory (" + why + "): run vyk here once to set the game directory, or give --game DIR";
    return std::nullopt;
  }
  const std::optional<Bytes> bytes = settings.ReadChecked(kPathOffset, kPathLength);
  if (!bytes) {
    error = "VYK.CFG could not be read";
    return std::nullopt;
  }
  std::string field(bytes->begin(), bytes->end());
  // Bytes that a short file lacks count as blanks, as at start-up.
  for (char& c : field) {
    if (c == '\0') c = ' ';
  }
  const std::string path = WithoutTrailingBlanks(field);
  if (WithoutLeadingBlanks(path).empty()) {
    error = "VYK.CFG names no game directory: run vyk here to set it, or give --game DIR";
    return std::nullopt;
  }
  return path;
}

}  // namespace vyk
