// How the binary file keeps security policies and setting metadata: shared by the readers and
// writers of both forms, so that they agree byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw {

// A policy is eight bytes: its type, then capabilities (0xFF: none), or for a SID or a vendor ID
// three capabilities and the 32-bit ID.
inline constexpr size_t kPolicySize = 8;
inline constexpr size_t kSecureIdOffset = 4;
inline constexpr uint8_t kNoCapability = 0xFF;

enum class PolicyType : uint8_t {
  Fail = 0,
  Pass = 1,
  ThreeCaps = 2,
  SevenCaps = 3,
  Sid = 4,
  Vid = 5
};

// Reading a text clears these bits of a setting's metadata; from format version 2 on it sets
// bit 30 when the text gave the metadata, and bit 31 stays as the text gave it.
inline constexpr uint32_t kMetadataClearedBeforeV2 = 0x70000000;
inline constexpr uint32_t kMetadataClearedFromV2 = 0x30000000;
inline constexpr uint32_t kMetadataGiven = 0x40000000;
inline constexpr uint32_t kMetadataBit31 = 0x80000000;

}  // namespace pw
