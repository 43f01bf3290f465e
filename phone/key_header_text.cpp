// Numbers and words of documentation text.
#include "phone/key_header_text.h"

#include <array>
#include <limits>

namespace pw::key_header {
namespace {

// Gives 0 to 15 for a hexadecimal digit of either case, so ReadNumber also uses it for decimal
// digits and stops at any digit its base does not allow.
std::optional<int> HexDigitValue(char c) {
  if (IsDigit(c))
    return c - '0';
  const char lower = ToLower(c);
  if (lower >= 'a' && lower <= 'f')
    return lower - 'a' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> ReadNumber(std::string_view text, size_t& at) {
  size_t end = at;
  const bool negative = end < text.size() && text[end] == '-';
  if (negative)
    ++end;
  if (end >= text.size() || !IsDigit(text[end]))
    return std::nullopt;
  uint64_t base = 10;
  // Hexadecimal only when a hex digit follows the x: in "0xg" the 0 is read as decimal, then the
  // x, an identifier character, makes the whole read fail.
  if (text[end] == '0' && end + 2 < text.size() && ToLower(text[end + 1]) == 'x' &&
      HexDigitValue(text[end + 2])) {
    base = 16;
    end += 2;
  }
  constexpr auto kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (; end < text.size(); ++end) {
    const auto digit = HexDigitValue(text[end]);
    if (!digit || static_cast<uint64_t>(*digit) >= base)
      break;
    // Refuses before multiplying: value * base + digit stays within the largest int64 exactly when
    // value <= (largest - digit) / base, rounded down.
    if (value > (kLargest - *digit) / base)
      return std::nullopt;
    value = value * base + *digit;
  }
  // A trailing letter, digit or underscore, or a dot before a digit, means a longer token: "12px"
  // and "1.5" give nothing, and at stays where it was.
  const bool continues =
      end < text.size() && (IsIdentifierChar(text[end]) ||
                            (text[end] == '.' && end + 1 < text.size() && IsDigit(text[end + 1])));
  if (continues)
    return std::nullopt;
  at = end;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

std::vector<std::string> LowercaseWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (IsLetter(c) || IsDigit(c)) {
      word += ToLower(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty())
    words.push_back(std::move(word));
  return words;
}

std::string_view WithoutBullet(std::string_view text) {
  static constexpr std::array<std::string_view, 3> kBullets = {"- ", "* ", "\xE2\x80\xA2 "};
  for (std::string_view bullet : kBullets)
    if (text.starts_with(bullet))
      return Trim(text.substr(bullet.size()));
  return text;
}

}  // namespace pw::key_header
