// What the plugin check finds in an item's texts and numbers, and how each finding names its item.
#include "repository/plugin_check.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/items.h"

namespace pw {
namespace {

TEST(PluginCheck, TextsOf1024CodeUnitsPassAnd1025Fail) {
  struct Case {
    const char* field;
    size_t units;
    // Each surrogate pair is two code units, so a field of pairs is limited by units, not by
    // characters.
    bool surrogatePairs;  // the text made of pairs, plus one unit when units is odd
  };
  // Both lengths are tried on each of the four texts, mixing pairs and single units, so the limit
  // is counted the same way everywhere.
  const Case cases[] = {
      {"name", 1024, false},       {"name", 1025, false},        {"description", 1024, true},
      {"description", 1025, true}, {"entry text", 1024, false},  {"entry text", 1025, true},
      {"entry value", 1024, true}, {"entry value", 1025, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.units));
    std::u16string text;
    if (c.surrogatePairs) {
      for (size_t i = 0; i < c.units / 2; ++i)
        text += u"\U0001F600";
      text.append(c.units % 2, u'x');
    } else {
      // Ж is a single non-ASCII code unit, so 1024 of them sit exactly at the limit.
      text.assign(c.units, u'Ж');
    }
    // Guards the construction itself: an odd count needs the one extra x after the pairs.
    ASSERT_EQ(text.size(), c.units);
    const std::string field = c.field;
    // Only the field under test gets the long text; the others stay short so that at most one
    // finding can appear.
    TRepo item = test::MakeItem(
        field == "name" ? text : u"n", field == "description" ? text : u"d", u"1", u"2", u"254",
        u"1", u"0", u"9",
        {{field == "entry text" ? text : u"t", field == "entry value" ? text : u"v"}});
    const std::vector<Finding> findings = CheckPluginItems(test::ListOf({item}));
    // The limit is inclusive, so only the 1025-unit texts are reported.
    if (c.units <= kLongestPhoneText) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].error);
    // The place names the item by its 1-based position and its name in quotes.
    EXPECT_EQ(findings[0].place, "item 1 \"" + Utf16ToUtf8(item.iName) + "\"");
    EXPECT_EQ(findings[0].message,
              field + " holds 1025 UTF-16 code units; a phone refuses more than 1024");
  }
}

TEST(PluginCheck, EveryNumberFieldThatDoesNotConvertIsAnError) {
  for (const char* field : {"uid", "key", "type", "view", "min", "max"}) {
    SCOPED_TRACE(field);
    // Exactly one field gets the text "x", which is not a number; the others get values that
    // convert.
    const auto text = [&](const char* name, const char16_t* good) -> std::u16string {
      return std::string(field) == name ? u"x" : good;
    };
    const TRepo item =
        test::MakeItem(u"n", u"d", text("uid", u"1"), text("key", u"2"), text("type", u"255"),
                       text("view", u"1"), text("min", u"0"), text("max", u"9"), {});
    const std::vector<Finding> findings = CheckPluginItems(test::ListOf({item}));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].error);
    // FindingText joins the place and the message with ": ", and the message shows the field name
    // and the text in doubled quotes.
    EXPECT_EQ(FindingText(findings[0]),
              "item 1 \"n\": " + std::string(field) + ": ''x'' is not a valid integer value");
  }
}

// The window leads from a finding to its item, so the position must be the item's own, not
// the first item's of a pair or the count of findings before it.
TEST(PluginCheck, FindingsCarryTheirItemsPosition) {
  const TRepo first = test::MakeItem(u"A", u"d", u"1", u"2", u"255", u"1", u"0", u"9", {});
  // The copies keep the first item's UID and key, so the second and third items are reported as
  // duplicates of item 1.
  TRepo broken = first;
  broken.iName = u"B";
  broken.iMaxValue = u"nine";
  TRepo again = first;
  again.iName = u"C";
  const std::vector<Finding> findings = CheckPluginItems(test::ListOf({first, broken, again}));
  struct Expected {
    size_t item;
    bool error;
    std::string text;
  };
  // The item field is 0-based while the text counts from 1, so item 1 is written "item 2". The
  // error for item 2 comes before its duplicate warning, and item 3 is compared with item 1, not
  // with item 2.
  const Expected expected[] = {
      {1, true, "item 2 \"B\": max: ''nine'' is not a valid integer value"},
      {1, false, "item 2 \"B\": same UID and key as item 1"},
      {2, false, "item 3 \"C\": same UID and key as item 1"},
  };
  ASSERT_EQ(findings.size(), std::size(expected));
  for (size_t i = 0; i < findings.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(findings[i].item, expected[i].item);
    EXPECT_EQ(findings[i].error, expected[i].error);
    EXPECT_EQ(FindingText(findings[i]), expected[i].text);
  }
}

TEST(PluginCheck, FindingTextLeavesOutAnEmptyPlace) {
  // With no item and an empty place, only the message is left, with no ": " before it.
  EXPECT_EQ(FindingText({true, std::nullopt, "", "no descriptor"}), "no descriptor");
  EXPECT_EQ(FindingText({false, 4, "item 5 \"X\"", "odd"}), "item 5 \"X\": odd");
}

}  // namespace
}  // namespace pw
