/*
 * Builds the bash completion script as one string from the command table. CommandCase turns each
 * row into a branch of a shell `case` that sets the same six variables: the options, those that
 * take a value, those whose value is a file, a directory or a field, and the words for each
 * operand position. The fixed shell code in BashCompletion then reads these variables, so a new
 * command needs no new shell code. Copies of the game files are not known when the script is made,
 * so the script asks `vyk backups` for them as it runs.
 */
#include "cli/commands/completion_command.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "cli/field_names.h"

namespace vyk {

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A place that takes a directory, and one that takes a copy of the game.
constexpr const char* kDirectoryPlace = "-d";
// Both markers begin with a dash, which no kind and no literal operand does, so the script can
// tell them from words to offer.
constexpr const char* kCopyPlace = "-c";

// The words one operand position may hold: the kinds, a literal word, or
// nothing (any name, completed as a file).
std::string PositionWords(const Command& command, const std::string& word) {
  if (word == "KIND") return KindNames(command.kinds);
  if (word == "DIR") return kDirectoryPlace;
  // Only a word wholly in lower case is literal: "bash" is offered as it is, while "OLD" and
  // "FILE|-" give an empty text. The cast matters because islower is undefined for a negative
  // char.
  const bool literal = std::all_of(word.begin(), word.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  return literal ? word : "";
}

// The field names of a kind, one a line (some hold blanks), as a bash word.
std::string FieldWords(std::string_view kind) {
  std::string words;
  for (const std::string& name : FieldNamesOf(kind)) {
    // Written as a backslash and an n, which bash turns into a line break inside $'...'. Quotes
    // and backslashes in a name get a backslash before them, or they would end the quoting or
    // change the name.
    if (!words.empty()) words += "\\n";
    for (const char c : name) words += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  }
  return "$'" + words + "'";
}

std::string CommandCase(const Command& command) {
  std::vector<std::string> options = {"--help"};
  // Every option with a value; of those, the ones whose value is a file, a
  // directory or a field name (any other, a number or a time, gets nothing).
  std::vector<std::string> valued;
  std::vector<std::string> files;
  std::vector<std::string> directories;
  std::vector<std::string> fields;
  for (const OptionSpec& option : command.options) {
    std::vector<std::string> spellings = {"--" + std::string(option.name)};
    if (option.letter != 0) spellings.push_back(std::string("-") + option.letter);
    options.insert(options.end(), spellings.begin(), spellings.end());
    if (!option.TakesValue()) continue;
    // Every option with a value goes in here, whatever the value is, since the script also uses
    // this list to skip values when it counts operands.
    valued.insert(valued.end(), spellings.begin(), spellings.end());
    // `valued` doubles as the choice for "no special completion", and the test after this keeps
    // its spellings from being added twice. An option with the value DIR, such as --game, ends up
    // in both `valued` and `directories`.
    std::vector<std::string>& place = option.value == "DIR"                        ? directories
                                      : option.value == "NAME"                     ? fields
                                      : option.value.find("FILE") != std::string_view::npos ? files
                                                                                   : valued;
    if (&place != &valued) place.insert(place.end(), spellings.begin(), spellings.end());
  }
  std::string positions;
  for (const std::string& word : OperandWords(command)) {
    if (word == "...") continue;
    // Takes the brackets off an optional word: "[KIND]" has six characters, and the four from the
    // second on are "KIND".
    std::string words = PositionWords(command, word.starts_with("[") ? word.substr(1, word.size() - 2) : word);
    // The copies of the kind given before it, as vyk backups lists them.
    if (word == "COPY") words = kCopyPlace;
    // compgen -W splits its list at blanks, so "players|monsters|texts" has to become three words.
    for (char& c : words) c = c == '|' ? ' ' : c;
    // Quoted even when empty, so that each operand keeps its index in the bash array. For import
    // the second position is "", which the script completes as a file name.
    positions += " \"" + words + "\"";
  }
  return "    " + std::string(command.name) + ")\n      options=\"" + Joined(options) + "\"\n      valued=\"" +
         Joined(valued) + "\"\n      files=\"" + Joined(files) + "\"\n      directories=\"" + Joined(directories) +
         "\"\n      fields=\"" + Joined(fields) + "\"\n      positions=(" + positions +
         " )\n      ;;\n";
}

}  // namespace

std::string BashCompletion() {
  std::vector<std::string> names;
  for (const Command& command : Commands()) names.emplace_back(command.name);
  std::string cases;
  for (const Command& command : Commands()) cases += CommandCase(command);
  // The tests in the script run in a fixed order. Directories, fields and files come before
  // `valued`, which holds their options too and would otherwise end the completion with nothing
  // offered. Operands come last and are placed by counting: in "import --game x players" the
  // option is passed over, "x" is skipped as its value and "players" makes the place 1, the
  // position of the file. For a copy, the grep keeps only names ending in a time stamp, which
  // drops the "no copies" message; when no copy matches, file names are offered, as a path is
  // allowed there.
  return "# bash completion for vyk, made by \"vyk completion bash\" from its command table.\n"
         "_vyk() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local command= i=1\n"
         "  while [[ $i -lt $COMP_CWORD ]]; do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      --no-backup) ;;\n"
         "      *) command=${COMP_WORDS[i]}; break ;;\n"
         "    esac\n"
         "    i=$((i + 1))\n"
         "  done\n"
         "  COMPREPLY=()\n"
         "  if [[ -z $command ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"" + Joined(names) + " help --help --version --no-backup\" -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  local options= valued= files= directories= fields=\n"
         "  local -a positions=()\n"
         "  case $command in\n"
         "    help)\n"
         "      positions=(\"" + Joined(names) + "\")\n"
         "      ;;\n" +
         cases +
         "    *) return ;;\n"
         "  esac\n"
         "  # The kind named first, for the fields and copies of that kind.\n"
         "  local kind= game= j=$((i + 1))\n"
         "  while [[ $j -lt $COMP_CWORD ]]; do\n"
         "    case ${COMP_WORDS[j]} in\n"
         "      players|monsters|texts) [[ -z $kind ]] && kind=${COMP_WORDS[j]} ;;\n"
         "      --game|-g) game=${COMP_WORDS[j+1]} ;;\n"
         "    esac\n"
         "    j=$((j + 1))\n"
         "  done\n"
         "  local word\n"
         "  for word in $directories; do\n"
         "    if [[ $prev == \"$word\" ]]; then mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"); return; fi\n"
         "  done\n"
         "  for word in $fields; do\n"
         "    if [[ $prev == \"$word\" ]]; then\n"
         "      local names\n"
         "      case $kind in\n"
         "        players) names=" + FieldWords("players") + " ;;\n"
         "        monsters) names=" + FieldWords("monsters") + " ;;\n"
         "        texts) names=" + FieldWords("texts") + " ;;\n"
         "        *) names=" + FieldWords("") + " ;;\n"
         "      esac\n"
         "      local IFS=$'\\n'\n"
         "      mapfile -t COMPREPLY < <(compgen -W \"$names\" -- \"$cur\")\n"
         "      return\n"
         "    fi\n"
         "  done\n"
         "  for word in $files; do\n"
         "    if [[ $prev == \"$word\" ]]; then mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return; fi\n"
         "  done\n"
         "  for word in $valued; do\n"
         "    if [[ $prev == \"$word\" ]]; then return; fi\n"
         "  done\n"
         "  if [[ $cur == -?* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  # The operand's place: the words before it that are neither options nor\n"
         "  # their values.\n"
         "  local place=0 skip=\n"
         "  j=$((i + 1))\n"
         "  while [[ $j -lt $COMP_CWORD ]]; do\n"
         "    word=${COMP_WORDS[j]}\n"
         "    if [[ -n $skip ]]; then\n"
         "      skip=\n"
         "    elif [[ $word == -?* ]]; then\n"
         "      [[ \" $valued \" == *\" $word \"* ]] && skip=1\n"
         "    else\n"
         "      place=$((place + 1))\n"
         "    fi\n"
         "    j=$((j + 1))\n"
         "  done\n"
         "  if [[ $place -lt ${#positions[@]} && ${positions[place]} == " + std::string(kCopyPlace) + " ]]; then\n"
         "    local copies\n"
         "    copies=$(\"${COMP_WORDS[0]}\" backups \"$kind\" ${game:+--game \"$game\"} 2>/dev/null | cut -d' ' -f1 | grep -E '[.][0-9]{8}-[0-9]{6}([.][0-9]+)?$' || true)\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$copies\" -- \"$cur\")\n"
         "    if [[ ${#COMPREPLY[@]} -eq 0 ]]; then mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); fi\n"
         "  elif [[ $place -lt ${#positions[@]} && ${positions[place]} == " + std::string(kDirectoryPlace) + " ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
         "  elif [[ $place -lt ${#positions[@]} && -n ${positions[place]} ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"${positions[place]}\" -- \"$cur\")\n"
         "  else\n"
         "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _vyk vyk\n";
}

Status RunCompletionCommand(CommandCall& call) {
  // Tested before anything is written, so a wrong shell name leaves standard output empty. The
  // operand is there to read, since the number of operands is checked against the row before the
  // command runs.
  if (call.Operand(0) != "bash") return call.UsageFailure("completion is made for bash only, not " + call.Operand(0));
  call.streams.out << BashCompletion();
  return Succeeded();
}

}  // namespace vyk
