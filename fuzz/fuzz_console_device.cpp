// Any bytes, in any split, go through the console device without a crash, a
// hang or a read out of bounds; the cursor stays on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/console_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vyk::Screen screen;
  vyk::ConsoleDevice device(screen);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte chooses where the input is split into two writes, so that
  // sequences cut across writes are tried too.
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  device.Write(bytes.substr(0, split));
  device.Write(bytes.substr(split));
  device.Write("\r\n");
  if (screen.CursorRow() < 1 || screen.CursorRow() > vyk::kScreenRows || screen.CursorColumn() < 1 ||
      screen.CursorColumn() > vyk::kScreenColumns) {
    std::abort();
  }
  return 0;
}
