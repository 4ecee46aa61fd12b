/*
 * Lists the field names of one kind, or of all three when the kind is empty, from the tables of
 * players, monsters and program texts. IsFieldName searches that list, and UnknownFieldMessage
 * measures a wrong name against it to offer the nearest. Each call builds the list anew.
 */
#include "cli/field_names.h"

#include <algorithm>
#include <cctype>

#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"

namespace vyk {

namespace {

// How many names a message offers at most.
constexpr std::size_t kNamesOffered = 3;

// std::tolower is undefined for a negative char, hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The edits (a character put in, left out or changed) from one name to the
// other, case aside.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row is enough: diagonal keeps the value up and to the left, which the row itself has
    // already written over.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void AddNames(std::vector<std::string>& names, std::span<const TableField> table) {
  for (const TableField& field : table) {
    if (std::find(names.begin(), names.end(), field.name) == names.end()) names.emplace_back(field.name);
  }
}

}  // namespace

std::vector<std::string> FieldNamesOf(std::string_view kind) {
  std::vector<std::string> names;
  if (kind.empty() || kind == "players") {
    AddNames(names, PlayerFieldTable());
    // "empty" is added by hand, apart from the names the table gives.
    names.emplace_back("empty");
  }
  if (kind.empty() || kind == "monsters") AddNames(names, MonsterFieldTable());
  if (kind.empty() || kind == "texts") {
    for (const TextPart& part : ProgramTextParts()) AddNames(names, part.fields);
  }
  return names;
}

bool IsFieldName(std::string_view kind, std::string_view name) {
  const std::vector<std::string> names = FieldNamesOf(kind);
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string UnknownFieldMessage(std::string_view kind, std::string_view name) {
  std::string message = "no field of " + std::string(kind.empty() ? "players, monsters or texts" : kind) +
                        " is called \"" + std::string(name) + "\"";
  // Near: a third of the name's letters, at least one, may be wrong.
  const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const std::string& candidate : FieldNamesOf(kind)) {
    // Two swapped letters cost 2 edits. A name of 4 letters allows 1, so "nmae" does not bring up
    // "name"; one of 6 letters allows 2.
    const std::size_t distance = EditDistance(name, candidate);
    if (distance <= allowed) near.emplace_back(distance, candidate);
  }
  // Equal distances keep the order of the tables, and the cut comes after the sort so that the
  // nearest stay.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (near.size() > kNamesOffered) near.resize(kNamesOffered);
  for (std::size_t i = 0; i < near.size(); ++i) {
    // Three names read "; did you mean a, b or c?", two read "; did you mean a or b?".
    message += i == 0 ? "; did you mean " : i + 1 == near.size() ? " or " : ", ";
    message += near[i].second;
  }
  return near.empty() ? message : message + "?";
}

}  // namespace vyk
