/*
 * Turns raw reads into keys for the program, checking for the run's end and drawing before each
 * read.
 */
#include "console/noticed_keyboard.h"

#include "console/size_notice.h"

namespace vyk {

Key NoticedKeyboard::WaitKey() {
  for (;;) {
    EndIfDue();
    const bool shown = Present();
    const std::optional<Key> key = ReadKey(kNoTimeLimit);
    if (key && shown) return *key;
    // A read that gave nothing loops too, so a resize is drawn at once.
    if (key) LeaveIfAsked(*key);
  }
}

std::optional<Key> NoticedKeyboard::PollKey() {
  EndIfDue();
  const bool shown = Present();
  const std::optional<Key> key = ReadKey(kPollMilliseconds);
  if (!shown) {
    if (key) LeaveIfAsked(*key);
    return std::nullopt;
  }
  return key;
}

}  // namespace vyk
