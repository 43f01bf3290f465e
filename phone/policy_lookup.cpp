// The search for a setting's policy: its own, then a range's, then the file's default.
#include "phone/policy_lookup.h"

#include <algorithm>

namespace pw {

bool RangeCovers(uint32_t lowKey, uint32_t highKey, uint32_t keyMask, uint32_t key) {
  if (keyMask != 0)
    return (key & keyMask) == lowKey;
  return lowKey <= key && key <= highKey;
}

const StoredPolicy& WritePolicyOf(const PhoneRepository& repository, uint32_t key) {
  const auto& own = repository.singlePolicies;
  const auto single =
      std::find_if(own.begin(), own.end(), [key](const SettingPolicy& p) { return p.key == key; });
  if (single != own.end())
    return single->write;
  const auto& ranges = repository.rangePolicies;
  const auto range = std::find_if(ranges.rbegin(), ranges.rend(), [key](const RangePolicy& p) {
    return RangeCovers(p.lowKey, p.highKey, p.keyMask, key);
  });
  return range != ranges.rend() ? range->write : repository.defaultWrite;
}

}  // namespace pw
