// Any bytes as VYK.CFG: the game path is read from offset 100 (bytes beyond
// the file count as blanks), shown by the settings editor, and saved again
// with P, Enter alone, Q and Y. The save changes the 50 bytes of the path
// and nothing else; on a first run (an empty file) it writes 100 blanks and
// the path.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "application/settings.h"
#include "fuzz/fuzz_support.h"

using vyk::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vyk::fuzz::InOwnDirectory inOwnDirectory;
  const std::string_view before(reinterpret_cast<const char*>(data), size);
  vyk::fuzz::WriteWholeFile(vyk::kSettingsFileName, before);

  vyk::FileSlot settingsFile = vyk::FileSlot::OpenWritableOrForReading(vyk::kSettingsFileName);
  if (!settingsFile.IsOpen()) Fail("the settings file did not open");
  const std::optional<std::string> read = vyk::ReadGamePath(settingsFile);
  if (!read) Fail("a readable settings file gave no path");
  const std::string path = *read;
  if (path.size() != vyk::kGamePathWidth) Fail("the path read is not 50 characters");
  for (std::size_t i = 0; i < path.size(); ++i) {
    const std::size_t at = vyk::kGamePathOffset + i;
    if (path[i] != (at < size ? before[at] : ' ')) Fail("the path read is not the bytes at offset 100");
  }

  vyk::Screen screen;
  vyk::fuzz::PlayedKeys keys("P\rQY");
  vyk::Console console{screen, keys};
  std::string held = path;
  try {
    vyk::SettingsEditor(console, settingsFile, held, vyk::SettingsVisit::kAtStartUp);
  } catch (const vyk::fuzz::KeysRanOut&) {
    Fail("the settings editor did not leave after Q");
  }
  if (held != vyk::HeldGamePath(path)) Fail("Enter alone changed the path otherwise than by the path rule");
  if (held.size() != vyk::kGamePathWidth || held.front() == ' ') Fail("the held path is not 50 characters without leading blanks");
  settingsFile.Close();

  const std::string after = vyk::fuzz::ReadWholeFile(vyk::kSettingsFileName).value_or("");
  const std::size_t pathEnd = vyk::kGamePathOffset + vyk::kGamePathWidth;
  if (size == 0) {
    if (after != std::string(vyk::kSettingsReservedLength, ' ') + held) Fail("the first save is not 100 blanks and the path");
    return 0;
  }
  if (after.size() != std::max(size, pathEnd)) Fail("the save changed the file's length otherwise than to hold the path");
  if (after.compare(0, std::min(size, vyk::kGamePathOffset), before.substr(0, std::min(size, vyk::kGamePathOffset))) != 0) {
    Fail("the save changed the reserved bytes");
  }
  if (after.compare(vyk::kGamePathOffset, vyk::kGamePathWidth, held) != 0) Fail("the save did not write the path");
  if (size > pathEnd && after.compare(pathEnd, std::string::npos, before.substr(pathEnd)) != 0) {
    Fail("the save changed bytes behind the path");
  }
  return 0;
}
