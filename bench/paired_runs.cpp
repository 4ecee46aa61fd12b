/*
 * Times competing sides in turn, round by round, and reduces the figures to medians. MeasurePaired
 * stops at the first side that fails and otherwise hands its times to MediansOf.
 */
#include "bench/paired_runs.h"

#include <algorithm>
#include <chrono>

namespace vyk::bench {

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

PairedMedians MeasurePaired(const std::vector<Side>& sides, int rounds) {
  std::vector<std::vector<double>> times(sides.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < sides.size(); ++k) {
      // With three sides, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
      const std::size_t side = (k + static_cast<std::size_t>(round)) % sides.size();
      const auto start = std::chrono::steady_clock::now();
      if (!sides[side].run()) {
        PairedMedians failed;
        failed.error = sides[side].name + " failed";
        return failed;
      }
      times[side].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  return MediansOf(times);
}

PairedMedians MediansOf(const std::vector<std::vector<double>>& figures) {
  PairedMedians result;
  for (const std::vector<double>& side : figures) {
    result.seconds.push_back(Median(side));
    std::vector<double> ratios;
    for (std::size_t round = 0; round < side.size() && round < figures[0].size(); ++round) {
      // Divides within a round before taking the median: times 2, 4, 9 against 1, 4, 3 give ratios
      // 2, 1, 3 and so 2, not the 4/3 of the two medians.
      ratios.push_back(figures[0][round] / side[round]);
    }
    result.ratios.push_back(Median(ratios));
  }
  return result;
}

}  // namespace vyk::bench
