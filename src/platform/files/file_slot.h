#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vyk {

using Bytes = std::vector<std::uint8_t>;

// The byte of a game file that VYKs lock between them (FileSlot's save and
// reading locks): past 4 GiB, where no DOS program's record lock reaches.
inline constexpr std::uint64_t kBetweenVyksLockByte = std::uint64_t{1} << 62;

// An open file, read and written at any byte offset, as the game files are
// held for the whole run. Move-only; closes itself.
class FileSlot {
 public:
  // Told of every write that failed or was short, before Write returns false.
  using WriteFailureHandler = std::function<void(const FileSlot& slot, const std::string& reason)>;
  // Told of every read that failed, before ReadChecked or LengthChecked
  // return nothing.
  using ReadFailureHandler = std::function<void(const FileSlot& slot, const std::string& reason)>;

  FileSlot() = default;
  FileSlot(FileSlot&& other) noexcept;
  FileSlot& operator=(FileSlot&& other) noexcept;
  FileSlot(const FileSlot&) = delete;
  FileSlot& operator=(const FileSlot&) = delete;
  ~FileSlot();

  // Opens `path` for reading and writing, creating it when missing. The last
  // component is a DOS name: an existing file whose name matches it in any
  // case is opened, and a missing one is created in upper case. Anything but a
  // regular file is refused. On failure the slot is closed and `error` (when
  // given) says why.
  static FileSlot Open(const std::string& path, std::string* error = nullptr);
  // Opens an existing regular file for reading only; every write to it fails
  // and is reported. For files the program only reads, or may not change.
  static FileSlot OpenForReading(const std::string& path, std::string* error = nullptr);
  // Open, or OpenForReading when the file exists but may not be written;
  // `error` (when given) says why neither worked.
  static FileSlot OpenWritableOrForReading(const std::string& path, std::string* error = nullptr);
  // Opens an existing regular file for reading and writing, never creating
  // one, and never through a symbolic link that leads out of the directory
  // that `path` names it in. For writing into a file on the word of
  // something found beside it in that directory.
  static FileSlot OpenInItsDirectory(const std::string& path, std::string* error = nullptr);
  // A file of its own in memory (no directory, nothing on disk), holding
  // `bytes`, read and written as any slot; `name` is only what Path() says.
  // For the fuzz targets and tests, whose saves then cost no disk.
  static FileSlot InMemory(const std::string& name, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

  // True for a slot made by InMemory. It has no directory: whatever a writer
  // would put beside the file (a journal, a backup copy) has no place, and a
  // crash loses the file anyway, so such a writer writes it directly.
  bool IsMemoryBacked() const { return memoryBacked_; }

  bool IsOpen() const { return fd_ >= 0; }
  // The file's name as opened on disk.
  const std::string& Path() const { return path_; }

  // `count` bytes from `offset`; bytes past the end of the file read as zero.
  Bytes Read(std::uint64_t offset, std::size_t count) const;
  // The same, but a read that fails (an I/O error, a closed slot) goes to the
  // read failure handler and gives nothing, so that bytes read in part are
  // never taken for the file's. Bytes past the end still read as zero.
  std::optional<Bytes> ReadChecked(std::uint64_t offset, std::size_t count) const;
  // The same into `into`, filling it: false (reported) when the read failed.
  bool ReadCheckedInto(std::uint64_t offset, std::span<std::uint8_t> into) const;
  // Up to `into.size()` bytes from `offset` into `into`: how many were read,
  // 0 at the end of the file, nothing when the read failed.
  std::optional<std::size_t> ReadSome(std::uint64_t offset, std::span<std::uint8_t> into) const;
  // Copies the whole file into `target`, an empty file open for writing: a
  // copy that shares the file's blocks where the file system can make one
  // (FICLONE), else read and written in blocks. The reason when it failed,
  // else empty.
  std::string CopyWholeInto(int target) const;
  // Writes all of `bytes` at `offset`. A failed or short write goes to the
  // failure handler and returns false.
  bool Write(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  bool Write(std::uint64_t offset, std::string_view bytes);
  // The same without telling the failure handler: why it failed, empty when
  // all of it was written. For a writer that first puts things right and
  // then reports (ReportWriteFailure).
  std::string WriteUnreported(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  void ReportWriteFailure(const std::string& reason) const;
  // Makes what was written durable; why not, empty on success.
  std::string Sync();
  // Cuts the file to `length` bytes; why not, empty on success.
  std::string Truncate(std::uint64_t length);
  // The file's inode number, to know it again after a restart.
  std::uint64_t Inode() const { return static_cast<std::uint64_t>(inode_); }
  std::uint64_t Device() const { return static_cast<std::uint64_t>(device_); }
  // The permission bits and group of the file, for a file that holds its
  // bytes too; nothing when they cannot be told.
  struct Access {
    mode_t mode;
    gid_t group;
  };
  std::optional<Access> AccessOf() const;
  // While a save into the file runs it holds the file's save lock, and a
  // reader that must see the file whole holds its reading lock: the reader
  // waits for a running save to end (with `patience`, only so many
  // milliseconds), and a save waits (up to `patience` milliseconds) for its
  // readers. Held until Unlock or Close. A slot in memory has no other users
  // and always gets its lock. The lock is an open-file-description lock on
  // one byte far past anything a DOS program can reach: another VYK sees
  // it, a game's record locks never meet it, and an emulator that takes
  // flock() around the game's record locks (dosemu2) is never held up by it.
  Status LockForReading();
  Status LockForReading(int patienceMilliseconds);
  Status LockForSaving(int patienceMilliseconds);
  void Unlock();

  // An open-file-description lock (what a DOS program's record lock becomes
  // under dosemu2) on bytes [offset, offset + size) of the file, for
  // reading (shared) or writing, asked for again until it is had or
  // `patienceMilliseconds` have passed. A slot in memory, and one open for
  // reading only when a write lock is asked for, always gets it.
  struct ByteLockOutcome {
    enum { kTaken, kHeld, kFailed } outcome = kTaken;
    std::uint64_t heldAt = 0;  // kHeld: the first byte another holds
    std::string error;         // kFailed: why
  };
  ByteLockOutcome LockBytes(std::uint64_t offset, std::uint64_t size, bool forWriting, int patienceMilliseconds);
  void UnlockBytes(std::uint64_t offset, std::uint64_t size);
  // The length as it is now on disk.
  std::uint64_t Length() const;
  // The length, or nothing (reported) when the file cannot tell it.
  std::optional<std::uint64_t> LengthChecked() const;
  void Close();

  // Whether the slot's name still names the file the slot holds (the same
  // device, inode and link count), names another file (the game's directory
  // restored from a backup, the file written anew by the game), or names
  // nothing. A closed slot and one in memory count as the same.
  enum class AtItsName { kSameFile, kOtherFile, kNothing };
  AtItsName CompareWithItsName() const;
  // Holds the file now found under the slot's name instead, opened as the
  // slot was (never created), with the same failure handlers. When that
  // fails, the slot keeps what it held and `error` (when given) says why.
  // A slot in memory has no name on disk and stays as it is.
  bool ReopenAtItsName(std::string* error = nullptr);

  void SetWriteFailureHandler(WriteFailureHandler handler) { onWriteFailure_ = std::move(handler); }
  void SetReadFailureHandler(ReadFailureHandler handler) { onReadFailure_ = std::move(handler); }

 private:
  // Takes the lock between VYKs, shared or not, asking again until it is
  // had or `patienceMilliseconds` have passed (a negative patience: for as
  // long as it takes); `busy` says why it was not.
  Status LockWithin(bool forWriting, int patienceMilliseconds, const std::string& busy);
  // Fills `into` from `offset`, zero past the end of the file; the reason
  // when the read failed (the rest of `into` is zero then too), else empty.
  std::string ReadInto(std::uint64_t offset, std::span<std::uint8_t> into) const;
  static FileSlot OpenWith(const std::string& path, int flags, std::string* error);

  int fd_ = -1;
  bool readOnly_ = false;
  bool memoryBacked_ = false;
  // Which file on disk the slot holds, for the registry of held files.
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string path_;
  WriteFailureHandler onWriteFailure_;
  ReadFailureHandler onReadFailure_;
};

// The name under which a DOS name is found on disk: the directory part of
// `path` as it is, the last component matched case-insensitively against the
// directory's entries; the upper-case name when nothing matches. Of several
// entries that match, the exact spelling wins, then the upper-case one.
// A directory that cannot be read gives the upper-case name, unless a file
// is there under the name as given.
std::string ResolveDosName(const std::string& path);

// The same for a name the user typed: an existing file is found as above, a
// missing one keeps the name exactly as typed (so does one in a directory
// that cannot be read).
std::string ResolveTypedName(const std::string& path);

// The two above, but a directory that cannot be read (and holds no file
// under the name as given) is a failure that names the directory and says
// why, for whoever must not take it for a missing file.
Result<std::string> LookUpDosName(const std::string& path);
Result<std::string> LookUpTypedName(const std::string& path);

// True when the two names are one DOS name: equal but for the case of their
// ASCII letters.
bool SameDosName(std::string_view a, std::string_view b);

// True when the DOS name names a file that an open slot holds (under this or
// any other name), such as a game file or the settings file.
bool IsHeldInASlot(const std::string& path);

// Deletes the file found under the DOS name; false when nothing was deleted.
// A file that an open slot holds is never deleted: saves into it would go
// into a file without a name and be lost at exit.
bool DeleteDosFile(const std::string& path);

// True when `path` is a symbolic link (or a chain of them) that ends in
// another directory than the one it lies in.
bool LeadsOutOfItsDirectory(const std::string& path);

// True when the DOS name names a regular file (of any length).
bool IsRegularDosFile(const std::string& path);

}  // namespace vyk
