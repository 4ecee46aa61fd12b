/*
 * Builds a JSON pointer one level at a time, escaping the name so that its slashes start no new
 * level: "a/b~c" under "/3" gives "/3/a~1b~0c".
 */
#include "cli/import_report.h"

namespace vyk {

std::string PointerOf(const std::string& parent, const std::string& member) {
  std::string escaped;
  for (const char c : member) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return parent + "/" + escaped;
}

}  // namespace vyk
