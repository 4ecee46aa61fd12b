#pragma once

#include <functional>

namespace vyk::test {

// The exit status of a save ended by write_faults::EndProcessAtWrite.
inline constexpr int kEndedMidSave = 42;

// Runs `body` in a child process and gives its exit status (0 when it ran
// to its end, -1 when it died of a signal), so that a test can end a save
// part-way as a crash would and look at the files afterwards.
int ExitStatusOfChild(const std::function<void()>& body);

}  // namespace vyk::test
