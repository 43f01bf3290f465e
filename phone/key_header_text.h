// Character tests, numbers and words of header text. Only ASCII bytes count as letters, digits or
// spaces, so the bytes of other UTF-8 characters pass through untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
inline bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
inline bool IsLetter(char c) {
  return IsUpper(c) || IsLower(c);
}
inline bool IsIdentifierChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
inline char ToLower(char c) {
  return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char ToUpper(char c) {
  return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// A number as documentation writes it, starting at `at`: decimal, negative or 0x hexadecimal,
// and not the start of a longer word or a decimal fraction. On success `at` moves past it.
std::optional<int64_t> ReadNumber(std::string_view text, size_t& at);

// The runs of letters and digits of a text, in lower case: "Max. length" gives "max", "length".
std::vector<std::string> LowercaseWords(std::string_view text);

// The text without a leading list bullet ("- ", "* ", "• ").
std::string_view WithoutBullet(std::string_view text);

}  // namespace pw::key_header
