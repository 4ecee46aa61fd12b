#pragma once

#include <string>

namespace vyk {

// Makes the names in the directory of `path` durable (a file created or
// removed there). Why it failed, empty on success.
std::string SyncDirectoryOf(const std::string& path);

}  // namespace vyk
