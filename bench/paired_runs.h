#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vyk::bench {

// One side of a paired measurement: what runs, and whether it worked.
struct Side {
  std::string name;
  std::function<bool()> run;
};

// The medians of paired runs: each round runs every side once, in an order
// that turns from round to round, so that a busy spell of a shared machine
// falls on all of them alike.
struct PairedMedians {
  std::vector<double> seconds;  // the median time of each side
  // The median, over the rounds, of side 0's time over side k's (1 for side 0).
  std::vector<double> ratios;
  std::string error;  // the side that failed, if any
};

PairedMedians MeasurePaired(const std::vector<Side>& sides, int rounds);

// The same from figures already taken: `figures[side][round]`.
PairedMedians MediansOf(const std::vector<std::vector<double>>& figures);

}  // namespace vyk::bench
