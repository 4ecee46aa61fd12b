// What a board and its caller send a door, as any bytes: the first byte
// picks the kind of drop file, the rest is its text, and the same bytes go
// through telnet's commands and the keys of BBS terminals. A drop file
// parses or is refused with the line it names; what it gives is printable
// ASCII, a level and minutes in their bounds, and the socket only for a
// telnet comm type. Telnet gives no more data than came, answers only with
// whole three-byte answers, and a size of its window in bounds; fed a byte
// at a time it gives the same as fed whole. The keys are each a character,
// or one of the keys the program knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/door_keys.h"
#include "door/drop_file.h"
#include "door/telnet_input.h"
#include "fuzz/fuzz_support.h"

using vyk::fuzz::Fail;

namespace {

bool Printable(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

void CheckDropFile(std::uint8_t choice, std::string_view text) {
  const vyk::DropFileKind kinds[] = {vyk::DropFileKind::kDoor32, vyk::DropFileKind::kDoorSys,
                                     vyk::DropFileKind::kDorinfo};
  const vyk::Result<vyk::DropFile> drop = vyk::ParseDropFile(kinds[choice % 3], text);
  if (!drop) {
    if (drop.message().empty()) Fail("a refusal without a reason");
    return;
  }
  if (drop->name.empty() || drop->alias.empty()) Fail("a caller without a name");
  if (!Printable(drop->name) || !Printable(drop->alias)) Fail("a name with a byte that is no printable ASCII");
  if (drop->name.size() > 60 || drop->alias.size() > 60) Fail("a name longer than any board gives");
  if (drop->level < 0 || drop->level > 65535) Fail("a level out of bounds");
  if (drop->minutesLeft && (*drop->minutesLeft < 0 || *drop->minutesLeft > 100000)) Fail("minutes out of bounds");
  if (drop->comm == vyk::CommType::kTelnet && (!drop->socket || *drop->socket < 0)) Fail("telnet without a socket");
}

void CheckTelnet(std::string_view bytes) {
  vyk::TelnetInput whole;
  std::string answers;
  const std::string data = whole.Feed(bytes, answers);
  if (data.size() > bytes.size()) Fail("more data than came");
  if (answers.size() % 3 != 0) Fail("an answer that is not whole");
  for (std::size_t i = 0; i < answers.size(); i += 3) {
    const auto verb = static_cast<std::uint8_t>(answers[i + 1]);
    if (static_cast<std::uint8_t>(answers[i]) != 255 || verb < 251 || verb > 254) Fail("an answer that is none");
  }
  if (const std::optional<vyk::WindowSize> size = whole.TakeWindowSize()) {
    if (size->columns <= 0 || size->rows <= 0 || size->columns > 65535 || size->rows > 65535) Fail("a size of nothing");
  }
  vyk::TelnetInput split;
  std::string splitAnswers;
  std::string splitData;
  for (const char c : bytes) splitData += split.Feed(std::string_view(&c, 1), splitAnswers);
  if (splitData != data || splitAnswers != answers) Fail("a byte at a time is not the same as whole");
}

void CheckKeys(std::string_view bytes) {
  vyk::DoorKeys keys;
  keys.Feed(bytes);
  keys.Flush();
  while (const std::optional<vyk::Key> key = keys.Take()) {
    if (*key < 0 || *key > vyk::kKeyDelete) Fail("a key the program does not know");
    if (*key == 0x0C || *key == 0x1A || *key == 0x7F || *key == 0x0A) Fail("a byte that is no key came as one");
  }
  if (keys.Pending()) Fail("a sequence still pending after the flush");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckDropFile(data[0], text);
  CheckTelnet(text);
  CheckKeys(text);
  return 0;
}
