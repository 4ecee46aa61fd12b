/*
 * Judges a JSON value by walking it together with its schema. Errors empties the list and starts
 * Check, which goes through the keywords of one schema object and calls itself for members, items
 * and branches, lengthening the path as it descends; a broken rule is added to the list with that
 * path. One validator can serve many schemas one after another, and compiled patterns are kept
 * between calls. The list belongs to the object, so a trial check during a walk needs a validator
 * of its own.
 */
#pragma once

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli/json/json_field.h"

namespace vyk::test {

// A small validator of the JSON Schema keywords our schemas use. A keyword
// it does not know is an error of the schema itself, so that a schema never
// passes here by a check that was skipped.
class SchemaValidator {
 public:
  // The code points of a UTF-8 text, so that a pattern's classes match
  // characters, not bytes.
  static std::wstring Wide(const std::string& text) {
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const std::size_t count = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // A lead byte of a longer character keeps only the bits below its length mark. For three
      // bytes the mask is 0x7F >> 3, or 0x0F, so E2 98 BA starts as 2, becomes 0x98 and ends as
      // 0x263A.
      char32_t c = count == 1 ? lead : lead & (0x7F >> count);
      // The second bound stops a character that is cut off at the end of the text from reading
      // past it.
      for (std::size_t k = 1; k < count && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
      wide += static_cast<wchar_t>(c);
      i += count;
    }
    return wide;
  }

  // Every place where `value` breaks `schema`, as "pointer: reason", each
  // once (a rule may be checked by two branches), in order.
  std::vector<std::string> Errors(const Json& schema, const Json& value) {
    errors_.clear();
    Check(schema, value, "");
    std::vector<std::string> once;
    for (const std::string& error : errors_) {
      // A search of the list keeps the errors in the order they were found, which a sorted set
      // would not.
      if (std::find(once.begin(), once.end(), error) == once.end()) once.push_back(error);
    }
    return once;
  }

 private:
  static std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so C3 A9 adds one. The
    // schema's maxLength is in characters, not bytes.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  }

  static bool HasType(const Json& value, const std::string& type) {
    // JSON Schema's integer is any whole number, 5.0 as well as 5.
    if (type == "integer") {
      return value.is_number_integer() || (value.is_number_float() && value.get<double>() == static_cast<double>(
                                                                              static_cast<long long>(value.get<double>())));
    }
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    // A type not listed above fits no value, so a schema that names one gives an error rather than
    // a silent pass.
    return false;
  }

  // Compiles a pattern the first time it is asked for. The reference stays good while later
  // patterns are added, as a map does not move its entries.
  const std::wregex& Compiled(const std::string& pattern) {
    auto found = compiled_.find(pattern);
    if (found == compiled_.end()) found = compiled_.emplace(pattern, std::wregex(Wide(pattern))).first;
    return found->second;
  }

  // The root has an empty path, which is shown as "/".
  void Error(const std::string& at, const std::string& why) { errors_.push_back((at.empty() ? "/" : at) + ": " + why); }

  void Check(const Json& schema, const Json& value, const std::string& at) {
    for (const auto& [keyword, rule] : schema.items()) {
      if (keyword == "$schema" || keyword == "title" || keyword == "description") continue;
      if (keyword == "type") {
        if (!HasType(value, rule.get<std::string>())) Error(at, "not of type " + rule.get<std::string>());
      } else if (keyword == "const") {
        if (rule != value) Error(at, value.dump() + " is not " + rule.dump());
      } else if (keyword == "if") {
        // The condition is a question, not a demand: its errors must not reach errors_, and
        // calling Errors on this object would wipe what was found so far.
        SchemaValidator condition;
        const bool holds = condition.Errors(rule, value).empty();
        const char* branch = holds ? "then" : "else";
        // Without the chosen branch the condition asks nothing of the value.
        if (schema.contains(branch)) Check(schema[branch], value, at);
      } else if (keyword == "allOf") {
        for (const Json& part : rule) Check(part, value, at);
      } else if (keyword == "then" || keyword == "else") {
        // Taken with "if".
      } else if (keyword == "enum") {
        bool found = false;
        for (const Json& allowed : rule) found = found || allowed == value;
        if (!found) Error(at, value.dump() + " not in " + rule.dump());
      } else if (keyword == "minimum") {
        // The limits pass over a value that is no number; refusing it is left to "type", so a
        // wrong type gives one error and not several.
        if (value.is_number() && value.get<double>() < rule.get<double>()) Error(at, value.dump() + " below " + rule.dump());
      } else if (keyword == "maximum") {
        if (value.is_number() && value.get<double>() > rule.get<double>()) Error(at, value.dump() + " above " + rule.dump());
      } else if (keyword == "maxLength") {
        if (value.is_string() && CodePoints(value.get<std::string>()) > rule.get<std::size_t>()) Error(at, "too long");
      } else if (keyword == "pattern") {
        // The search finds a match anywhere in the text, so a pattern meant for the whole text
        // must carry its own anchors.
        if (value.is_string() && !std::regex_search(Wide(value.get<std::string>()), Compiled(rule.get<std::string>()))) {
          Error(at, "does not match " + rule.get<std::string>());
        }
      } else if (keyword == "required") {
        for (const Json& name : rule) {
          if (value.is_object() && !value.contains(name.get<std::string>())) Error(at, name.get<std::string>() + " missing");
        }
      } else if (keyword == "properties") {
        if (!value.is_object()) continue;
        for (const auto& [name, member] : value.items()) {
          // A member the schema lists but the value lacks is no error here; "required" sees to
          // that.
          if (rule.contains(name)) Check(rule[name], member, at + "/" + name);
        }
      } else if (keyword == "additionalProperties") {
        if (!value.is_object()) continue;
        // Only the "properties" beside this keyword count. Names listed in a branch of "allOf" or
        // "then" are unknown here.
        const Json known = schema.value("properties", Json::object());
        for (const auto& [name, member] : value.items()) {
          if (known.contains(name)) continue;
          // False refuses every unlisted member and true lets it pass; anything else is a schema
          // that the member must meet.
          if (rule.is_boolean()) {
            if (!rule.get<bool>()) Error(at + "/" + name, "not allowed");
          } else {
            Check(rule, member, at + "/" + name);
          }
        }
      } else if (keyword == "items") {
        if (!value.is_array()) continue;
        for (std::size_t i = 0; i < value.size(); ++i) Check(rule, value[i], at + "/" + std::to_string(i));
      } else {
        Error(at, "the schema uses " + keyword + ", which this validator does not know");
      }
    }
  }

  std::vector<std::string> errors_;
  // Keyed by the pattern as written in the schema; Errors does not clear it.
  std::map<std::string, std::wregex> compiled_;
};

}  // namespace vyk::test
