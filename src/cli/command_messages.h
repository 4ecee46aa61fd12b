#pragma once

#include <iosfwd>
#include <string_view>

namespace vyk {

// "vyk: <message>" on its own line, every control character of it escaped.
void SayError(std::ostream& err, std::string_view message);

// A failed write on standard output told as such: the stream is flushed, and
// when anything of it did not get out, that is said on `err`. False then.
bool StandardOutputWritten(std::ostream& out, std::ostream& err);

// Standard output was closed when the program started, so that a failure to
// write it is told as that rather than by whatever errno last held.
void NoteStandardOutputClosed();

}  // namespace vyk
