#pragma once

#include <iosfwd>
#include <string_view>

#include "platform/result.h"

namespace vyk {

// "vyk: <message>" on its own line, every control character of it escaped.
void SayError(std::ostream& err, std::string_view message);

// Whether all that was written to standard output got out: the stream is
// flushed, and a failure says why not.
Status StandardOutputWritten(std::ostream& out);

// Standard output was closed when the program started, so that a failure to
// write it is told as that rather than by whatever errno last held.
void NoteStandardOutputClosed();

}  // namespace vyk
