/*
 * Writes a complete practice set-up to disk from the bytes the other sample builders return.
 * WriteSampleGame makes the directories first, then writes the settings, the screens and the area
 * builder's files, and ends with WriteSampleGameFiles for the game/ directory. The first failed
 * write stops the run with false, and files written before it stay on disk.
 */
#include "sample_game/sample_game.h"

#include <filesystem>
#include <fstream>

#include "areas/area_builder.h"
#include "save/game_file_names.h"
#include "application/settings.h"
#include "sample_game/sample_areas.h"
#include "sample_game/sample_monsters.h"
#include "sample_game/sample_overlay.h"
#include "sample_game/sample_players.h"
#include "sample_game/sample_program.h"
#include "sample_game/sample_screens.h"

namespace vyk::sample {

namespace {

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors that buffered output would still hide. A failed
  // open also leaves the stream in a failed state, so this one result covers opening, writing and
  // flushing.
  return static_cast<bool>(out.flush());
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string WithSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

}  // namespace

std::string SampleSettingsFile(std::string_view gamePath) {
  // A longer path is cut and a shorter one blank-filled, so the file length never varies: "game/"
  // gets 45 blanks at a width of 50.
  std::string path(gamePath.substr(0, kGamePathWidth));
  path.resize(kGamePathWidth, ' ');
  return std::string(kSettingsReservedLength, ' ') + path;
}

bool WriteSampleGameFiles(const std::string& gameDirectory) {
  const std::string at = WithSlash(gameDirectory);
  return WriteFile(at + std::string(kProgramFileName), SampleProgramFile()) &&
         WriteFile(at + std::string(kOverlayFileName), SampleOverlayFile()) &&
         WriteFile(at + std::string(kMonsterFileName), SampleMonsterFile()) &&
         WriteFile(at + std::string(kPlayerFileName), SamplePlayerFile(kSampleAccounts));
}

bool WriteSampleGame(const std::string& directory) {
  const std::string at = WithSlash(directory);
  const std::string game = at + std::string(kSampleGamePath);
  std::error_code error;
  // This also creates `directory` itself, being a parent of `game`. Directories that exist already
  // are no error, so the set-up can be written again over an old one.
  std::filesystem::create_directories(game, error);
  if (error) return false;
  if (!WriteFile(at + kSettingsFileName, SampleSettingsFile(kSampleGamePath))) return false;
  if (!WriteFile(at + "VYK.ANS", SampleMenuScreen())) return false;
  for (const SamplePicture& picture : SamplePictures()) {
    if (!WriteFile(at + std::string(picture.fileName), SamplePictureScreen(picture))) return false;
  }
  if (!WriteFile(at + kBuilderScreenFile, SampleBuilderScreen()) ||
      !WriteFile(at + std::string(kSampleAreaFileName), SampleAreaFile()) ||
      !WriteFile(at + std::string(kSampleReplacementFileName), SampleReplacementFile())) {
    return false;
  }
  return WriteSampleGameFiles(game);
}

}  // namespace vyk::sample
