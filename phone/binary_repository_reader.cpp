// The full layout of a binary repository file, format versions 0 to 3.
#include "phone/binary_repository_reader.h"

#include <bit>
#include <string>

#include "platform/byte_cursor.h"
#include "repository/compact_count.h"
#include "repository/repository_errors.h"
#include "repository/repository_layout.h"

namespace pw {
namespace {

// File offset of the root stream position, the word after the three UIDs and the checksum; a bad
// position is reported there.
constexpr uint64_t kRootStreamPositionOffset = 16;
constexpr uint32_t kHeaderEnd = 20;  // the root stream cannot start inside the UID header
constexpr uint64_t kKeyedPolicySize = 12 + 2 * 9;  // three keys, two policy blocks
constexpr uint64_t kRangeMetadataSize = 16;
constexpr uint64_t kSmallestSetting = 10;  // key, metadata, type, an empty string's one-byte count
constexpr uint64_t kKeySize = 4;

// A counted list of entries, each at least entrySize bytes. The count is checked against what
// is left before anything is read or reserved, so a hostile count neither loops long nor
// reserves memory.
template <typename ReadEntry>
auto ReadList(ByteCursor& cursor, uint64_t entrySize, const char* what, ReadEntry readEntry) {
  // count * entrySize is computed in 64 bits, so a 32-bit count cannot overflow it. A count of
  // 0xFFFFFFFF with 16-byte entries needs about 64 GiB and is refused before reserve runs.
  const uint64_t at = cursor.Offset();
  const uint32_t count = cursor.U32();
  if (count * entrySize > cursor.Remaining())
    throw DataError(at, std::to_string(count) + " " + what + " do not fit the " +
                            std::to_string(cursor.Remaining()) + " bytes that follow");
  std::vector<decltype(readEntry(cursor))> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    entries.push_back(readEntry(cursor));
  return entries;
}

// A counted 8-bit block: its byte count in the one-, two- or four-byte compact form.
std::vector<uint8_t> ReadCountedBlock(ByteCursor& cursor) {
  // The compact count carries the byte-block flag together with the length, and the length is read
  // as counted >> 1. A block of 16-bit units is refused because policies and string values here
  // are stored as bytes.
  const uint64_t at = cursor.Offset();
  const uint32_t counted = ReadCompactCount(cursor);
  if ((counted & layout::kByteBlockFlag) == 0)
    throw DataError(at, "a block of 16-bit units where a block of bytes belongs");
  const auto bytes = cursor.Bytes(counted >> 1);
  return {bytes.begin(), bytes.end()};
}

SettingPolicy ReadSettingPolicy(ByteCursor& cursor) {
  SettingPolicy policy;
  policy.key = cursor.U32();
  policy.readGiven = cursor.U32();
  policy.writeGiven = cursor.U32();
  policy.read.bytes = ReadCountedBlock(cursor);
  policy.write.bytes = ReadCountedBlock(cursor);
  return policy;
}

RangePolicy ReadRangePolicy(ByteCursor& cursor) {
  RangePolicy policy;
  policy.lowKey = cursor.U32();
  policy.highKey = cursor.U32();
  policy.keyMask = cursor.U32();
  policy.read.bytes = ReadCountedBlock(cursor);
  policy.write.bytes = ReadCountedBlock(cursor);
  return policy;
}

RangeMetadata ReadRangeMetadata(ByteCursor& cursor) {
  RangeMetadata range;
  range.lowKey = cursor.U32();
  range.highKey = cursor.U32();
  range.keyMask = cursor.U32();
  range.metadata = cursor.U32();
  return range;
}

uint32_t ReadKey(ByteCursor& cursor) {
  return cursor.U32();
}

PhoneSetting ReadSetting(ByteCursor& cursor) {
  PhoneSetting setting;
  setting.key = cursor.U32();
  setting.metadata = cursor.U32();
  // The offset is taken before the type byte is read, so an unknown type is reported at that byte.
  const uint64_t typeOffset = cursor.Offset();
  switch (cursor.U8()) {
    case layout::kIntegerSetting:
      setting.value = cursor.I32();
      break;
    case layout::kRealSetting:
      // A real is stored as the 64-bit pattern of a double; bit_cast reinterprets the bits without
      // any numeric conversion.
      setting.value = std::bit_cast<double>(cursor.U64());
      break;
    case layout::kStringSetting:
      setting.value = StoredText{ReadCountedBlock(cursor)};
      break;
    default:
      throw DataError(typeOffset,
                      "a setting type that is neither integer (0), real (1) nor "
                      "string (2)");
  }
  return setting;
}

// Reads three UIDs, the checksum and the root stream position, 20 bytes in all. The position must
// lie past this header and inside the file, which also keeps file.subspan(rootStream) within
// bounds.
void ReadHeader(ByteCursor& cursor, PhoneRepository& dump) {
  for (uint32_t& uid : dump.uids)
    uid = cursor.U32();
  dump.uidChecksum = cursor.U32();
  dump.rootStream = cursor.U32();
  if (dump.rootStream < kHeaderEnd || dump.rootStream >= dump.fileSize)
    throw DataError(kRootStreamPositionOffset,
                    "a root stream position of " + std::to_string(dump.rootStream) +
                        " outside the file's " + std::to_string(dump.fileSize) + " bytes");
}

// The version byte, compared with the version constants, decides whether the keyspace type, the
// default given counts and the deleted keys are read; the other fields always come in this fixed
// order.
void ReadRootStream(ByteCursor& cursor, PhoneRepository& dump) {
  const uint64_t versionOffset = cursor.Offset();
  dump.version = cursor.U8();
  // A newer phone may have added fields anywhere; reading on would show guesses as facts.
  if (dump.version > kNewestRepositoryFormat)
    throw DataError(versionOffset, "format version " + std::to_string(dump.version) +
                                       " is newer than this program reads");
  dump.repositoryUid = cursor.U32();
  if (dump.version >= kFirstVersionWithKeyspace)
    dump.keyspaceType = cursor.U8();
  dump.owner = cursor.U32();
  dump.singlePolicies = ReadList(cursor, kKeyedPolicySize, "single policies", ReadSettingPolicy);
  dump.rangePolicies = ReadList(cursor, kKeyedPolicySize, "range policies", ReadRangePolicy);
  dump.defaultRead.bytes = ReadCountedBlock(cursor);
  dump.defaultWrite.bytes = ReadCountedBlock(cursor);
  if (dump.version >= kFirstVersionWithGivenFlags) {
    dump.defaultReadGiven = cursor.U32();
    dump.defaultWriteGiven = cursor.U32();
  }
  dump.defaultMetadata = cursor.U32();
  dump.rangeMetadata =
      ReadList(cursor, kRangeMetadataSize, "key-range metadata entries", ReadRangeMetadata);
  dump.timeStamp = static_cast<int64_t>(cursor.U64());
  dump.settings = ReadList(cursor, kSmallestSetting, "settings", ReadSetting);
  if (dump.version >= kFirstVersionWithDeletedKeys)
    dump.deletedKeys = ReadList(cursor, kKeySize, "deleted keys", ReadKey);
  // Every byte must be used up; the message names whichever list was read last.
  if (cursor.Remaining() != 0)
    throw DataError(cursor.Offset(), std::to_string(cursor.Remaining()) + " bytes after the " +
                                         (dump.deletedKeys ? "deleted keys" : "settings") +
                                         ", where the file should end");
}

// CRC-16/XMODEM (polynomial 0x1021, starting at 0, high bit first) taken over every stride-th
// byte.
uint16_t Crc16Xmodem(const uint8_t* bytes, size_t count, size_t stride) {
  uint16_t crc = 0;
  for (size_t i = 0; i < count; i += stride) {
    crc ^= static_cast<uint16_t>(bytes[i] << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<uint16_t>(crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1);
  }
  return crc;
}

}  // namespace

// The UIDs are laid out by ByteWriter as 12 bytes. The CRC of bytes 0, 2, …, 10 fills the low 16
// bits and the CRC of bytes 1, 3, …, 11 fills the high 16.
uint32_t UidTripleChecksum(const uint32_t (&uids)[3]) {
  ByteWriter out;
  for (const uint32_t uid : uids)
    out.U32(uid);
  const std::span<const uint8_t> bytes = out.Data();
  const uint32_t even = Crc16Xmodem(bytes.data(), bytes.size(), 2);
  const uint32_t odd = Crc16Xmodem(bytes.data() + 1, bytes.size() - 1, 2);
  return odd << 16 | even;
}

PhoneRepository ParseBinaryRepository(std::span<const uint8_t> file) {
  PhoneRepository dump;
  dump.fileSize = file.size();
  try {
    ByteCursor header(file);
    ReadHeader(header, dump);
    // The root cursor starts its count at rootStream, so the offsets it reports count from the
    // start of the file.
    ByteCursor root(file.subspan(dump.rootStream), dump.rootStream);
    ReadRootStream(root, dump);
  } catch (const ByteRangeError& error) {
    throw ShortFileError(error);
  }
  return dump;
}

}  // namespace pw
