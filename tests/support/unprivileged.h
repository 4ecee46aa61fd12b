#pragma once

#include <functional>

namespace vyk::test {

// Runs `body` where file permissions bind: in-process for an ordinary user,
// in a child process as the user nobody when the tests run as root. The
// child's failed expectations fail the test. Files the body needs must be
// open to nobody. (Run the test program as an ordinary user to see the
// details of a failure.)
void ExpectAsUnprivilegedUser(const std::function<void()>& body);

}  // namespace vyk::test
