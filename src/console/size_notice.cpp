/*
 * Words the notice for a terminal that is too small and turns the leaving keys into the end of the
 * run.
 */
#include "console/size_notice.h"

#include <csignal>

#include "console/end_of_run.h"
#include "console/screen.h"

namespace vyk {

namespace {

// Width first, as in SizeNotice: "80x25".
std::string NeededSize() { return std::to_string(kScreenColumns) + "x" + std::to_string(kScreenRows); }

}  // namespace

std::string SizeNotice(int width, int height) {
  return "VYK needs a terminal of at least " + NeededSize() + "; this one is " + std::to_string(width) + "x" +
         std::to_string(height) + ".";
}

// EndTheRun throws, so this returns only for other keys, which the callers then drop.
void LeaveIfAsked(Key key) {
  if (key == kKeyEscape || key == kKeyCtrlC) EndTheRun(SIGINT);
}

std::string SizeNoticeWayOn() { return "Make the window at least " + NeededSize() + ", or press Esc to leave."; }

}  // namespace vyk
