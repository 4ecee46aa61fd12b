#include "editing/field_json.h"

#include <cstdint>
#include <variant>

#include "editing/cp437_utf8.h"
#include "editing/field_rules.h"
#include "editing/field_table.h"

namespace vyk {

std::string ExportedText(ByteView bytes, const Field& field) {
  std::string text = ShownAsText(bytes, field);
  if (PaddedByRule(field)) {
    text.resize(UnpaddedSize(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  }
  return text;
}

bool PaddedByRule(const Field& field) {
  return std::holds_alternative<BlockTextField>(field) || std::holds_alternative<CharactersField>(field) ||
         std::holds_alternative<FixedTextField>(field) || std::holds_alternative<GameCodeField>(field);
}

std::size_t UnpaddedSize(ByteView text) {
  std::size_t size = text.size();
  while (size > 0 && text[size - 1] == ' ') --size;
  return size;
}

Json JsonOfField(ByteView bytes, const Field& field) {
  if (StoredValuesOf(field).kind == ValueRule::Kind::kRange) return IntegerValue(bytes, field);
  return Utf8OfCp437(ExportedText(bytes, field));
}

}  // namespace vyk
