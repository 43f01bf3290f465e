// Selector encodings; reading back goes through the number-text rules.
#include "model/selector_codes.h"

#include <cstdint>

#include "model/number_text.h"

namespace pw {
namespace {

// A code far outside the selector (a file may hold any 32-bit number) selects no entry, as any
// other unknown code does; the subtraction alone would overflow at the bottom of the range.
int IndexOf(std::u16string_view code, int first) {
  const int64_t index = int64_t{ReadNumberText(code)} - first;
  return index < 0 ? -1 : static_cast<int>(index);
}

}  // namespace

std::u16string TypeCodeFromIndex(int index) {
  return DecimalText(kTypeReal + index);
}
int TypeIndexFromCode(std::u16string_view code) {
  return IndexOf(code, kTypeReal);
}

std::u16string ViewCodeFromIndex(int index) {
  return DecimalText(1 + index);
}
int ViewIndexFromCode(std::u16string_view code) {
  return IndexOf(code, 1);
}

std::u16string SeparatorCode(std::u16string_view separator) {
  return separator.empty() ? u"0" : DecimalText(separator.front());
}

std::u16string SeparatorFromCode(std::u16string_view code) {
  const auto unit = static_cast<char16_t>(static_cast<uint32_t>(ReadNumberText(code)) & 0xFFFF);
  return unit == 0 ? std::u16string() : std::u16string(1, unit);
}

std::u16string PathKindCode(int index) {
  return DecimalText(index);
}
int PathKindFromCode(std::u16string_view code) {
  return ReadNumberText(code);
}

}  // namespace pw
