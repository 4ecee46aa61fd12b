// Every field of the game program's editors, read and written in any bytes:
// the positions of VORN.EXE and the looks texts of VORN.OVR. The input: a
// byte choosing the image's length (the input's bytes as they are, or
// repeated to the length of VORN.EXE, of VORN.OVR, or to a length that cuts
// fields in the middle), two bytes for that length, the answer (up to the
// first line feed), then the bytes.
// Each field is changed by its kind's rule: only the bytes of its extent
// that lie inside the image change, and they hold what the rule says. The
// changed fields written to a file that holds the old image make the file
// the new image, of the same length: no write ever extends it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_entry.h"
#include "editing/field_rules.h"
#include "fuzz/fuzz_support.h"
#include "game_program/looks_screen.h"
#include "game_program/patch_fields.h"
#include "game_program/program_texts.h"
#include "game_program/program_image.h"
#include "application/game_release.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kFileName = "VORN.EXE";
constexpr std::size_t kChoices = 3;
constexpr std::size_t kShortestCut = 51000;
// Bytes around an extent that must stay as they were.
constexpr std::size_t kMargin = 16;

// The image, into `image` (kept from input to input).
void ImageFrom(const std::uint8_t* choices, std::string_view bytes, vyk::Bytes& image) {
  switch (choices[0] % 4) {
    case 0: vyk::fuzz::TileInto(bytes, bytes.size(), image); break;
    case 1: vyk::fuzz::TileInto(bytes, vyk::kReleaseProgramLength, image); break;
    case 2: vyk::fuzz::TileInto(bytes, vyk::kReleaseOverlayLength, image); break;
    default: vyk::fuzz::TileInto(bytes, kShortestCut + (choices[1] | (choices[2] << 8)) * 3u, image); break;
  }
}

// What the kind's rule stores for the answer: the bytes from the extent's
// first on (a counted text: its length byte and text only).
vyk::Bytes Stored(const vyk::Field& field, std::string answer) {
  std::string bytes;
  if (const auto* fixed = std::get_if<vyk::FixedTextField>(&field)) {
    bytes = vyk::FitToWidth(answer, fixed->width);
  } else if (const auto* counted = std::get_if<vyk::CountedTextField>(&field)) {
    const std::string cut = answer.substr(0, std::min(answer.size(), counted->capacity));
    bytes = std::string(1, static_cast<char>(cut.size())) + cut;
  } else if (std::holds_alternative<vyk::GameCodeField>(field)) {
    bytes = vyk::GameCodeOf(answer);
  } else if (std::holds_alternative<vyk::CountByteField>(field)) {
    bytes = std::string(1, answer.empty() ? '\0' : answer[0]);
  } else if (std::holds_alternative<vyk::Int16Field>(field)) {
    const auto value = static_cast<std::uint16_t>(vyk::ApplyNumberRule16(answer));
    bytes = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  } else {
    Fail("a field of a kind the game program does not have");
  }
  return vyk::Bytes(bytes.begin(), bytes.end());
}

std::uint8_t ByteAt(const vyk::Bytes& image, std::size_t at) { return at < image.size() ? image[at] : 0; }

// A text field reads as the bytes at its place (a counted text as many as
// its length byte says), those past the image's end as zero.
void CheckRead(const vyk::Bytes& image, const vyk::Field& field) {
  const std::string shown = vyk::ShownAsText(image, field);
  std::size_t first = vyk::ExtentOf(field).first;
  std::size_t length = vyk::ExtentOf(field).size;
  if (const auto* counted = std::get_if<vyk::CountedTextField>(&field)) {
    length = ByteAt(image, counted->lengthOffset);
    first = counted->lengthOffset + 1;
  } else if (!std::holds_alternative<vyk::FixedTextField>(field) && !std::holds_alternative<vyk::GameCodeField>(field)) {
    return;
  }
  if (shown.size() != length) Fail("a text field reads with another length");
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<std::uint8_t>(shown[i]) != ByteAt(image, first + i)) Fail("a text field reads other bytes");
  }
}

void Change(vyk::Bytes& image, const vyk::Field& field, std::string answer) {
  if (const auto* counted = std::get_if<vyk::CountByteField>(&field)) {
    vyk::Set(image, *counted, static_cast<std::uint8_t>(answer.empty() ? 0 : answer[0]));
  } else if (std::holds_alternative<vyk::Int16Field>(field)) {
    vyk::kPlainNumber16.apply(image, field, answer);
  } else {
    vyk::StoredAsText(image, field, answer);
  }
}

// Changes the field and checks that only its extent changed, as the rule says.
void ChangeAndCheck(vyk::Bytes& image, const vyk::Field& field, const std::string& answer) {
  const vyk::FieldExtent extent = vyk::ExtentOf(field);
  const std::size_t from = std::min(image.size(), extent.first > kMargin ? extent.first - kMargin : 0);
  const std::size_t to = std::min(image.size(), extent.first + extent.size + kMargin);
  const vyk::Bytes around(image.begin() + static_cast<std::ptrdiff_t>(from), image.begin() + static_cast<std::ptrdiff_t>(to));
  const vyk::Bytes stored = Stored(field, answer);
  CheckRead(image, field);
  Change(image, field, answer);
  for (std::size_t at = from; at < to; ++at) {
    const bool inExtent = at >= extent.first && at < extent.first + extent.size;
    const std::size_t inStored = at - extent.first;
    const std::uint8_t old = around[at - from];
    if (!inExtent) {
      if (image[at] != old) Fail("a change reached outside its field");
    } else if (inStored < stored.size()) {
      if (image[at] != stored[inStored]) Fail("a field does not hold what its rule stores");
    } else if (image[at] != old) {
      Fail("a counted text changed its slot behind the text");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return -1;
  const std::string_view input(reinterpret_cast<const char*>(data) + kChoices, size - kChoices);
  const std::size_t lineFeed = std::min(input.find('\n'), input.size());
  const std::string answer(input.substr(0, lineFeed));
  // Kept from input to input, so that their memory is not allocated anew.
  static vyk::Bytes original;
  static vyk::Bytes image;
  ImageFrom(data, input.substr(std::min(lineFeed + 1, input.size())), original);
  image = original;

  std::vector<vyk::FieldExtent> written;
  std::size_t turn = 0;
  // Each field gets another tail of the answer, so that they differ.
  const auto answerFor = [&] { return answer.substr(turn++ % (answer.size() + 1)); };
  for (const vyk::TextPart& part : vyk::ProgramTextParts()) {
    if (part.inOverlay) continue;
    for (const vyk::TableField& row : part.fields) {
      ChangeAndCheck(image, row.screen.field, answerFor());
      written.push_back(vyk::WrittenExtentOf(image, row.screen.field));
    }
  }
  for (const vyk::FieldRow& row : vyk::LooksTextRows(original)) {
    ChangeAndCheck(image, row.field, answerFor());
    written.push_back(vyk::ExtentOf(row.field));
  }
  if (!vyk::fuzz::SameOutside(written, image, original)) Fail("a byte outside every field changed");

  vyk::FileSlot file = vyk::FileSlot::InMemory(kFileName, original);
  if (!file.IsOpen()) Fail("the program file did not open");
  if (!vyk::WriteProgramBytes(file, image, written)) Fail("writing the fields failed");
  const std::optional<vyk::ProgramImage> saved = vyk::ReadProgramImage(file);
  if (!saved || *saved != image) Fail("the file does not hold the changed image, or changed its length");
  return 0;
}
