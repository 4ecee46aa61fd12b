/*
 * Refuses a target that is a file or a directory with something in it, then has the sample game
 * written there and says so on the error stream unless quiet.
 */
#include "cli/commands/sample_command.h"

#include <filesystem>
#include <system_error>

#include "console/terminal_text.h"
#include "sample_game/sample_game.h"

namespace vyk {

Status RunSampleCommand(CommandCall& call) {
  const std::string& directory = call.Operand(0);
  // Nothing of a directory in use is written over.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(directory, error);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) return Failure{directory + " exists and is not a directory"};
    // is_empty gives false when the directory cannot be read, so one branch serves both refusals
    // and error tells them apart.
    if (!std::filesystem::is_empty(directory, error)) {
      return Failure{directory + (error ? " cannot be read: " + error.message()
                                        : " holds something already; give a new or empty directory")};
    }
  }
  if (!sample::WriteSampleGame(directory)) return Failure{"could not write the practice game to " + directory};
  if (!call.Quiet()) {
    call.streams.err << "Wrote a practice game to " << EscapedForTerminal(directory) << ": start vyk there.\n";
  }
  return Succeeded();
}

}  // namespace vyk
