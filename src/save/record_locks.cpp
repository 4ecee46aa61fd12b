/*
 * Gathers the byte stretches a save is about to write, merges them to keep the kernel's locks few,
 * then takes and lets go of those locks. Add locks nothing; Take comes after the last Add, since
 * it sorts, joins and locks what is in the list by then. Release unlocks as many stretches from
 * the front as were taken, so Take, the caller and the destructor can each use it.
 */
#include "save/record_locks.h"

#include <algorithm>

#include "platform/files/path_parts.h"

namespace vyk {

namespace {

// The kernel checks a lock against every other lock of the file, so a save
// of many records far apart keeps its locks few: past this many, the
// nearest stretches are joined (the records between them locked too, for
// as long as the save writes).
constexpr std::size_t kMostLocks = 512;

}  // namespace

RecordLocks::~RecordLocks() { Release(); }

void RecordLocks::Add(FileSlot& file, const RangeRecord& record, std::uint64_t offset, std::uint64_t size) {
  // A record size of zero means the range locks its own bytes. A range may run past its record:
  // record [100, 200) with bytes [180, 220) gives [100, 220).
  const std::uint64_t first = record.size > 0 ? record.offset : offset;
  const std::uint64_t end = record.size > 0 ? std::max(record.offset + record.size, offset + size) : offset + size;
  if (!stretches_.empty()) {
    Stretch& last = stretches_.back();
    if (last.file == &file && first <= last.end && first >= last.offset) {
      last.end = std::max(last.end, end);
      return;
    }
  }
  stretches_.push_back({&file, first, end, record});
}

Status RecordLocks::Take() {
  // Once sorted by file and offset, a stretch can only touch the last joined one, so a single pass
  // merges all that overlap or adjoin.
  std::sort(stretches_.begin(), stretches_.end(), [](const Stretch& a, const Stretch& b) {
    return a.file != b.file ? a.file < b.file : a.offset < b.offset;
  });
  std::vector<Stretch> joined;
  for (const Stretch& stretch : stretches_) {
    if (!joined.empty() && joined.back().file == stretch.file && stretch.offset <= joined.back().end) {
      joined.back().end = std::max(joined.back().end, stretch.end);
    } else {
      joined.push_back(stretch);
    }
  }
  if (joined.size() > kMostLocks) {
    // The narrowest gaps are joined over until kMostLocks stretches are left.
    std::vector<std::pair<std::uint64_t, std::size_t>> gaps;  // the gap before stretch k, and k
    for (std::size_t k = 1; k < joined.size(); ++k) {
      if (joined[k].file == joined[k - 1].file) gaps.push_back({joined[k].offset - joined[k - 1].end, k});
    }
    // With 515 stretches in one file, the 3 narrowest of the 514 gaps are closed and 512 locks
    // remain. Gaps exist only within a file, so stretches in many files can still leave more than
    // kMostLocks.
    const std::size_t over = std::min(gaps.size(), joined.size() - kMostLocks);
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(over), gaps.end());
    std::vector<bool> joinsThePrevious(joined.size(), false);
    for (std::size_t g = 0; g < over; ++g) joinsThePrevious[gaps[g].second] = true;
    std::vector<Stretch> fewer;
    for (std::size_t k = 0; k < joined.size(); ++k) {
      // Stretch 0 has no gap before it and is never marked, so fewer.back() exists here.
      if (joinsThePrevious[k]) {
        fewer.back().end = joined[k].end;
      } else {
        fewer.push_back(joined[k]);
      }
    }
    joined = std::move(fewer);
  }
  stretches_ = std::move(joined);
  // The member itself counts the loop: on a failure it equals the number of locks obtained, and
  // Release leaves the refused one out.
  for (taken_ = 0; taken_ < stretches_.size(); ++taken_) {
    const Stretch& stretch = stretches_[taken_];
    const FileSlot::ByteLockOutcome outcome =
        stretch.file->LockBytes(stretch.offset, stretch.end - stretch.offset, true, kRecordPatienceMilliseconds);
    if (outcome.outcome == FileSlot::ByteLockOutcome::kTaken) continue;
    const std::string why = outcome.outcome == FileSlot::ByteLockOutcome::kHeld
                                ? HeldText(stretch, outcome.heldAt) + " (a node playing?); nothing of it was written"
                                : "could not lock what is written into " + NameOf(stretch.file->Path()) + ": " + outcome.error;
    Release();
    return Failure{why};
  }
  return Succeeded();
}

std::string RecordLocks::HeldText(const Stretch& stretch, std::uint64_t at) const {
  const RangeRecord& first = stretch.first;
  if (first.size == 0 || at < first.offset) {
    return "bytes from " + std::to_string(at) + " of " + NameOf(stretch.file->Path()) + " are held by another program";
  }
  // A stretch can span many records: if it begins with record 10 at offset 1000, size 100, a lock
  // met at 1250 is in record 10 + 250 / 100 = 12.
  const std::uint64_t number = first.number + (at - first.offset) / first.size;
  return std::string(first.word) + " " + std::to_string(number) + " is held by another program";
}

void RecordLocks::Release() {
  for (std::size_t k = 0; k < taken_ && k < stretches_.size(); ++k) {
    stretches_[k].file->UnlockBytes(stretches_[k].offset, stretches_[k].end - stretches_[k].offset);
  }
  taken_ = 0;
}

}  // namespace vyk
