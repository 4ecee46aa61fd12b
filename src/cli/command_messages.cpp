/*
 * Writes the program's messages and checks that standard output was really written, with a flag
 * noted earlier deciding which reason is told.
 */
#include "cli/command_messages.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "cli/terminal_text.h"

namespace vyk {

void SayError(std::ostream& err, std::string_view message) {
  err << "vyk: " << EscapedForTerminal(message) << "\n";
  err.flush();
}

namespace {
bool standardOutputClosed = false;
}  // namespace

void NoteStandardOutputClosed() { standardOutputClosed = true; }

bool StandardOutputWritten(std::ostream& out, std::ostream& err) {
  // A write that failed earlier left its reason behind.
  if (out) errno = 0;
  out.flush();
  if (out) return true;
  if (standardOutputClosed) {
    SayError(err, "could not write standard output: it is closed");
    return false;
  }
  // Kept at once, since building the message may change errno; 0 means no reason is known and none
  // is added.
  const int why = errno;
  SayError(err, std::string("could not write standard output") + (why != 0 ? std::string(": ") + std::strerror(why) : ""));
  return false;
}

}  // namespace vyk
