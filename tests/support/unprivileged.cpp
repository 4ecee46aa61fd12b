/*
 * Runs a test body without root's power to pass over file permissions: directly for an ordinary
 * effective user, otherwise in a child process that reports through its exit code.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/emulator.h"

namespace vyk::test {

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

void ExpectAsUnprivilegedUser(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  if (Emulator()) {
    ADD_FAILURE() << "a child process does not run under " << Emulator() << ": skip the test there (VYK_SKIP_UNDER_EMULATOR)";
    return;
  }
  // The group changes first, because after setuid the child no longer has the right to change it.
  EXPECT_EXIT(
      {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(3);
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace vyk::test
