/*
 * Works out which of the game's files a command needs, opens them, and hands them over only once
 * no save into them is left half done. ReadyFor finds the game directory and stores it in the
 * call's opener, and Open and ReadyForKind later take it from there, so the directory has to be
 * set first. Open then ends in ReadyToRead, which locks the files and deals with the journals in
 * the directory.
 */
#include "cli/readied_game_files.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "cli/command_messages.h"
#include "cli/command_table.h"
#include "cli/game_directory.h"

namespace vyk {

namespace {

// How often a command looks again, 20 ms apart, for a journal that another
// VYK is undoing.
constexpr int kUndoWaitRounds = 250;

// Whether the row's use asks for anything in this call: diff's NEW, when
// given, stands in for the game's file.
bool Needed(const CommandCall& call) {
  switch (call.command.game) {
    case GameUse::kNone: return false;
    // With two operand words in the row, one operand given still needs the game's file, while two
    // do not.
    case GameUse::kReadUnlessNamed: return call.arguments.operands.size() < OperandWords(call.command).size();
    case GameUse::kDirectory:
    case GameUse::kRead:
    case GameUse::kWrite: break;
  }
  return true;
}

}  // namespace

Result<ReadiedGameFiles> ReadiedGameFiles::ReadyFor(CommandCall& call) {
  ReadiedGameFiles game;
  if (!Needed(call)) return game;
  Result<std::string> directory = GameDirectory(call.arguments.Value(kGameOption));
  if (!directory) return directory.failure();
  game.directory_ = *directory;
  // This has to come before Open, which reads the directory back from call.games.
  call.games.SetDirectory(*directory);
  // Such a command gets the directory alone: no file is opened and no journal is looked for.
  if (call.command.game == GameUse::kDirectory) return game;
  return Open(call, call.kind->files, call.command.game == GameUse::kWrite);
}

// The opener must already hold the game directory, as it does after a ReadyFor that needed one.
Result<ReadiedGameFiles> ReadiedGameFiles::ReadyForKind(CommandCall& call, const DataKind& kind) {
  return Open(call, kind.files, true);
}

Result<ReadiedGameFiles> ReadiedGameFiles::Open(CommandCall& call, std::span<const std::string_view> files, bool write) {
  ReadiedGameFiles game;
  game.directory_ = call.games.directory_;
  // A dry run only reads.
  const GameFileOpener::Access access =
      write && !call.Has(kDryRunOption) ? GameFileOpener::Access::kWrite : GameFileOpener::Access::kRead;
  for (const std::string_view name : files) {
    Result<FileSlot> file = call.games.Open(name, access);
    if (!file) return file.failure();
    game.files_.push_back(std::move(*file));
  }
  if (Status ready = game.ReadyToRead(call); !ready) return ready.failure();
  return game;
}

FileSlot& ReadiedGameFiles::Named(std::string_view name) {
  // The paths are compared as plain text, so the name must be spelled as the kind's row spells it.
  // A miss is a mistake in the calling code, hence an exception and not a Failure.
  const std::string path = directory_ + std::string(name);
  for (FileSlot& file : files_) {
    if (file.Path() == path) return file;
  }
  throw std::logic_error("no game file " + path + " was opened");
}

Status ReadiedGameFiles::ReadyToRead(CommandCall& call) {
  // Waiting for saves comes before the look for journals, so that a save under way has ended by
  // then.
  for (FileSlot& file : files_) {
    if (const Status locked = file.LockForReading(); !locked) {
      return Failure{"cannot wait for a save into " + file.Path() + ": " + locked.message()};
    }
  }
  std::vector<std::string> told;
  std::vector<std::string> leftAsItIs;
  bool settled = true;
  for (int round = 0;; ++round) {
    for (const FoundJournal& found : PrepareGameDirectory(directory_)) {
      // The directory is looked through again in each round, so a message already told is not said
      // twice.
      if (std::find(told.begin(), told.end(), found.message) == told.end()) SayError(call.streams.err, found.message);
      told.push_back(found.message);
      if (found.settled) continue;
      leftAsItIs.push_back(ResolveDosName(JournalPathOf(found.gameFile)));
      const std::string gameFile = ResolveDosName(found.gameFile);
      // An unsettled journal of some other file is reported but does not stop this command.
      if (std::any_of(files_.begin(), files_.end(), [&](const FileSlot& file) { return file.Path() == gameFile; })) {
        settled = false;
      }
    }
    // A journal still there, and not one left as it is, is being undone by
    // another VYK that started at the same time: it is waited for.
    const bool beingUndone = std::any_of(files_.begin(), files_.end(), [&](const FileSlot& file) {
      const std::string journal = ResolveDosName(JournalPathOf(file.Path()));
      return IsRegularDosFile(journal) && std::find(leftAsItIs.begin(), leftAsItIs.end(), journal) == leftAsItIs.end();
    });
    if (!beingUndone) break;
    // Round 0 looks at once, so this gives up after 250 sleeps of 20 ms, about 5 seconds.
    if (round == kUndoWaitRounds) return Failure{"another VYK is undoing a save into the game's files; try again when it is done"};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!settled) return Failure{"nothing was read or written"};
  return Succeeded();
}

}  // namespace vyk
