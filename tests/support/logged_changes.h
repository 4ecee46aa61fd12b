#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "history/change_log.h"
#include "support/temp_dir.h"

namespace vyk::test {

// The change log at `path`, a line for each entry: "by FILE: change line".
inline std::vector<std::string> LoggedChanges(const std::string& path) {
  std::vector<std::string> changes;
  std::istringstream log(ReadWholeFile(path));
  for (std::string line; std::getline(log, line);) {
    const Result<LogEntry> entry = ParseLogLine(line);
    EXPECT_TRUE(entry) << line;
    if (entry) changes.push_back(entry->by + " " + entry->file + ": " + ChangeLineText(entry->change));
  }
  return changes;
}

}  // namespace vyk::test
