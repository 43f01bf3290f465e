// The plugin's own repository file as a phone's text: the bytes, that they convert back to the
// file "Save plugin" writes, and the refusals of both writers.
#include "phone/plugin_repository_text.h"

#include <gtest/gtest.h>

#include "phone/binary_repository_writer.h"
#include "phone/text_repository_reader.h"
#include "platform/errors.h"
#include "repository/repository_errors.h"
#include "repository/repository_name.h"
#include "repository/repository_writer.h"
#include "tests/support/error_message.h"
#include "tests/support/file_bytes.h"
#include "tests/support/items.h"

namespace pw {
namespace {

using test::MakeItem;

// The second entry's name is a non-ASCII letter, so the text and its conversion must both keep it.
const TRepo kVibra = MakeItem(u"Vibra", u"On or off", u"0x101F876E", u"1", u"255", u"1", u"0", u"1",
                              {{u"Off", u"0"}, {u"\u0416", u"1"}});

// One line per setting in key order: the item count, then the item's fields and entries.
constexpr std::u16string_view kVibraText =
    u"\uFEFFcenrep\r\nversion 1\r\n\r\n[owner]\r\n0xE9066A16\r\n\r\n"
    u"[platsec]\r\ncap_rd=alwayspass cap_wr=alwayspass\r\n\r\n\r\n[main]\r\n"
    u"1 int 1 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"100 string \"Vibra\" 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"101 string \"On or off\" 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"102 int 270501742 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"103 int 1 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"104 int 255 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"105 int 1 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"106 int 0 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"107 int 1 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"108 int 2 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"109 string \"Off\" 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"110 int 0 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"111 string \"\u0416\" 0 cap_rd=alwayspass cap_wr=alwayspass\r\n"
    u"112 int 1 0 cap_rd=alwayspass cap_wr=alwayspass\r\n";

// The result is UTF-16LE with the byte-order mark. Key 1 holds the item count, key 102 the uid
// 0x101F876E as 270501742, and key 108 the entry count 2.
TEST(PluginRepositoryText, IsTheSavedFileAsUtf16TextWithCrlf) {
  EXPECT_EQ(PluginRepositoryText(test::ListOf({kVibra}), u"00A01"), test::Utf16Le(kVibraText));
}

// The text is only worth showing if the phone's converter makes the package's file of it.
TEST(PluginRepositoryText, ConvertsBackToTheFileTheSaveWrites) {
  const std::vector<TRepo> stringItem = {MakeItem(u"Greeting", u"Idle text", u"0x10202BE9", u"0x10",
                                                  u"254", u"1", u"0", u"10",
                                                  {{u"Hello", u"Hi \"there\"\t!"}})};
  // Three lists: one item, a string item whose value holds quotes and a tab, and three items with
  // one repeated. Each text is parsed back under the set uid and written as a binary repository,
  // which must equal the bytes the save writes.
  for (const auto& [items, setUid] : {std::pair{std::vector<TRepo>{kVibra}, u"00A01"},
                                      {stringItem, u"FFFFF"},
                                      {{kVibra, stringItem[0], kVibra}, u"00000"}}) {
    SCOPED_TRACE(items.size());
    const RepoItems list = test::ListOf(items);
    const TextRepository text = ParseTextRepository(PluginRepositoryText(list, setUid),
                                                    RepositoryUid(setUid), 1, "fac.txt");
    EXPECT_EQ(WriteBinaryRepository(text.repository), RepositoryFileBytes(setUid, list));
  }
}

TEST(PluginRepositoryText, RaisesWhatTheWritersRaise) {
  const auto item = [](std::u16string name, std::u16string key,
                       std::vector<test::Entry> entries = {}) {
    // All items share uid "1" and type 255, so only the name, key or entries vary.
    return MakeItem(name, u"d", u"1", key, u"255", u"1", u"0", u"0", entries);
  };
  struct Case {
    std::vector<TRepo> items;
    std::u16string setUid;
    std::string message;
  };
  // 46 entries exceed the 45 that fit. The set uid 0000G is read with the prefix fac as an integer
  // and fails on G. A name of 1025 UTF-16 characters takes 2050 bytes, over 2048, at key 0x64,
  // which is 100, the key where kVibraText puts the name.
  const Case cases[] = {
      {{item(u"Big", u"1", std::vector<test::Entry>(46, {u"t", u"1"}))},
       u"00000",
       "Cannot save item 1 \"Big\": it has 46 selection entries, at most 45 fit"},
      {{item(u"N", u"abc")}, u"00000", "''abc'' is not a valid integer value"},
      {{item(u"N", u"1")}, u"0000G", "''fac0000G'' is not a valid integer value"},
      {{item(std::u16string(1025, u'x'), u"1")},
       u"00000",
       "Key 0x00000064 cannot be written as text: its value of 2050 bytes is longer than the "
       "2048 bytes a text value holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(
        test::MessageOf<Error>([&] { PluginRepositoryText(test::ListOf(c.items), c.setUid); }),
        c.message);
  }
}

}  // namespace
}  // namespace pw
