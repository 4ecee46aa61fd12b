#pragma once

#include <string>
#include <vector>

namespace vyk {

// What an import found: the errors (each "where: why", where being the JSON
// pointer of the value) and, when there are none, the changes it makes.
struct ImportReport {
  std::vector<std::string> errors;
  std::vector<std::string> changes;

  void Error(const std::string& where, const std::string& why) { errors.push_back(where + ": " + why); }
};

// "/3/GoldOnHand": the JSON pointer of a member.
std::string PointerOf(const std::string& parent, const std::string& member);

}  // namespace vyk
