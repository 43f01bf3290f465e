// Which of a repository's security policies governs a setting.
#pragma once

#include <cstdint>

#include "phone/phone_repository.h"

namespace pw {

// Whether a range covers key: low to high key, or with a mask the keys whose masked bits equal
// the low key (as the phone compares them: the low key is not masked). Ranges of metadata
// cover keys the same way.
bool RangeCovers(uint32_t lowKey, uint32_t highKey, uint32_t keyMask, uint32_t key);

// The write policy of key, as the phone decides it: the setting's own policy, else the last
// range policy that covers it, else the repository's default.
const StoredPolicy& WritePolicyOf(const PhoneRepository& repository, uint32_t key);

}  // namespace pw
