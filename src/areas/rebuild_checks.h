#pragma once

#include <optional>
#include <string>

#include "areas/area_table.h"

namespace vyk {

// The first file a rebuild of the table would read that is not there (the
// data file, then each replacement file in area order); nothing when all
// are, so that nothing is asked or written in vain.
std::optional<std::string> MissingAreaSource(const AreaTable& table);

// A file that exists and is not empty, whether it may be read or not: an
// output the builder asks before overwriting.
bool HoldsSomething(const std::string& name);

}  // namespace vyk
