#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/field_table.h"
#include "history/change_lines.h"
#include "platform/files/file_slot.h"
#include "platform/result.h"

namespace vyk {

// One record of a game file as diff and restore compare them: an account,
// a monster, or one part of the texts.
struct GameRecord {
  std::string record;  // "account", "monster", or the part ("chat")
  std::uint64_t number = 0;
  std::string name;    // as change lines name it; "" for an empty account
  bool empty = false;  // an account marked empty
  std::span<const TableField> fields;
  ByteView bytes;
  // False for a monster that a short copy ends before: its bytes read as
  // zero, as the editor reads them, but the copy holds nothing to put back.
  bool held = true;
};

// A copy of a game file (or the file itself), read whole and checked for
// its kind: PLAYER.DAT a whole number of accounts, VENEMY.DAT no longer than
// its 131 monsters, VORN.EXE or VORN.OVR (told by the length) of release 3.26a.
struct GameRecords {
  std::string kind;  // "players", "monsters", "texts"
  std::string file;  // the game file it is a copy of: "PLAYER.DAT"
  Bytes bytes;
  std::vector<GameRecord> records;
};

// A copy of a game file (or the file itself), open and checked for its kind
// by its length, not yet read.
struct GameCopy {
  std::string kind;
  std::string path;
  std::string file;  // the game file it is a copy of: "PLAYER.DAT"
  FileSlot slot;
  std::uint64_t length = 0;
};

// Opens `path` as a copy of the kind's game file; the failure says what is
// wrong with it (missing, unreadable, of the wrong length).
Result<GameCopy> OpenGameCopy(std::string_view kind, const std::string& path);

// Reads `path` as a copy of the kind's game file, whole; the failure as
// OpenGameCopy's, or that it is too large for memory.
Result<GameRecords> ReadGameRecords(std::string_view kind, const std::string& path);

// The game file of the kind that `copy` is a copy of ("VORN.OVR" for the
// overlay's copy).
std::string GameFileOf(const GameRecords& copy);

// Which records and fields to compare; nothing given is everything.
struct RecordFilter {
  std::vector<std::uint64_t> numbers;
  std::vector<std::string> fields;
  bool Takes(const GameRecord& record) const;
  bool Takes(std::string_view field) const;
};

// A difference between two records: a changed field, or an account empty in
// one and in use in the other (`field` "empty", the values true and false).
std::vector<FieldChange> DifferencesOf(const GameRecord* before, const GameRecord& after, const RecordFilter& filter);

// Every difference between two files of one kind, in record order.
std::vector<FieldChange> DifferencesOf(const GameRecords& before, const GameRecords& after, const RecordFilter& filter);

// Every difference between two copies of one kind, in record order, given to
// `take` as it is found. Accounts are read a piece at a time and compared by
// their bytes; only those that differ are decoded, so the memory stays flat
// whatever the files' size. Fails when a read fails.
using TakeChange = std::function<void(const FieldChange& change)>;
Status EachDifference(GameCopy& before, GameCopy& after, const RecordFilter& filter, const TakeChange& take);

// "account 7: empty -> Carol" for the emptiness, else ChangeLineText.
std::string DifferenceText(const FieldChange& change);

}  // namespace vyk
