// What a phone or the reader would trip over in a plugin's items, one finding per line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/repo_items.h"

namespace pw {

// A phone refuses a repository holding a string over 2048 bytes.
inline constexpr size_t kLongestPhoneText = 1024;

// Place and message apart, so that a window can lead from a finding to its item.
struct Finding {
  bool error = false;          // else a warning
  std::optional<size_t> item;  // the item's position (from 0) when the finding is about one
  std::string place;           // "item 3 \"Name\"", empty when item is none
  std::string message;         // the problem, without the place
};

// A finding about the item at index (from 0), placed as "item <index + 1> "<name>"".
Finding ItemFinding(bool error, size_t index, const TRepo& item, std::string message);

// The finding in one line: place + ": " + message, or the message alone.
std::string FindingText(const Finding& finding);

// Number texts that do not convert, texts over 1024 code units, and items sharing a UID and
// key, in item order.
std::vector<Finding> CheckPluginItems(const RepoItems& items);

}  // namespace pw
