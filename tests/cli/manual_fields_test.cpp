// The manual page lists every field with the values its editor can give,
// and the keys of the main menu; the README lists the keys and the
// commands. These tests hold the lists to the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "application/menu_keys.h"
#include "cli/command_table.h"
#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"

namespace vyk {
namespace {

// In roff a line that starts with these two characters after the dot is a comment, so the marks do
// not show on the page. They are part of the compared text, line feed included.
constexpr std::string_view kBegin = ".\\\" The fields, from the field tables: begin\n";
constexpr std::string_view kEnd = ".\\\" The fields, from the field tables: end\n";

// Minus signs and backslashes as roff wants them.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      // A bare "-" may be set as a hyphen, which cannot be searched for or copied as a minus sign;
      // -5 becomes \-5.
      out += "\\-";
    } else if (c == '\\') {
      // A backslash starts an escape in roff, and \e is the one that prints it.
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

void Entry(std::string& page, std::string_view name, std::string_view allowed) {
  // .TP takes the next line as the tag and the one after as its text, so these three lines must
  // stay together and in this order. The quotes keep a name of several words one argument.
  page += ".TP\n.B \"" + Roff(name) + "\"\n" + Roff(allowed) + "\n";
}

void Table(std::string& page, std::string_view heading, std::span<const TableField> table) {
  page += ".SS " + std::string(heading) + "\n";
  // Null outside a run. With rows A, B and C in a run and D after it, A is remembered, A and B
  // write nothing, C writes "A to C", and D gets an entry of its own.
  const TableField* firstOfRun = nullptr;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TableField& row = table[i];
    // Texts as wide as their own length byte are listed as one run.
    if (row.widthFromLengthByte) {
      if (!firstOfRun) firstOfRun = &row;
      if (i + 1 < table.size() && table[i + 1].widthFromLengthByte) continue;
      // The values of the run's last row stand for the whole run.
      Entry(page, std::string(firstOfRun->name) + " to " + std::string(row.name),
            row.AllowedValues() + ", as long as the text in the file");
      // Without this a later run would be listed under the first name of this one.
      firstOfRun = nullptr;
      continue;
    }
    Entry(page, row.name, row.AllowedValues());
  }
}

std::string FieldsSection() {
  std::string page(kBegin);
  Table(page, "players", PlayerFieldTable());
  Table(page, "monsters", MonsterFieldTable());
  // The order of these calls is the order the page must have, as the section is compared as one
  // text.
  for (const TextPart& part : ProgramTextParts()) Table(page, "texts: " + std::string(part.name), part.fields);
  page += kEnd;
  return page;
}

// Worded differently from the marks of the fields, since both lists stand in the same page and are
// found by their marks.
constexpr std::string_view kMenuBegin = ".\\\" The menu, from the key table: begin\n";
constexpr std::string_view kMenuEnd = ".\\\" The menu, from the key table: end\n";

std::string MenuSection() {
  std::string page(kMenuBegin);
  for (const MenuKey& entry : MenuKeyTable()) {
    std::string what(entry.what);
    if (!entry.file.empty()) what += " (" + std::string(entry.file) + ")";
    // Goes through Entry, so keys and descriptions get the same roff escapes as the fields.
    Entry(page, entry.Name(), what);
  }
  page += kMenuEnd;
  return page;
}

// The README is Markdown, where an HTML comment is not shown.
constexpr std::string_view kReadmeMenuBegin = "<!-- The menu, from the key table: begin -->\n";
constexpr std::string_view kReadmeMenuEnd = "<!-- The menu, from the key table: end -->\n";

std::string ReadmeMenuSection() {
  // The line of dashes makes the one above it the table's heading; without it Markdown shows no
  // table.
  std::string text = std::string(kReadmeMenuBegin) + "\n| Key | What it does |\n|---|---|\n";
  for (const MenuKey& entry : MenuKeyTable()) {
    text += "| " + std::string(entry.Name()) + " | " + std::string(entry.what);
    if (!entry.file.empty()) {
      const bool named = entry.file.find(' ') == std::string_view::npos;  // a file's name, not "text files"
      text += " (" + std::string(named ? "`" : "") + std::string(entry.file) + (named ? "`" : "") + ")";
    }
    text += " |\n";
  }
  text += "\n";
  text += kReadmeMenuEnd;
  return text;
}

constexpr std::string_view kReadmeCommandsBegin = "<!-- The commands, from the command table: begin -->\n";
constexpr std::string_view kReadmeCommandsEnd = "<!-- The commands, from the command table: end -->\n";

std::string ReadmeCommandsSection() {
  std::string text = std::string(kReadmeCommandsBegin) + "\n";
  // Four spaces make each line a block of code in Markdown.
  for (const Command& command : Commands()) text += "    vyk " + Synopsis(command) + "\n";
  text += "    vyk COMMAND --help\n\n";
  text += kReadmeCommandsEnd;
  return text;
}

// The lines of `file` (below the source tree) from `begin` to `end`, both
// included; empty when missing.
std::string SectionOf(const char* file, std::string_view begin, std::string_view end) {
  std::ifstream in(std::filesystem::path(VYK_SOURCE_DIR) / file);
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, so neither mark is found and the result is
  // empty as well.
  text << in.rdbuf();
  const std::string page = text.str();
  const std::size_t first = page.find(begin);
  const std::size_t last = page.find(end);
  if (first == std::string::npos || last == std::string::npos) return {};
  // The length counts from the start of the first mark to the end of the last: marks at 100 and
  // 400, the second 50 long, give 350 characters.
  return page.substr(first, last + end.size() - first);
}

TEST(ManualPageTest, ListsEveryFieldMenuKeyAndCommandFromTheirTables) {
  struct Case {
    const char* file;
    std::string_view begin;
    std::string_view end;
    std::string expected;
  };
  for (const Case& c : {Case{"doc/vyk.1", kBegin, kEnd, FieldsSection()},
                        Case{"doc/vyk.1", kMenuBegin, kMenuEnd, MenuSection()},
                        Case{"README.md", kReadmeMenuBegin, kReadmeMenuEnd, ReadmeMenuSection()},
                        Case{"README.md", kReadmeCommandsBegin, kReadmeCommandsEnd, ReadmeCommandsSection()}}) {
    // The message carries the whole expected list, marks included, ready to be pasted. An EXPECT
    // lets all the lists that are out of step show in one run.
    EXPECT_EQ(SectionOf(c.file, c.begin, c.end), c.expected) << "put this list into " << c.file << ":\n" << c.expected;
  }
}

}  // namespace
}  // namespace vyk
