#pragma once

#include <string>

namespace vyk {

// True when `name` (a DOS name) is a regular file that is not empty. An empty
// regular file of that name is deleted; anything that is not a regular file
// (a directory, a FIFO, a device) counts as absent and is left alone.
bool IsFilePresent(const std::string& name);

}  // namespace vyk
