// The full layout of a binary repository file, format versions 0 to 3: the reader's mirror.
#include "phone/binary_repository_writer.h"

#include <bit>
#include <string>

#include "phone/binary_repository_reader.h"
#include "platform/byte_cursor.h"
#include "platform/errors.h"
#include "repository/compact_count.h"
#include "repository/repository_layout.h"

namespace pw {
namespace {

// The four-byte compact count keeps three bits for its form, and the count is twice the length.
constexpr size_t kLongestCountedBlock = (uint32_t{0xFFFFFFFF} >> 3) / 2;
// Size allowances used only by ExpectedSize: 64 bytes for the root stream's fixed fields, three
// words plus two nine-byte blocks per policy, four words per range metadata entry, and a key, a
// metadata word and a type byte (9 bytes) per setting.
constexpr size_t kFixedRootBytes = 64;
constexpr size_t kKeyedPolicyBytes = 12 + 2 * 9;
constexpr size_t kRangeMetadataBytes = 16;
constexpr size_t kSettingHeadBytes = 9;

// Writes the compact count of twice the length OR'd with kByteBlockFlag, then the bytes, so a
// 5-byte block is counted as 10 | kByteBlockFlag.
void WriteCountedBlock(ByteWriter& out, const std::vector<uint8_t>& bytes) {
  // The longest block is (0xFFFFFFFF >> 3) / 2 = 268435455 bytes. Checking before the shift keeps
  // the doubled length within 32 bits, so the cast below loses nothing.
  if (bytes.size() > kLongestCountedBlock)
    throw Error("A block of " + std::to_string(bytes.size()) +
                " bytes is longer than a repository file can count");
  WriteCompactCount(out, static_cast<uint32_t>(bytes.size() << 1 | layout::kByteBlockFlag));
  out.Bytes(bytes);
}

// An absent deleted-keys list reads as empty. The static empty vector lives for the whole program,
// so the returned reference stays valid.
const std::vector<uint32_t>& DeletedKeys(const PhoneRepository& repository) {
  static const std::vector<uint32_t> kNone;
  return repository.deletedKeys ? *repository.deletedKeys : kNone;
}

// Runs before anything is written. The root stream leaves out the keyspace byte and the
// deleted-keys list for older versions, so these values would otherwise never reach the file. An
// absent or 0 keyspace type passes, and so does an empty or absent deleted list.
void CheckVersionHoldsModel(const PhoneRepository& repository) {
  const unsigned version = repository.version;
  if (version > kNewestRepositoryFormat)
    throw Error("Format version " + std::to_string(version) + " is newer than this program writes");
  if (version < kFirstVersionWithKeyspace && repository.keyspaceType.value_or(0) != 0)
    throw Error("Format version " + std::to_string(version) +
                " has no place for the keyspace type " + std::to_string(*repository.keyspaceType) +
                "; version 3 has");
  if (version < kFirstVersionWithDeletedKeys && !DeletedKeys(repository).empty())
    throw Error("Format version 0 has no place for the " +
                std::to_string(DeletedKeys(repository).size()) + " deleted keys; version 1 has");
}

// The file's size when its policies have the usual eight bytes, so that a large repository is
// written without reallocating.
size_t ExpectedSize(const PhoneRepository& repository) {
  // The header fills the bytes before kRootStreamPosition. The result only sizes the reservation,
  // so a larger block costs a reallocation but never changes the file.
  size_t size =
      layout::kRootStreamPosition + kFixedRootBytes +
      kKeyedPolicyBytes * (repository.singlePolicies.size() + repository.rangePolicies.size()) +
      kRangeMetadataBytes * repository.rangeMetadata.size();
  for (const PhoneSetting& setting : repository.settings) {
    const auto* text = std::get_if<StoredText>(&setting.value);
    // A text is allowed a four-byte count plus its bytes. A number is allowed eight bytes,
    // whatever its kind.
    size += kSettingHeadBytes + (text ? 4 + text->bytes.size() : sizeof(double));
  }
  return size + 4 * DeletedKeys(repository).size();
}

void WriteHeader(ByteWriter& out) {
  // The three UIDs, their checksum and the root stream's offset make five words, or 20 bytes. The
  // root stream is written straight after them, so the offset word must equal that length.
  const uint32_t uids[3] = {layout::kFirstUid, layout::kSecondUid, layout::kThirdUid};
  for (const uint32_t uid : uids)
    out.U32(uid);
  out.U32(UidTripleChecksum(uids));
  out.U32(layout::kRootStreamPosition);
}

// The key and both given words come first, then the read and write blocks, in the order the reader
// takes them.
void WriteSettingPolicy(ByteWriter& out, const SettingPolicy& policy) {
  out.U32(policy.key);
  out.U32(policy.readGiven);
  out.U32(policy.writeGiven);
  WriteCountedBlock(out, policy.read.bytes);
  WriteCountedBlock(out, policy.write.bytes);
}

void WriteRangePolicy(ByteWriter& out, const RangePolicy& policy) {
  out.U32(policy.lowKey);
  out.U32(policy.highKey);
  out.U32(policy.keyMask);
  WriteCountedBlock(out, policy.read.bytes);
  WriteCountedBlock(out, policy.write.bytes);
}

void WriteRangeMetadata(ByteWriter& out, const RangeMetadata& range) {
  out.U32(range.lowKey);
  out.U32(range.highKey);
  out.U32(range.keyMask);
  out.U32(range.metadata);
}

// A type byte tells the reader which value follows. A real is stored as its raw 64-bit pattern, so
// it comes back bit for bit. A value that is neither int32_t nor double goes through std::get as
// StoredText.
void WriteSetting(ByteWriter& out, const PhoneSetting& setting) {
  out.U32(setting.key);
  out.U32(setting.metadata);
  if (const auto* number = std::get_if<int32_t>(&setting.value)) {
    out.U8(layout::kIntegerSetting);
    out.I32(*number);
  } else if (const auto* real = std::get_if<double>(&setting.value)) {
    out.U8(layout::kRealSetting);
    out.U64(std::bit_cast<uint64_t>(*real));
  } else {
    out.U8(layout::kStringSetting);
    WriteCountedBlock(out, std::get<StoredText>(setting.value).bytes);
  }
}

// Each list is its entry count as a 32-bit word, followed by the entries in the model's order.
template <typename Entry, typename WriteEntry>
void WriteList(ByteWriter& out, const std::vector<Entry>& entries, WriteEntry writeEntry) {
  out.U32(static_cast<uint32_t>(entries.size()));
  for (const Entry& entry : entries)
    writeEntry(out, entry);
}

void WriteRootStream(ByteWriter& out, const PhoneRepository& repository) {
  const uint8_t version = repository.version;
  out.U8(version);
  out.U32(repository.repositoryUid);
  // Fields gated by version are left out entirely for older versions rather than written as zero,
  // so these tests must match the reader's.
  if (version >= kFirstVersionWithKeyspace)
    out.U8(repository.keyspaceType.value_or(0));
  out.U32(repository.owner);
  WriteList(out, repository.singlePolicies, WriteSettingPolicy);
  WriteList(out, repository.rangePolicies, WriteRangePolicy);
  WriteCountedBlock(out, repository.defaultRead.bytes);
  WriteCountedBlock(out, repository.defaultWrite.bytes);
  if (version >= kFirstVersionWithGivenFlags) {
    out.U32(repository.defaultReadGiven.value_or(0));
    out.U32(repository.defaultWriteGiven.value_or(0));
  }
  out.U32(repository.defaultMetadata);
  WriteList(out, repository.rangeMetadata, WriteRangeMetadata);
  out.U64(static_cast<uint64_t>(repository.timeStamp));
  WriteList(out, repository.settings, WriteSetting);
  if (version >= kFirstVersionWithDeletedKeys)
    WriteList(out, DeletedKeys(repository), [](ByteWriter& to, uint32_t key) { to.U32(key); });
}

}  // namespace

// The model is checked before any byte is produced.
std::vector<uint8_t> WriteBinaryRepository(const PhoneRepository& repository) {
  CheckVersionHoldsModel(repository);
  ByteWriter out;
  out.Reserve(ExpectedSize(repository));
  WriteHeader(out);
  WriteRootStream(out, repository);
  return std::move(out).Take();
}

}  // namespace pw
