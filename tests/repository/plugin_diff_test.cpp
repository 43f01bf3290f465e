// Comparing plugins: which items count as moved, how items pair up, where removals are read,
// and which texts compare by value.
#include "repository/plugin_diff.h"

#include <gtest/gtest.h>

#include "tests/support/items.h"

namespace pw {
namespace {

TRepo Item(std::u16string name, std::u16string key, std::u16string type = u"255",
           const std::vector<test::Entry>& entries = {}) {
  // Every item shares one UID, so only the key tells apart items that stand for different
  // settings.
  return test::MakeItem(std::move(name), u"", u"0x101F876E", std::move(key), std::move(type), u"1",
                        u"0", u"9", entries);
}

// Each change as "<from>><to> <name>[ moved][ fields...]".
std::vector<std::string> Summary(const std::vector<TRepo>& a, const std::vector<TRepo>& b) {
  const RepoItems listA = test::ListOf(a), listB = test::ListOf(b);
  // Empty field texts on both sides keep the result down to item changes.
  const PluginDiff diff = DiffPlugins({}, listA, {}, listB);
  std::vector<std::string> lines;
  for (const ItemChange& change : diff.items) {
    // A removed item has only an a side, so its own name is printed.
    const TRepo& item = change.b ? *change.b : *change.a;
    // Positions count from 1, and 0 marks the side where the item is missing. Names here are
    // ASCII, so copying units into chars is enough.
    std::string line = std::to_string(change.from) + ">" + std::to_string(change.to) + " " +
                       std::string(item.iName.begin(), item.iName.end());
    if (change.moved)
      line += " moved";
    for (const FieldChange& field : change.fields)
      line += " " + field.field;
    lines.push_back(line);
  }
  return lines;
}

TEST(PluginDiff, TheFewestItemsAreMoved) {
  const TRepo a = Item(u"a", u"1"), b = Item(u"b", u"2"), c = Item(u"c", u"3"),
              d = Item(u"d", u"4");
  // Moving d alone rebuilds the new order, so a, b and c, although each is now one place later,
  // are not marked moved.
  EXPECT_EQ(Summary({a, b, c, d}, {d, a, b, c}), (std::vector<std::string>{"4>1 d moved"}));
  // Swapping two pairs marks one item of each pair, here the one that now stands earlier.
  EXPECT_EQ(Summary({a, b, c, d}, {b, a, d, c}),
            (std::vector<std::string>{"2>1 b moved", "4>3 d moved"}));
  EXPECT_TRUE(Summary({a, b}, {a, b}).empty());
}

TEST(PluginDiff, ItemsOnOneSettingPairUpInTheirOrder) {
  // Both items share key 2, so they pair by their order: first with first and second with renamed.
  const TRepo first = Item(u"first", u"2"), second = Item(u"second", u"2");
  TRepo renamed = second;
  renamed.iName = u"renamed";
  EXPECT_EQ(Summary({first, second}, {first, renamed}),
            (std::vector<std::string>{"2>2 renamed name"}));
  EXPECT_EQ(Summary({first, second}, {first}), (std::vector<std::string>{"2>0 second"}));
}

TEST(PluginDiff, RemovalsComeWhereTheyStoodBeforeAdditionsThere) {
  const TRepo a = Item(u"a", u"1"), b = Item(u"b", u"2"), c = Item(u"c", u"3"),
              d = Item(u"d", u"4"), e = Item(u"e", u"5");
  // Removed b and c are listed before e is added in the place where they stood.
  EXPECT_EQ(Summary({a, b, c, d}, {a, e, d}),
            (std::vector<std::string>{"2>0 b", "3>0 c", "0>2 e"}));
  EXPECT_EQ(Summary({a, b}, {e, b}), (std::vector<std::string>{"1>0 a", "0>1 e"}));
  TRepo renamed = c;
  renamed.iName = u"c2";
  // After b is removed, c pairs with its renamed copy at position 2, with only the name changed.
  EXPECT_EQ(Summary({a, b, c}, {a, renamed}), (std::vector<std::string>{"2>0 b", "3>2 c2 name"}));
}

TEST(PluginDiff, NumbersCompareByValueAndOtherTextsExactly) {
  TRepo numbers = Item(u"n", u"16", u"255", {{u"On", u"1"}});
  // Key 16 against 0x10, type 255 against 0xFF, and entry value 1 against 0x1 all compare equal as
  // numbers; max "$9" also matches "9".
  TRepo sameValues = Item(u"n", u"0x10", u"0xFF", {{u"On", u"0x1"}});
  sameValues.iMaxValue = u"$9";
  EXPECT_TRUE(Summary({numbers}, {sameValues}).empty());
  // With type 254, the entry value "1" against "0x1" is reported as a value change, while the
  // entry texts match.
  const RepoItems text = test::ListOf({Item(u"n", u"16", u"254", {{u"On", u"1"}})});
  const RepoItems otherText = test::ListOf({Item(u"n", u"16", u"254", {{u"On", u"0x1"}})});
  const PluginDiff strings = DiffPlugins({}, text, {}, otherText);
  ASSERT_EQ(strings.items.size(), 1u);
  ASSERT_EQ(strings.items[0].entries.size(), 1u);
  EXPECT_FALSE(strings.items[0].entries[0].textDiffers);
  EXPECT_TRUE(strings.items[0].entries[0].valueDiffers);
  TRepo notNumbers = numbers;
  notNumbers.iMinValue = u"abc";
  TRepo otherCase = notNumbers;
  otherCase.iMinValue = u"ABC";
  EXPECT_TRUE(Summary({notNumbers}, {notNumbers}).empty());
  // A min that is not a number compares as text and case counts, so abc against ABC is a change.
  EXPECT_EQ(Summary({notNumbers}, {otherCase}), (std::vector<std::string>{"1>1 n min"}));
}

TEST(PluginDiff, DescriptionsCompareAsTheDescriptorKeepsThem) {
  PluginFieldTexts a, b;
  a.setDescr = u"one\r\ntwo";
  b.setDescr = u"onetwo";
  // The CR LF pair is treated as absent, so "one\r\ntwo" matches "onetwo", yet a lone LF still
  // counts as a difference.
  EXPECT_TRUE(DiffPlugins(a, {}, b, {}).Same());
  b.setDescr = u"one\ntwo";
  const PluginDiff diff = DiffPlugins(a, {}, b, {});
  ASSERT_EQ(diff.fields.size(), 1u);
  EXPECT_EQ(diff.fields[0].field, "description");
  b = a;
  b.pluginName = u"other";
  // A plugin name change is reported under the field "file".
  EXPECT_EQ(DiffPlugins(a, {}, b, {}).fields[0].field, "file");
}

}  // namespace
}  // namespace pw
