/*
 * Recognises backup copies by their names alone, reading each name from its end: an optional
 * number, then the stamp, and whatever stands before is the game file's name, which may hold dots
 * itself. Listing a directory puts every entry through that one parser and drops those it refuses.
 */
#include "history/backup_copies.h"

#include <algorithm>

#include "platform/files/directory_entries.h"

namespace vyk {

namespace {

constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length is compared first, so position 8 exists and exactly six digits are left behind the
// dash.
bool IsStamp(std::string_view text) {
  return text.size() == kStampLength && AllDigits(text.substr(0, 8)) && text[8] == '-' && AllDigits(text.substr(9));
}

}  // namespace

std::optional<BackupCopy> BackupCopyOf(std::string_view entry) {
  BackupCopy copy;
  std::string_view rest = entry;
  // A number within the second stands last, behind the stamp; the stamp's
  // "-" tells the two apart.
  const std::size_t lastDot = rest.rfind('.');
  // At most nine digits are taken, so the number fits even a 32-bit long.
  if (lastDot != std::string_view::npos && lastDot + 1 < rest.size() && rest.size() - lastDot - 1 <= 9 &&
      AllDigits(rest.substr(lastDot + 1))) {
    copy.sequence = std::stol(std::string(rest.substr(lastDot + 1)));
    // The first copy of a second bears no number, so ".0" and ".1" name no copy.
    if (copy.sequence < 2) return std::nullopt;
    rest = rest.substr(0, lastDot);
  }
  // Room is needed for the stamp, its dot and at least one character of file name; the size check
  // also keeps the index from wrapping below zero.
  if (rest.size() < kStampLength + 2 || rest[rest.size() - kStampLength - 1] != '.') return std::nullopt;
  const std::string_view stamp = rest.substr(rest.size() - kStampLength);
  if (!IsStamp(stamp)) return std::nullopt;
  copy.stamp = std::string(stamp);
  copy.file = std::string(rest.substr(0, rest.size() - kStampLength - 1));
  copy.entry = std::string(entry);
  return copy;
}

Result<std::vector<BackupCopy>> BackupCopiesIn(const std::string& directory, std::string_view file) {
  const Result<std::vector<std::string>> entries = DirectoryEntries(directory, IfMissing::kNoNames);
  if (!entries) return entries.failure();
  std::vector<BackupCopy> copies;
  for (const std::string& entry : *entries) {
    std::optional<BackupCopy> copy = BackupCopyOf(entry);
    if (copy && (file.empty() || copy->file == file)) copies.push_back(std::move(*copy));
  }
  return copies;
}

std::string StampShown(std::string_view stamp) {
  // Cuts at fixed places and skips the dash at position 8, so it needs a stamp of the full form.
  return std::string(stamp.substr(0, 4)) + "-" + std::string(stamp.substr(4, 2)) + "-" +
         std::string(stamp.substr(6, 2)) + " " + std::string(stamp.substr(9, 2)) + ":" +
         std::string(stamp.substr(11, 2)) + ":" + std::string(stamp.substr(13, 2));
}

}  // namespace vyk
