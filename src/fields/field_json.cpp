/*
 * Lets the values the field's bytes can hold, not its editor's rule, decide between number and
 * text.
 */
#include "fields/field_json.h"

#include "fields/cp437_utf8.h"
#include "fields/field_rules.h"
#include "fields/field_table.h"

namespace vyk {

Json JsonOfField(ByteView bytes, const Field& field) {
  if (StoredValuesOf(field).kind == ValueRule::Kind::kRange) return IntegerValue(bytes, field);
  return Utf8OfCp437(ShownAsText(bytes, field));
}

}  // namespace vyk
