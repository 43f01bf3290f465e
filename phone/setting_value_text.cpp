// The value texts of `dump`: numbers in decimal, strings quoted or, when not UTF-16, in hex.
#include "phone/setting_value_text.h"

#include <charconv>
#include <cstdio>

#include "phone/hex_text.h"
#include "platform/byte_cursor.h"
#include "platform/text.h"

namespace pw {
namespace {

// The shortest decimal text that reads back as the same double.
std::string RealText(double value) {
  // Thirty-two characters are enough for the shortest round-trip form that std::to_chars gives
  // with no format argument. The text ends at result.ptr.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string QuotedText(const std::u16string& text) {
  std::string quoted = "\"";
  for (char c : Utf16ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// An odd byte count cannot be UTF-16. Each unit is then checked: a low surrogate that stands
// alone, or a high surrogate not followed by a low one, rejects the text. A valid pair is stepped
// over as one character, so 0xD800 0xDC00 passes and 0xDC00 alone does not.
std::optional<std::u16string> StoredUtf16(const StoredText& stored) {
  const auto& bytes = stored.bytes;
  if (bytes.size() % 2 != 0)
    return std::nullopt;
  const std::u16string text = ByteCursor(bytes).Utf16(bytes.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    if (low || (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)))
      return std::nullopt;
    i += high ? 1 : 0;
  }
  return text;
}

// The variant holds int32_t, double or StoredText, and std::get throws on anything else. Strings
// that are not well-formed UTF-16 are shown as their raw bytes in hex.
std::string SettingValueText(const PhoneSetting& setting) {
  if (const auto* number = std::get_if<int32_t>(&setting.value))
    return "integer " + std::to_string(*number);
  if (const auto* real = std::get_if<double>(&setting.value))
    return "real " + RealText(*real);
  const auto& stored = std::get<StoredText>(setting.value);
  if (const auto text = StoredUtf16(stored))
    return "string " + QuotedText(*text);
  return "string of " + std::to_string(stored.bytes.size()) + " bytes, hex " +
         HexBytes(stored.bytes);
}

}  // namespace pw
