#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"
#include "platform/result.h"

namespace vyk {

struct CommandCall;
struct DataKind;

// The game files a command's row asks for, opened in the game directory
// (--game or VYK.CFG) by the call's opener and readied before the command
// runs: a save into them that runs now is waited for, and one a crash cut
// short is undone (said in a line each). Made whole or not at all, so a
// command that holds them cannot have skipped a step.
class ReadiedGameFiles {
 public:
  // What the row asks for, made ready; a failure when the directory or a
  // file is missing, or when a journal left as it is may hold a save into
  // one of them cut short. Nothing (no directory, no file) where the row
  // asks for nothing in this call.
  static Result<ReadiedGameFiles> ReadyFor(CommandCall& call);
  // The files of `kind` in the game directory, for a command that works on
  // several kinds (revert): opened for writing, or for reading with
  // --dry-run, and readied as ReadyFor readies them.
  static Result<ReadiedGameFiles> ReadyForKind(CommandCall& call, const DataKind& kind);

  // The game directory with its "/" behind.
  const std::string& Directory() const { return directory_; }
  // The kind's files, in the order its row names them.
  std::span<FileSlot> Files() { return files_; }
  // The one called `name` ("VORN.OVR"); it must be among them.
  FileSlot& Named(std::string_view name);

 private:
  ReadiedGameFiles() = default;
  static Result<ReadiedGameFiles> Open(CommandCall& call, std::span<const std::string_view> files, bool write);
  Status ReadyToRead(CommandCall& call);

  std::string directory_;
  std::vector<FileSlot> files_;
};

}  // namespace vyk
