#include "bench/key_script.h"

#include <algorithm>

namespace vyk::bench {

namespace {

std::vector<ScriptKey> BuildScript() {
  std::vector<ScriptKey> keys;
  auto add = [&keys](std::string_view kind, std::string_view typed) {
    for (char c : typed) keys.push_back({kind, std::string(1, c)});
  };
  constexpr std::string_view kEnter = "\r";
  constexpr std::string_view kBackspace = "\x7f";
  add("menu_key", "p");            // the editor's picture
  add("any_key", " ");             // on to the command prompt
  add("command", "l");             // List: starting and ending account
  add("typing", "0");
  add("enter", kEnter);
  add("typing", "7");
  add("enter", kEnter);
  add("command", "e");             // Edit account 1
  add("typing", "1");
  add("enter", kEnter);
  add("no_change", "z");           // no key of the field editor
  add("page_flip", "\r\r\r\r");    // all four pages and back to the first
  add("record_step", "]]][");
  add("toggle", "777");            // Seen Master
  add("field_key", "1");           // Player Name
  add("typing", "Zedka");
  add("backspace", kBackspace);
  add("backspace", kBackspace);
  add("enter", kEnter);
  add("field_key", "5");           // Weapon #
  add("typing", "42");
  add("backspace", kBackspace);
  add("enter", kEnter);
  add("page_flip", kEnter);
  add("toggle", "11");             // Seen Dragon
  add("command", "q");             // leave the field editor
  add("command", "q");             // leave the player editor ...
  add("any_key", "n");             // ... without saving
  add("menu_key", "m");            // the monster editor
  add("any_key", " ");
  add("record_step", "]");
  add("field_key", "n");           // Name
  add("typing", "Orc");
  add("enter", kEnter);
  add("field_key", "s");           // Strength
  add("typing", "12");
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "c");            // the chat texts
  add("any_key", " ");
  add("field_key", "b");           // Begin Chat
  add("typing", "Hi");
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "v");            // the disease texts
  add("any_key", " ");
  add("field_key", "1");
  add("typing", "Pox");
  add("enter", kEnter);
  add("page_flip", "]");
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "j");            // the secret codes
  add("any_key", " ");
  add("page_flip", "]]");
  add("field_key", "k");           // the code of code page 1
  add("typing", "ABCD");
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "d");            // the dragon
  add("any_key", " ");
  add("field_key", "s");           // Strength
  add("typing", "99");
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "l");            // the looks texts
  add("any_key", " ");
  add("record_step", "]");
  add("field_key", "s");
  add("typing", "Tall");
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("menu_key", "b");            // the area builder
  add("command", "l");             // Load
  add("typing", "AREAS.TXT");
  add("enter", kEnter);
  add("page_flip", " ");
  add("command", "\x1b");          // back to the menu
  add("menu_key", "o");            // the settings
  add("field_key", "p");           // the path, kept
  add("enter", kEnter);
  add("command", "q");
  add("any_key", "n");
  add("exit", "\x1b");
  return keys;
}

}  // namespace

const std::vector<ScriptKey>& KeyScript() {
  static const std::vector<ScriptKey> script = BuildScript();
  return script;
}

std::vector<std::string_view> KindsOfKeys() {
  std::vector<std::string_view> kinds = {kStartKind};
  for (const ScriptKey& key : KeyScript()) {
    if (std::find(kinds.begin(), kinds.end(), key.kind) == kinds.end()) kinds.push_back(key.kind);
  }
  return kinds;
}

}  // namespace vyk::bench
