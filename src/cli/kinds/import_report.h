#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/change_log.h"

namespace vyk {

// What an import found: the errors (each "where: why", where being the JSON
// pointer of the value), what it changes, and, when asked for, each change in
// words.
struct ImportReport {
  // So many errors are kept to be told; the rest are only counted.
  static constexpr std::size_t kMostErrorsKept = 1000;

  std::vector<std::string> errors;
  std::size_t errorsNotKept = 0;
  bool listChanges = false;
  std::vector<std::string> changes;
  // Every changed field, for the change log.
  std::vector<LoggedChange> logged;
  std::size_t recordsChanged = 0;
  std::size_t fieldsChanged = 0;

  void Error(const std::string& where, const std::string& why) {
    if (errors.size() < kMostErrorsKept) {
      errors.push_back(where + ": " + why);
    } else {
      ++errorsNotKept;
    }
  }
  bool Failed() const { return !errors.empty(); }
};

// "/3/GoldOnHand": the JSON pointer of a member, its name cut as
// QuotedInMessage cuts it.
std::string PointerOf(const std::string& parent, const std::string& member);

// What a message quotes of the input (a name, a value): whole when it is
// short, else its first characters and "…", so that a long one leaves the
// message readable.
inline constexpr std::size_t kLongestQuote = 60;
std::string QuotedInMessage(std::string_view text);

}  // namespace vyk
