#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace vyk {

// What a directory that is not there (or a file where it should be) gives:
// no names, or the failure that says so.
enum class IfMissing { kNoNames, kFailure };

// The names in `directory` ("" for the current one), "." and ".." left out,
// in the order the directory lists them. A directory that cannot be opened
// or read to its end is a failure that names it and says why ("cannot read
// the directory game/: Permission denied"), never taken for one without the
// name looked for.
Result<std::vector<std::string>> DirectoryEntries(const std::string& directory,
                                                  IfMissing ifMissing = IfMissing::kFailure);

// While one lives (one thread only), a directory is read once and the
// listings of it that follow are that one, as long as the directory shows no
// change since: the same modification and change times, the first from well
// before it was read, so that a name added or taken away after the reading,
// even within the same tick of the file system's coarse clock, always shows.
// Otherwise it is read again, as without one. For a start, whose every name
// lookup lists the same directories again; they are not nested.
class SharedListings {
 public:
  SharedListings();
  ~SharedListings();
  SharedListings(const SharedListings&) = delete;
  SharedListings& operator=(const SharedListings&) = delete;
};

// The failure's words for `directory` and the error number `error`.
Failure UnreadableDirectory(const std::string& directory, int error);

namespace directory_faults {
// A seam for tests: every listing of `directory` (with or without its "/")
// fails part way with the error number `error`, as readdir does with
// EOVERFLOW where the build lacks large-file support, until Disarm. Nothing
// in the program arms it. One thread only.
void FailListingsOf(const std::string& directory, int error);
void Disarm();
}  // namespace directory_faults

}  // namespace vyk
