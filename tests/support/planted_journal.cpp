/*
 * Writes a journal out byte by byte, with counts and sizes that may be set to contradict the data
 * behind them, while the total size and the CRC at the end always fit the bytes written.
 */
#include "support/planted_journal.h"

#include <sys/stat.h>

#include <span>

#include "save/journal_format.h"

namespace vyk::test {

namespace {

// Lowest byte first, and only `size` bytes of the value: 0xFFFFFFF0 in 4 bytes becomes F0 FF FF
// FF.
void PutNumber(std::string& bytes, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::string PlantedJournal::Bytes() const {
  std::string out = "VYKJRNL\n";
  PutNumber(out, version, 4);
  PutNumber(out, fileCount.value_or(files.size()), 4);
  for (const File& file : files) {
    PutNumber(out, file.nameSize.value_or(file.name.size()), 4);
    out += file.name;
    PutNumber(out, file.inode, 8);
    PutNumber(out, file.before, 8);
    PutNumber(out, file.after, 8);
  }
  PutNumber(out, entryCount.value_or(entries.size()), 8);
  for (const Entry& entry : entries) {
    PutNumber(out, entry.file, 4);
    PutNumber(out, entry.offset, 8);
    PutNumber(out, entry.oldSize.value_or(entry.old.size()), 8);
    out += entry.old;
    // One layer is written whatever count is claimed here.
    PutNumber(out, entry.layerCount.value_or(1), 4);
    PutNumber(out, entry.layerAt, 8);
    PutNumber(out, entry.layer.size(), 8);
    out += entry.layer;
  }
  out += behind;
  // Both closing numbers cover what stands before them, so the CRC is taken before the size is
  // appended. A journal without files or entries has 8 + 4 + 4 + 8 = 24 bytes here, and 24 is the
  // size written.
  const auto* first = reinterpret_cast<const std::uint8_t*>(out.data());
  const std::uint32_t crc = Crc32(0, std::span(first, out.size()));
  PutNumber(out, out.size(), 8);
  PutNumber(out, crc, 4);
  return out;
}

std::uint64_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

PlantedJournal JournalWithAHugeName(const std::string& path) {
  PlantedJournal journal;
  struct stat info {};
  const std::uint64_t length = ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  // The claimed name size still fits its 4-byte field, but only the 10 bytes of the name follow
  // it.
  journal.files = {{"PLAYER.DAT", InodeOf(path), length, length, 0xFFFFFFF0}};
  journal.entries = {{0, 0, std::string(8, 'o'), std::string(8, 'n')}};
  return journal;
}

}  // namespace vyk::test
