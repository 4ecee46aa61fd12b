/*
 * Works out which backup copies may go, and deletes nothing itself. The copies are sorted newest
 * first, then each rule adds the entries it keeps to one shared set, so a copy is pruned only when
 * no rule wants it. Stamps are cut at fixed positions, so they must have the form that
 * BackupCopyOf accepts.
 */
#include "history/backup_keeping.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

namespace vyk {

namespace {

constexpr long kMostKept = 10000;
constexpr std::time_t kOneDay = 24 * 60 * 60;

// An unset or empty variable leaves the count alone. So does a bad one, which adds its message
// behind any earlier ones, so that a single call can report all three variables.
void CountFrom(const char* name, int& count, std::string& problem) {
  const char* given = std::getenv(name);
  if (!given || *given == '\0') return;
  char* end = nullptr;
  const long value = std::strtol(given, &end, 10);
  // strtol would skip leading spaces and take a sign, so the first character must be a digit: " 5"
  // and "+5" are refused, as is "5x", where reading stops early. A number too large for a long
  // comes back as the largest long and fails the upper limit.
  if (*end != '\0' || value < 0 || value > kMostKept || !(*given >= '0' && *given <= '9')) {
    if (!problem.empty()) problem += "; ";
    problem += std::string(name) + " must be a whole number from 0 to " + std::to_string(kMostKept) + "; " +
               std::to_string(count) + " is kept";
    return;
  }
  count = static_cast<int>(value);
}

// The days since 1970-01-01 of the stamp's date.
long DayOf(const std::string& stamp) {
  const int year = std::stoi(stamp.substr(0, 4));
  const auto month = static_cast<unsigned>(std::stoi(stamp.substr(4, 2)));
  const auto day = static_cast<unsigned>(std::stoi(stamp.substr(6, 2)));
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return static_cast<long>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// Weeks from Monday: 1970-01-01 was a Thursday.
long WeekOf(const std::string& stamp) {
  // Adding 3 makes Monday the start: Sunday 1970-01-04 is day 3, giving 6 and week 0, and the
  // Monday after gives 7 and week 1.
  const long day = DayOf(stamp) + 3;
  // Division rounds towards zero, so negative days are shifted first to round down: -1 gives -7 /
  // 7 = -1, not 0.
  return day >= 0 ? day / 7 : (day - 6) / 7;
}

// Marks the newest copy of each of the `count` most recent periods.
template <typename PeriodOf>
void KeepNewestOfEach(const std::vector<BackupCopy>& newestFirst, int count, PeriodOf periodOf, std::set<std::string>& kept) {
  // Holds the periods met so far; only those with a copy count, so days without one use up
  // nothing. With a count of 2 and copies from the 25th, 25th and 20th, the newer of the 25th and
  // that of the 20th stay.
  std::set<long> periods;
  for (const BackupCopy& copy : newestFirst) {
    if (static_cast<int>(periods.size()) >= count) break;
    if (periods.insert(periodOf(copy.stamp)).second) kept.insert(copy.entry);
  }
}

}  // namespace

BackupKeeping BackupKeepingFromEnvironment(std::string& problem) {
  BackupKeeping keeping;
  CountFrom("VYK_KEEP_LAST", keeping.last, problem);
  CountFrom("VYK_KEEP_DAILY", keeping.daily, problem);
  CountFrom("VYK_KEEP_WEEKLY", keeping.weekly, problem);
  return keeping;
}

std::time_t TimeOfStamp(const std::string& stamp) {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
  local.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
  local.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
  local.tm_mday = std::stoi(stamp.substr(6, 2));
  local.tm_hour = std::stoi(stamp.substr(9, 2));
  local.tm_min = std::stoi(stamp.substr(11, 2));
  local.tm_sec = std::stoi(stamp.substr(13, 2));
  // Leaves it to mktime to find out whether summer time held at that local time.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::vector<BackupCopy> CopiesToPrune(std::vector<BackupCopy> copies, const std::string& justMade,
                                      const BackupKeeping& keeping, std::time_t now) {
  // The comparison is turned round to put the newest first, which both the loop over `last` and
  // KeepNewestOfEach rely on.
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) { return b < a; });
  std::set<std::string> kept = {justMade};
  for (std::size_t i = 0; i < copies.size() && static_cast<int>(i) < keeping.last; ++i) kept.insert(copies[i].entry);
  KeepNewestOfEach(copies, keeping.daily, [](const std::string& stamp) { return std::stol(stamp.substr(0, 8)); }, kept);
  KeepNewestOfEach(copies, keeping.weekly, WeekOf, kept);
  // A day's copies all stay for a day: the one from before a mistake found
  // that evening is still there, whatever was saved since.
  for (const BackupCopy& copy : copies) {
    const std::time_t made = TimeOfStamp(copy.stamp);
    // A stamp later than `now` gets no protection from this rule; a copy made exactly 24 hours ago
    // no longer does either.
    if (made <= now && now - made < kOneDay) kept.insert(copy.entry);
  }
  std::vector<BackupCopy> pruned;
  // Walks the list backwards, so the oldest copy comes first in the result.
  for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
    if (!kept.contains(copy->entry)) pruned.push_back(*copy);
  }
  return pruned;
}

}  // namespace vyk
