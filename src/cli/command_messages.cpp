/*
 * Writes vyk's error lines and checks that standard output took all it was given, with one flag
 * recording that the stream was closed from the start.
 */
#include "cli/command_messages.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "console/terminal_text.h"

namespace vyk {

void SayError(std::ostream& err, std::string_view message) {
  err << "vyk: " << EscapedForTerminal(message) << "\n";
  err.flush();
}

namespace {
bool standardOutputClosed = false;
}  // namespace

void NoteStandardOutputClosed() { standardOutputClosed = true; }

Status StandardOutputWritten(std::ostream& out) {
  // A write that failed earlier left its reason behind.
  if (out) errno = 0;
  out.flush();
  if (out) return Succeeded();
  if (standardOutputClosed) return Failure{"could not write standard output: it is closed"};
  // Copied at once, since building the message could change errno.
  const int why = errno;
  return Failure{std::string("could not write standard output") + (why != 0 ? std::string(": ") + std::strerror(why) : "")};
}

}  // namespace vyk
