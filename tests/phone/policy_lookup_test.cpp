// Which policy governs a setting: its own, else the last range that covers it, else the default.
#include "phone/policy_lookup.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

StoredPolicy Marked(uint8_t mark) {
  return {{mark}};
}

TEST(PolicyLookup, OwnPolicyThenLastCoveringRangeThenDefault) {
  PhoneRepository repository;
  repository.defaultWrite = Marked(0);
  repository.singlePolicies = {{5, 0, 0, {}, Marked(1)}};
  repository.rangePolicies = {{1, 9, 0, {}, Marked(2)},
                              {4, 6, 0, {}, Marked(3)},
                              {0x100, 0, 0xF00, {}, Marked(4)},
                              {0x101, 0, 0xF00, {}, Marked(5)}};  // low, high, mask
  const struct {
    uint32_t key;
    uint8_t policy;
  } cases[] = {
      {5, 1},      // its own, though two ranges cover it
      {4, 3},      // the later of two ranges
      {9, 2},      // a range's high key is in it
      {10, 0},     // no range: the default
      {0x1FF, 4},  // the masked bits equal the low key
      {0x2FF, 0},  // they do not
      {0x101, 4},  // a low key with bits outside the mask covers no key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(WritePolicyOf(repository, c.key).bytes, Marked(c.policy).bytes);
  }
}

}  // namespace
}  // namespace pw
