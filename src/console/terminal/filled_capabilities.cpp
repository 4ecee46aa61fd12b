/*
 * Looks a filled string up by the capability's address and both parameters, and parses the
 * capability only when that lookup misses.
 */
#include "console/terminal/filled_capabilities.h"

#include <functional>

#include "console/terminal/terminfo_text.h"

namespace vyk {

std::size_t FilledCapabilities::KeyHash::operator()(const Key& key) const {
  const std::uint64_t parameters =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32) ^ static_cast<std::uint32_t>(key.second);
  return std::hash<const void*>{}(key.capability) ^ std::hash<std::uint64_t>{}(parameters * 0x9E3779B97F4A7C15ULL);
}

const std::string& FilledCapabilities::Filled(const std::string& capability, int first, int second) {
  const Key key{&capability, first, second};
  const auto found = filled_.find(key);
  if (found != filled_.end()) return found->second;
  // References into an unordered_map survive rehashing, so a string returned earlier stays valid
  // while later calls add more.
  return filled_.emplace(key, TerminfoWithParameters(capability, first, second)).first->second;
}

}  // namespace vyk
