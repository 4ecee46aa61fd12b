#pragma once

#include <string>

namespace vyk {

// True when two DOS names denote the same file: letter case and the way the
// path is written (./, .., an absolute path, a link) make no difference.
// Two empty names are the same; an empty name and another are not.
bool DenoteSameFile(const std::string& first, const std::string& second);

}  // namespace vyk
