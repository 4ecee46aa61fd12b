/*
 * Exports the accounts of a player table as a JSON list and imports such a list all or nothing.
 * ImportPlayers finds each object's account, lets ImportAccount change a copy of the record, and
 * returns with the table untouched if anything was wrong. Otherwise NoteChanges compares each copy
 * with the table before it is stored. Whether an account is empty is worked out from its record,
 * so it needs handling apart from the plain fields.
 */
#include "cli/players_json.h"

#include <map>

#include "players/player_fields.h"

namespace vyk {

namespace {

// Needs the old record and the new one side by side, so it has to run before the table is
// overwritten.
void NoteChanges(ImportReport& report, std::size_t account, const PlayerRecord& before, const PlayerRecord& after) {
  const std::string prefix = "account " + std::to_string(account) + ": ";
  for (const TableField& named : PlayerFieldTable()) {
    if (!ExtentDiffers(before.RawBytes(), after.RawBytes(), ExtentOf(named.screen.field))) continue;
    report.changes.push_back(prefix + std::string(named.name) + " " + JsonOfField(before.RawBytes(), named.screen.field).dump() +
                             " -> " + JsonOfField(after.RawBytes(), named.screen.field).dump());
  }
  // This line comes on top of those for the fields: filling an empty account lists the changed
  // fields and then "in use again".
  if (IsEmptyAccount(before) != IsEmptyAccount(after)) {
    report.changes.push_back(prefix + (IsEmptyAccount(after) ? "emptied" : "in use again"));
  }
}

// One account's object applied to its record (a copy of the table's).
void ImportAccount(ImportReport& report, const std::string& where, const Json& object, std::size_t account,
                   PlayerRecord& record) {
  // Three states are needed: true, false and not given. When it is not given, neither comparison
  // after the loop holds and the account's state follows from its fields alone.
  std::optional<bool> empty;
  for (const auto& [name, value] : object.items()) {
    const std::string at = PointerOf(where, name);
    if (name == "account") continue;
    if (name == "empty") {
      if (!value.is_boolean()) {
        report.Error(at, "true or false is wanted, not " + JsonTypeName(value));
      } else {
        empty = value.get<bool>();
      }
      continue;
    }
    const TableField* named = FindTableField(PlayerFieldTable(), name);
    if (!named) {
      report.Error(at, "no field of an account has this name");
      continue;
    }
    if (const std::optional<std::string> why = ApplyJsonToField(record.RawBytes(), named->screen.field, value)) {
      report.Error(at, *why);
    }
  }
  // This waits until all fields are applied, since they can change whether the account is empty,
  // and the order of members in the object must not matter. Marking comes last, so "empty": true
  // holds even when the same object gives a name.
  if (empty == true && !IsEmptyAccount(record)) MarkAccountEmpty(record);
  // False cannot fill an account by itself. Together with "PlayerName": "Bram" it passes, because
  // the name has been applied by now; alone on an empty account it is an error.
  if (empty == false && IsEmptyAccount(record)) {
    report.Error(PointerOf(where, "empty"),
                 "account " + std::to_string(account) + " is empty; give it a PlayerName other than \"X\" to use it");
  }
}

}  // namespace

Json ExportPlayers(const PlayerTable& table) {
  Json accounts = Json::array();
  // Accounts are numbered from 0, unlike monster records, so the number is also the index.
  for (std::size_t account = 0; account < table.Count(); ++account) {
    const PlayerRecord& record = table.Record(account);
    Json object = Json::object();
    object["account"] = account;
    object["empty"] = IsEmptyAccount(record);
    for (const TableField& named : PlayerFieldTable()) {
      object[std::string(named.name)] = JsonOfField(record.RawBytes(), named.screen.field);
    }
    accounts.push_back(std::move(object));
  }
  return accounts;
}

ImportReport ImportPlayers(PlayerTable& table, const Json& input) {
  ImportReport report;
  if (!input.is_array()) {
    report.Error("/", "a list of accounts is wanted, not " + JsonTypeName(input));
    return report;
  }
  // Changed copies first, so that an error anywhere changes nothing.
  std::map<std::size_t, PlayerRecord> changed;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::string where = "/" + std::to_string(i);
    const Json& object = input[i];
    if (!object.is_object()) {
      report.Error(where, "an account object is wanted, not " + JsonTypeName(object));
      continue;
    }
    const auto number = object.find("account");
    if (number == object.end()) {
      report.Error(where, "the account number (\"account\") is missing");
      continue;
    }
    // The type test comes first, as get would throw on a string. With 3 accounts, 2 passes and 3
    // is refused; an empty table refuses every number.
    if (!number->is_number_integer() || number->get<long long>() < 0 ||
        static_cast<std::uint64_t>(number->get<long long>()) >= table.Count()) {
      // The empty table has its own wording because Count() - 1 would wrap around from 0 to a huge
      // number.
      report.Error(PointerOf(where, "account"),
                   "no such account: " + number->dump() +
                       (table.Empty() ? " (the file holds no accounts)"
                                      : " (the accounts are 0 to " + std::to_string(table.Count() - 1) + ")"));
      continue;
    }
    const auto account = number->get<std::size_t>();
    // An account named by two objects has one copy, which the second object changes further.
    // References into a std::map stay valid as more accounts are added.
    PlayerRecord& record = changed.try_emplace(account, table.Record(account)).first->second;
    ImportAccount(report, where, object, account, record);
  }
  if (!report.errors.empty()) return report;
  // The map yields the accounts in ascending order, so the report is sorted by account and not by
  // place in the input.
  for (auto& [account, record] : changed) {
    NoteChanges(report, account, table.Record(account), record);
    table.Record(account) = record;
  }
  return report;
}

}  // namespace vyk
