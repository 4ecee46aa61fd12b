#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "cli/json/json_records.h"

namespace vyk {

enum class PlainObjectScan {
  kRead,      // the object was plain, and is read
  kNeedMore,  // the bytes end inside it
  kNotPlain,  // something in it wants the full reader
};

// Reads the object that `bytes` start with, when it is plain: names and
// texts of printable ASCII without escapes, whole numbers of at most 18
// digits, true, false and null, no name twice, at most 64 members, no token
// longer than `longestToken`. Such an object means the same to the full
// reader, which gives the same members; anything else (a fault included) is
// left to it, so that its checks and messages stay the only ones. `members`
// keeps the room of the last object's, since records come by the hundred
// thousand. `length` is the bytes the object took; `lastToken` where in it
// its last text (a name or a value) or number starts, for one with members.
PlainObjectScan ScanPlainObject(std::string_view bytes, std::size_t longestToken, std::vector<JsonMember>& members,
                                std::size_t& length, std::size_t& lastToken);

}  // namespace vyk
