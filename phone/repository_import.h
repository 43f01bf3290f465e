// A phone's repository file as tweak items: one item per setting, for `import`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/repo_item.h"
#include "phone/key_header.h"
#include "phone/phone_repository.h"
#include "phone/text_repository_reader.h"

namespace pw {

// The keys low to high, both included.
struct KeyRange {
  uint32_t low = 0;
  uint32_t high = 0;
};

// Whether key lies in one of ranges; every key does when there are none.
bool InKeyRanges(uint32_t key, const std::vector<KeyRange>& ranges);

// What gives the items words beyond the repository file's values.
struct ImportWords {
  std::map<uint32_t, TextSettingNotes> notes;  // a text file's comments and declared types
  std::map<uint32_t, HeaderKey> documented;    // the key headers' keys of this repository
};

struct ImportedSettings {
  std::vector<TRepo> items;
  std::vector<std::string> warnings;  // one line each, for standard error
};

// A Common item for each setting whose key lies in one of ranges (every setting when ranges
// is empty), in key order. UID and key are "0x" and eight uppercase digits; an integer's
// bounds are the whole 32-bit range, so that any value the phone holds lies inside.
// A key header's key gives the item its name, its documentation, and the choices and bounds
// the documentation states; else a text file's comment above the setting gives the name (its
// first line) and its lines; else the name is "Setting 0x<key>". The description goes on with
// the current value as `dump` shows it (a text's 8-bit text and binary data as such) and what
// writing the setting needs when that is more than nothing. Names and descriptions are cut
// short where they would be longer than a phone takes.
ImportedSettings ImportedItems(const PhoneRepository& repository, const ImportWords& words,
                               const std::vector<KeyRange>& ranges);

// The keys that headers (in the order given) declare for a repository: those of its UID and
// those declared outside any repository. Where two declare one key, the first wins.
std::map<uint32_t, HeaderKey> DocumentedKeys(
    const std::vector<std::vector<HeaderRepository>>& headers, uint32_t repositoryUid);

}  // namespace pw
