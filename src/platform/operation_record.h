#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyk::operation_record {

// A seam for tests of crash states. While recording, the writers of files
// on disk note each operation that changed a file or a name, once it has
// succeeded, in the order made, so that a test can build every state a
// crash could leave on the disk. Nothing in the program starts it and no
// input can: not recording, nothing is kept. One thread only.

struct Operation {
  enum class Kind { kCreate, kWrite, kTruncate, kSync, kSyncDirectory, kUnlink };
  Kind kind;
  std::string path;           // the file's; the directory's for kSyncDirectory
  std::uint64_t offset = 0;   // kWrite: where; kTruncate: the new length
  std::vector<std::uint8_t> bytes{};  // kWrite
};

void Start();
// What was noted since Start; recording ends.
std::vector<Operation> Stop();
bool Recording();
void Note(Operation operation);

}  // namespace vyk::operation_record
