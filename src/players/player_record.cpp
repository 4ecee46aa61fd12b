/*
 * Holds the rule that an account is empty when its player name is just "X": MarkAccountEmpty
 * writes that marker, and IsEmptyAccount and AccountNameText both test it through NamedX.
 */
#include "players/player_record.h"

#include <algorithm>

#include "history/change_lines.h"

#include "console/blanks.h"

namespace vyk {

std::string TimeShown(ByteView record) { return WithoutLeadingBlanks(CharactersOf(record, player_fields::Time)); }

void MarkAccountEmpty(PlayerRecord& record) {
  // SetRaw, because WriteEdited would set the length byte to 20 and NamedX, which needs 1, would
  // not see the marker.
  record.SetRaw(player_fields::PlayerName, 1, "X");
  record.SetRaw(player_fields::RealName, 1, "X");
}

namespace {

// The name is "X": told from its bytes, since an import asks it of every account.
bool NamedX(ByteView record) {
  constexpr BlockTextField name = player_fields::PlayerName;
  // A record too short to hold the length byte counts as length 0, so not as empty.
  const std::size_t length = record.size() > name.lengthOffset ? record[name.lengthOffset] : 0;
  return std::min(length, name.capacity) == 1 && record.size() > name.lengthOffset + 1 &&
         record[name.lengthOffset + 1] == 'X';
}

}  // namespace

bool IsEmptyAccount(const PlayerRecord& record) { return NamedX(record.RawBytes()); }

std::string AccountNameText(ByteView record) {
  if (NamedX(record)) return "";
  return RecordNameText(record, player_fields::PlayerName);
}

}  // namespace vyk
