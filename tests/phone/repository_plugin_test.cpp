// A phone's repository file as a plugin: the items, the words headers give them, the keys a
// header documents that the file lacks, the plugin's fields, and every refusal.
#include "phone/repository_plugin.h"

#include <gtest/gtest.h>

#include "phone/repository_file.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace pw {
namespace {

// UTF-8, which the phone does not read, so that the file's reading warns.
constexpr std::string_view kText =
    "cenrep\nversion 1\n[platsec]\ncap_rd=alwayspass cap_wr=alwayspass\n[main]\n"
    "1 int 1 0\n2 int 30 0\n3 string \"Hello\" 0\n";

// Names repository 0x20000010, documents key 1, and names key 0x10, which kText lacks, so that key
// becomes the one absent header key.
constexpr std::string_view kHeader =
    "const TUid KCRUidFooSettings = {0x20000010};\n"
    "/** Whether the light sensor is used. */\n"
    "const TUint32 KFooLightSensorInUse = 0x00000001;\n"
    "const TUint32 KFooMissing = 0x00000010;\n";

// The same repository under other names, and another repository naming the same keys.
constexpr std::string_view kSameKeysHeader =
    "const TUid KCRUidFooSettings = {0x20000010};\n"
    "const TUint32 KSensor = 0x00000001;\n";
// Another repository's header naming keys 1 and 2; its names must not reach repository 0x20000010,
// whose key 2 stays "Setting 0x00000002" below.
constexpr std::string_view kOtherRepositoryHeader =
    "const TUid KCRUidBarSettings = {0x20000011};\n"
    "const TUint32 KBarSensor = 0x00000001;\n"
    "const TUint32 KBarTimeout = 0x00000002;\n";

// Every header in these tests is parsed under the file name "test.h".
std::vector<HeaderRepository> Header(std::string_view text) {
  return ParseKeyHeader(text, "test.h");
}

class RepositoryPluginTest : public test::ScratchFolderTest {
 protected:
  // Writes into the fixture's scratch folder and returns the path; the name matters, because
  // without a UID option the plugin takes the repository UID from it.
  std::filesystem::path Text(const std::string& name, std::string_view text = kText) {
    const std::filesystem::path path = dir_ / name;
    test::WriteFile(path, text);
    return path;
  }
};

std::vector<std::u16string> Names(const RepositoryPlugin& plugin) {
  std::vector<std::u16string> names;
  for (const TRepo& item : plugin.items)
    names.push_back(item.iName);
  return names;
}

TEST_F(RepositoryPluginTest, ItemsTakeTheWordsOfTheirRepositorysHeaders) {
  RepositoryPluginOptions options;
  options.headers = {Header(kOtherRepositoryHeader), Header(kHeader)};
  // No UID option is given, so 0x20000010 comes from the file name, whose stem also becomes
  // plugin.file.
  const RepositoryPlugin plugin = ImportRepositoryPlugin(Text("20000010.txt"), options);
  EXPECT_EQ(plugin.file, u"20000010");
  EXPECT_EQ(plugin.name, u"Repository 0x20000010");
  EXPECT_EQ(plugin.uid, u"00000");
  // Key 1 takes its words from kHeader even though that header is listed second; keys 2 and 3,
  // which no header of this repository names, fall back to "Setting" and the key in hexadecimal.
  EXPECT_EQ(Names(plugin),
            (std::vector<std::u16string>{u"Light sensor in use", u"Setting 0x00000002",
                                         u"Setting 0x00000003"}));
  EXPECT_EQ(plugin.items[0].iKey, u"0x00000001");
  EXPECT_EQ(plugin.items[0].iUid, u"0x20000010");
  // kText is UTF-8, so the reader's single warning passes through to the plugin with the file name
  // in front.
  ASSERT_EQ(plugin.warnings.size(), 1u);
  EXPECT_NE(plugin.warnings[0].find("20000010.txt: UTF-8 text"), std::string::npos)
      << plugin.warnings[0];
  EXPECT_EQ(plugin.absentHeaderKeys,
            std::vector<std::string>{"KFooMissing (0x00000010) is not in 20000010.txt"});
}

TEST_F(RepositoryPluginTest, TheFirstHeaderNamingAKeyWins) {
  struct Case {
    std::vector<std::string_view> headers;
    std::u16string firstName;
  };
  // The same file is read with the two headers in both orders, and key 1's name follows whichever
  // header comes first.
  const Case cases[] = {
      {{kHeader, kSameKeysHeader}, u"Light sensor in use"},
      {{kSameKeysHeader, kHeader}, u"Sensor"},
  };
  const std::filesystem::path path = Text("20000010.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.firstName));
    RepositoryPluginOptions options;
    for (std::string_view header : c.headers)
      options.headers.push_back(Header(header));
    EXPECT_EQ(ImportRepositoryPlugin(path, options).items.at(0).iName, c.firstName);
  }
}

// An absent key is named only where the user looked for settings.
TEST_F(RepositoryPluginTest, RangesChooseTheSettingsAndTheAbsentKeysNamed) {
  struct Case {
    std::vector<KeyRange> ranges;
    std::vector<std::u16string> keys;
    size_t absent;
  };
  // Ranges include both ends. {2,2} keeps only key 2 and leaves 0x10 outside, so no absent key is
  // named; {3,0x10} with {1,1} keeps keys 1 and 3 and reaches 0x10, so KFooMissing is named again.
  // Items come out in key order whatever order the ranges are given in.
  const Case cases[] = {
      {{}, {u"0x00000001", u"0x00000002", u"0x00000003"}, 1},
      {{{2, 2}}, {u"0x00000002"}, 0},
      {{{3, 0x10}, {1, 1}}, {u"0x00000001", u"0x00000003"}, 1},
  };
  const std::filesystem::path path = Text("20000010.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    RepositoryPluginOptions options;
    options.ranges = c.ranges;
    options.headers = {Header(kHeader)};
    const RepositoryPlugin plugin = ImportRepositoryPlugin(path, options);
    std::vector<std::u16string> keys;
    for (const TRepo& item : plugin.items)
      keys.push_back(item.iKey);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(plugin.absentHeaderKeys.size(), c.absent);
  }
}

TEST_F(RepositoryPluginTest, TheRepositoryUidComesFromTheOptionsOrTheName) {
  RepositoryPluginOptions options;
  // The option wins over the file name, which here holds no hexadecimal digits at all.
  options.repositoryUid = 0x101F876E;
  const RepositoryPlugin named = ImportRepositoryPlugin(Text("settings.txt"), options);
  EXPECT_EQ(named.name, u"Repository 0x101F876E");
  EXPECT_EQ(named.items.at(0).iUid, u"0x101F876E");
  EXPECT_EQ(named.file, u"settings");
  const std::filesystem::path nameless = Text("settings.txt");
  // With empty options and a name that is not eight hexadecimal digits and ".txt", the import
  // throws MissingRepositoryUid with the quoted path.
  EXPECT_EQ(test::MessageOf<MissingRepositoryUid>([&] { ImportRepositoryPlugin(nameless, {}); }),
            "\"" + PathText(nameless) +
                "\" is a repository text, which does not hold its repository UID, and its name "
                "does not end in the UID's eight hexadecimal digits and \".txt\"");
}

TEST_F(RepositoryPluginTest, RefusesAFileWithoutSettingsOrNoneInTheRanges) {
  // Has [platsec] and [main] but not one setting line.
  const std::filesystem::path empty =
      Text("20000012.txt", "cenrep\nversion 1\n[platsec]\ncap_rd=alwayspass\n[main]\n");
  const std::filesystem::path full = Text("20000013.txt");
  const std::filesystem::path damaged = dir_ / "damaged.cre";
  // Four bytes under a .cre name that cannot be read as a repository; only the path in the message
  // is checked, as for a file that does not exist.
  test::WriteFileBytes(damaged, test::Hex("37 00 00 10"));
  struct Case {
    std::filesystem::path path;
    std::vector<KeyRange> ranges;
    std::string message;  // empty: the reader's own, naming the file
  };
  // An empty file is refused the same way with or without ranges; kText holds only keys 1 to 3,
  // all below the range 4 to 9.
  const Case cases[] = {
      {empty, {}, "\"" + PathText(empty) + "\" holds no settings"},
      {empty, {{1, 9}}, "\"" + PathText(empty) + "\" holds no settings"},
      {full, {{4, 9}}, "no setting of \"" + PathText(full) + "\" has a key in the ranges given"},
      {damaged, {}, ""},
      {dir_ / "missing.cre", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PathText(c.path));
    RepositoryPluginOptions options;
    options.ranges = c.ranges;
    const std::string message =
        test::MessageOf<Error>([&] { ImportRepositoryPlugin(c.path, options); });
    // The readers' own messages are not fixed by this test, only required to name the path.
    if (c.message.empty())
      EXPECT_NE(message.find(PathText(c.path)), std::string::npos) << message;
    else
      EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace pw
