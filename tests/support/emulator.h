#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace vyk::test {

// The user-mode emulator that runs the tests of a cross build (its name, as
// the build's test runner sets it), or nothing for a native run.
inline const char* Emulator() {
  const char* emulator = std::getenv("VYK_TEST_EMULATOR");
  return emulator && *emulator ? emulator : nullptr;
}

}  // namespace vyk::test

// For a test that needs a second thread or process: qemu-user, as the cross
// builds run it here, starts neither (a thread faults, a forked child hangs),
// so such a test says why it is skipped there.
#define VYK_SKIP_UNDER_EMULATOR(needs)                                                              \
  if (const char* vyk_emulator = ::vyk::test::Emulator())                                            \
  GTEST_SKIP() << "needs " << (needs) << ", which " << vyk_emulator << " does not run here"
