#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vyk {

// The terminal's strings with their parameters filled in (TerminfoWithParameters),
// each filled once: a frame asks for the same moves and colours again and
// again, and filling one in parses the capability anew every time. The
// capabilities are told apart by where they are kept, so each must stay where
// it is for as long as this lives.
class FilledCapabilities {
 public:
  const std::string& Filled(const std::string& capability, int first, int second = 0);

 private:
  struct Key {
    const std::string* capability;
    int first;
    int second;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, std::string, KeyHash> filled_;
};

}  // namespace vyk
