// Documented choices and bounds, held to what the phone's file really holds.
#include "phone/documented_values.h"

#include <algorithm>
#include <limits>

#include "model/number_text.h"
#include "phone/hex_text.h"
#include "phone/setting_value_text.h"
#include "repository/key_scheme.h"

namespace pw {
namespace {

// A value the phone's 32-bit integer settings can hold, as texts of them read.
bool Holdable(int64_t value) {
  // Documentation with values outside int32_t is not applied, because no integer setting could
  // hold such a value.
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

// For example "KFoo (0x0000000A)".
std::string KeyLabel(const HeaderKey& key) {
  return key.constant + " (" + HexWord(key.key) + ")";
}

struct Bounds {
  int64_t low = 0;
  int64_t high = 0;
};

// The documented choices as a selection list, the phone's value among them.
std::optional<Bounds> TakeChoices(TRepo& item, const HeaderKey& key, int32_t value,
                                  std::vector<std::string>& warnings) {
  // The choices are usable only when there are at least two and fewer than keys::kMaxEntries, and
  // every value fits int32_t. Otherwise the caller falls back to the stated range.
  const auto& choices = key.choices;
  const bool usable = choices.size() >= 2 && choices.size() < keys::kMaxEntries &&
                      std::all_of(choices.begin(), choices.end(),
                                  [](const KeyChoice& c) { return Holdable(c.value); });
  if (!usable)
    return std::nullopt;
  for (const KeyChoice& choice : choices)
    item.iComboElements.push_back({choice.text, DecimalText(choice.value)});
  // A value missing from the list is added as its own entry, with its decimal text as both label
  // and value, so the phone's setting stays selectable.
  if (std::none_of(choices.begin(), choices.end(),
                   [value](const KeyChoice& c) { return c.value == value; })) {
    warnings.push_back(KeyLabel(key) + ": the phone holds " + std::to_string(value) +
                       ", which its documentation does not list; the item offers it too");
    item.iComboElements.push_back({DecimalText(value), DecimalText(value)});
  }
  // The count includes the added entry: three documented choices plus the phone's value give "4".
  item.iNumOfCombo = DecimalText(static_cast<int64_t>(item.iComboElements.size()));
  // The bounds come from the documented choices only. ApplyToInteger then widens them to the
  // phone's value, so choices 0, 1 and 2 with the value 5 end with bounds 0 to 5 and two warnings.
  const auto [low, high] =
      std::minmax_element(choices.begin(), choices.end(),
                          [](const KeyChoice& a, const KeyChoice& b) { return a.value < b.value; });
  return Bounds{low->value, high->value};
}

std::optional<Bounds> StatedRange(const HeaderKey& key) {
  if (!key.minimum || !key.maximum || !Holdable(*key.minimum) || !Holdable(*key.maximum))
    return std::nullopt;
  return Bounds{*key.minimum, *key.maximum};
}

// Bounds that hold value, widened with a warning where the documentation's do not.
Bounds Holding(Bounds bounds, int64_t value, const std::string& what, const HeaderKey& key,
               std::vector<std::string>& warnings) {
  // Both ends are inclusive. Bounds 1 to 10 with the value 12 become 1 to 12.
  if (value >= bounds.low && value <= bounds.high)
    return bounds;
  warnings.push_back(KeyLabel(key) + ": the phone holds " + what + ", outside the documented " +
                     std::to_string(bounds.low) + " to " + std::to_string(bounds.high) +
                     "; the item's bounds are widened to hold it");
  return {std::min(bounds.low, value), std::max(bounds.high, value)};
}

void ApplyToInteger(TRepo& item, const HeaderKey& key, int32_t value,
                    std::vector<std::string>& warnings) {
  // Documented choices take precedence over a stated range. With neither, the item's bounds are
  // left untouched.
  std::optional<Bounds> bounds = TakeChoices(item, key, value, warnings);
  if (!bounds)
    bounds = StatedRange(key);
  if (!bounds)
    return;
  const Bounds held = Holding(*bounds, value, std::to_string(value), key, warnings);
  item.iMinValue = DecimalText(held.low);
  item.iMaxValue = DecimalText(held.high);
}

void ApplyToString(TRepo& item, const HeaderKey& key, const StoredText& stored,
                   std::vector<std::string>& warnings) {
  // Only a maximum length that fits int32_t and is not negative is applied.
  if (!key.maxLength || !Holdable(*key.maxLength) || *key.maxLength < 0)
    return;
  const auto text = StoredUtf16(stored);
  // The length is counted in UTF-16 units when StoredUtf16 decodes the stored text, and in raw
  // bytes otherwise.
  const auto length = static_cast<int64_t>(text ? text->size() : stored.bytes.size());
  const Bounds held = Holding({0, *key.maxLength}, length,
                              "a text of " + std::to_string(length) + " characters", key, warnings);
  // Only the upper bound is set; the lower bound 0 serves just for the check.
  item.iMaxValue = DecimalText(held.high);
}

}  // namespace

// Only integer and text settings take documentation; a real setting is left as it is.
void ApplyDocumentedValues(TRepo& item, const HeaderKey& key, const PhoneSetting& setting,
                           std::vector<std::string>& warnings) {
  if (const auto* number = std::get_if<int32_t>(&setting.value))
    ApplyToInteger(item, key, *number, warnings);
  else if (const auto* stored = std::get_if<StoredText>(&setting.value))
    ApplyToString(item, key, *stored, warnings);
}

}  // namespace pw
