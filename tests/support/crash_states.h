#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/operation_record.h"

namespace vyk::test {

// The files of a directory as they lie on the disk, by path; a path that is
// not there names no file.
using DiskFiles = std::map<std::string, std::string>;

// Every state that a crash at any point of `operations` could leave on a
// journaling file system, from `before` (each file the operations touch,
// as it was durable before them). At each point, the writes and cuts of a
// file since its last sync persisted in any subset, in the order made, and
// all of them in the reverse order too; a write also torn (its first half
// there, the rest as it was, or zero where it lengthened the file); a file
// created or removed there or not until its directory is synced. Where more
// than 8 operations are pending at once, a sample: none, all, each alone,
// all but each, the first and the last ones in order. Each state once.
std::vector<DiskFiles> CrashStates(const DiskFiles& before, std::span<const operation_record::Operation> operations);

}  // namespace vyk::test
