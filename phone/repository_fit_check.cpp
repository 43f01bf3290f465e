// Each item against the setting it names in a phone's repository file.
#include "phone/repository_fit_check.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "model/selector_codes.h"
#include "phone/hex_text.h"
#include "phone/policy_lookup.h"
#include "phone/security_policy.h"
#include "phone/setting_value_text.h"
#include "platform/text.h"
#include "repository/item_numbers.h"

namespace pw {
namespace {

// Items store view types one above the kView constants, as HasBounds also compares; this is the
// bitmask view as an item holds it.
constexpr int32_t kViewBitmaskCode = kViewBitmask + 1;

// One repository file, its settings found by key.
struct RepositoryByKey {
  // Points into the caller's vector, as do the setting pointers below, so the repositories must
  // outlive the map.
  const PhoneRepository* dump = nullptr;
  std::unordered_map<uint32_t, const PhoneSetting*> settings;
};

std::map<uint32_t, RepositoryByKey> ByUid(const std::vector<PhoneRepository>& repositories) {
  std::map<uint32_t, RepositoryByKey> byUid;
  for (const PhoneRepository& dump : repositories) {
    RepositoryByKey& phone = byUid[dump.repositoryUid];
    phone.dump = &dump;
    for (const PhoneSetting& setting : dump.settings)
      phone.settings.try_emplace(setting.key, &setting);
  }
  return byUid;
}

int32_t SettingType(const PhoneSetting& setting) {
  // Maps the stored value's alternative to the item type codes, so the two compare as numbers.
  if (std::holds_alternative<int32_t>(setting.value))
    return kTypeInteger;
  return std::holds_alternative<double>(setting.value) ? kTypeReal : kTypeString;
}

std::string TypeName(int32_t type) {
  switch (type) {
    case kTypeInteger:
      return "an integer";
    case kTypeString:
      return "a string";
    case kTypeReal:
      return "a real";
    default:
      // Any other code is shown by its number rather than refused.
      return "of type " + std::to_string(type);
  }
}

// Views 2 (Uid set) and 3 (Path) keep other things in the bound fields.
bool HasBounds(const TRepo& item) {
  // An item whose view type is not a number gets no bounds check either.
  const auto view = NumberIfAny(item.iViewType);
  return view && *view != kViewUidSet + 1 && *view != kViewPath + 1;
}

// One item against its setting.
class ItemFit {
 public:
  ItemFit(std::vector<Finding>& findings, size_t index, const TRepo& item,
          const PhoneSetting& setting)
      : findings_(findings), index_(index), item_(item), setting_(setting) {}

  // False when the types differ, so that comparing values would mean nothing.
  bool Type() {
    const auto type = NumberIfAny(item_.iType);
    if (type && *type == SettingType(setting_))
      return true;
    // A type mismatch is an error finding; a type that is not a number is quoted as the item gives
    // it.
    Add(true, "the phone's setting is " + TypeName(SettingType(setting_)) + ", the item " +
                  (type ? TypeName(*type) : "of type \"" + Utf16ToUtf8(item_.iType) + "\""));
    return false;
  }

  void Value() {
    // An integer is checked against both bounds and entries; a real setting goes through neither.
    if (const auto* number = std::get_if<int32_t>(&setting_.value)) {
      Bounds(*number, "the phone holds " + std::to_string(*number));
      Offered([&](const std::u16string& value) { return NumberIfAny(value) == *number; },
              std::to_string(*number));
    } else if (const auto* stored = std::get_if<StoredText>(&setting_.value)) {
      const auto text = StoredUtf16(*stored);
      // When StoredUtf16 gives nothing, the value is not compared at all.
      if (!text)
        return;
      // For text the bounds apply to its length: "abc" against bounds 1 to 2 reports 3 UTF-16 code
      // units.
      Bounds(static_cast<int64_t>(text->size()),
             "the phone's text has " + std::to_string(text->size()) + " UTF-16 code units");
      Offered([&](const std::u16string& value) { return value == *text; },
              std::string("\"") + Utf16ToUtf8(*text) + "\"");
    }
  }

  void Write(const PhoneRepository& dump) {
    // Only a write policy for which WriteRequirement gives a text produces a finding, and never an
    // error one.
    if (const auto requirement = WriteRequirement(WritePolicyOf(dump, setting_.key)))
      Add(false, *requirement);
  }

 private:
  void Add(bool error, std::string problem) {
    findings_.push_back(ItemFinding(error, index_, item_, std::move(problem)));
  }

  void Bounds(int64_t value, const std::string& holds) {
    const auto min = NumberIfAny(item_.iMinValue);
    const auto max = NumberIfAny(item_.iMaxValue);
    // Both bounds must read as numbers; a value equal to either bound is inside.
    if (HasBounds(item_) && min && max && (value < *min || value > *max))
      Add(false, holds + ", outside the item's bounds " + std::to_string(*min) + " to " +
                     std::to_string(*max));
  }

  // A bitmask's entries are single flags, not the values the setting may hold.
  template <typename Matches>
  void Offered(Matches matches, const std::string& shown) {
    const auto& entries = item_.iComboElements;
    // With no entries there is nothing to select, so nothing is reported.
    if (entries.empty() || NumberIfAny(item_.iViewType) == kViewBitmaskCode)
      return;
    for (const TComboElement& entry : entries)
      if (matches(entry.iValue))
        return;
    Add(false, "no selection entry has the phone's value " + shown + "; none would show selected");
  }

  std::vector<Finding>& findings_;
  size_t index_;
  const TRepo& item_;
  const PhoneSetting& setting_;
};

// The items of each repository given, against the settings of its file.
class PhoneFit {
 public:
  explicit PhoneFit(const std::vector<PhoneRepository>& repositories)
      : byUid_(ByUid(repositories)) {}

  void Check(size_t index, const TRepo& item) {
    const auto uid = NumberIfAny(item.iUid);
    const auto key = NumberIfAny(item.iKey);
    // Items whose UID or key is not a number are passed over without a finding.
    if (!uid || !key)
      return;
    const auto phone = byUid_.find(static_cast<uint32_t>(*uid));
    if (phone == byUid_.end())
      return NotGiven(index, item, static_cast<uint32_t>(*uid));
    const auto setting = phone->second.settings.find(static_cast<uint32_t>(*key));
    // A missing setting is an error and ends the item's checks.
    if (setting == phone->second.settings.end()) {
      findings_.push_back(ItemFinding(true, index, item,
                                      "repository " + HexWord(phone->first) + " holds no setting " +
                                          HexWord(static_cast<uint32_t>(*key))));
      return;
    }
    ItemFit fit(findings_, index, item, *setting->second);
    // Values are compared only when the types agree, but the write policy is checked in either
    // case.
    if (fit.Type())
      fit.Value();
    fit.Write(*phone->second.dump);
  }

  // Callable only on an rvalue, as CheckAgainstRepositories does once at the end, since it moves
  // the findings out.
  std::vector<Finding> Findings() && { return std::move(findings_); }

 private:
  void NotGiven(size_t index, const TRepo& item, uint32_t uid) {
    // One finding per missing repository, on the first item that names it; later items of that UID
    // add nothing.
    if (notGiven_.insert(uid).second)
      findings_.push_back(
          ItemFinding(false, index, item,
                      "repository " + HexWord(uid) + " not given; none of its items is checked"));
  }

  std::map<uint32_t, RepositoryByKey> byUid_;
  std::set<uint32_t> notGiven_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckAgainstRepositories(const RepoItems& items,
                                              const std::vector<PhoneRepository>& repositories) {
  PhoneFit fit(repositories);
  // Items go in index order, so findings follow the items' order, each item's in type, value,
  // write order.
  for (size_t i = 0; i < items.Count(); ++i)
    fit.Check(i, items.At(i));
  return std::move(fit).Findings();
}

}  // namespace pw
