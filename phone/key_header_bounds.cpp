// Reads ranges and longest lengths from key documentation.
#include "phone/key_header_bounds.h"

#include <algorithm>
#include <array>

#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

// A label before a colon may have at most this many words; "Value range" has two.
constexpr size_t kLongestLabelWords = 5;

void SkipSpaces(std::string_view text, size_t& at) {
  while (at < text.size() && IsSpace(text[at]))
    ++at;
}

// Works on a copy of the position, so a missing mark leaves at unchanged. A found mark moves at
// past the mark and the spaces after it.
bool SkipMark(std::string_view text, size_t& at, std::string_view mark) {
  size_t end = at;
  SkipSpaces(text, end);
  if (!text.substr(end).starts_with(mark))
    return false;
  SkipSpaces(text, end += mark.size());
  at = end;
  return true;
}

std::string LowercaseWordAt(std::string_view text, size_t& at) {
  std::string word;
  for (; at < text.size() && IsLetter(text[at]); ++at)
    word += ToLower(text[at]);
  return word;
}

// Rejects a missing number or a reversed pair such as "10..1".
std::optional<StatedRange> Ordered(std::optional<int64_t> minimum, std::optional<int64_t> maximum) {
  if (!minimum || !maximum || *minimum > *maximum)
    return std::nullopt;
  return StatedRange{*minimum, *maximum};
}

// "N..M" or, where a dash may join them, "N - M".
std::optional<StatedRange> NumberPairAt(std::string_view text, size_t& at, bool dashJoins) {
  const auto minimum = ReadNumber(text, at);
  // ".." always joins two numbers. A dash joins them only when dashJoins is set.
  const bool joined =
      minimum && (SkipMark(text, at, "..") ||
                  (dashJoins && (SkipMark(text, at, "-") || SkipMark(text, at, "\xE2\x80\x93"))));
  if (!joined)
    return std::nullopt;
  return Ordered(minimum, ReadNumber(text, at));
}

// "from N to M", "between N and M".
std::optional<StatedRange> WordedRangeAt(std::string_view text, size_t at) {
  // Takes at by value, so a failed attempt does not move the caller's scan. "between 2 and 8"
  // gives 2 to 8, and "from 2 and 8" gives nothing, because "from" needs "to".
  const std::string opening = LowercaseWordAt(text, at);
  if (opening != "from" && opening != "between")
    return std::nullopt;
  SkipSpaces(text, at);
  const auto minimum = ReadNumber(text, at);
  SkipSpaces(text, at);
  if (!minimum || LowercaseWordAt(text, at) != (opening == "from" ? "to" : "and"))
    return std::nullopt;
  SkipSpaces(text, at);
  return Ordered(minimum, ReadNumber(text, at));
}

std::optional<StatedRange> RangeInWords(std::string_view line) {
  for (size_t at = 0; at < line.size(); ++at) {
    // A position right after an identifier character, a '.' or a '-' is not a start, so the 2 in
    // "v2..5" begins no range.
    if (at > 0 && (IsIdentifierChar(line[at - 1]) || line[at - 1] == '.' || line[at - 1] == '-'))
      continue;
    size_t end = at;
    // In running text a dash does not join numbers; only the line-start form accepts "N - M".
    if (auto range = NumberPairAt(line, end, false))
      return range;
    if (auto range = WordedRangeAt(line, at))
      return range;
  }
  return std::nullopt;
}

bool IsLabel(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), IsDigit) &&
         LowercaseWords(text).size() <= kLongestLabelWords;
}

// Allowing at most 18 digits keeps std::stoll within int64_t, whose largest value has 19 digits.
bool IsNumber(const std::string& word) {
  return !word.empty() && word.size() <= 18 && std::all_of(word.begin(), word.end(), IsDigit);
}

bool IsMost(const std::vector<std::string>& words, size_t at) {
  static constexpr std::array<std::string_view, 3> kMost = {"max", "maximum", "most"};
  return std::find(kMost.begin(), kMost.end(), words[at]) != kMost.end() ||
         (words[at] == "to" && at > 0 && words[at - 1] == "up");
}

// "maximum length [of the list is] N": the first number soon after "length".
std::optional<int64_t> LengthAfter(const std::vector<std::string>& words, size_t length) {
  // A word meaning "most" must stand one or two words before "length", and the number must come
  // within the six words after it. In "maximum length of the list is 40", 40 is the sixth.
  const bool saysMaximum =
      (length >= 1 && IsMost(words, length - 1)) || (length >= 2 && IsMost(words, length - 2));
  for (size_t at = length + 1; saysMaximum && at < words.size() && at <= length + 6; ++at)
    if (IsNumber(words[at]))
      return std::stoll(words[at]);
  return std::nullopt;
}

// "[at most | max | up to | length ...] N characters".
bool IsMostCharacters(const std::vector<std::string>& words, size_t number) {
  static constexpr std::array<std::string_view, 3> kCharacters = {"characters", "character",
                                                                  "chars"};
  if (number + 1 >= words.size() ||
      std::find(kCharacters.begin(), kCharacters.end(), words[number + 1]) == kCharacters.end())
    return false;
  // Looks up to four words back, so in "at most 40 characters" the word "most" is found two words
  // before 40.
  for (size_t at = number >= 4 ? number - 4 : 0; at < number; ++at)
    if (IsMost(words, at) || words[at] == "length")
      return true;
  return false;
}

}  // namespace

std::optional<StatedRange> RangeAtStart(std::string_view line, bool allowLabel) {
  line = WithoutBullet(Trim(line));
  size_t at = 0;
  const size_t colon = line.find(':');
  // The text before the first colon is skipped only when allowLabel is set and that text has no
  // digits and at most five words.
  if (allowLabel && colon != line.npos && IsLabel(line.substr(0, colon)))
    at = colon + 1;
  SkipSpaces(line, at);
  const auto range = NumberPairAt(line, at, true);
  SkipSpaces(line, at);
  // A range followed by '=' or ':' names a list entry, as in "30-49 = User profiles", and is not a
  // bound.
  if (!range || (at < line.size() && (line[at] == '=' || line[at] == ':')))
    return std::nullopt;
  return range;
}

std::optional<StatedRange> RangeIn(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Each line is tried at its start before its words, and the first line that holds a range
    // decides.
    if (auto range = RangeAtStart(line, true))
      return range;
    if (auto range = RangeInWords(line))
      return range;
  }
  return std::nullopt;
}

std::optional<int64_t> MaxLengthIn(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const auto words = LowercaseWords(line);
    for (size_t at = 0; at < words.size(); ++at) {
      if (words[at] == "length")
        if (auto length = LengthAfter(words, at))
          return length;
      if (IsNumber(words[at]) && IsMostCharacters(words, at))
        return std::stoll(words[at]);
    }
  }
  return std::nullopt;
}

}  // namespace pw::key_header
