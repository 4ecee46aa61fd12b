// The manual page lists every field with the values its editor can give;
// this test holds that list to the field tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"

namespace vyk {
namespace {

// Both markers are roff comments, so they do not show on the page. They must match the manual to
// the byte, line end included.
constexpr std::string_view kBegin = ".\\\" The fields, from the field tables: begin\n";
constexpr std::string_view kEnd = ".\\\" The fields, from the field tables: end\n";

// Minus signs and backslashes as roff wants them.
std::string Roff(std::string_view text) {
  // Builds a new text in one pass, so a backslash put in for a minus sign is not escaped again:
  // "a-b" becomes "a\-b".
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// The name stands in quotes so that roff takes a name with spaces as one argument.
void Entry(std::string& page, std::string_view name, std::string_view allowed) {
  page += ".TP\n.B \"" + Roff(name) + "\"\n" + Roff(allowed) + "\n";
}

void Table(std::string& page, std::string_view heading, std::span<const TableField> table) {
  page += ".SS " + std::string(heading) + "\n";
  // Set while a run of such texts is open, null otherwise.
  const TableField* firstOfRun = nullptr;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TableField& row = table[i];
    // Texts as wide as their own length byte are listed as one run.
    if (row.widthFromLengthByte) {
      if (!firstOfRun) firstOfRun = &row;
      // The entry is written at the last row of a run: three rows A, B and C in a row give one
      // entry "A to C", with the allowed values of C.
      if (i + 1 < table.size() && table[i + 1].widthFromLengthByte) continue;
      Entry(page, std::string(firstOfRun->name) + " to " + std::string(row.name),
            row.AllowedValues() + ", as long as the text in the file");
      firstOfRun = nullptr;
      continue;
    }
    Entry(page, row.name, row.AllowedValues());
  }
}

// Builds the expected list with both markers, in the order the manual must have: players,
// monsters, then each part of the program texts.
std::string FieldsSection() {
  std::string page(kBegin);
  Table(page, "players", PlayerFieldTable());
  Table(page, "monsters", MonsterFieldTable());
  for (const TextPart& part : ProgramTextParts()) Table(page, "texts: " + std::string(part.name), part.fields);
  page += kEnd;
  return page;
}

TEST(ManualPageTest, ListsEveryFieldWithTheValuesItsEditorCanGive) {
  // Found from the path of this source file, two folders up, not from the current directory.
  const std::filesystem::path manual = std::filesystem::path(__FILE__).parent_path() / "../../doc/vyk.1";
  std::ifstream in(manual);
  ASSERT_TRUE(in) << manual;
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const std::size_t begin = page.find(kBegin);
  const std::size_t end = page.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << "no list of fields in " << manual;
  ASSERT_NE(end, std::string::npos);
  // Cut from the first marker to the end of the second, the same stretch FieldsSection builds.
  const std::string listed = page.substr(begin, end + kEnd.size() - begin);
  // A failure prints the whole new list, ready to be put into the manual after a change to a field
  // table.
  EXPECT_EQ(listed, FieldsSection()) << "put this list into " << manual << ":\n" << FieldsSection();
}

}  // namespace
}  // namespace vyk
