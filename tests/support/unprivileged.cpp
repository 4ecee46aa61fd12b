/*
 * Runs a test body without root's power to pass file permission checks, in a forked child when
 * needed.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace vyk::test {

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

void ExpectAsUnprivilegedUser(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  // The group goes first: once the user id is given up, the process may no longer change it.
  EXPECT_EXIT(
      {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(3);
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace vyk::test
