#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace vyk::test {

// Lines as the game writes them, each ended by CR LF.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The six-line file: Forest with two text lines, Inn with one, the end line.
inline std::string ForestAndInn() { return CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "Warm beds.", "@#"}); }

// A fresh directory that is the current directory while the object lives.
struct AreaDir {
  TempDir dir;
  ScopedCurrentDirectory inDir{dir.Path()};
};

}  // namespace vyk::test
