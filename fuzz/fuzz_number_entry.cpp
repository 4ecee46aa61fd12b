// The number entry rules against a plain reference written from their
// description: cut the text to the rule's width (one more after a leading
// "-"), turn a full-width text above the limit in character order into "0",
// then read what is left as a decimal number (leading blanks, sign, digits
// with a point and fraction, an exponent), rounded half to even and held
// within the rule's range. The rewritten text and the number must agree.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/number_entry.h"

namespace {

struct Rule {
  std::size_t width;
  const char* negativeLimit;
  const char* positiveLimit;
  long long low;
  long long high;
};

constexpr Rule kRule16{5, "-32768", "32767", -32768, 32767};
constexpr Rule kRule32{10, "-2147483648", "2147483647", -2147483648LL, 2147483647LL};

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string ReferenceText(std::string text, const Rule& rule) {
  const bool negative = !text.empty() && text[0] == '-';
  const char* limit = negative ? rule.negativeLimit : rule.positiveLimit;
  const std::size_t width = negative ? rule.width + 1 : rule.width;
  if (text.size() > width) text.resize(width);
  // memcmp compares as unsigned characters: character codes.
  if (text.size() == width && std::memcmp(text.data(), limit, width) > 0) text = "0";
  return text;
}

long long ReferenceValue(const std::string& text, const Rule& rule) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  int digits = 0;
  while (i < text.size() && Digit(text[i])) {
    number += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && Digit(text[i])) {
      number += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    if (j < text.size() && Digit(text[j])) {
      while (j < text.size() && Digit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  // strtold reads the decimal syntax built above, nothing else; nearbyintl in
  // the default rounding mode goes half to even.
  const long double read = std::strtold(number.c_str(), nullptr);
  if (read <= static_cast<long double>(rule.low)) return rule.low;
  if (read >= static_cast<long double>(rule.high)) return rule.high;
  return static_cast<long long>(std::nearbyintl(read));
}

void Check(const std::string& input, const Rule& rule, long long value, const std::string& rewritten) {
  const std::string text = ReferenceText(input, rule);
  const long long expected = ReferenceValue(text, rule);
  if (rewritten != text || value != expected) {
    std::fprintf(stderr, "input \"%s\": text \"%s\" (expected \"%s\"), value %lld (expected %lld)\n", input.c_str(),
                 rewritten.c_str(), text.c_str(), value, expected);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (std::fegetround() != FE_TONEAREST) std::abort();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string text16 = input;
  const long long value16 = vyk::ApplyNumberRule16(text16);
  Check(input, kRule16, value16, text16);
  std::string text32 = input;
  const long long value32 = vyk::ApplyNumberRule32(text32);
  Check(input, kRule32, value32, text32);
  return 0;
}
