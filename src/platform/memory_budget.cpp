/*
 * Takes the smallest of physical memory and two process limits, unless a ScopedMemoryBudget has
 * set the override they share.
 */
#include "platform/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace vyk {

namespace {

constexpr std::uint64_t kNoOverride = 0;
std::uint64_t overrideBytes = kNoOverride;

std::uint64_t LimitOf(int resource) {
  struct rlimit limit {};
  // The soft limit is the one in force. Unlimited or unreadable becomes the largest value, so it
  // drops out of the minimum.
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::uint64_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::uint64_t MemoryBudget() {
  if (overrideBytes != kNoOverride) return overrideBytes;
  return std::min({PhysicalMemory(), LimitOf(RLIMIT_AS), LimitOf(RLIMIT_DATA)});
}

// Scopes may nest if they end in reverse order, each putting back the value it found.
ScopedMemoryBudget::ScopedMemoryBudget(std::uint64_t bytes) : previous_(overrideBytes) {
  // At least 1, because 0 means no override.
  overrideBytes = std::max<std::uint64_t>(bytes, 1);
}

ScopedMemoryBudget::~ScopedMemoryBudget() { overrideBytes = previous_; }

}  // namespace vyk
