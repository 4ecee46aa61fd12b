/*
 * Judges and reads a save's journal that is already in memory. CompletenessOf looks at the start
 * and the trailer to tell a whole journal from the remains of an unfinished one; ParseJournal then
 * walks the body once, files before entries because entries refer to files by index, and finally
 * checks that stretches do not overlap. ParseJournal does not compare the CRC itself, so it relies
 * on CompletenessOf having said kWhole. The parsers return a reason on refusal and nullopt on
 * success.
 */
#include "save/journal_format.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/files/file_slot.h"

namespace vyk {

namespace {

// Each entry is the CRC effect of one byte value, worked out bit by bit from the low end. For n =
// 128, seven shifts bring c to 1 and the eighth step yields 0xEDB88320.
std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The bytes 08 01 give 8 + 1 * 256 = 264. Takes at most eight bytes, as a longer span would shift
// past the 64-bit value; an empty one, as a failed read returns, gives 0.
std::uint64_t LittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return value;
}

// Takes the journal's parts from its start. The first read that asks for
// more than is left fails, and so does every read after it: nothing read
// past a failure is ever taken for a part of the journal.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> Bytes(std::uint64_t count) {
    // at_ never passes the end, so the subtraction cannot wrap, while at_ + count could overflow
    // on a huge count from the journal.
    if (failed_ || count > bytes_.size() - at_) {
      failed_ = true;
      return {};
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(at_, static_cast<std::size_t>(count));
    at_ += static_cast<std::size_t>(count);
    return taken;
  }
  std::uint64_t U32() { return LittleEndian(Bytes(4)); }
  std::uint64_t U64() { return LittleEndian(Bytes(8)); }

  bool Failed() const { return failed_; }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The fewest bytes one file, entry and layer take in a journal: a count
// larger than what is left could hold is a lie, found before anything is
// reserved for it.
constexpr std::uint64_t kLeastFileSize = 4 + 8 + 8 + 8;
// File index, offset, size of the old bytes and layer count: 24 bytes for an entry with no old
// bytes and no layers.
constexpr std::uint64_t kLeastEntrySize = 4 + 8 + 8 + 4;
constexpr std::uint64_t kLeastLayerSize = 8 + 8;

Failure Damaged(const std::string& why) { return Failure{"it is damaged (" + why + ")"}; }

// A name beside the journal: one component, no byte the system would end
// it at, none that would show as anything but text.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // char may be signed, so without the cast bytes from 0x80 up could compare as negative.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F && c != '/';
  });
}

std::optional<std::string> ParseFiles(Cursor& in, StoredJournal& journal) {
  const std::uint64_t count = in.U32();
  if (in.Failed()) return "it ends in its list of files";
  if (count == 0) return "it names no file";
  // Dividing avoids the overflow that count * kLeastFileSize could have. With 60 bytes left, 60 /
  // 28 = 2, so a count of 3 is refused.
  if (count > in.Left() / kLeastFileSize) return "it counts more files than it holds";
  for (std::uint64_t k = 0; k < count; ++k) {
    StoredJournal::File file;
    const std::span<const std::uint8_t> name = in.Bytes(in.U32());
    file.name.assign(name.begin(), name.end());
    file.inode = in.U64();
    file.lengthBefore = in.U64();
    file.lengthAfter = in.U64();
    // One test covers all the reads above, since the cursor stays failed. It comes before the
    // values are judged, because failed reads yield zeros and empty spans.
    if (in.Failed()) return "it ends in its list of files";
    if (!IsPlainName(file.name)) return "a file's name is no plain name";
    if (file.lengthAfter < file.lengthBefore) return "a file is to be shorter after the save";
    // StretchesApart compares file indexes, so one file listed under two indexes would let
    // overlapping stretches through.
    const bool twice = std::any_of(journal.files.begin(), journal.files.end(),
                                   [&](const StoredJournal::File& other) { return SameDosName(other.name, file.name); });
    if (twice) return "it names a file twice";
    journal.files.push_back(std::move(file));
  }
  return std::nullopt;
}

std::optional<std::string> ParseEntries(Cursor& in, StoredJournal& journal) {
  const std::uint64_t count = in.U64();
  if (in.Failed()) return "it ends before its stretches";
  if (count > in.Left() / kLeastEntrySize) return "it counts more stretches than it holds";
  journal.entries.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t k = 0; k < count; ++k) {
    StoredJournal::Entry entry;
    const std::uint64_t file = in.U32();
    entry.offset = in.U64();
    entry.old = in.Bytes(in.U64());
    const std::uint64_t layers = in.U32();
    if (in.Failed()) return "it ends in a stretch";
    // Must come before the index is used on journal.files just below.
    if (file >= journal.files.size()) return "a stretch is of a file it does not name";
    entry.file = static_cast<std::size_t>(file);
    const std::uint64_t lengthAfter = journal.files[entry.file].lengthAfter;
    // The first test keeps the subtraction in the second from wrapping. With lengthAfter 100 and
    // offset 90, ten old bytes fit and eleven are refused. The limit is the length after the save
    // because a stretch may reach into what the save adds.
    if (entry.offset > lengthAfter || entry.old.size() > lengthAfter - entry.offset) {
      return "a stretch lies beyond its file's end";
    }
    if (layers > in.Left() / kLeastLayerSize) return "a stretch counts more ranges than it holds";
    for (std::uint64_t l = 0; l < layers; ++l) {
      StoredJournal::Layer layer;
      layer.at = in.U64();
      layer.bytes = in.Bytes(in.U64());
      if (in.Failed()) return "it ends in a range";
      // The undo indexes the stretch by layer.at plus a position in the layer, so a layer must fit
      // whole: at 8 in a stretch of 10, two bytes pass and three do not.
      if (layer.at > entry.old.size() || layer.bytes.size() > entry.old.size() - layer.at) {
        return "a range lies outside its stretch";
      }
      entry.layers.push_back(layer);
    }
    journal.entries.push_back(std::move(entry));
  }
  return std::nullopt;
}

// Each byte of a file is put back from one stretch only.
bool StretchesApart(const StoredJournal& journal) {
  // Indexes are sorted instead of the entries, which leaves the journal's own order as it was
  // read.
  std::vector<std::size_t> order(journal.entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto& entries = journal.entries;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (entries[a].file != entries[b].file) return entries[a].file < entries[b].file;
    return entries[a].offset < entries[b].offset;
  });
  // Once sorted, comparing neighbours is enough. After a stretch at 100 of 20 bytes, the next may
  // start at 120 but not at 119. The sum cannot overflow, as ParseEntries has held it to the
  // file's lengthAfter.
  for (std::size_t k = 1; k < order.size(); ++k) {
    const StoredJournal::Entry& before = entries[order[k - 1]];
    const StoredJournal::Entry& next = entries[order[k]];
    if (before.file == next.file && next.offset < before.offset + before.old.size()) return false;
  }
  return true;
}

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  // Inverting here undoes the inversion on return, so a CRC over two pieces in turn equals one
  // over both joined, and an empty span returns `crc` unchanged.
  crc = ~crc;
  for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

JournalCompleteness CompletenessOf(std::span<const std::uint8_t> journal) {
  if (journal.empty()) return JournalCompleteness::kEmpty;
  // A power cut before the journal's first sync can leave its length with
  // zeros for its bytes, a start only, or its first sector unwritten; its
  // save wrote nothing before that sync.
  constexpr std::size_t kStart = kJournalMagic.size() + 4 + 4;  // magic, version, file count
  constexpr std::size_t kSector = 512;
  const auto zero = [](std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
  };
  // Tested before the magic, or a journal of zeros would pass for a foreign file and be left in
  // place.
  if (journal.size() < kStart || zero(journal.first(std::min(journal.size(), kSector)))) {
    return JournalCompleteness::kNeverOnDisk;
  }
  const std::size_t magic = std::min(journal.size(), kJournalMagic.size());
  if (!std::equal(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(magic), kJournalMagic.begin())) {
    return JournalCompleteness::kNotAJournal;
  }
  // Below 8 + 4 + 12 = 24 bytes there is no room for a trailer after magic and version, and the
  // subtraction below relies on that room.
  if (journal.size() < kJournalMagic.size() + 4 + kJournalTrailerSize) return JournalCompleteness::kCutShort;
  const std::size_t body = journal.size() - kJournalTrailerSize;
  const std::span<const std::uint8_t> trailer = journal.subspan(body);
  // In a journal of 1000 bytes the trailer must give 988 as the size. The CRC over those 988 bytes
  // is worked out only when the size agrees.
  const bool whole = LittleEndian(trailer.first(8)) == body && LittleEndian(trailer.subspan(8)) == Crc32(0, journal.first(body));
  return whole ? JournalCompleteness::kWhole : JournalCompleteness::kCutShort;
}

Result<StoredJournal> ParseJournal(std::span<const std::uint8_t> journal) {
  if (journal.size() < kJournalMagic.size() + 4 + kJournalTrailerSize) return Damaged("it is too short");
  // The cursor gets the body without the trailer, so the trailer cannot be read as an entry and
  // Left() must reach 0 at the end.
  Cursor in(journal.first(journal.size() - kJournalTrailerSize));
  const std::span<const std::uint8_t> magic = in.Bytes(kJournalMagic.size());
  if (!std::equal(magic.begin(), magic.end(), kJournalMagic.begin(), kJournalMagic.end())) return Damaged("no journal of VYK");
  // Checked before the files are read, since the layout that follows is known only for this
  // version.
  if (in.U32() != kJournalVersion) return Failure{"it was written by another version of VYK"};
  StoredJournal stored;
  if (std::optional<std::string> why = ParseFiles(in, stored)) return Damaged(*why);
  if (std::optional<std::string> why = ParseEntries(in, stored)) return Damaged(*why);
  if (in.Left() != 0) return Damaged("bytes follow its last stretch");
  if (!StretchesApart(stored)) return Damaged("two stretches of a file lie over one another");
  return stored;
}

}  // namespace vyk
