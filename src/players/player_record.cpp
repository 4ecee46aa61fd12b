#include "players/player_record.h"

#include "history/change_lines.h"

#include "console/blanks.h"

namespace vyk {

std::string TimeShown(ByteView record) { return WithoutLeadingBlanks(CharactersOf(record, player_fields::Time)); }

void MarkAccountEmpty(PlayerRecord& record) {
  record.SetRaw(player_fields::PlayerName, 1, "X");
  record.SetRaw(player_fields::RealName, 1, "X");
}

bool IsEmptyAccount(const PlayerRecord& record) { return record.Value(player_fields::PlayerName) == "X"; }

std::string AccountNameText(ByteView record) {
  if (ValueOf(record, player_fields::PlayerName) == "X") return "";
  return RecordNameText(record, player_fields::PlayerName);
}

}  // namespace vyk
