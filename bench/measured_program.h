#pragma once

#include <string>
#include <vector>

namespace vyk::bench {

struct ProgramRun {
  bool succeeded = false;  // exit status 0
  int exitStatus = -1;     // -1 when it did not exit
  double seconds = 0;      // wall-clock time
  long peakKilobytes = 0;  // the highest resident size, as wait4 tells it
};

// Runs a program with its standard output into `output` (a file name), its
// standard input from `input` (empty for /dev/null), and in `directory`
// (empty for this process's own), where what it keeps beside itself lands.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& output,
                      const std::string& input = {}, const std::string& directory = {});

// The median of the values.
double Median(std::vector<double> values);

}  // namespace vyk::bench
