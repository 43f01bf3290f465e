// Checking a plugin against a phone: reading its files once per repository, and the findings
// with the items they are about, the plugin's own first.
#include "phone/phone_check.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"
#include "tests/support/items.h"
#include "tests/support/scratch_folder.h"

namespace pw {
namespace {

// UTF-8, so that reading it warns.
constexpr std::string_view kPhoneText =
    "cenrep\nversion 1\n[platsec]\ncap_rd=alwayspass cap_wr=alwayspass\n[main]\n"
    "1 int 1 0\n2 int 30 0\n3 string \"Hello\" 0\n4 int 7 0 cap_wr=alwaysfail\n";

// Each call writes the same text under the given name. The uid comes from the name, so
// 20000010.txt and a_20000011.txt read as repositories 0x20000010 and 0x20000011.
class PhoneCheckTest : public test::ScratchFolderTest {
 protected:
  std::filesystem::path Text(const std::string& name) {
    test::WriteFile(dir_ / name, kPhoneText);
    return dir_ / name;
  }
};

TEST_F(PhoneCheckTest, ReadsEachFileInOrderWithItsWarnings) {
  const std::vector<std::filesystem::path> paths = {Text("20000010.txt"), Text("a_20000011.txt")};
  std::vector<std::string> warnings;
  const auto repositories = ReadPhoneRepositories(paths, std::nullopt, &warnings);
  ASSERT_EQ(repositories.size(), 2u);
  EXPECT_EQ(repositories[0].repositoryUid, 0x20000010u);
  EXPECT_EQ(repositories[1].repositoryUid, 0x20000011u);
  // There is one warning per file, since both are UTF-8. rfind at position 0 checks that the
  // second warning begins with its file name.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].rfind("a_20000011.txt: UTF-8 text", 0), 0u) << warnings[1];
  // settings.txt has no uid in its name, so one is given here, and a null warning list is
  // accepted.
  const auto given = ReadPhoneRepositories({Text("settings.txt")}, 0x101F876E, nullptr);
  EXPECT_EQ(given.at(0).repositoryUid, 0x101F876Eu);
}

// The warnings of the files before the one that fails stay with the caller, who shows them.
TEST_F(PhoneCheckTest, RefusesTwoFilesOfOneRepositoryAndKeepsTheWarningsSoFar) {
  const std::filesystem::path first = Text("20000010.txt");
  const std::filesystem::path second = Text("copy_20000010.txt");
  const std::filesystem::path nameless = Text("settings.txt");
  struct Case {
    std::vector<std::filesystem::path> paths;
    std::string message;  // empty: MissingRepositoryUid's
  };
  // The clash message names the second file first. The second case pairs a file with one that has
  // no uid, and none is given.
  const Case cases[] = {
      {{first, second},
       "\"" + PathText(second) + "\" and \"" + PathText(first) +
           "\" are both repository 0x20000010; give one file per repository"},
      {{first, nameless}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> warnings;
    const auto read = [&] { ReadPhoneRepositories(c.paths, std::nullopt, &warnings); };
    // A file without a uid raises MissingRepositoryUid; only that it is raised is checked, not its
    // text.
    if (c.message.empty())
      EXPECT_NE(test::MessageOf<MissingRepositoryUid>(read), "no error");
    else
      EXPECT_EQ(test::MessageOf<Error>(read), c.message);
    // Earlier files' warnings stay. For two files of one repository both warnings are kept,
    // because the clash shows only after the second is read. When the nameless file fails, only
    // the first file's warning remains.
    EXPECT_EQ(warnings.size(), c.paths.size() - (c.message.empty() ? 1 : 0));
  }
}

TEST_F(PhoneCheckTest, FindingsNameTheirItemsThePluginsOwnFirst) {
  // Items default to bounds 0 to 100 and value "1". Type 254 is the one the findings call a
  // string, and 255 an integer.
  const auto item = [](std::u16string name, std::u16string uid, std::u16string key,
                       std::u16string type, std::u16string min = u"0",
                       std::u16string max = u"100") {
    return test::MakeItem(name, u"", uid, key, type, u"1", min, max);
  };
  const RepoItems items = test::ListOf({
      item(u"Typed", u"0x20000010", u"1", u"254"),
      item(u"Bounded", u"0x20000010", u"2", u"255", u"40", u"60"),
      item(u"Absent", u"0x20000010", u"0x77", u"255"),
      item(u"Elsewhere", u"0x12345678", u"1", u"255"),
      item(u"Elsewhere too", u"0x12345678", u"2", u"255"),
      item(u"Refused", u"0x20000010", u"4", u"255"),
      item(u"Again", u"0x20000010", u"1", u"255"),
  });
  struct Expected {
    size_t item;
    bool error;
    std::string text;
  };
  // The duplicate-key finding comes first although it is about item 7; the phone findings follow
  // in item order. Only the first item of a repository not given is reported, so "Elsewhere too"
  // has no finding.
  const Expected expected[] = {
      {6, false, "item 7 \"Again\": same UID and key as item 1"},
      {0, true, "item 1 \"Typed\": the phone's setting is an integer, the item a string"},
      {1, false, "item 2 \"Bounded\": the phone holds 30, outside the item's bounds 40 to 60"},
      {2, true, "item 3 \"Absent\": repository 0x20000010 holds no setting 0x00000077"},
      {3, false,
       "item 4 \"Elsewhere\": repository 0x12345678 not given; none of its items is checked"},
      {5, false, "item 6 \"Refused\": writing is always refused"},
  };
  const auto repositories = ReadPhoneRepositories({Text("20000010.txt")}, std::nullopt, nullptr);
  const std::vector<Finding> findings = CheckOnPhone(items, repositories);
  ASSERT_EQ(findings.size(), std::size(expected));
  for (size_t i = 0; i < findings.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(findings[i].item, expected[i].item);
    EXPECT_EQ(findings[i].error, expected[i].error);
    EXPECT_EQ(FindingText(findings[i]), expected[i].text);
  }
  // No phone given: nothing is "not given", only the plugin's own findings.
  const std::vector<Finding> alone = CheckOnPhone(items, {});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].item, 6u);
}

}  // namespace
}  // namespace pw
