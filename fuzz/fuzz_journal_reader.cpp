// Any bytes as the body of a save's journal, its size and check put behind
// them so that the reading gets past them: read and checked, then undone
// into files in memory that hold the input's file image. The input: a byte
// of choices, two bytes the length of the file image, the image, then the
// journal's body.
// A journal the reader takes holds only what it claims: every stretch and
// range inside the journal and inside its file's length after the save, no
// two stretches over one another. Undoing it never lengthens a file, cuts
// one only back to its length before the save, and changes a byte only into
// the old byte a stretch holds for it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "save/journal_format.h"
#include "save/journal_undo.h"

using vyk::fuzz::Fail;

namespace {

constexpr std::size_t kHeader = 3;
constexpr std::size_t kMostFiles = 4;

void PutNumber(std::vector<std::uint8_t>& bytes, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool Inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckClaims(const vyk::StoredJournal& journal, std::span<const std::uint8_t> bytes) {
  if (journal.files.empty()) Fail("a journal naming no file was taken");
  for (const vyk::StoredJournal::Entry& entry : journal.entries) {
    if (entry.file >= journal.files.size()) Fail("a stretch of a file not named");
    const vyk::StoredJournal::File& file = journal.files[entry.file];
    if (file.lengthAfter < file.lengthBefore) Fail("a file shorter after its save");
    if (entry.offset > file.lengthAfter || entry.old.size() > file.lengthAfter - entry.offset) Fail("a stretch beyond its file");
    if (!Inside(entry.old, bytes)) Fail("a stretch outside the journal");
    for (const vyk::StoredJournal::Layer& layer : entry.layers) {
      if (layer.at > entry.old.size() || layer.bytes.size() > entry.old.size() - layer.at) Fail("a range outside its stretch");
      if (!Inside(layer.bytes, bytes)) Fail("a range outside the journal");
    }
    for (const vyk::StoredJournal::Entry& other : journal.entries) {
      if (&other == &entry || other.file != entry.file) continue;
      const bool apart = other.offset >= entry.offset + entry.old.size() || entry.offset >= other.offset + other.old.size();
      if (!apart && !(entry.old.empty() || other.old.empty())) Fail("two stretches over one another");
    }
  }
}

// Whether `after` may follow from `before` by undoing the journal's save
// in file `index`.
bool UndoneSoundly(const vyk::StoredJournal& journal, std::size_t index, std::string_view before, std::string_view after) {
  const vyk::StoredJournal::File& file = journal.files[index];
  if (after.size() > before.size()) return false;
  if (after.size() < before.size() && after.size() != file.lengthBefore) return false;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    bool fromAStretch = false;
    for (const vyk::StoredJournal::Entry& entry : journal.entries) {
      if (entry.file == index && i >= entry.offset && i - entry.offset < entry.old.size() && i < file.lengthBefore &&
          static_cast<std::uint8_t>(after[i]) == entry.old[i - entry.offset]) {
        fromAStretch = true;
      }
    }
    if (!fromAStretch) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return -1;
  const std::uint8_t choices = data[0];
  const std::size_t imageSize = std::min<std::size_t>((data[1] | (data[2] << 8)) % 4096, size - kHeader);
  const std::string_view image(reinterpret_cast<const char*>(data) + kHeader, imageSize);
  std::vector<std::uint8_t> journal(data + kHeader + imageSize, data + size);
  const std::uint64_t body = journal.size();
  const std::uint32_t crc = vyk::Crc32(0, journal);
  PutNumber(journal, body, 8);
  PutNumber(journal, crc, 4);

  const vyk::JournalCompleteness completeness = vyk::CompletenessOf(journal);
  if (completeness == vyk::JournalCompleteness::kCutShort && body >= vyk::kJournalMagic.size() + 4) {
    Fail("a journal with its size and check was taken for one cut short");
  }
  const vyk::Result<vyk::StoredJournal> stored = vyk::ParseJournal(journal);
  if (!stored) {
    if (stored.message().empty()) Fail("a refusal that says nothing");
    return 0;
  }
  if (completeness != vyk::JournalCompleteness::kWhole) Fail("a journal taken that is not whole");
  CheckClaims(*stored, journal);
  if (stored->files.size() > kMostFiles) return 0;

  std::vector<vyk::FileSlot> slots;
  std::vector<vyk::JournalTarget> targets;
  slots.reserve(stored->files.size());
  for (std::size_t k = 0; k < stored->files.size(); ++k) {
    // Each file a piece of the image, so that the files differ.
    const std::string_view own = image.substr(std::min(image.size(), k * 7));
    slots.push_back(vyk::fuzz::FileInMemory(stored->files[k].name, own));
    const bool leftAlone = (choices >> k) & 1;
    targets.push_back(leftAlone ? vyk::JournalTarget{nullptr, stored->files[k].name + " is gone"} : vyk::JournalTarget{&slots.back(), {}});
  }
  const vyk::Result<vyk::UndoneSave> undone = vyk::UndoStoredSave(*stored, targets);
  if (!undone) Fail("undoing into files in memory failed");
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const std::string before(image.substr(std::min(image.size(), k * 7)));
    const std::string after = vyk::fuzz::WholeFileOf(slots[k]);
    if (targets[k].slot == nullptr && after != before) Fail("a file left alone was changed");
    if (!UndoneSoundly(*stored, k, before, after)) Fail("undoing wrote what no stretch holds");
  }
  return 0;
}
