// The binary repository writer: golden bytes for every field of the layout, each read back to the
// same model, and the versions that cannot hold what a model says.
#include "phone/binary_repository_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>

#include "phone/binary_repository_reader.h"
#include "phone/hex_text.h"
#include "platform/errors.h"
#include "tests/phone/repository_description.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"

namespace pw {
namespace {

using test::Bytes;
using test::Concat;
using test::Describe;
using test::Hex;

// Every expected file starts with these bytes whatever its version, which is why the round-trip
// test checks one checksum and one root stream for all cases.
const std::string kPrefix = "37000010 00000000 E92B2010 856977CC 14000000";
// Policies are stored as eight raw bytes. The fixtures only need distinct values, and kFail is the
// default for both reading and writing in Empty.
const StoredPolicy kFail{Hex("00 FF FF FF FF FF FF FF")};
const StoredPolicy kPass{Hex("01 FF FF FF FF FF FF FF")};
const StoredPolicy kReadDeviceData{Hex("03 04 FF FF FF FF FF FF")};
const StoredPolicy kSid10CommDdWriteDeviceData{Hex("04 01 05 FF 0A 00 00 00")};
// In the file a policy appears as a 22 byte followed by its eight bytes, so these blocks are kFail
// and kPass as written.
const std::string kFailBlock = "22 00FFFFFFFFFFFFFF ";
const std::string kPassBlock = "22 01FFFFFFFFFFFFFF ";

// Builds the smallest model of a version, filling just the optional fields that version stores, so
// the model compares equal to what the reader returns for the written file. For example, Empty(0)
// leaves keyspaceType, the given flags and deletedKeys unset, while Empty(3) sets all of them. The
// uid is fixed so every golden string can share BABABABA.
PhoneRepository Empty(uint8_t version) {
  PhoneRepository repository;
  repository.version = version;
  repository.repositoryUid = 0xBABABABA;
  if (version >= kFirstVersionWithKeyspace)
    repository.keyspaceType = 0;
  repository.defaultRead = kFail;
  repository.defaultWrite = kFail;
  if (version >= kFirstVersionWithGivenFlags) {
    repository.defaultReadGiven = 0;
    repository.defaultWriteGiven = 0;
  }
  // The list is engaged but empty, not unset, because from this version on the file holds a
  // deleted-key count even when it is zero, as the trailing 00000000 of the v3 case shows.
  if (version >= kFirstVersionWithDeletedKeys)
    repository.deletedKeys.emplace();
  return repository;
}

// Takes the repository by value and returns the changed copy, so each golden case is one
// expression built on Empty.
PhoneRepository With(PhoneRepository repository,
                     const std::function<void(PhoneRepository&)>& change) {
  change(repository);
  return repository;
}

PhoneSetting Text(uint32_t key, Bytes bytes) {
  return {key, 0, StoredText{std::move(bytes)}};
}

struct GoldenCase {
  const char* name;
  PhoneRepository model;
  Bytes expected;
};

std::vector<GoldenCase> GoldenCases() {
  // These lengths give the 2-byte and the 4-byte string count. The lambda below captures them by
  // reference, which holds because the vector is built before this function returns.
  const Bytes bytes216(216, 0xAB);
  const Bytes bytes8192(8192, 0xCD);
  return {
      {"v0 ends after the settings",
       With(Empty(0),
            [](auto& r) {
              // Key 1, metadata 0x10 and integer -5 come out little-endian as 01000000, 10000000
              // and FBFFFFFF, the 32-bit two's complement of -5. The 00 byte between them stands
              // where the real case has 01 and the text cases 02.
              r.settings = {{1, 0x10, -5}};
            }),
       Hex(kPrefix + "00 BABABABA 00000000 00000000 00000000" + kFailBlock + kFailBlock +
           "00000000 00000000 0000000000000000 01000000  01000000 10000000 00 FBFFFFFF")},
      {"v0 ending in an empty string, the smallest setting there is",
       With(Empty(0),
            [](auto& r) {
              // The file ends on the empty string's count byte 02, with no text bytes after it.
              r.settings = {{1, 0, 2}, Text(2, {})};
            }),
       Hex(kPrefix + "00 BABABABA 00000000 00000000 00000000" + kFailBlock + kFailBlock +
           "00000000 00000000 0000000000000000 02000000  01000000 00000000 00 02000000" +
           "02000000 00000000 02 02")},
      {"v1 with every field",
       With(Empty(1),
            [](auto& r) {
              r.owner = 0x12345;
              r.singlePolicies = {{8, 0, 0, kReadDeviceData, kSid10CommDdWriteDeviceData}};
              r.rangePolicies = {{0x100, 0x200, 0, kPass, kFail}, {5, 0, 0xFFFFF, kFail, kPass}};
              r.defaultRead = kReadDeviceData;
              r.defaultMetadata = 0x10;
              r.rangeMetadata = {{0x100, 0x400, 0, 0x20}, {0x1000, 0, 4, 0x40}};
              // Written as one 8-byte little-endian word and read back whole by the round trip.
              r.timeStamp = 63444988800000000;
              r.settings = {{1, 0, 1}, {2, 0xA, 2.732}, Text(5, {'a', 0, 'b', 0})};
              // The keys are written in the order given, and the top bit of 0x80000000 survives as
              // 00000080.
              r.deletedKeys = {7, 0x80000000};
            }),
       Hex(kPrefix + "01 BABABABA 45230100" +
           "01000000 08000000 00000000 00000000 22 0304FFFFFFFFFFFF 22 040105FF0A000000" +
           "02000000 00010000 00020000 00000000" + kPassBlock + kFailBlock +
           "05000000 00000000 FFFF0F00" + kFailBlock + kPassBlock + "22 0304FFFFFFFFFFFF" +
           kFailBlock + "10000000 02000000 00010000 00040000 00000000 20000000" +
           "00100000 00000000 04000000 40000000 00E03394E166E100 03000000" +
           "01000000 00000000 00 01000000  02000000 0A000000 01 4260E5D022DB0540" +
           "05000000 00000000 02 12 61006200  02000000 07000000 00000080")},
      {"empty, 216-byte and 8192-byte strings take 1-, 2- and 4-byte counts",
       With(Empty(1),
            [&](auto& r) {
              r.settings = {Text(1, {}), Text(2, bytes216), Text(3, bytes8192)};
            }),
       Concat({Hex(kPrefix + "01 BABABABA 00000000 00000000 00000000" + kFailBlock + kFailBlock +
                   "00000000 00000000 0000000000000000 03000000" +
                   "01000000 00000000 02 02  02000000 00000000 02 C506"),
               bytes216, Hex("03000000 00000000 02 0B000200"), bytes8192, Hex("00000000")})},
      {"v2 given words",
       With(Empty(2),
            [](auto& r) {
              r.singlePolicies = {{3, 1, 0, kPass, kFail}};
              r.defaultReadGiven = 1;
              r.settings = {{3, 0x40000000, 0}};
            }),
       Hex(kPrefix + "02 BABABABA 00000000 01000000 03000000 01000000 00000000" + kPassBlock +
           kFailBlock + "00000000" + kFailBlock + kFailBlock +
           "01000000 00000000 00000000 00000000 0000000000000000 01000000" +
           "03000000 00000040 00 00000000 00000000")},
      {"v3 keyspace byte", With(Empty(3), [](auto& r) { r.keyspaceType = 1; }),
       Hex(kPrefix + "03 BABABABA 01 00000000 00000000 00000000" + kFailBlock + kFailBlock +
           "00000000 00000000 00000000 00000000 0000000000000000 00000000 00000000")},
  };
}

TEST(BinaryRepositoryWriter, WritesGoldenBytesThatReadBackToTheModel) {
  for (const GoldenCase& c : GoldenCases()) {
    SCOPED_TRACE(c.name);
    const Bytes written = WriteBinaryRepository(c.model);
    EXPECT_EQ(HexBytes(written), HexBytes(c.expected));
    // The written bytes must also parse back to the same model as Describe sees it, and fileSize
    // must equal the byte count.
    const PhoneRepository read = ParseBinaryRepository(written);
    EXPECT_EQ(Describe(read), Describe(c.model));
    EXPECT_EQ(read.fileSize, written.size());
    EXPECT_EQ(read.uidChecksum, 0xCC776985u);
    EXPECT_EQ(read.rootStream, 20u);
  }
}

// Each model holds something its version cannot store. Writing it must raise an Error with exactly
// this message instead of dropping the field.
TEST(BinaryRepositoryWriter, RefusesWhatTheVersionCannotHold) {
  const struct {
    PhoneRepository model;
    const char* message;
  } cases[] = {
      {Empty(4), "Format version 4 is newer than this program writes"},
      {With(Empty(2), [](auto& r) { r.keyspaceType = 1; }),
       "Format version 2 has no place for the keyspace type 1; version 3 has"},
      {With(Empty(0),
            [](auto& r) {
              // Empty(0) leaves deletedKeys unset, so the list is set here to give version 0
              // something it cannot hold. The message counts the 2 keys.
              r.deletedKeys = {5, 6};
            }),
       "Format version 0 has no place for the 2 deleted keys; version 1 has"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(test::MessageOf<Error>([&] { WriteBinaryRepository(c.model); }), c.message);
}

}  // namespace
}  // namespace pw
