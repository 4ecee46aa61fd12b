#include "console/number_entry.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vyk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as read from the start of a text.
struct ReadNumber {
  bool found = false;
  bool negative = false;
  bool negativeExponent = false;
  std::string plain;  // digits, point and exponent in the form strtod takes
};

ReadNumber NumberAtStart(std::string_view text) {
  ReadNumber number;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number.negative = text[i] == '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number.plain.push_back(text[i]);
  if (i < text.size() && text[i] == '.') {
    number.plain.push_back('.');
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) number.plain.push_back(text[i]);
  }
  number.found = digits > 0;
  if (!number.found) return number;
  // An exponent counts only when digits follow its letter and sign.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      number.negativeExponent = negativeExponent;
      number.plain += negativeExponent ? "e-" : "e";
      for (; j < text.size() && IsDigit(text[j]); ++j) number.plain.push_back(text[j]);
    }
  }
  return number;
}

// `plain` (digits, point and exponent) read as the nearest double, as
// from_chars reads it: false when it is beyond the doubles, either way.
// strtod_l in the C locale is what from_chars itself comes down to, without
// the maths library that the C++ library's from_chars would load at every
// start.
bool ReadDecimal(const std::string& plain, double& value) {
  static const locale_t plainNumbers = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  value = plainNumbers != static_cast<locale_t>(nullptr) ? strtod_l(plain.c_str(), nullptr, plainNumbers)
                                                          : std::strtod(plain.c_str(), nullptr);
  return errno != ERANGE;
}

// The number the text reads as, rounded half to even, within [low, high].
long long ReadRounded(std::string_view text, long long low, long long high) {
  const ReadNumber number = NumberAtStart(text);
  if (!number.found) return 0;
  double magnitude = 0;
  if (!ReadDecimal(number.plain, magnitude)) {
    magnitude = number.negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  const double value = number.negative ? -magnitude : magnitude;
  if (value <= static_cast<double>(low)) return low;
  if (value >= static_cast<double>(high)) return high;
  // Half to even by hand, whatever the floating-point rounding mode.
  const double whole = std::floor(value);
  const double fraction = value - whole;
  long long result = static_cast<long long>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return std::clamp(result, low, high);
}

// Step 1 or 2 of a rule: cut to width, and a full-width text above the limit
// becomes "0". Texts of equal length compare by character codes.
void CutToRule(std::string& text, std::string_view negativeLimit, std::string_view positiveLimit) {
  const std::string_view limit = text.starts_with('-') ? negativeLimit : positiveLimit;
  if (text.size() > limit.size()) text.resize(limit.size());
  if (text.size() == limit.size() && std::string_view(text) > limit) text = "0";
}

}  // namespace

long long RoundedNumberAtStart(std::string_view text, long long low, long long high) {
  return ReadRounded(text, low, high);
}

std::int16_t ApplyNumberRule16(std::string& text) {
  CutToRule(text, "-32768", "32767");
  return static_cast<std::int16_t>(ReadRounded(text, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max()));
}

std::int32_t ApplyNumberRule32(std::string& text) {
  CutToRule(text, "-2147483648", "2147483647");
  return static_cast<std::int32_t>(ReadRounded(text, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vyk
