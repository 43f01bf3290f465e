// Settings of a repository file turned into the items a plugin author starts from.
#include "phone/repository_import.h"

#include <algorithm>

#include "model/number_text.h"
#include "model/selector_codes.h"
#include "phone/documented_values.h"
#include "phone/hex_text.h"
#include "phone/policy_lookup.h"
#include "phone/security_policy.h"
#include "phone/setting_value_text.h"
#include "platform/text.h"
#include "repository/plugin_check.h"

namespace pw {
namespace {

std::u16string HexWord16(uint32_t value) {
  return Utf8ToUtf16(HexWord(value));
}

// A policy of unknown kind is shown by its bytes, which may be many.
constexpr size_t kLongestRequirement = 256;

// The text, or as much of it as fits limit with an ellipsis, never cut inside a surrogate pair.
std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() <= limit)
    return text;
  size_t cut = limit - 1;
  if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
    --cut;
  return text.substr(0, cut) + u"\u2026";
}

// A text file says what its type-2 values are; the binary file keeps them all as bytes.
std::string ValueText(const PhoneSetting& setting, const TextSettingNotes* notes) {
  const auto* bytes = std::get_if<StoredText>(&setting.value);
  if (!notes || !bytes)
    return SettingValueText(setting);
  const std::string raw(bytes->bytes.begin(), bytes->bytes.end());
  if (notes->type == DeclaredType::String8)
    return "8-bit text " + QuotedText(Utf8ToUtf16(raw));
  if (notes->type == DeclaredType::Binary)
    return "binary data of " + std::to_string(raw.size()) + " bytes, hex " + HexBytes(bytes->bytes);
  return SettingValueText(setting);
}

// The words the item has above its value: a header's documentation, else the comment above
// the setting in a text file.
std::u16string Lead(const TextSettingNotes* notes, const HeaderKey* documented) {
  if (documented)
    return documented->documentation;
  return notes ? notes->comment : u"";
}

// The lead, the value and what writing needs, cut so that together they fit a phone's text.
std::u16string Description(const PhoneSetting& setting, const StoredPolicy& write,
                           const TextSettingNotes* notes, const HeaderKey* documented) {
  const auto requirement = WriteRequirement(write);
  const std::u16string tail =
      requirement ? Cut(u"; " + Utf8ToUtf16(*requirement), kLongestRequirement) : u"";
  std::u16string lead = Lead(notes, documented);
  if (!lead.empty())
    lead += u'\n';
  return Cut(lead + Utf8ToUtf16(ValueText(setting, notes)), kLongestPhoneText - tail.size()) + tail;
}

std::u16string Name(const PhoneSetting& setting, const TextSettingNotes* notes,
                    const HeaderKey* documented) {
  if (documented && !documented->name.empty())
    return Cut(documented->name, kLongestPhoneText);
  if (notes && !notes->comment.empty())
    return Cut(notes->comment.substr(0, notes->comment.find(u'\n')), kLongestPhoneText);
  return u"Setting " + HexWord16(setting.key);
}

std::u16string TypeCode(const PhoneSetting& setting) {
  if (std::holds_alternative<int32_t>(setting.value))
    return DecimalText(kTypeInteger);
  if (std::holds_alternative<double>(setting.value))
    return DecimalText(kTypeReal);
  return DecimalText(kTypeString);
}

template <typename Map>
const typename Map::mapped_type* Find(const Map& map, uint32_t key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

TRepo ItemOf(const PhoneRepository& repository, const PhoneSetting& setting,
             const ImportWords& words, std::vector<std::string>& warnings) {
  const TextSettingNotes* notes = Find(words.notes, setting.key);
  const HeaderKey* documented = Find(words.documented, setting.key);
  const bool integer = std::holds_alternative<int32_t>(setting.value);
  TRepo item;
  item.iName = Name(setting, notes, documented);
  item.iDescription =
      Description(setting, WritePolicyOf(repository, setting.key), notes, documented);
  item.iUid = HexWord16(repository.repositoryUid);
  item.iKey = HexWord16(setting.key);
  item.iType = TypeCode(setting);
  item.iViewType = u"1";
  // A string's or a real's bounds are the window's starting texts, a string's length bounds.
  item.iMinValue = integer ? u"-2147483648" : u"0";
  item.iMaxValue = integer ? u"2147483647" : u"0x7fffffff";
  if (documented)
    ApplyDocumentedValues(item, *documented, setting, warnings);
  return item;
}

}  // namespace

bool InKeyRanges(uint32_t key, const std::vector<KeyRange>& ranges) {
  return ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [key](const KeyRange& r) {
           return r.low <= key && key <= r.high;
         });
}

ImportedSettings ImportedItems(const PhoneRepository& repository, const ImportWords& words,
                               const std::vector<KeyRange>& ranges) {
  std::vector<const PhoneSetting*> chosen;
  for (const PhoneSetting& setting : repository.settings)
    if (InKeyRanges(setting.key, ranges))
      chosen.push_back(&setting);
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const PhoneSetting* a, const PhoneSetting* b) { return a->key < b->key; });
  ImportedSettings imported;
  imported.items.reserve(chosen.size());
  for (const PhoneSetting* setting : chosen)
    imported.items.push_back(ItemOf(repository, *setting, words, imported.warnings));
  return imported;
}

std::map<uint32_t, HeaderKey> DocumentedKeys(
    const std::vector<std::vector<HeaderRepository>>& headers, uint32_t repositoryUid) {
  std::map<uint32_t, HeaderKey> keys;
  for (const auto& header : headers)
    for (const HeaderRepository& repository : header)
      if (!repository.uid || *repository.uid == repositoryUid)
        for (const HeaderKey& key : repository.keys)
          keys.try_emplace(key.key, key);
  return keys;
}

}  // namespace pw
