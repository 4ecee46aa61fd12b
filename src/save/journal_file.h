#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/directory_sync.h"
#include "platform/files/file_slot.h"

namespace vyk {

// The file that records a save before the save touches a game file. It is
// created new, never over one already there, and locked for as long as it is
// open, so that another VYK that finds it while the save runs does not take
// it for what a crash left behind. Move-only; closing releases the lock.
class JournalFile {
 public:
  JournalFile() = default;
  JournalFile(JournalFile&& other) noexcept;
  JournalFile& operator=(JournalFile&& other) noexcept;
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;
  ~JournalFile();

  // A new journal at `path`, locked; closed with `error` set when that fails
  // and `errorNumber` the errno (EEXIST when a file was already there, 0 when
  // another process took it in the moment between).
  static JournalFile Create(const std::string& path, std::string& error, int& errorNumber);

  enum class Found { kOpened, kNothing, kInUse, kFailed };
  // Lets the journal be read as the files whose bytes it holds are, and no
  // wider: the permission bits all of them share, the group they share
  // where it may be given (else none to the group). Created readable by its
  // owner alone, it stays so when nothing more can be told.
  void ShareAccessOf(std::span<const FileSlot* const> files);

  // A journal left at `path`, locked; kInUse while the save that wrote it is
  // still running.
  static JournalFile OpenLeftover(const std::string& path, Found& found, std::string& error);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Buffered; each piece that goes to the disk is a write that can fail.
  // Why it failed, empty while all is well.
  std::string Append(std::span<const std::uint8_t> bytes);
  // Writes out the rest and makes the journal and its name durable.
  std::string Finish();

  // The journal's length, and its bytes from `offset` (short at its end).
  std::uint64_t Length() const;
  // The device it lies on, which a file beside it shares.
  std::uint64_t Device() const;
  std::string ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, std::size_t& got) const;

  // Takes the journal away for good: removed, or where that fails, emptied,
  // which a later start takes for a journal never finished. Why neither
  // worked, empty on success. The journal is closed afterwards.
  std::string Remove();
  // Closes it where it is, for a later start to find.
  void Close();

 private:
  std::string Flush();

  int fd_ = -1;
  std::string path_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t written_ = 0;  // bytes gone to the disk
};

}  // namespace vyk
