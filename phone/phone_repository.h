// A phone's whole repository, as its binary file holds it and as its text file describes it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace pw {

// A security policy as stored: the bytes of its counted block, decoded only when shown.
struct StoredPolicy {
  std::vector<uint8_t> bytes;
};

// A policy of one setting. From format version 2 on, the file says of each half whether the
// text gave it ("given", 1 or 0); earlier versions store zeros there.
struct SettingPolicy {
  uint32_t key = 0;
  uint32_t readGiven = 0;
  uint32_t writeGiven = 0;
  StoredPolicy read;
  StoredPolicy write;
};

// A range policy: the keys low to high, or with a mask (high key 0) the keys that agree with
// the low key in the masked bits.
struct RangePolicy {
  uint32_t lowKey = 0;
  uint32_t highKey = 0;
  uint32_t keyMask = 0;
  StoredPolicy read;
  StoredPolicy write;
};

struct RangeMetadata {
  uint32_t lowKey = 0;
  uint32_t highKey = 0;
  uint32_t keyMask = 0;
  uint32_t metadata = 0;
};

struct StoredText {
  std::vector<uint8_t> bytes;  // as stored; shown as text only when they are UTF-16LE
};

struct PhoneSetting {
  uint32_t key = 0;
  uint32_t metadata = 0;
  std::variant<int32_t, double, StoredText> value;
};

struct PhoneRepository {
  // The binary file's header: its size, UID triple and checksum, and where its root stream
  // starts (a text file's are those of its conversion).
  uint64_t fileSize = 0;
  uint32_t uids[3] = {};
  uint32_t uidChecksum = 0;
  uint32_t rootStream = 0;

  uint8_t version = 0;
  uint32_t repositoryUid = 0;
  std::optional<uint8_t> keyspaceType;  // format version 3 and later; 1: protected
  uint32_t owner = 0;
  std::vector<SettingPolicy> singlePolicies;  // in key order
  std::vector<RangePolicy> rangePolicies;     // in file order
  StoredPolicy defaultRead;
  StoredPolicy defaultWrite;
  std::optional<uint32_t> defaultReadGiven;   // format version 2 and later
  std::optional<uint32_t> defaultWriteGiven;  // format version 2 and later
  uint32_t defaultMetadata = 0;
  std::vector<RangeMetadata> rangeMetadata;
  int64_t timeStamp = 0;
  std::vector<PhoneSetting> settings;                // in key order
  std::optional<std::vector<uint32_t>> deletedKeys;  // format version 1 and later
};

inline constexpr uint8_t kNewestRepositoryFormat = 3;
inline constexpr uint8_t kFirstVersionWithDeletedKeys = 1;
inline constexpr uint8_t kFirstVersionWithGivenFlags = 2;
inline constexpr uint8_t kFirstVersionWithKeyspace = 3;

}  // namespace pw
