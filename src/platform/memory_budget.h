#pragma once

#include <cstdint>

namespace vyk {

// The most bytes the program may hold for the contents of one file: the
// machine's physical memory, or less when a resource limit of the process
// (address space, data) says so.
std::uint64_t MemoryBudget();

// Replaces the budget while it lives, so that a test can see a file that is
// too large for memory without filling it.
class ScopedMemoryBudget {
 public:
  explicit ScopedMemoryBudget(std::uint64_t bytes);
  ~ScopedMemoryBudget();
  ScopedMemoryBudget(const ScopedMemoryBudget&) = delete;
  ScopedMemoryBudget& operator=(const ScopedMemoryBudget&) = delete;

 private:
  std::uint64_t previous_;
};

}  // namespace vyk
