#pragma once

#include <string>

namespace vyk {

// The directory part of a path with its "/" ("" for a bare name), and the
// last component.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace vyk
