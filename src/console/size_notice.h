#pragma once

#include <string>

#include "console/keys.h"

namespace vyk {

// What a terminal smaller than the Screen shows in its place, in two lines:
// the size it needs and has, and how to go on.
std::string SizeNotice(int width, int height);
std::string SizeNoticeWayOn();

// Esc and Ctrl-C, pressed while the notice shows, end the run as an
// interruption does (EndTheRun with SIGINT): what the editors hold unsaved is
// kept first, and the terminal is given back on the way out.
void LeaveIfAsked(Key key);

}  // namespace vyk
