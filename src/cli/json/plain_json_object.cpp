#include "cli/json/plain_json_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cli/json/json_input.h"

namespace vyk {

namespace {

constexpr std::size_t kMostMembers = 64;
constexpr std::size_t kLongestPlainNumber = 18;  // below 2^63 whatever its digits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes of a text that mean themselves: printable ASCII, no quote, no
// escape; looked up, since every byte of the input is asked.
constexpr std::array<bool, 256> kPlainTextBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();
bool IsPlainTextByte(char c) { return kPlainTextBytes[static_cast<unsigned char>(c)]; }

// Sets a member's value, in place where it holds one of the kind already:
// records come one like another, by the hundred thousand.
// (The library's pointer to a signed number is one to an unsigned one too.)
template <typename Number>
void SetNumber(Json& value, Number number, Json::value_t kind) {
  if (value.type() == kind) {
    *value.get_ptr<Number*>() = number;
  } else {
    value = number;
  }
}

class Scanner {
 public:
  Scanner(std::string_view bytes, std::size_t longestToken)
      : at_(bytes.data()), end_(bytes.data() + bytes.size()), longest_(longestToken) {}

  PlainObjectScan Object(std::vector<JsonMember>& members, std::size_t& length, std::size_t& lastToken) {
    const char* const start = at_;
    ++at_;  // the '{'
    std::size_t count = 0;
    if (!Blanks()) return PlainObjectScan::kNeedMore;
    if (*at_ != '}') {
      for (;;) {
        if (count == kMostMembers) return PlainObjectScan::kNotPlain;
        if (count == members.size()) members.emplace_back();
        JsonMember& member = members[count];
        std::string_view name;
        if (const PlainObjectScan scan = Text(name); scan != PlainObjectScan::kRead) return scan;
        if (!names_.Add(name, end_)) return PlainObjectScan::kNotPlain;
        if (member.name != name) member.name.assign(name);
        if (!Blanks()) return PlainObjectScan::kNeedMore;
        if (*at_ != ':') return PlainObjectScan::kNotPlain;
        ++at_;
        if (!Blanks()) return PlainObjectScan::kNeedMore;
        if (const PlainObjectScan scan = Value(member); scan != PlainObjectScan::kRead) return scan;
        member.written.clear();
        ++count;
        if (!Blanks()) return PlainObjectScan::kNeedMore;
        if (*at_ == '}') break;
        if (*at_ != ',') return PlainObjectScan::kNotPlain;
        ++at_;
        if (!Blanks()) return PlainObjectScan::kNeedMore;
      }
    }
    ++at_;  // the '}'
    members.resize(count);
    length = static_cast<std::size_t>(at_ - start);
    lastToken = lastToken_ == nullptr ? 0 : static_cast<std::size_t>(lastToken_ - start);
    return PlainObjectScan::kRead;
  }

 private:
  // The names of one object, told apart by a hash into a small table.
  class Names {
   public:
    // `readable` tells where the bytes the name lies in end.
    bool Add(std::string_view name, const char* readable) {
      const std::uint64_t hash = HashOf(name, readable);
      for (std::size_t slot = (hash >> 32) & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
        if (slots_[slot] == 0) {
          names_[count_] = name;
          hashes_[count_] = hash;
          slots_[slot] = static_cast<std::uint8_t>(++count_);
          return true;
        }
        const std::size_t other = slots_[slot] - 1u;
        if (hashes_[other] == hash && names_[other] == name) return false;
      }
    }

   private:
    static constexpr std::size_t kSlots = 2 * kMostMembers;

    // From the length and the first and last eight bytes: names are short,
    // and a hash that reads every byte would cost more than the rest. Read
    // eight at once where the bytes go on that far.
    static std::uint64_t HashOf(std::string_view name, const char* readable) {
      const std::size_t size = name.size();
      std::uint64_t head = 0;
      std::uint64_t tail = 0;
      if (readable - name.data() >= 8) {
        std::memcpy(&head, name.data(), 8);
        if (size < 8) head &= (std::uint64_t{1} << (8 * size)) - 1;
      } else {
        for (std::size_t i = 0; i < size && i < 8; ++i) head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
      }
      if (size > 8) std::memcpy(&tail, name.data() + size - 8, 8);
      return ((head * 0x9E3779B97F4A7C15ull) ^ (tail + size)) * 0xC2B2AE3D27D4EB4Full;
    }

    std::array<std::uint8_t, kSlots> slots_{};
    // Only the first count_ of these are set.
    std::array<std::string_view, kMostMembers> names_;
    std::array<std::uint64_t, kMostMembers> hashes_;
    std::size_t count_ = 0;
  };

  // Moves past blanks; false at the end of the bytes.
  bool Blanks() {
    while (at_ != end_ && IsJsonBlank(*at_)) ++at_;
    return at_ != end_;
  }

  PlainObjectScan Text(std::string_view& text) {
    if (*at_ != '"') return PlainObjectScan::kNotPlain;
    lastToken_ = at_;
    const char* const first = ++at_;
    // A text longer than the bound is the full reader's as soon as it is.
    const char* const limit = first + std::min(static_cast<std::size_t>(end_ - first), longest_ + 1);
    while (at_ != limit && IsPlainTextByte(*at_)) ++at_;
    if (at_ == end_) return PlainObjectScan::kNeedMore;
    if (*at_ != '"' || static_cast<std::size_t>(at_ - first) > longest_) return PlainObjectScan::kNotPlain;
    text = std::string_view(first, static_cast<std::size_t>(at_ - first));
    ++at_;
    return PlainObjectScan::kRead;
  }

  PlainObjectScan Value(JsonMember& member) {
    const char c = *at_;
    if (c == '"') {
      std::string_view text;
      if (const PlainObjectScan scan = Text(text); scan != PlainObjectScan::kRead) return scan;
      if (member.value.is_string()) {
        member.value.get_ref<std::string&>().assign(text);
      } else {
        member.value = std::string(text);
      }
      return PlainObjectScan::kRead;
    }
    if (c == '-' || IsDigit(c)) return Number(member.value);
    if (c == 't') return Word("true", member.value, true);
    if (c == 'f') return Word("false", member.value, false);
    if (c == 'n') return Word("null", member.value, nullptr);
    return PlainObjectScan::kNotPlain;
  }

  PlainObjectScan Number(Json& value) {
    lastToken_ = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    const char* const first = at_;
    std::uint64_t number = 0;
    const char* const limit = first + std::min(static_cast<std::size_t>(end_ - first), kLongestPlainNumber + 1);
    while (at_ != limit && IsDigit(*at_)) number = number * 10 + static_cast<std::uint64_t>(*at_++ - '0');
    if (at_ == end_) return PlainObjectScan::kNeedMore;
    const auto digits = static_cast<std::size_t>(at_ - first);
    // A fraction, an exponent, a leading zero or a long number is the full reader's.
    if (digits == 0 || digits > kLongestPlainNumber || (*first == '0' && digits > 1) || !EndsToken(*at_)) {
      return PlainObjectScan::kNotPlain;
    }
    if (negative) {
      SetNumber<Json::number_integer_t>(value, -static_cast<std::int64_t>(number), Json::value_t::number_integer);
    } else {
      SetNumber<Json::number_unsigned_t>(value, number, Json::value_t::number_unsigned);
    }
    return PlainObjectScan::kRead;
  }

  template <typename T>
  PlainObjectScan Word(std::string_view word, Json& value, T meaning) {
    for (const char c : word) {
      if (at_ == end_) return PlainObjectScan::kNeedMore;
      if (*at_++ != c) return PlainObjectScan::kNotPlain;
    }
    if (at_ == end_) return PlainObjectScan::kNeedMore;
    if (!EndsToken(*at_)) return PlainObjectScan::kNotPlain;
    value = meaning;
    return PlainObjectScan::kRead;
  }

  static bool EndsToken(char c) { return IsJsonBlank(c) || c == ',' || c == '}'; }

  const char* at_;
  const char* const end_;
  // Where the last text or number starts.
  const char* lastToken_ = nullptr;
  const std::size_t longest_;
  Names names_;
};

}  // namespace

PlainObjectScan ScanPlainObject(std::string_view bytes, std::size_t longestToken, std::vector<JsonMember>& members,
                                std::size_t& length, std::size_t& lastToken) {
  if (bytes.empty() || bytes.front() != '{') return PlainObjectScan::kNotPlain;
  return Scanner(bytes, longestToken).Object(members, length, lastToken);
}

}  // namespace vyk
