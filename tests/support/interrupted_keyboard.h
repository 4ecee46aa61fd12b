#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "console/keyboard.h"

namespace vyk::test {

// Runs `action` just before the key wait number `at` (from 0), as if another
// program did something while the editor waited.
class KeyboardWithInterruption : public Keyboard {
 public:
  KeyboardWithInterruption(Keyboard& keys, std::size_t at, std::function<void()> action)
      : keys_(keys), at_(at), action_(std::move(action)) {}
  Key WaitKey() override {
    if (waits_++ == at_) action_();
    return keys_.WaitKey();
  }
  std::optional<Key> PollKey() override { return WaitKey(); }

 private:
  Keyboard& keys_;
  std::size_t at_;
  std::size_t waits_ = 0;
  std::function<void()> action_;
};

}  // namespace vyk::test
