#pragma once

#include "console/keyboard.h"
#include "console/screen.h"

namespace vyk {

// What every screen draws into and reads keys from.
struct Console {
  Screen& screen;
  Keyboard& keyboard;
};

}  // namespace vyk
