#include "cli/commands/completion_command.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace vyk {

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A place that takes a directory.
constexpr const char* kDirectoryPlace = "-d";

// The words one operand position may hold: the kinds, a literal word, or
// nothing (any name, completed as a file).
std::string PositionWords(const Command& command, const std::string& word) {
  if (word == "KIND") return KindNames(command.kinds);
  if (word == "DIR") return kDirectoryPlace;
  const bool literal = std::all_of(word.begin(), word.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  return literal ? word : "";
}

std::string CommandCase(const Command& command) {
  std::vector<std::string> options = {"--help"};
  std::vector<std::string> valued;
  std::vector<std::string> directories;
  for (const OptionSpec& option : command.options) {
    std::vector<std::string> spellings = {"--" + std::string(option.name)};
    if (option.letter != 0) spellings.push_back(std::string("-") + option.letter);
    options.insert(options.end(), spellings.begin(), spellings.end());
    if (!option.TakesValue()) continue;
    valued.insert(valued.end(), spellings.begin(), spellings.end());
    if (option.value == "DIR") directories.insert(directories.end(), spellings.begin(), spellings.end());
  }
  std::string positions;
  for (const std::string& word : OperandWords(command)) {
    if (word == "...") continue;
    std::string words = PositionWords(command, word.starts_with("[") ? word.substr(1, word.size() - 2) : word);
    for (char& c : words) c = c == '|' ? ' ' : c;
    positions += " \"" + words + "\"";
  }
  return "    " + std::string(command.name) + ")\n      options=\"" + Joined(options) + "\"\n      valued=\"" +
         Joined(valued) + "\"\n      directories=\"" + Joined(directories) + "\"\n      positions=(" + positions +
         " )\n      ;;\n";
}

}  // namespace

std::string BashCompletion() {
  std::vector<std::string> names;
  for (const Command& command : Commands()) names.emplace_back(command.name);
  std::string cases;
  for (const Command& command : Commands()) cases += CommandCase(command);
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
         "  local options= valued= directories=\n"
         "  local -a positions=()\n"
         "  case $command in\n"
         "    help)\n"
         "      positions=(\"" + Joined(names) + "\")\n"
         "      ;;\n" +
         cases +
         "    *) return ;;\n"
         "  esac\n"
         "  local word\n"
         "  for word in $directories; do\n"
         "    if [[ $prev == \"$word\" ]]; then mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"); return; fi\n"
         "  done\n"
         "  for word in $valued; do\n"
         "    if [[ $prev == \"$word\" ]]; then mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return; fi\n"
         "  done\n"
         "  if [[ $cur == -?* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  # The operand's place: the words before it that are neither options nor\n"
         "  # their values.\n"
         "  local place=0 j=$((i + 1)) skip=\n"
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
         "  if [[ $place -lt ${#positions[@]} && ${positions[place]} == " + std::string(kDirectoryPlace) + " ]]; then\n"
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
  if (call.Operand(0) != "bash") return call.UsageFailure("completion is made for bash only, not " + call.Operand(0));
  call.streams.out << BashCompletion();
  return Succeeded();
}

}  // namespace vyk
