#include "support/crash_states.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

namespace vyk::test {

namespace {

using operation_record::Operation;
using Kind = Operation::Kind;

constexpr std::size_t kMostPendingEnumerated = 8;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A file as the disk holds it for sure: its name, and its bytes up to its
// last sync.
struct DurableFile {
  bool exists = false;
  std::string bytes;
};

struct Disk {
  std::map<std::string, DurableFile> files;
  std::vector<std::size_t> pending;  // operations that may or may not be there, in order
};

void Apply(std::string& bytes, const Operation& operation, bool torn) {
  if (operation.kind == Kind::kTruncate) {
    bytes.resize(static_cast<std::size_t>(operation.offset));
    return;
  }
  const std::size_t end = static_cast<std::size_t>(operation.offset) + operation.bytes.size();
  if (bytes.size() < end) bytes.resize(end, '\0');
  // Torn, the sectors of its second half keep what they held (zero where it
  // lengthened the file).
  const std::size_t kept = torn ? operation.bytes.size() / 2 : operation.bytes.size();
  for (std::size_t i = 0; i < kept; ++i) bytes[static_cast<std::size_t>(operation.offset) + i] = static_cast<char>(operation.bytes[i]);
}

// The disk when exactly `chosen` of the pending operations are there
// (`torn`: that one in part).
DiskFiles StateOf(const Disk& disk, std::span<const Operation> operations, const std::vector<std::size_t>& chosen,
                  std::optional<std::size_t> torn) {
  std::map<std::string, DurableFile> files = disk.files;
  for (const std::size_t index : chosen) {
    const Operation& operation = operations[index];
    DurableFile& file = files[operation.path];
    switch (operation.kind) {
      case Kind::kCreate:
        file.exists = true;
        break;
      case Kind::kUnlink:
        file.exists = false;
        break;
      case Kind::kWrite:
      case Kind::kTruncate:
        Apply(file.bytes, operation, torn == index);
        break;
      case Kind::kSync:
      case Kind::kSyncDirectory:
        break;
    }
  }
  DiskFiles state;
  for (const auto& [path, file] : files) {
    if (file.exists) state[path] = file.bytes;
  }
  return state;
}

// The subsets of the pending operations tried at one point.
std::vector<std::vector<std::size_t>> Subsets(const std::vector<std::size_t>& pending) {
  std::vector<std::vector<std::size_t>> subsets;
  const std::size_t count = pending.size();
  if (count <= kMostPendingEnumerated) {
    for (std::uint32_t mask = 0; mask < (1u << count); ++mask) {
      std::vector<std::size_t> subset;
      for (std::size_t i = 0; i < count; ++i) {
        if (mask & (1u << i)) subset.push_back(pending[i]);
      }
      subsets.push_back(std::move(subset));
    }
    return subsets;
  }
  for (std::size_t i = 0; i <= count; ++i) {
    subsets.emplace_back(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i));
    subsets.emplace_back(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
  }
  for (std::size_t i = 0; i < count; ++i) {
    subsets.push_back({pending[i]});
    std::vector<std::size_t> allBut = pending;
    allBut.erase(allBut.begin() + static_cast<std::ptrdiff_t>(i));
    subsets.push_back(std::move(allBut));
  }
  return subsets;
}

void AddStatesAt(const Disk& disk, std::span<const Operation> operations, std::set<DiskFiles>& states) {
  for (const std::vector<std::size_t>& subset : Subsets(disk.pending)) states.insert(StateOf(disk, operations, subset, std::nullopt));
  // Writes that overlap reach the disk in either order.
  states.insert(StateOf(disk, operations, {disk.pending.rbegin(), disk.pending.rend()}, std::nullopt));
  for (const std::size_t index : disk.pending) {
    if (operations[index].kind != Kind::kWrite || operations[index].bytes.size() < 2) continue;
    states.insert(StateOf(disk, operations, {index}, index));
    states.insert(StateOf(disk, operations, disk.pending, index));
  }
}

// Makes durable the pending operations that `barrier` (a sync) covers.
void Settle(Disk& disk, std::span<const Operation> operations, const Operation& barrier) {
  std::vector<std::size_t> still;
  for (const std::size_t index : disk.pending) {
    const Operation& operation = operations[index];
    const bool data = operation.kind == Kind::kWrite || operation.kind == Kind::kTruncate;
    const bool covered = barrier.kind == Kind::kSync ? data && operation.path == barrier.path
                                                     : !data && DirectoryOf(operation.path) == barrier.path;
    if (!covered) {
      still.push_back(index);
      continue;
    }
    DurableFile& file = disk.files[operation.path];
    if (operation.kind == Kind::kCreate) file.exists = true;
    if (operation.kind == Kind::kUnlink) file.exists = false;
    if (data) Apply(file.bytes, operation, false);
  }
  disk.pending = std::move(still);
}

}  // namespace

std::vector<DiskFiles> CrashStates(const DiskFiles& before, std::span<const Operation> operations) {
  Disk disk;
  for (const auto& [path, bytes] : before) disk.files[path] = {true, bytes};
  std::set<DiskFiles> states;
  AddStatesAt(disk, operations, states);
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const Operation& operation = operations[i];
    if (operation.kind == Kind::kSync || operation.kind == Kind::kSyncDirectory) {
      Settle(disk, operations, operation);
    } else {
      // A file made anew holds nothing for sure until it is synced.
      if (operation.kind == Kind::kCreate) disk.files[operation.path] = {false, {}};
      disk.pending.push_back(i);
    }
    AddStatesAt(disk, operations, states);
  }
  return {states.begin(), states.end()};
}

}  // namespace vyk::test
