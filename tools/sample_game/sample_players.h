#pragma once

#include "platform/file_slot.h"

namespace vyk::sample {

// A PLAYER.DAT of `accounts` invented accounts of 236 bytes each.
Bytes SamplePlayerFile(int accounts);

}  // namespace vyk::sample
