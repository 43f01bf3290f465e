// The repository text writer: the platform's layout with its faults mended, every value and
// policy form, and a clear refusal for whatever a text cannot give back.
#include "phone/text_repository_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/byte_cursor.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"

namespace pw {
namespace {

using test::Bytes;
using test::Hex;

// Policies are eight bytes, the first giving the kind: the policy-form test shows kind 0 written
// as alwaysfail and kind 1 as alwayspass, with the other seven bytes left at 0xFF.
const StoredPolicy kFail{Hex("00 FF FF FF FF FF FF FF")};
const StoredPolicy kPass{Hex("01 FF FF FF FF FF FF FF")};

// A kind-3 policy naming one capability with every other slot 0xFF; Capability(4) is written
// cap_rd=ReadDeviceData and Capability(13) NetworkServices, as the layout test expects.
StoredPolicy Capability(uint8_t capability) {
  return {{3, capability, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
}

StoredText Utf16(std::u16string_view text) {
  return {test::Utf16Le(text)};
}

// Both default policies fail and the deleted-key list is present but empty, so the model writes as
// kNoSettings; the last refusal case shows that a non-empty list refuses the whole repository.
PhoneRepository Base(uint8_t version = 1) {
  PhoneRepository repository;
  repository.version = version;
  repository.defaultRead = kFail;
  repository.defaultWrite = kFail;
  repository.deletedKeys.emplace();
  return repository;
}

// Takes the repository by value and returns the changed copy, so each case can start from Base()
// without touching another case's model.
PhoneRepository With(PhoneRepository repository,
                     const std::function<void(PhoneRepository&)>& change) {
  change(repository);
  return repository;
}

// Every expected file is a little-endian UTF-16 text behind the two-byte mark FF FE.
Bytes FileOf(std::u16string_view text) {
  return test::Concat({Hex("FF FE"), test::Utf16Le(text)});
}

// The written text, readable in a failure message.
std::string Shown(const Bytes& file) {
  // Skips the two-byte mark and reads the rest as UTF-16 units: a 10-byte file gives 10 / 2 - 1 =
  // 4 units.
  return Utf16ToUtf8(ByteCursor(std::span(file).subspan(2)).Utf16(file.size() / 2 - 1));
}

void ExpectText(const PhoneRepository& model, const std::u16string& expected) {
  const Bytes written = WriteTextRepository(model);
  EXPECT_EQ(written, FileOf(expected)) << Shown(written);
}

const std::u16string kHeader = u"cenrep\r\nversion 1\r\n\r\n";
const std::u16string kFailingPlatformSecurity =
    u"[platsec]\r\ncap_rd=alwaysfail cap_wr=alwaysfail\r\n\r\n\r\n[main]\r\n";
// What Base() writes when there are no settings: the header, both default policies as alwaysfail,
// and an empty [main] section.
const std::u16string kNoSettings = kHeader + kFailingPlatformSecurity;

TEST(TextRepositoryWriter, LaysOutTheFileAsThePlatformDoes) {
  const PhoneRepository everyField = With(Base(), [](auto& r) {
    r.owner = 0x12345;
    // No meaning is read into this number; it only has to come back unchanged under [timestamp].
    r.timeStamp = 63444988800000000;
    // A text range has either a high key or a mask: {0x100, 0x400, 0, 0x20} is written "0x100
    // 0x400 0x00000020" and {0x1000, 0, 4, 0x40} "0x1000 mask = 0x4 0x00000040", while the default
    // metadata, still 0, gives the "0x0" line.
    r.rangeMetadata = {{0x100, 0x400, 0, 0x20}, {0x1000, 0, 4, 0x40}};
    r.defaultRead = Capability(4);
    r.defaultWrite = Capability(5);
    // Kind 4 carries a number in its last four bytes, read little-endian: 64 00 00 00 is written
    // sid_rd=100.
    const StoredPolicy sid100{Hex("04 FF FF FF 64 00 00 00")};
    r.rangePolicies = {{0x100, 0x200, 0, Capability(4), Capability(13)},
                       {5, 0, 0xFFFFF, sid100, sid100}};
    r.singlePolicies = {
        {6, 0, 0, Capability(13), Capability(5)},
        {8, 0, 0, {Hex("04 FF FF FF 00 00 00 00")}, {Hex("04 01 05 FF 0A 00 00 00")}}};
    // Each value type picks its form: ints as int, doubles as real, valid text as a quoted string,
    // and the odd-length {1, 2, 3} as binary. Keys are written in decimal (0x300 as 768), and keys
    // 6 and 8 carry their single policies on their own lines.
    r.settings = {{1, 0, 1},    {2, 0xA, 2.732}, {5, 2, Utf16(u"Hello World")},
                  {6, 0xF, 12}, {8, 1, 1.5},     {0x300, 0x80000000, StoredText{{1, 2, 3}}}};
  });
  const std::u16string everyFieldText =
      u"cenrep\r\nversion 1\r\n\r\n"
      u"[owner]\r\n0x00012345\r\n\r\n"
      u"[timestamp]\r\n63444988800000000\r\n\r\n"
      u"[defaultmeta]\r\n0x0\r\n0x100 0x400 0x00000020\r\n0x1000 mask = 0x4 0x00000040\r\n\r\n\r\n"
      u"[platsec]\r\ncap_rd=ReadDeviceData cap_wr=WriteDeviceData\r\n"
      u"0x100 0x200 cap_rd=ReadDeviceData cap_wr=NetworkServices\r\n"
      u"0x00000005 mask = 0x000FFFFF sid_rd=100 sid_wr=100\r\n\r\n\r\n"
      u"[main]\r\n"
      u"1 int 1 0\r\n"
      u"2 real 2.732 0xA\r\n"
      u"5 string \"Hello World\" 0x2\r\n"
      u"6 int 12 0xF cap_rd=NetworkServices cap_wr=WriteDeviceData\r\n"
      u"8 real 1.5 0x1 sid_rd=0 sid_wr=10 cap_wr=CommDD,WriteDeviceData\r\n"
      u"768 binary 010203 0x80000000\r\n";
  // Version 3 keeps the keyspace; from version 2 on only given policies and given (bit 30) or
  // bit-31 metadata are written, a zero the text did not give neither.
  const PhoneRepository givenOnly = With(Base(3), [](auto& r) {
    // Keyspace type 1 is written as the "protected" line after the header.
    r.keyspaceType = 1;
    // With the read default not given and the write default given, only cap_wr appears under
    // [platsec].
    r.defaultReadGiven = 0;
    r.defaultWriteGiven = 1;
    r.defaultWrite = kPass;
    // As the expected text shows, key 5's policy adds only cap_rd=alwayspass to its line and key
    // 6's adds nothing.
    r.singlePolicies = {{5, 1, 0, kPass, kFail}, {6, 0, 0, kPass, kPass}};
    // Metadata 0x10 alone is left off (keys 3 and 6), but it is written once bit 30 or bit 31 is
    // set (keys 2, 4 and 5).
    r.settings = {{1, 0, 1},          {2, 0x40000010, 2}, {3, 0x10, 3},
                  {4, 0x80000010, 4}, {5, 0xC0000010, 5}, {6, 0x10, 6}};
  });
  const std::u16string givenOnlyText =
      u"cenrep\r\nversion 1\r\n\r\nprotected\r\n\r\n\r\n"
      u"[platsec]\r\ncap_wr=alwayspass\r\n\r\n\r\n"
      u"[main]\r\n"
      u"1 int 1\r\n"
      u"2 int 2 0x40000010\r\n"
      u"3 int 3\r\n"
      u"4 int 4 0x80000010\r\n"
      u"5 int 5 0xC0000010 cap_rd=alwayspass\r\n"
      u"6 int 6\r\n";
  const struct {
    const char* name;
    PhoneRepository model;
    std::u16string expected;
  } cases[] = {
      {"nothing optional", Base(), kNoSettings},
      {"every field of version 1, the default metadata line even when 0", everyField,
       everyFieldText},
      {"a default metadata without ranges", With(Base(), [](auto& r) { r.defaultMetadata = 0x10; }),
       kHeader + u"[defaultmeta]\r\n0x10\r\n\r\n\r\n" + kFailingPlatformSecurity},
      {"version 3", givenOnly, givenOnlyText},
  };
  // SCOPED_TRACE names the case in any failure, since one test runs all four models.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectText(c.model, c.expected);
  }
}

TEST(TextRepositoryWriter, WritesEachValueInAFormThatKeepsItsBytes) {
  // 1024 units is the longest text still written as a string; the refusal test shows 1025 is
  // refused.
  const std::u16string thousandUnits(1024, u'x');
  // Lone high surrogates cannot be a string, so this value must fall back to binary while staying
  // within the length limit.
  const std::u16string unpairedSurrogates(1024, u'\xD800');
  std::u16string unpairedHex;
  // Each unit 0xD800 is written as its two little-endian bytes, 00 then d8.
  for (int i = 0; i < 1024; ++i)
    unpairedHex += u"00d8";
  const struct {
    decltype(PhoneSetting::value) value;
    std::u16string expected;
  } cases[] = {
      {std::numeric_limits<int32_t>::min(), u"int -2147483648"},
      {2.732, u"real 2.732"},
      {0.1 + 0.2, u"real 0.30000000000000004"},
      {1e300, u"real 1e+300"},
      {-1.5e-7, u"real -1.5e-07"},
      {2.2250738585072014e-308, u"real 2.2250738585072014e-308"},
      {0.0, u"real 0"},
      {Utf16(u"Hello World"), u"string \"Hello World\""},
      {Utf16(std::u16string(u"q\"b\\s\t\n\r\v\f\a\b\0z", 14)),
       uR"(string "q\"b\\s\t\n\r\v\f\a\b\0z")"},
      {Utf16(u"'#\U0001F600"), u"string \"'#\U0001F600\""},
      {Utf16(thousandUnits), u"string \"" + thousandUnits + u"\""},
      {StoredText{}, u"binary -"},
      {StoredText{{1, 2, 3}}, u"binary 010203"},
      {Utf16(u"\xDC00"), u"binary 00dc"},
      {Utf16(u"\xFFFF"), u"binary ffff"},
      {Utf16(u"\xFFFE"), u"binary feff"},
      {Utf16(u"a\x01"), u"binary 61000100"},
      {Utf16(u"\x7F"), u"binary 7f00"},
      {Utf16(u"\x85"), u"binary 8500"},
      {Utf16(unpairedSurrogates), u"binary " + unpairedHex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.expected));
    // Each value goes on key 1 with metadata 0, so its expected line is "1 <value> 0".
    ExpectText(With(Base(),
                    [&](auto& r) {
                      r.settings = {{1, 0, c.value}};
                    }),
               kNoSettings + u"1 " + c.expected + u" 0\r\n");
  }
}

TEST(TextRepositoryWriter, WritesEachPolicyForm) {
  const struct {
    const char* bytes;
    std::u16string expected;
  } cases[] = {
      {"00 FF FF FF FF FF FF FF", u"cap_rd=alwaysfail"},
      {"01 FF FF FF FF FF FF FF", u"cap_rd=alwayspass"},
      {"03 04 FF FF FF FF FF FF", u"cap_rd=ReadDeviceData"},
      {"03 00 01 02 03 04 05 06",
       u"cap_rd=TCB,CommDD,PowerMgmt,MultimediaDD,ReadDeviceData,WriteDeviceData,DRM"},
      {"02 0F 10 FF FF FF FF FF", u"cap_rd=ReadUserData,WriteUserData"},
      {"04 FF FF FF 0A 00 00 00", u"sid_rd=10"},
      {"04 01 05 13 FF FF FF FF",
       u"sid_rd=4294967295 cap_rd=CommDD,WriteDeviceData,UserEnvironment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ExpectText(With(Base(),
                    [&](auto& r) {
                      // The write policy is always kPass, so each line ends with cap_wr=alwayspass
                      // after the read form under test.
                      r.singlePolicies = {{1, 0, 0, {Hex(c.bytes)}, kPass}};
                      r.settings = {{1, 0, 0}};
                    }),
               kNoSettings + u"1 int 0 0 " + c.expected + u" cap_wr=alwayspass\r\n");
  }
}

TEST(TextRepositoryWriter, RefusesWhatReadingBackWouldChange) {
  const auto withPolicy = [](const char* read) {
    return With(Base(), [=](auto& r) {
      r.singlePolicies = {{1, 0, 0, {Hex(read)}, kPass}};
      r.settings = {{1, 0, 0}};
    });
  };
  // The version matters because the metadata bits that reading a text clears differ between
  // versions 1 and 2.
  const auto withSetting = [](uint8_t version, PhoneSetting setting) {
    return With(Base(version), [=](auto& r) { r.settings = {setting}; });
  };
  // Every refusal message names its place first (the key, the default policy, or a range with its
  // bounds), then the reason.
  const std::string key1 = "Key 0x00000001 cannot be written as text: ";
  const struct {
    PhoneRepository model;
    std::string message;
  } cases[] = {
      {withPolicy("05 FF FF FF 01 00 00 00"),
       key1 + "its read policy 05ffffff01000000 checks a vendor ID, which no text gives"},
      {withPolicy("07 FF FF FF FF FF FF FF"),
       key1 + "its read policy 07ffffffffffffff is of no known kind, which no text gives"},
      {withPolicy("01 FF"), key1 + "its read policy has 2 bytes, not 8"},
      {withPolicy("03 19 FF FF FF FF FF FF"),
       key1 + "its read policy holds capability 25, which has no name in a text"},
      {withPolicy("03 FF FF FF FF FF FF FF"),
       key1 + "its read policy lists no capability, which no text gives"},
      {withPolicy("03 04 FF 05 FF FF FF FF"),
       key1 + "its read policy 0304ff05ffffffff would read back as 030405ffffffffff"},
      {withPolicy("00 00 FF FF FF FF FF FF"),
       key1 + "its read policy 0000ffffffffffff would read back as 00ffffffffffffff"},
      {withPolicy("02 04 FF FF 00 00 00 00"),
       key1 + "its read policy 0204ffff00000000 would read back as 0304ffffffffffff"},
      {With(Base(), [](auto& r) { r.defaultWrite = {Hex("05 FF FF FF 01 00 00 00")}; }),
       "The default policy cannot be written as text: its write policy 05ffffff01000000 checks a "
       "vendor ID, which no text gives"},
      {With(Base(),
            [](auto& r) {
              // An empty policy is refused by its length, here 0, before its kind is looked at.
              r.rangePolicies = {{0x100, 0x200, 0, kFail, {}}};
            }),
       "The policy range 0x00000100 to 0x00000200 cannot be written as text: its write policy has "
       "0 "
       "bytes, not 8"},
      {With(Base(),
            [](auto& r) {
              // Setting both a high key and a mask is refused because the text form gives only one
              // of them.
              r.rangeMetadata = {{0x100, 0x200, 0xF00, 1}};
            }),
       "The metadata range 0x00000100 to 0x00000200 mask 0x00000F00 cannot be written as text: a "
       "text range has either a high key or a mask, not both"},
      {withSetting(1, {1, 0x10000005, 0}),
       key1 + "its metadata 0x10000005 has bits of 0x70000000 set, which reading a text clears"},
      {withSetting(2, {1, 0x60000005, 0}),
       key1 + "its metadata 0x60000005 has bits of 0x30000000 set, which reading a text clears"},
      {withSetting(1, {1, 0, std::numeric_limits<double>::infinity()}),
       key1 + "its real value is not a finite number"},
      {withSetting(1, {1, 0, std::nan("")}), key1 + "its real value is not a finite number"},
      {withSetting(1, {1, 0, -0.0}), key1 + "its real value is -0, which reads back as 0"},
      {withSetting(1, {1, 0, 5e-324}), key1 + "its real value is smaller than a text can give"},
      {withSetting(1, {1, 0, StoredText{Bytes(2049, 1)}}),
       key1 + "its value of 2049 bytes is longer than the 2048 bytes a text value holds"},
      {withSetting(1, {1, 0, Utf16(std::u16string(1025, u'x'))}),
       key1 + "its value of 2050 bytes is longer than the 2048 bytes a text value holds"},
      {With(Base(),
            [](auto& r) {
              // Key 2 has a policy but no setting, and text attaches single policies to setting
              // lines.
              r.singlePolicies = {{2, 0, 0, kPass, kPass}};
              r.settings = {{1, 0, 0}, {3, 0, 0}};
            }),
       "Key 0x00000002 cannot be written as text: its policy has no setting line of its own to go "
       "on"},
      {With(Base(),
            [](auto& r) {
              // A repeated key is refused like a descending one, so keys must strictly increase.
              r.settings = {{2, 0, 0}, {2, 0, 1}};
            }),
       "Key 0x00000002 cannot be written as text: it follows key 0x00000002; settings must be in "
       "ascending key order, each once"},
      {With(Base(),
            [](auto& r) {
              r.deletedKeys = {4, 5};
            }),
       "The repository cannot be written as text: a text has no place for its 2 deleted keys"},
  };
  // Each case compares the whole message test::MessageOf takes from the write call, so both the
  // place and the reason are fixed.
  for (const auto& c : cases)
    EXPECT_EQ(test::MessageOf<Error>([&] { WriteTextRepository(c.model); }), c.message);
}

}  // namespace
}  // namespace pw
