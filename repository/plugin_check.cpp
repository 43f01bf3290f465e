// The checks of a plugin's items that the phone and the reader would trip over.
#include "repository/plugin_check.h"

#include <map>
#include <utility>

#include "model/number_text.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace pw {
namespace {

// The findings about one item.
class ItemChecks {
 public:
  // Binds one item's position and record to the shared findings list. It keeps references to both,
  // so it is made anew for each item inside the loop of CheckPluginItems and must not outlive that
  // pass.
  ItemChecks(std::vector<Finding>& findings, size_t index, const TRepo& item)
      : findings_(findings), index_(index), item_(item) {}

  // Converts only to learn whether the text converts: the value is dropped, and a thrown Error
  // becomes an error finding led by the field name, such as "min: " followed by the error's own
  // text.
  void Number(const char* field, const std::u16string& text) {
    try {
      HexOrDecToInt(text);
    } catch (const Error& error) {
      Add(true, std::string(field) + ": " + error.what());
    }
  }

  // Counts UTF-16 code units, not bytes. A name of 1025 units is an error finding, and 1024
  // passes.
  void Length(const char* field, const std::u16string& text) {
    if (text.size() > kLongestPhoneText)
      Add(true, std::string(field) + " holds " + std::to_string(text.size()) +
                    " UTF-16 code units; a phone refuses more than 1024");
  }

  void Add(bool error, std::string message) {
    findings_.push_back(ItemFinding(error, index_, item_, std::move(message)));
  }

 private:
  std::vector<Finding>& findings_;
  size_t index_;
  const TRepo& item_;
};

}  // namespace

// The place numbers items from 1: index 2 with the name "Volume" gives item 3 "Volume". The name
// is converted to UTF-8 for the text.
Finding ItemFinding(bool error, size_t index, const TRepo& item, std::string message) {
  return {error, index,
          "item " + std::to_string(index + 1) + " \"" + Utf16ToUtf8(item.iName) + "\"",
          std::move(message)};
}

// A finding with an empty place prints as its message alone, without a leading ": ".
std::string FindingText(const Finding& finding) {
  return finding.place.empty() ? finding.message : finding.place + ": " + finding.message;
}

std::vector<Finding> CheckPluginItems(const RepoItems& items) {
  std::vector<Finding> findings;
  // Keyed by the raw UID and key texts, so two texts with one value but different spellings count
  // as different pairs here.
  std::map<std::pair<std::u16string, std::u16string>, size_t> seen;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TRepo& item = items.At(i);
    ItemChecks check(findings, i, item);
    // The six number fields are checked in this order, so an item's findings keep this order too.
    for (const auto& [field, text] : {std::pair{"uid", &item.iUid},
                                      {"key", &item.iKey},
                                      {"type", &item.iType},
                                      {"view", &item.iViewType},
                                      {"min", &item.iMinValue},
                                      {"max", &item.iMaxValue}})
      check.Number(field, *text);
    check.Length("name", item.iName);
    check.Length("description", item.iDescription);
    for (const TComboElement& entry : item.iComboElements) {
      check.Length("entry text", entry.iDescription);
      check.Length("entry value", entry.iValue);
      // Entry values are checked as numbers only when the type text is exactly "255"; the
      // comparison is on text, not on the converted value.
      if (item.iType == u"255")
        check.Number("entry value", entry.iValue);
    }
    // try_emplace keeps the first index for a pair, so a third item with the same pair also names
    // the first one. A repeat is a warning, not an error.
    const auto [earlier, fresh] = seen.try_emplace({item.iUid, item.iKey}, i);
    if (!fresh)
      check.Add(false, "same UID and key as item " + std::to_string(earlier->second + 1));
  }
  return findings;
}

}  // namespace pw
