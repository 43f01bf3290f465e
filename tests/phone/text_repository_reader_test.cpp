// The repository text reader: each rule of the text in a few lines with the model fields or
// policy bytes it gives, and every kind of text the phone refuses with the line that says why.
#include "phone/text_repository_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>

#include "phone/hex_text.h"
#include "platform/text.h"
#include "tests/phone/repository_description.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"

namespace pw {
namespace {

using test::Bytes;
using test::Describe;
using test::Hex;
using test::Shown;

// Every text here is read under this UID, which matches kFileName, the name that opens each
// expected message.
constexpr uint32_t kUid = 0x10202BE9;
const std::string kFileName = "10202BE9.txt";
// The two header lines every text must start with, asking for version 1.
const std::u16string kHead = u"cenrep\r\nversion 1\r\n";
// An empty [platsec] section and then [main]; texts that need no policies may also put settings
// straight after kHead, but a bare [main] without [platsec] is refused.
const std::u16string kPlatSec = u"[platsec]\r\n[main]\r\n";

const Bytes kFail = Hex("00 FF FF FF FF FF FF FF");
const Bytes kPass = Hex("01 FF FF FF FF FF FF FF");

// Prefixes the byte-order mark FF FE to the text's UTF-16LE units, the one form the phone reads
// without a warning.
Bytes Utf16File(std::u16string_view text) {
  return test::Concat({Hex("FF FE"), test::Utf16Le(text)});
}

// Copies the text's bytes as they are, with no byte-order mark added.
Bytes Utf8File(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// With no version asked for, the reader chooses one itself: 1 for a plain text and 3 for a
// protected one, as LaysTheModelOutForItsFormatVersion shows.
TextRepository Read(std::u16string_view text, std::optional<uint8_t> version = std::nullopt) {
  return ParseTextRepository(Utf16File(text), kUid, version, kFileName);
}

// Returns the message of the TextRepositoryError that reading the file must throw.
std::string Refusal(const Bytes& file, std::optional<uint8_t> version = std::nullopt) {
  return test::MessageOf<TextRepositoryError>(
      [&] { ParseTextRepository(file, kUid, version, kFileName); });
}

// The setting of key 1 of a text holding it.
const PhoneSetting& SettingOne(const TextRepository& text) {
  // Looks key 1 up rather than taking the first setting; if it is missing, logic_error makes the
  // test fail instead of reading past the end.
  for (const PhoneSetting& setting : text.repository.settings)
    if (setting.key == 1)
      return setting;
  // Reaching here means the text held no setting with key 1.
  throw std::logic_error("no setting 1");
}

// Touches each section once: an owner, a date timestamp, a default metadata with one plain and one
// masked range, default and range policies, and in [main] a commented int and a string with its
// own metadata and read policy.
const std::u16string kWholeText =
    u"cenrep\r\nversion 1\r\n[owner]\r\n0x12345\r\n[timestamp]\r\n19700000:\r\n"
    u"[defaultmeta]\r\n0x10\r\n0x100 0x1FF 0x20\r\n0x1000 mask = 0xF000 0x30\r\n"
    u"[platsec]\r\ncap_rd=ReadDeviceData cap_wr=WriteDeviceData\r\n"
    u"0x100 0x1FF cap_wr=NetworkServices\r\n0x80 mask = 0x80 sid_rd=100\r\n[main]\r\n"
    u"# The answer\r\n0x101 int 42\r\n2 string \"two\" 0x5 cap_rd=alwayspass\r\n";

TEST(TextRepositoryReader, ReadsAWholeRepository) {
  const TextRepository text = Read(kWholeText);
  // Key 0x101 gives no metadata and lies in 0x100 to 0x1FF, so it takes 0x20; key 2 gives 0x5
  // itself. Settings print sorted, so key 2 comes before 0x101. Only key 2 names a policy, so it
  // is the only single policy, and its write half is the default's. sid_rd=100 appears as
  // 64000000, 100 being 0x64, low byte first.
  EXPECT_EQ(Describe(text.repository),
            "version 1 uid 0x10202BE9 keyspace - owner 0x00012345 time 62168256000000000\n"
            "default 0304ffffffffffff 0305ffffffffffff given -/- meta 0x00000010\n"
            "policy 0x00000002 0/0 01ffffffffffffff 0305ffffffffffff\n"
            "range policy 0x00000100 0x000001FF 0x00000000 0304ffffffffffff 030dffffffffffff\n"
            "range policy 0x00000080 0x00000000 0x00000080 04ffffff64000000 0305ffffffffffff\n"
            "range meta 0x00000100 0x000001FF 0x00000000 0x00000020\n"
            "range meta 0x00001000 0x00000000 0x0000F000 0x00000030\n"
            "setting 0x00000002 0x00000005 bytes 740077006f00\n"
            "setting 0x00000101 0x00000020 int 42\n"
            "deleted 0");
  // Only key 0x101 gets a note, holding the comment above it; key 2, a string without a comment,
  // gets none.
  EXPECT_EQ(text.notes.size(), 1u);
  EXPECT_EQ(text.notes.at(0x101).comment, u"The answer");
  EXPECT_TRUE(text.warnings.empty());
}

TEST(TextRepositoryReader, ReadsUtf8AsItReadsUtf16WithAWarning) {
  const std::string utf8 = Utf16ToUtf8(kWholeText);
  const std::string expected = Describe(Read(kWholeText).repository);
  // Plain UTF-8, UTF-8 after its own byte-order mark, and UTF-8 opening with a comment and a blank
  // line must each give the model of the UTF-16 text, with exactly the one warning.
  for (const Bytes& file : {Utf8File(utf8), Utf8File("\xEF\xBB\xBF" + utf8),
                            Utf8File("# made by hand\r\n\r\n" + utf8)}) {
    const TextRepository text = ParseTextRepository(file, kUid, std::nullopt, kFileName);
    EXPECT_EQ(Describe(text.repository), expected);
    EXPECT_EQ(text.warnings,
              std::vector<std::string>{"10202BE9.txt: UTF-8 text; the phone reads only UTF-16LE "
                                       "with its byte-order mark (convert writes that form)"});
  }
  // One extra byte after the UTF-16 text, half a code unit, leaves the model unchanged.
  Bytes oddByte = Utf16File(kWholeText);
  oddByte.push_back('x');
  EXPECT_EQ(Describe(ParseTextRepository(oddByte, kUid, std::nullopt, kFileName).repository),
            expected);
}

// Line ends, Unicode spaces, comments between items and the case of keywords change nothing.
TEST(TextRepositoryReader, LayoutCaseAndCommentsDoNotMatter) {
  const std::string expected = Describe(Read(kWholeText).repository);
  // The first variant uses LF line ends, other letter cases, comments after header words and
  // sections, spaces around "=", a range split over lines, "SID_RD 100" without "=", and the
  // string value on the line after its type. The second puts everything on one line with Unicode
  // spaces and separators, writes decimal where the first wrote hexadecimal, and gives key 257 an
  // explicit 0x20, the same metadata its range supplies.
  const std::u16string variants[] = {
      u"# a comment before the header\nCENREP # and after it\nVersion\n1\n[OWNER]\n0X12345\n"
      u"[TimeStamp] 19700000: [DefaultMeta] # the default\n0x10 0x100\t0x1ff\n0x20\n"
      u"# a range\n0x1000 MASK=0xf000 0x30\n[PlatSec]\n# defaults\n"
      u"CAP_RD = readdevicedata\nCap_Wr=WRITEDEVICEDATA\n0x100 0x1FF cap_wr=networkservices\n"
      u"0x80 mask=0x80 SID_RD 100 # private\n[Main]\n0x101 INT 42\n2 String\n\"two\" 5 "
      u"cap_rd=AlwaysPass\n",
      u"cenrep\u3000version\u20281\u00A0[owner]\u20030x12345\u2029[timestamp]\v19700000:\f"
      u"[defaultmeta] 16 256 511 32 4096 mask = 61440 48 [platsec] cap_rd=ReadDeviceData "
      u"cap_wr=WriteDeviceData 256 511 cap_wr=NetworkServices 128 mask = 128 sid_rd=0x64 "
      u"[main] 257 int 0x2A 0x20 2 string two 00005 cap_rd=alwayspass\r\n",
  };
  for (const std::u16string& text : variants)
    EXPECT_EQ(Describe(Read(text).repository), expected) << Utf16ToUtf8(text);
}

TEST(TextRepositoryReader, WarnsOfAVersionOtherThanOne) {
  const struct {
    std::u16string text;
    std::vector<std::string> warnings;
  } cases[] = {
      {u"cenrep\r\nversion 1\r\n", {}},
      {u"cenrep\r\nversion\r\n001\r\n", {}},
      {u"cenrep\r\nversion 2\r\n",
       {"10202BE9.txt line 2: version \"2\" where the phone's tools write 1; the phone reads the "
        "text all the same"}},
      {u"cenrep\r\nversion\r\n[platsec]\r\n[main]\r\n",
       {"10202BE9.txt line 2: no number after \"version\"; the phone reads the text all the "
        "same"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.text).warnings, c.warnings) << Utf16ToUtf8(c.text);
}

TEST(TextRepositoryReader, LaysTheModelOutForItsFormatVersion) {
  // The same setting with a cap_wr policy, read at each format version; isProtected adds the
  // "protected" keyword between the header and [platsec].
  const std::u16string plain = kHead + kPlatSec + u"1 int 1 0 cap_wr=TCB\r\n";
  const std::u16string isProtected = kHead + u"protected\r\n" + kPlatSec + u"1 int 1 0 cap_wr=TCB";
  const struct {
    std::u16string text;
    std::optional<uint8_t> version;
    std::string expected;
  } cases[] = {
      {plain, std::nullopt, "version 1 keyspace - given -/- single given 0/0 deleted 0"},
      {plain, 0, "version 0 keyspace - given -/- single given 0/0 deleted -"},
      {plain, 2, "version 2 keyspace - given 0/0 single given 0/1 deleted 0"},
      {plain, 3, "version 3 keyspace 0 given 0/0 single given 0/1 deleted 0"},
      {isProtected, std::nullopt, "version 3 keyspace 1 given 0/0 single given 0/1 deleted 0"},
  };
  for (const auto& c : cases) {
    const PhoneRepository r = Read(c.text, c.version).repository;
    // Prints an absent optional as "-", like Describe, so the expected strings can show which
    // fields a version lacks.
    const auto optional = [](const auto& value) {
      return value ? std::to_string(*value) : std::string("-");
    };
    EXPECT_EQ("version " + std::to_string(r.version) + " keyspace " + optional(r.keyspaceType) +
                  " given " + optional(r.defaultReadGiven) + "/" + optional(r.defaultWriteGiven) +
                  " single given " + std::to_string(r.singlePolicies.at(0).readGiven) + "/" +
                  std::to_string(r.singlePolicies.at(0).writeGiven) + " deleted " +
                  (r.deletedKeys ? std::to_string(r.deletedKeys->size()) : "-"),
              c.expected);
  }
}

// Month and day count from 0; up to 1600 every fourth year is a leap year.
TEST(TextRepositoryReader, ReadsTimestampsAsDatesOrNumbers) {
  // Worked: ":010203" is 1 hour, 2 minutes and 3 seconds, 3723 s or 3723000000 µs; "010203.000004"
  // adds 4 µs. The digits after "." count whole microseconds, so ".5" is 5 µs and ".789" in the
  // second case adds 789. A value without ":" or "." is a plain count of microseconds, from -42 up
  // to the largest int64_t; month 1, day 28 of 2000 is 29 February.
  const struct {
    std::u16string value;
    int64_t microseconds;
  } cases[] = {
      {u"19700000:", 62168256000000000},
      {u"20100516:123456.789", 63445034096000789},
      {u"20000128:", 63120038400000000},  // 29 February 2000
      {u"15000128:", 47341497600000000},  // 29 February 1500
      {u"16000000:.", 50492160000000000},
      {u":010203", 3723000000},
      {u"010203.000004", 3723000004},
      {u".5", 5},
      {u"-42", -42},
      {u"9223372036854775807", 9223372036854775807},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(kHead + u"[timestamp]\r\n" + c.value + u"\r\n").repository.timeStamp,
              c.microseconds)
        << Utf16ToUtf8(c.value);
}

TEST(TextRepositoryReader, StoresEveryPolicyForm) {
  const struct {
    std::u16string policies;
    std::string read;
    std::string write;
  } cases[] = {
      {u"cap_rd=alwayspass cap_wr=alwaysfail", "01ffffffffffffff", "00ffffffffffffff"},
      {u"cap_rd=ReadDeviceData", "0304ffffffffffff", "0305ffffffffffff"},
      {u"cap_rd = TCB , CommDD,\r\n  PowerMgmt", "03000102ffffffff", "0305ffffffffffff"},
      {u"cap_rd DRM cap_wr=TCB,CommDD,PowerMgmt,MultimediaDD,ReadDeviceData,WriteDeviceData,"
       u"UserEnvironment",
       "0306ffffffffffff", "0300010203040513"},
      {u"sid_rd=10", "04ffffff0a000000", "0305ffffffffffff"},
      {u"sid_wr=10 cap_wr=CommDD,WriteDeviceData", "0304ffffffffffff", "040105ff0a000000"},
      {u"sid_rd=0x12345678 cap_rd=Location sid_wr=0", "0411ffff78563412", "04ffffff00000000"},
      {u"sid_rd=10 cap_rd=alwayspass sid_wr=10 cap_wr=AlwaysFail", "01ffffffffffffff",
       "00ffffffffffffff"},
  };
  for (const auto& c : cases) {
    // The [platsec] defaults of ReadDeviceData and WriteDeviceData make a half the setting leaves
    // out show as 0304… or 0305….
    const std::u16string text = kHead +
                                u"[platsec]\r\ncap_rd=ReadDeviceData cap_wr=WriteDeviceData\r\n"
                                u"[main]\r\n1 int 0 0 " +
                                c.policies + u"\r\n";
    const SettingPolicy policy = Read(text).repository.singlePolicies.at(0);
    EXPECT_EQ(Shown(policy.read), c.read) << Utf16ToUtf8(c.policies);
    EXPECT_EQ(Shown(policy.write), c.write) << Utf16ToUtf8(c.policies);
  }
}

// A half that a range or setting leaves out comes from the repository's default, not from an
// enclosing range; without [platsec] or a default, that is "always fail".
TEST(TextRepositoryReader, FillsMissingHalvesFromTheDefaultPolicy) {
  // Read at version 2 so the given flags show: the defaults are 1/1, and key 0x101, naming only
  // its read half, is 1/0. Key 0x102 has no policy, so it has no single-policy entry. The range
  // 0x100 to 0x1FF lies inside 0 to 0xFFFF, yet its read half is the default's 0304…, not the
  // enclosing range's.
  const PhoneRepository withDefaults =
      Read(kHead +
               u"[platsec]\r\ncap_rd=ReadDeviceData\r\ncap_wr=WriteDeviceData\r\n"
               u"0 0xFFFF cap_rd=TCB cap_wr=TCB\r\n0x100 0x1FF cap_wr=DRM\r\n[main]\r\n"
               u"0x101 int 1 0 cap_rd=Location\r\n0x102 int 1 0\r\n",
           2)
          .repository;
  EXPECT_EQ(Describe(withDefaults),
            "version 2 uid 0x10202BE9 keyspace - owner 0x00000000 time 0\n"
            "default 0304ffffffffffff 0305ffffffffffff given 1/1 meta 0x00000000\n"
            "policy 0x00000101 1/0 0311ffffffffffff 0305ffffffffffff\n"
            "range policy 0x00000000 0x0000FFFF 0x00000000 0300ffffffffffff 0300ffffffffffff\n"
            "range policy 0x00000100 0x000001FF 0x00000000 0304ffffffffffff 0306ffffffffffff\n"
            "setting 0x00000101 0x40000000 int 1\n"
            "setting 0x00000102 0x40000000 int 1\n"
            "deleted 0");
  const struct {
    std::u16string platsec;
    std::string defaults;
  } defaultCases[] = {
      {u"", "00ffffffffffffff 00ffffffffffffff given 0/0"},
      {u"[platsec]\r\n[main]\r\n", "00ffffffffffffff 00ffffffffffffff given 0/0"},
      {u"[platsec]\r\ncap_wr=TCB\r\n[main]\r\n", "00ffffffffffffff 0300ffffffffffff given 0/1"},
      {u"[platsec]\r\ncap_rd=TCB\r\n[main]\r\n", "0300ffffffffffff 00ffffffffffffff given 1/0"},
  };
  for (const auto& c : defaultCases) {
    const PhoneRepository r = Read(kHead + c.platsec + u"1 int 1 0 cap_rd=TCB\r\n", 3).repository;
    EXPECT_EQ(Shown(r.defaultRead) + " " + Shown(r.defaultWrite) + " given " +
                  std::to_string(*r.defaultReadGiven) + "/" + std::to_string(*r.defaultWriteGiven),
              c.defaults);
    // The setting names only cap_rd, so its write half equals whichever default applies.
    EXPECT_EQ(r.singlePolicies.at(0).write.bytes, r.defaultWrite.bytes);
  }
}

// Explicit metadata as written, else the last [defaultmeta] range that covers the key, else the
// default; then the bits loading clears or sets for the format version.
TEST(TextRepositoryReader, ResolvesEachSettingsMetadata) {
  // The default metadata is 0x7000000A; the plain ranges overlap at key 0x400; 0x1000 with mask
  // 0xF000 covers 0x1000 to 0x1FFF; 0x2001 has a bit outside its mask 0xF000.
  const std::u16string ranges =
      u"[defaultmeta]\r\n0x7000000A\r\n0x100 0x400 0x20\r\n0x400 0x500 0xF0000030\r\n"
      u"0x1000 mask = 0xF000 0x40\r\n0x2001 mask = 0xF000 0x50\r\n" +
      kPlatSec;
  const struct {
    std::u16string setting;
    uint8_t version;
    uint32_t metadata;
  } cases[] = {
      {u"0x50 int 0", 1, 0x0000000A},
      {u"0x100 int 0", 1, 0x20},
      {u"0x400 int 0", 1, 0x80000030},
      {u"0x1FFF int 0", 1, 0x40},
      {u"0x2001 int 0", 1, 0x0000000A},  // a low key outside its mask covers nothing
      {u"0x100 int 0 0", 1, 0},
      {u"0x100 int 0 0xFFFFFFFF", 1, 0x8FFFFFFF},
      {u"0x100 int 0 0xFFFFFFFF", 0, 0x8FFFFFFF},
      {u"0x100 int 0 0xFFFFFFFF", 2, 0xCFFFFFFF},
      {u"0x100 int 0 0", 3, 0x40000000},
      {u"0x400 int 0", 2, 0x80000030},
      {u"0x50 int 0", 3, 0x0000000A},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        Read(kHead + ranges + c.setting + u"\r\n", c.version).repository.settings.at(0).metadata,
        c.metadata)
        << Utf16ToUtf8(c.setting) << " version " << +c.version;
}

TEST(TextRepositoryReader, ReadsIntegersAsTheirThirtyTwoBitPattern) {
  const struct {
    std::u16string value;
    int32_t stored;
  } cases[] = {
      {u"0", 0},
      {u"-0", 0},
      {u"010", 10},
      {u"-00012", -12},
      {u"0x7fffffff", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"4294967295", -1},
      {u"0XFFFFFFFF", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::get<int32_t>(SettingOne(Read(kHead + u"1 int " + c.value + u" 0\r\n")).value),
              c.stored)
        << Utf16ToUtf8(c.value);
}

TEST(TextRepositoryReader, ReadsRealsCorrectlyRoundedWithEveryZeroPositive) {
  const struct {
    std::u16string value;
    uint64_t bits;
  } cases[] = {
      {u"2.732", 0x4005DB22D0E56042},
      {u"0.1", std::bit_cast<uint64_t>(0.1)},
      {u".5", std::bit_cast<uint64_t>(0.5)},
      {u"5.", std::bit_cast<uint64_t>(5.0)},
      {u"-1.5e3", std::bit_cast<uint64_t>(-1500.0)},
      {u"+2E-2", std::bit_cast<uint64_t>(0.02)},
      {u"9007199254740993", 0x4340000000000000},  // halfway: to even
      {u"123456789012345678901234567890", std::bit_cast<uint64_t>(1.2345678901234568e29)},
      {u"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {u"2.2250738585072014e-308", 0x0010000000000000},  // the smallest normal double
      {u"-0.0", 0},
      {u"-.000e-5", 0},
      {u"0e999999999999", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::bit_cast<uint64_t>(std::get<double>(
                  SettingOne(Read(kHead + u"1 real " + c.value + u" 0\r\n")).value)),
              c.bits)
        << Utf16ToUtf8(c.value);
}

// Builds the expected hexadecimal for long values, text repeated times times.
std::string Repeated(const std::string& text, size_t times) {
  std::string all;
  for (size_t i = 0; i < times; ++i)
    all += text;
  return all;
}

// string: its UTF-16LE units; string8: its UTF-8; binary: its bytes.
TEST(TextRepositoryReader, StoresTextsAsTheirBytes) {
  const struct {
    std::u16string value;
    std::string bytes;
  } cases[] = {
      {u"string \"a\\\"b\"", "610022006200"},
      {u"string 'say \"hi\"'", "73006100790020002200680069002200"},
      {u"string \"\\a\\b\\f\\n\\r\\v\\t\\0\\\\\\#\\q\"",
       "070008000c000a000d000b00090000005c0023007100"},
      {u"string #x", "23007800"},
      {u"string \"two\r\nlines\"", "740077006f000d000a006c0069006e0065007300"},
      {u"string \"\"", ""},
      {u"string \"\xD83D\xDE00\"", "3dd800de"},
      {u"string " + std::u16string(1024, u'x'), Repeated("7800", 1024)},
      {u"string8 \"\u00E9\"", "c3a9"},
      {u"string8 a\u20AC", "61e282ac"},
      {u"string8 \"\xD83D\xDE00\"", "f09f9880"},
      {u"string8 \"a\xD800\"", "61"},
      {u"string8 \"ab\xDC00\"", "6162edb080"},
      {u"binary -", ""},
      {u"binary 0aFF", "0aff"},
      {u"binary " + std::u16string(4096, u'a'), Repeated("aa", 2048)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        HexBytes(std::get<StoredText>(SettingOne(Read(kHead + u"1 " + c.value + u" 0\r\n")).value)
                     .bytes),
        c.bytes)
        << Utf16ToUtf8(c.value);
}

// What the policies after a value, or the settings of one line, come to; or the refusal.
std::string Outcome(const std::u16string& text) {
  try {
    const PhoneRepository r = Read(text).repository;
    std::string outcome = std::to_string(r.settings.size()) + " settings";
    for (const SettingPolicy& policy : r.singlePolicies)
      outcome += ", key " + std::to_string(policy.key) + " reads " + Shown(policy.read);
    return outcome;
  } catch (const TextRepositoryError& error) {
    return error.what();
  }
}

// A CR straight after a value ends its setting; after an LF, or after metadata, its policies
// may still follow on the next line. Line breaks elsewhere do not matter.
TEST(TextRepositoryReader, ACarriageReturnAfterTheValueEndsItsSetting) {
  // Spaces and a tab before the CR still end key 1's setting, so "2 int 6" starts a new one; and
  // without any line break a policy after key 2's metadata belongs to key 2, leaving key 3 without
  // one.
  const struct {
    std::u16string settings;
    std::string outcome;
  } cases[] = {
      {u"1 int 5\ncap_rd=TCB\n", "1 settings, key 1 reads 0300ffffffffffff"},
      {u"1 int 5 0\r\ncap_rd=TCB\r\n", "1 settings, key 1 reads 0300ffffffffffff"},
      {u"1 int 5\r\ncap_rd=TCB\r\n",
       "10202BE9.txt line 4: policy \"cap_rd=TCB\" on the line after a value without metadata, "
       "which ends its setting there; put the policies on the value's line"},
      {u"1 int 5 \t\r\n2 int 6\r\n", "2 settings"},
      {u"1 int 5 0 2 int 6 0 cap_rd=TCB 3 int 7", "3 settings, key 2 reads 0300ffffffffffff"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Outcome(kHead + c.settings), c.outcome) << Utf16ToUtf8(c.settings);
}

TEST(TextRepositoryReader, KeepsTheCommentAboveEachKeyAndItsDeclaredType) {
  // The comments above a section and above [main] attach to no key, and "# after a value" shares
  // key 1's line, so key 2's comment holds only the two lines above it.
  const TextRepository text =
      Read(kHead +
           u"# above a section\r\n[platsec]\r\n# above [main]\r\n[main]\r\n"
           u"#\r\n# One\r\n#   second line  \r\n\r\n#\r\n# after a blank line\r\n#\r\n"
           u"1 int 1 0 # after a value\r\n# Two\r\n##  hashes\r\n2 real 2\r\n"
           u"3 string three\r\n4 string8 four\r\n5 binary 05\r\n");
  const struct {
    uint32_t key;
    DeclaredType type;
    std::u16string comment;
  } cases[] = {
      {1, DeclaredType::Int, u"One\nsecond line\n\nafter a blank line"},
      {2, DeclaredType::Real, u"Two\n#  hashes"},
      {4, DeclaredType::String8, u""},
      {5, DeclaredType::Binary, u""},
  };
  // A string without a comment says nothing the binary form does not.
  ASSERT_EQ(text.notes.size(), std::size(cases));
  for (const auto& c : cases) {
    EXPECT_EQ(text.notes.at(c.key).type, c.type) << c.key;
    EXPECT_EQ(text.notes.at(c.key).comment, c.comment) << c.key;
  }
  // A blank line before the first comment does not detach it from its key, and an int at the end
  // of the file needs no line end.
  EXPECT_EQ(Read(kHead + u"\r\n# First\r\n1 int 1").notes.at(1).comment, u"First");
}

TEST(TextRepositoryReader, SortsSettingsAndTheirPoliciesByUnsignedKey) {
  // The keys come in mixed order, with 0x80000000 and 0xFFFFFFFF, which a signed comparison would
  // put before 0; keys 0 and 6 share one line, and 0xFFFFFFFF and 6 name no policy.
  const PhoneRepository r = Read(kHead + kPlatSec +
                                 u"0x80000000 int 1 0 cap_rd=TCB\r\n5 int 2 0 cap_rd=TCB\r\n"
                                 u"0xFFFFFFFF int 3 0\r\n0 int 4 0 cap_rd=TCB 6 int 5 0\r\n")
                                .repository;
  std::vector<uint32_t> settingKeys;
  for (const PhoneSetting& setting : r.settings)
    settingKeys.push_back(setting.key);
  std::vector<uint32_t> policyKeys;
  for (const SettingPolicy& policy : r.singlePolicies)
    policyKeys.push_back(policy.key);
  EXPECT_EQ(settingKeys, (std::vector<uint32_t>{0, 5, 6, 0x80000000, 0xFFFFFFFF}));
  EXPECT_EQ(policyKeys, (std::vector<uint32_t>{0, 5, 0x80000000}));
}

TEST(TextRepositoryReader, RefusesBytesThatAreNotItsText) {
  const struct {
    Bytes file;
    std::string message;
  } cases[] = {
      {{},
       "10202BE9.txt line 1: the file is shorter than the byte-order mark FF FE a repository text "
       "starts with"},
      {Hex("FF"),
       "10202BE9.txt line 1: the file is shorter than the byte-order mark FF FE a repository text "
       "starts with"},
      {test::Concat({Hex("FE FF"), Hex("0063 0065 006E 0072 0065 0070")}),
       "10202BE9.txt line 1: big-endian UTF-16 (byte-order mark FE FF); the phone reads only "
       "UTF-16LE, which starts FF FE"},
      {test::Utf16Le(u"cenrep\r\nversion 1\r\n"),
       "10202BE9.txt line 1: no byte-order mark FF FE at the start; the phone reads only UTF-16LE "
       "text that starts with it"},
      {Utf8File("cenr\xE9p\r\nversion 1\r\n"),
       "10202BE9.txt line 1: no byte-order mark FF FE at the start; the phone reads only UTF-16LE "
       "text that starts with it"},
      {Utf8File("\xEF\xBB\xBF"
                "cenrep\r\nversion \xC0\xB1\r\n"),
       "10202BE9.txt line 1: the bytes after the UTF-8 byte-order mark are not UTF-8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Refusal(c.file), c.message) << HexBytes(c.file);
}

TEST(TextRepositoryReader, RefusesWhatThePhoneRefusesNamingTheLine) {
  const struct {
    std::u16string text;
    std::string message;
    // Most cases leave this unset; only the "protected" case reads at version 2 to show that the
    // keyword needs version 3.
    std::optional<uint8_t> version = std::nullopt;
  } cases[] = {
      // the header
      {u"# no header\r\nversion 1\r\n",
       "10202BE9.txt line 2: expected \"cenrep\" first, found \"version\""},
      {u"cenrep\r\n\r\n[owner]\r\n0x1\r\n",
       "10202BE9.txt line 3: expected \"version\" after \"cenrep\", found \"[owner]\""},
      {kHead + u"protected\r\n",
       "10202BE9.txt line 3: \"protected\" needs format version 3, but the text is read for "
       "version 2",
       2},
      {kHead + u"[owner]\r\n0x1\r\nprotected\r\n",
       "10202BE9.txt line 5: \"protected\" out of order or repeated; the order is protected, "
       "[owner], [timestamp], [defaultmeta], [platsec], [main]"},
      // [owner] and [timestamp]
      {kHead + u"[owner]\r\n12345\r\n",
       "10202BE9.txt line 4: [owner] value \"12345\" is not 0x followed by hexadecimal digits"},
      {kHead + u"[owner]\r\n0x100000000\r\n",
       "10202BE9.txt line 4: [owner] value \"0x100000000\" is above 0xFFFFFFFF"},
      {kHead + u"[owner] # the owner\r\n0x1\r\n",
       "10202BE9.txt line 3: a comment between [owner] and its value; the value comes first"},
      {kHead + u"[owner]\r\n",
       "10202BE9.txt line 4: [owner] has no value: found the end of the file"},
      {kHead + u"[timestamp]\r\nyesterday\r\n",
       "10202BE9.txt line 4: [timestamp] value \"yesterday\" is neither a date "
       "YYYYMMDD:HHMMSS.UUUUUU nor a 64-bit decimal number"},
      {kHead + u"[timestamp]\r\n20101200:\r\n",
       "10202BE9.txt line 4: [timestamp] value \"20101200:\" is neither a date "
       "YYYYMMDD:HHMMSS.UUUUUU nor a 64-bit decimal number"},
      {kHead + u"[timestamp]\r\n17000128:\r\n",
       "10202BE9.txt line 4: [timestamp] value \"17000128:\" is neither a date "
       "YYYYMMDD:HHMMSS.UUUUUU nor a 64-bit decimal number"},
      {kHead + u"[timestamp]\r\n9223372036854775808\r\n",
       "10202BE9.txt line 4: [timestamp] value \"9223372036854775808\" is neither a date "
       "YYYYMMDD:HHMMSS.UUUUUU nor a 64-bit decimal number"},
      // ranges of [defaultmeta] and [platsec]
      {kHead + u"[defaultmeta]\r\n0\r\n0x100 0x\r\n",
       "10202BE9.txt line 5: high key \"0x\" is not a number"},
      {kHead + u"[defaultmeta]\r\n0\r\n0x100 mak = 0xF 5\r\n",
       "10202BE9.txt line 5: expected a high key or \"mask\" after the low key, found \"mak\""},
      {kHead + u"[defaultmeta]\r\n0x10\r\n1 int 5\r\n",
       "10202BE9.txt line 5: expected a high key or \"mask\" after the low key, found \"int\" (a "
       "setting? settings follow \"[main]\", which follows the [platsec] section)"},
      {kHead + u"[platsec]\r\n0x100 mask 0xF00 cap_rd=TCB\r\n[main]\r\n",
       "10202BE9.txt line 4: expected \"=\" after \"mask\", found \"0xF00\""},
      {kHead + u"[platsec]\r\n0x100 mask = zz cap_rd=TCB\r\n[main]\r\n",
       "10202BE9.txt line 4: mask \"zz\" is not a number"},
      {kHead + u"[defaultmeta]\r\n0x10\r\n0x100 0x200\r\n[platsec]\r\n[main]\r\n",
       "10202BE9.txt line 5: metadata range 0x00000100 to 0x00000200 has no metadata value; found "
       "\"[platsec]\""},
      {kHead + u"[platsec]\r\n0x100 0x200\r\n[main]\r\n",
       "10202BE9.txt line 4: policy range 0x00000100 to 0x00000200 has no policy"},
      // policies
      {kHead + u"[platsec]\r\nsid_rd=cap_rd=TCB\r\n[main]\r\n",
       "10202BE9.txt line 4: \"sid_rd\" without a SID number; found \"cap_rd=TCB\""},
      {kHead + u"[platsec]\r\ncap_rd=TCB\r\n[main]\r\n1 int 1 0 cap_wr=ReadDeviceDta\r\n",
       "10202BE9.txt line 6: unknown capability \"ReadDeviceDta\""},
      {kHead + u"1 int 1 0 cap_rd=TCB,alwayspass\r\n",
       "10202BE9.txt line 3: \"alwayspass\" cannot be part of a capability list"},
      {kHead + u"1 int 1 0 cap_rd=ReadDeviceDataReadDeviceData\r\n",
       "10202BE9.txt line 3: unknown capability \"ReadDeviceDataReadDeviceData\""},
      {kHead + u"1 int 1 0 cap_rd=TCB,CommDD,PowerMgmt,DRM,TrustedUI,ProtServ,DiskAdmin,"
               u"AllFiles\r\n",
       "10202BE9.txt line 3: more than 7 capabilities in one policy"},
      {kHead + u"1 int 1 0 sid_rd=1 cap_rd=TCB,CommDD,PowerMgmt,DRM\r\n",
       "10202BE9.txt line 3: more than 3 capabilities after a SID"},
      {kHead + u"[platsec]\r\ncap_rd=",
       "10202BE9.txt line 4: \"cap_rd=\" at the end of the file, with no capability"},
      {kHead + u"1 int 1 0 cap_rd=TCB,",
       "10202BE9.txt line 3: a capability list ends in \",\" at the end of the file"},
      // [platsec] ends with [main]
      {kHead + u"[platsec]\r\ncap_rd=TCB\r\n",
       "10202BE9.txt line 5: expected \"[main]\" after the [platsec] entries, found the end of the "
       "file"},
      {kHead + u"[platsec]\r\ncap_wr=TCB cap_rd=TCB\r\n[main]\r\n",
       "10202BE9.txt line 4: policy \"cap_rd=TCB\" out of place: an entry takes at most a read "
       "policy and then a write policy (sid_ before cap_), with no comment between them"},
      {kHead + u"[platsec]\r\ncap_rd=TCB\r\n# then write\r\ncap_wr=TCB\r\n[main]\r\n",
       "10202BE9.txt line 6: policy \"cap_wr=TCB\" out of place: an entry takes at most a read "
       "policy and then a write policy (sid_ before cap_), with no comment between them"},
      {kHead + u"[platsec]\r\n[owner]\r\n0x1\r\n[main]\r\n",
       "10202BE9.txt line 4: \"[owner]\" out of order or repeated; the order is protected, "
       "[owner], [timestamp], [defaultmeta], [platsec], [main]"},
      {kHead + u"[platsec]\r\n[main]\r\n[main]\r\n",
       "10202BE9.txt line 5: \"[main]\" out of order or repeated; the order is protected, [owner], "
       "[timestamp], [defaultmeta], [platsec], [main]"},
      {kHead + u"[main]\r\n1 int 1\r\n",
       "10202BE9.txt line 3: \"[main]\" without a [platsec] section before it"},
      // keys and types
      {kHead + u"[platsec]\r\n[main]\r\n[mian]\r\n",
       "10202BE9.txt line 5: unknown section \"[mian]\""},
      {kHead + u"key int 1\r\n", "10202BE9.txt line 3: expected a setting key, found \"key\""},
      {kHead + u"[defaultmeta]\r\n0\r\n[defaultmeta]\r\n",
       "10202BE9.txt line 5: \"[defaultmeta]\" out of order or repeated; the order is protected, "
       "[owner], [timestamp], [defaultmeta], [platsec], [main]"},
      {kHead + u"4294967296 int 1\r\n",
       "10202BE9.txt line 3: key \"4294967296\" is above 0xFFFFFFFF"},
      {kHead + u"12abc int 1\r\n", "10202BE9.txt line 3: key \"12abc\" is not a number"},
      {kHead + u"1 integer 5\r\n",
       "10202BE9.txt line 3: unknown type \"integer\"; a setting is int, real, string, string8 or "
       "binary"},
      {kHead + u"1\r\n",
       "10202BE9.txt line 4: expected a type after the key, found the end of the file"},
      // values
      {kHead + u"1 int +5\r\n",
       "10202BE9.txt line 3: int value \"+5\" has a \"+\" sign, which is not allowed"},
      {kHead + u"1 int -0x10\r\n",
       "10202BE9.txt line 3: int value \"-0x10\" is hexadecimal after \"-\"; a negative value must "
       "be decimal"},
      {kHead + u"1 int -2147483649\r\n",
       "10202BE9.txt line 3: int value \"-2147483649\" is below -2147483648"},
      {kHead + u"1 int 4294967296\r\n",
       "10202BE9.txt line 3: int value \"4294967296\" is above 0xFFFFFFFF (4294967295)"},
      {kHead + u"1 int 0x\r\n", "10202BE9.txt line 3: int value \"0x\" is not a number"},
      {kHead + u"1 int", "10202BE9.txt line 3: int value missing at the end of the file"},
      {kHead + u"1 real .e5\r\n", "10202BE9.txt line 3: real value \".e5\" has no digits"},
      {kHead + u"1 real 1e309\r\n",
       "10202BE9.txt line 3: real value \"1e309\" is too large for a double"},
      {kHead + u"1 real -1e-400\r\n",
       "10202BE9.txt line 3: real value \"-1e-400\" is too small for a double, which the phone "
       "refuses as underflow"},
      {kHead + u"1 real 2.5e-310\r\n",
       "10202BE9.txt line 3: real value \"2.5e-310\" is too small for a double, which the phone "
       "refuses as underflow"},
      {kHead + u"1 string \"abc\r\n",
       "10202BE9.txt line 3: string value not closed: no closing \" before the end of the file"},
      {kHead + u"1 string abc",
       "10202BE9.txt line 3: string value \"abc\" runs to the end of the file; the phone needs a "
       "line end after it"},
      {kHead + u"1 string \"" + std::u16string(1025, u'x') + u"\"\r\n",
       "10202BE9.txt line 3: string value longer than 1024 characters"},
      {kHead + u"1 string8 \"\xD800"
               u"a\"\r\n",
       "10202BE9.txt line 3: string8 value has a high surrogate without a low one after it"},
      {kHead + u"1 string8 \"\xD800\"\r\n",
       "10202BE9.txt line 3: string8 value is a lone high surrogate, which has no UTF-8 form"},
      {kHead + u"1 binary 0\r\n",
       "10202BE9.txt line 3: binary value \"0\" has an odd number of hex digits (1)"},
      {kHead + u"1 binary g0\r\n",
       "10202BE9.txt line 3: binary value \"g0\" holds \"g\", which is not a hexadecimal digit"},
      {kHead + u"1 binary " + std::u16string(4098, u'a') + u"\r\n",
       "10202BE9.txt line 3: binary value of 4098 hex digits, more than the 4096 (2048 bytes) a "
       "setting holds"},
      // what follows a value
      {kHead + u"1 int 5 0 junk\r\n",
       "10202BE9.txt line 3: unexpected \"junk\" after the metadata"},
      {kHead + u"1 real 1,5\r\n", "10202BE9.txt line 3: unexpected \",5\" after the value"},
      {kHead + u"1 real 1e\r\n", "10202BE9.txt line 3: unexpected \"e\" after the value"},
      {kHead + u"1 int 5 0x100000000\r\n",
       "10202BE9.txt line 3: metadata \"0x100000000\" is above 0xFFFFFFFF"},
      {kHead + u"1 int 1 0 cap_wr=TCB cap_rd=TCB\r\n",
       "10202BE9.txt line 3: policy \"cap_rd=TCB\" out of place: an entry takes at most a read "
       "policy and then a write policy (sid_ before cap_), with no comment between them"},
      {kHead + u"1 int 1\r\n\r\n0x1 int 2\r\n",
       "10202BE9.txt line 5: key 0x00000001 is given a second time"},
  };
  // Every text is wrapped as UTF-16LE with its mark, so each refusal comes from the content and
  // not from the encoding.
  for (const auto& c : cases)
    EXPECT_EQ(Refusal(Utf16File(c.text), c.version), c.message) << Utf16ToUtf8(c.text);
}

// Where the phone would silently store something other than the text says, or crash.
TEST(TextRepositoryReader, RefusesWhatThePhoneWouldStoreOtherwise) {
  // These texts are well formed, but storing them as written is not possible on the phone, so the
  // reader refuses them as well.
  const struct {
    std::u16string text;
    std::string message;
  } cases[] = {
      {kHead + u"1 string8 \u20AC\r\n",
       "10202BE9.txt line 3: string8 value needs 3 bytes of UTF-8 where the phone keeps 2 (two per "
       "character), so the phone would cut it short"},
      {kHead + u"1 string8 \"\xD83D\xDE00\u0800\u0800\"\r\n",
       "10202BE9.txt line 3: string8 value needs 10 bytes of UTF-8 where the phone keeps 8 (two "
       "per character), so the phone would cut it short"},
      {kHead + u"1 binary 1-\r\n",
       "10202BE9.txt line 3: binary value \"1-\" holds \"-\", which is not a hexadecimal digit"},
      {kHead + u"[timestamp]\r\n19700000:000000.0000000000\r\n",
       "10202BE9.txt line 4: [timestamp] value \"19700000:000000.0000000000\" is longer than 25 "
       "characters, which crashes the phone"},
  };
  // string8 keeps two bytes per UTF-16 unit: "€" is one unit with room for 2 but needs 3 bytes of
  // UTF-8; a surrogate pair and two U+0800 make four units with room for 8 but need 4 + 3 + 3 =
  // 10. A timestamp of 26 characters is refused by length before any date check.
  for (const auto& c : cases)
    EXPECT_EQ(Refusal(Utf16File(c.text)), c.message) << Utf16ToUtf8(c.text);
  // A format version above 3 is refused with the file name but no line, even for a text that is
  // only the header.
  EXPECT_EQ(Refusal(Utf16File(kHead), 4), "10202BE9.txt: format version 4 is not one of 0 to 3");
}

}  // namespace
}  // namespace pw
