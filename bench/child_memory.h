#pragma once

#include <functional>

namespace vyk::bench {

struct ChildMemory {
  long peakKilobytes = -1;    // the child's highest resident size while it worked
  long growthKilobytes = -1;  // above what it had before
  long maxRssKilobytes = -1;  // the peak as wait4 tells it, for comparison
};

// Runs `work` in a child process whose peak resident size is reset first, and
// measures what it took. Every figure is -1 when the work failed.
ChildMemory MeasureInChild(const std::function<bool()>& work);

}  // namespace vyk::bench
