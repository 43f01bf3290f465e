// Key headers: declarations, comments, readable names, listed values and bounds.
#include "phone/key_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "platform/text.h"
#include "tests/support/error_message.h"

namespace pw {
namespace {

using Choices = std::vector<std::pair<std::string, int64_t>>;

// A repository declaration, so that keys written after it are grouped under a repository with a
// uid.
constexpr std::string_view kRepositoryLine = "const TUid KCRUidTest = {0x10200C8C};\n";

// The name passed to ParseKeyHeader appears in its error messages, as the Empty.h test shows. Here
// it is fixed.
std::vector<HeaderRepository> Parse(std::string_view text) {
  return ParseKeyHeader(text, "TestCRKeys.h");
}

// The one key of a repository whose header holds body after the repository's line.
HeaderKey OnlyKey(std::string_view body) {
  const auto repositories = Parse(std::string(kRepositoryLine) + std::string(body));
  // These are EXPECTs, not ASSERTs, because the function returns a value. If the vector is empty,
  // at() throws instead of reading past its end, and the test still fails.
  EXPECT_EQ(repositories.size(), 1u);
  EXPECT_EQ(repositories.at(0).keys.size(), 1u);
  return repositories.at(0).keys.at(0);
}

// The key documented by comment, which is written as a /** */ block.
HeaderKey KeyDocumentedBy(std::string_view comment) {
  std::string block = "/**\n";
  size_t start = 0;
  // Using <= emits a line even after a final newline or for an empty comment. "a\nb" gives "* a"
  // and "* b", while "a\n" gives "* a" and then an empty "* " line.
  while (start <= comment.size()) {
    // find returns npos on the last line, and min clamps that to the comment's end.
    const size_t end = std::min(comment.find('\n', start), comment.size());
    block += "* " + std::string(comment.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return OnlyKey(block + "*/\nconst TUint32 KValue = 1;\n");
}

// Choice texts are UTF-16, so they are converted to let expectations be plain string literals.
Choices ChoicesOf(const HeaderKey& key) {
  Choices choices;
  for (const KeyChoice& choice : key.choices)
    choices.emplace_back(Utf16ToUtf8(choice.text), choice.value);
  return choices;
}

// The key constant names, in the order the parser kept them.
std::vector<std::string> ConstantsOf(const HeaderRepository& repository) {
  std::vector<std::string> constants;
  for (const HeaderKey& key : repository.keys)
    constants.push_back(key.constant);
  return constants;
}

TEST(KeyHeader, ReadsADocumentedKey) {
  const auto repositories = Parse(R"(#include <e32std.h>
const TUid KCRUidLightSettings = {0x10200C8C};
/**
* Boolen value is light sensor used or not.
*
* Possible integer values:
*
* 0 - Sensor is not in use
* 1 - Sensor is in use
*
* Default value: 1
*
* @publishedPartner
* @released
*/
const TUint32 KLightSensorInUse                 = 0x00000003;
)");
  ASSERT_EQ(repositories.size(), 1u);
  EXPECT_EQ(repositories[0].uid, 0x10200C8Cu);
  EXPECT_EQ(repositories[0].constant, "KCRUidLightSettings");
  ASSERT_EQ(repositories[0].keys.size(), 1u);
  const HeaderKey& key = repositories[0].keys[0];
  EXPECT_EQ(key.constant, "KLightSensorInUse");
  EXPECT_EQ(key.key, 3u);
  // The name comes from the constant: the K goes, the words split at capitals, and all but the
  // first are lowered.
  EXPECT_EQ(key.name, u"Light sensor in use");
  // Blank comment lines and @ tag lines vanish, and the remaining lines are joined by single
  // newlines.
  EXPECT_EQ(key.documentation,
            u"Boolen value is light sensor used or not.\nPossible integer values:\n"
            u"0 - Sensor is not in use\n1 - Sensor is in use\nDefault value: 1");
  // Only the two "n - text" lines become choices; "Default value: 1" is not one.
  EXPECT_EQ(ChoicesOf(key), (Choices{{"Sensor is not in use", 0}, {"Sensor is in use", 1}}));
  // No bound and no length is read from this comment.
  EXPECT_FALSE(key.minimum || key.maximum || key.maxLength);
}

// Each source declares one key constant in a different form: qualifiers, brackets, line breaks,
// suffixes, octal, #define or a trailing comment. All must give the same name and number.
TEST(KeyHeader, ReadsEveryKeyForm) {
  const struct {
    const char* source;
    const char* constant;
    uint32_t key;
  } cases[] = {
      {"const TUint32 KForm = 0x0000000A;", "KForm", 0xA},
      {"TUint32 const KForm = 0x0B;", "KForm", 0xB},
      {"static const TUint32 KForm = 12;", "KForm", 12},
      {"const TInt KForm = 0x7E000001;", "KForm", 0x7E000001},
      {"const TInt KForm( 0x20 );", "KForm", 0x20},
      {"const TUint32\n    KForm =\n    0x21;", "KForm", 0x21},
      {"const TUint32 KForm = 0x22; // the trailing comment", "KForm", 0x22},
      {"const TUint32 KForm = 0xFFFFFFFFu;", "KForm", 0xFFFFFFFF},
      {"const TUint32 KForm = 010;", "KForm", 8},  // octal, as the compiler reads it
      {"#define KForm 0x23", "KForm", 0x23},
      {"#define KForm ( 0x24 ) // in brackets", "KForm", 0x24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const HeaderKey key = OnlyKey(c.source);
    EXPECT_EQ(key.constant, c.constant);
    EXPECT_EQ(key.key, c.key);
  }
}

// Every declaration here except KMember and KKept must be passed over. They are two #define lines,
// a uid in the TUid::Uid form, a _LIT whose string holds ; and //, a negative value, one too large
// for 32 bits, a real, an expression and a line with no semicolon.
TEST(KeyHeader, PassesOverWhatDeclaresNoKey) {
  const auto repositories = Parse(R"(#ifndef TEST_CR_KEYS_H
#define TEST_CR_KEYS_H
#include <e32std.h>
#define KNotHex 40
#define NotAKey 0x5
const TUid KUidApplication = TUid::Uid( 0x10005A3E );
_LIT( KDefaultName, "default; \" // not a comment" );
const TInt KNegative = -1;
const TUint32 KTooLarge = 0x100000000;
const TReal KRatio = 1.5;
const TUint32 KExpression = 0x1 | 0x2;
const TUint32 KUnfinished = 0x6

class CSettings : public CBase
    {
public:
    IMPORT_C static CSettings* NewL();
    static const TUint32 KMember = 0x7;
    };
enum TUnrelated { EFirst, ESecond };
namespace settings {
const TUint32 KKept = 0x8;
}
#endif
)");
  ASSERT_EQ(repositories.size(), 1u);
  // KUidApplication does not count as a repository line, so the kept keys fall under a repository
  // without a uid.
  EXPECT_FALSE(repositories[0].uid);
  // Keys inside a class body or a namespace are still read.
  EXPECT_EQ(ConstantsOf(repositories[0]), (std::vector<std::string>{"KMember", "KKept"}));
  EXPECT_TRUE(repositories[0].keys[0].choices.empty());  // the enum follows the class
}

// Keys before any repository line go to a uid-less repository with an empty constant. KCRUidEmpty
// has no keys and is dropped, which leaves three repositories, not four. A uid may also be decimal
// and spread over several lines.
TEST(KeyHeader, GroupsKeysUnderTheRepositoryBeforeThem) {
  const auto repositories = Parse(R"(const TUint32 KLoose = 1;
const TUid KCRUidEmpty = { 0x1 };
const TUid KCRUidFirst = { 0x10200C8C };
const TUint32 KFirstOne = 1;
const TUint32 KFirstTwo = 2;
static const TUid KCRUidSecond =
    {
    268438100
    };
const TUint32 KSecondOne = 1;
)");
  ASSERT_EQ(repositories.size(), 3u);
  EXPECT_FALSE(repositories[0].uid);
  EXPECT_EQ(repositories[0].constant, "");
  EXPECT_EQ(ConstantsOf(repositories[0]), (std::vector<std::string>{"KLoose"}));
  EXPECT_EQ(repositories[1].uid, 0x10200C8Cu);
  EXPECT_EQ(ConstantsOf(repositories[1]), (std::vector<std::string>{"KFirstOne", "KFirstTwo"}));
  EXPECT_EQ(repositories[2].uid, 268438100u);
  EXPECT_EQ(repositories[2].constant, "KCRUidSecond");
  EXPECT_EQ(ConstantsOf(repositories[2]), (std::vector<std::string>{"KSecondOne"}));
}

TEST(KeyHeader, RaisesAnErrorWithoutAnyKey) {
  using namespace std::string_view_literals;
  // The sv literals keep their full length, so the last header really holds the NUL and the bytes
  // after it. Each header, from empty text to a key that sits only inside a comment, must fail
  // with the same message.
  const std::string_view headers[] = {
      ""sv,
      "const TUid KCRUidOnly = {0x10200C8C};\n"sv,
      "#include <e32std.h>\n/** const TUint32 KInComment = 1; */\n"sv,
      "\xFF\xFE\0garbage{{{;"sv,
  };
  for (std::string_view header : headers) {
    SCOPED_TRACE(header);
    EXPECT_EQ(test::MessageOf<Error>([&] { ParseKeyHeader(header, "Empty.h"); }),
              "no repository keys found in Empty.h");
  }
}

// Only the comment directly above the key documents it. @ tag lines drop out, a run of line
// comments joins with spaces, a blank line cuts the link, and a trailing comment counts only when
// nothing stands above. Within a block, a paragraph's lines join with spaces, blank lines become
// one newline, <br> starts a new line, and valued or numbered lines keep their own lines.
TEST(KeyHeader, DocumentsAKeyWithTheCommentRightAboveIt) {
  const struct {
    const char* source;
    const char16_t* documentation;
  } cases[] = {
      {"/** One line. */\nconst TUint32 KKey = 1;", u"One line."},
      {"/*\n   Plain block\n   @since 3.1\n*/\nconst TUint32 KKey = 1;", u"Plain block"},
      {"/**\n * Stars and tags.\n * @see TOther\n * @deprecated Use KOther.\n **/\n"
       "const TUint32 KKey = 1;",
       u"Stars and tags."},
      {"// A run of\n// line comments.\nconst TUint32 KKey = 1;", u"A run of line comments."},
      {"/// Three slashes\n///\n/// @internalComponent\nconst TUint32 KKey = 1;", u"Three slashes"},
      {"// ======\n// Section\n// ======\n\n/** The key's own. */\nconst TUint32 KKey = 1;",
       u"The key's own."},
      {"// Only the later comment counts.\n/** Later. */\nconst TUint32 KKey = 1;", u"Later."},
      {"/** Separated by a blank line. */\n\nconst TUint32 KKey = 1;", u""},
      {"const TUint32 KKey = 1; ///< Trailing.", u"Trailing."},
      {"const TUint32 KKey = 1; // Trailing too.", u"Trailing too."},
      {"/** Above wins. */\nconst TUint32 KKey = 1; // Trailing.", u"Above wins."},
      {"/**\n* First paragraph\n* goes on.\n*\n*\n* Second<br>Third\n*/\nconst TUint32 KKey = 1;",
       u"First paragraph goes on.\nSecond\nThird"},
      {"/**\n* Values:\n* 0 - Off, and the light\n*     stays dark\n* 1 - On\n* After.\n*/\n"
       "const TUint32 KKey = 1;",
       u"Values:\n0 - Off, and the light stays dark\n1 - On\nAfter."},
      {"/**\n* Steps:\n* 1. First do this\n* 2. Then that\n*/\nconst TUint32 KKey = 1;",
       u"Steps:\n1. First do this\n2. Then that"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(OnlyKey(c.source).documentation, c.documentation);
  }
}

TEST(KeyHeader, TheRepositorysCommentDocumentsNoKey) {
  const auto repositories = Parse(
      "/** The repository. */\nconst TUid KCRUidTest = {0x1};\n"
      "const TUint32 KKey = 1;\n");
  // The comment above the repository line is not carried on to the first key.
  EXPECT_EQ(repositories.at(0).keys.at(0).documentation, u"");
}

TEST(KeyHeader, ReadsCrlfLinesAndMalformedUtf8) {
  // \xFF is not valid UTF-8, so it becomes U+FFFD, while the two-byte é decodes and each CR of
  // CRLF is dropped.
  const HeaderKey key = OnlyKey("/**\r\n* Caf\xC3\xA9 \xFF.\r\n*/\r\nconst TUint32 KKey = 1;\r\n");
  EXPECT_EQ(key.documentation, u"Caf\u00E9 \uFFFD.");
}

// Words split at capitals, digits and underscores, and runs of capitals stay as acronyms. When
// there are several keys, a leading word they all share is removed, but only if each name keeps a
// word. So KAknFoo and KAknFooBar lose Akn but not Foo, while KVolume1 and KVolume2 become 1 and
// 2.
TEST(KeyHeader, NamesKeysReadably) {
  const struct {
    std::vector<std::string> constants;
    std::vector<std::u16string> names;
  } cases[] = {
      {{"KLightSensorInUse"}, {u"Light sensor in use"}},
      {{"KHWRMLightsTimeout"}, {u"HWRM lights timeout"}},
      {{"KProfile2Tone"}, {u"Profile 2 tone"}},
      {{"KCoreAppUIsNetwork"}, {u"Core app UIs network"}},
      {{"KSettings_max_VALUE"}, {u"Settings max VALUE"}},
      {{"KAknDefaultAppOrientation", "KAknLayoutId"}, {u"Default app orientation", u"Layout id"}},
      {{"KAknFoo", "KAknFooBar"}, {u"Foo", u"Foo bar"}},           // each keeps a word
      {{"KLightOn", "KLightsOff"}, {u"Light on", u"Lights off"}},  // no shared word
      {{"KVolume1", "KVolume2"}, {u"1", u"2"}},
  };
  for (const auto& c : cases) {
    std::string header(kRepositoryLine);
    for (const std::string& constant : c.constants)
      header += "const TUint32 " + constant + " = 1;\n";
    const auto repositories = Parse(header);
    ASSERT_EQ(repositories.size(), 1u);
    std::vector<std::u16string> names;
    for (const HeaderKey& key : repositories[0].keys)
      names.push_back(key.name);
    // The loop has no SCOPED_TRACE, so the first constant labels a failing case.
    EXPECT_EQ(names, c.names) << c.constants.front();
  }
}

// Items may put the value or the name first, separated by -, : or =. Enum-style names lose their E
// and the shared word, hex and negative values are read, and a wrapped line joins its item. A
// range line such as 30-49 is left out. A lone list-like line between other text starts no list,
// so the last case keeps only 1, 2 and 3.
TEST(KeyHeader, ReadsTheValuesADocumentationLists) {
  const struct {
    const char* comment;
    Choices choices;
  } cases[] = {
      {"0 - Off\n1 - On", {{"Off", 0}, {"On", 1}}},
      {"Possible values:\n0: off\n1: on (default value)", {{"off", 0}, {"on (default value)", 1}}},
      {"0 = Ringing<br>\n1 = Ascending<br>\n30-49 = User-created profiles<br>",
       {{"Ringing", 0}, {"Ascending", 1}}},
      {"Off = 0\nOn = 1", {{"Off", 0}, {"On", 1}}},
      {"EProfileGeneral = 0,\nEProfileSilent = 1,\nEProfileOffLine = 5",
       {{"General", 0}, {"Silent", 1}, {"Off line", 5}}},
      {"-1 = Not set\n0x10 = Sixteen", {{"Not set", -1}, {"Sixteen", 16}}},
      {"0 - Off\n\n1 - On, and the light\n    stays lit",
       {{"Off", 0}, {"On, and the light stays lit", 1}}},
      {"A single 0 - Off line.\n0 - Off\nText between.\n1 - On\n2 - Auto\n3 - Both",
       {{"On", 1}, {"Auto", 2}, {"Both", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(ChoicesOf(KeyDocumentedBy(c.comment)), c.choices);
  }
}

// Each text must give no choices: a single item, an item after a default, default and maximum,
// numbered steps, ranges, values without names, mixed separators, times and comparisons.
TEST(KeyHeader, TextThatOnlyLooksLikeAListListsNothing) {
  const char* comments[] = {
      "0 - Off",
      "Default value: 1\n1 - On",
      "Default value = 1\nMaximum = 10",
      "1. First do this\n2. Then that",
      "1 - 10 seconds\n20 - 30 minutes",
      "0 (keypad tones off)\n1\n2 (default)",
      "0 - Off\n1: On",
      "10:30 in the morning\n11:45 at noon",
      "a <= 1\nb >= 2",
  };
  for (const char* comment : comments) {
    SCOPED_TRACE(comment);
    EXPECT_EQ(ChoicesOf(KeyDocumentedBy(comment)), Choices{});
  }
}

// An enum straight after the key overrides a documented list. Members count up from the last
// value, an alias takes its target's value, and each member's text is its trailing comment, else
// its name without the shared prefix. An enum with a value it cannot read, like 1 << 1, leaves the
// documented list in place. A single-member enum gives nothing, and an enum after another
// declaration belongs to no key.
TEST(KeyHeader, AnEnumRightAfterTheKeyGivesItsChoices) {
  const struct {
    const char* source;
    Choices choices;
  } cases[] = {
      {"const TUint32 KKey = 1;\nenum TKeyValues\n    {\n"
       "    EKeyNotAllowed = 0,   ///< Network connection not allowed\n"
       "    EKeyAllowed           ///< Network connection allowed\n    };",
       {{"Network connection not allowed", 0}, {"Network connection allowed", 1}}},
      {"const TUint32 KKey = 1;\n\n// Its values\nenum TMode { EModeAuto = 2, EModeManual, "
       "EModeOff = EModeAuto };",
       {{"Auto", 2}, {"Manual", 3}, {"Off", 2}}},
      {"/** 0 = Off\n1 = On */\nconst TUint32 KKey = 1;\n"
       "enum TFlag\n{\nEFlagDown = -1, // Lowered\nEFlagUp = 0x1 /**< Raised */\n};",
       {{"Lowered", -1}, {"Raised", 1}}},
      {"/** 0 = Off\n1 = On */\nconst TUint32 KKey = 1;\nenum TShift { EShiftA = 1 << 1, EShiftB "
       "};",
       {{"Off", 0}, {"On", 1}}},
      {"const TUint32 KKey = 1;\nenum TSingle { ESingle };", {}},
      {"const TUint32 KKey = 1;\nconst TInt KNotAKey = -1;\nenum TLater { ELaterA, ELaterB };", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ChoicesOf(OnlyKey(c.source)), c.choices);
  }
}

// Ranges are read from "range: a-b", "a - b", "a..b", "from a to b" and "between a and b",
// including hex and the en dash (UTF-8 E2 80 93). Maximum lengths come from max, maximum length,
// at most and up to. A reserved key range, a list line, a reversed pair, a count that is not a
// length, a line width and version numbers must give nothing.
TEST(KeyHeader, ReadsTheBoundsADocumentationStates) {
  const struct {
    const char* comment;
    std::optional<int64_t> minimum, maximum, maxLength;
  } cases[] = {
      {"Possible value range: 1-10\nDefault value : 7", 1, 10, {}},
      {"Seconds before the lights go out.\nPossible value range: 5-60", 5, 60, {}},
      {"0 - 255 brightness levels", 0, 255, {}},
      {"Any of 0..100 percent.", 0, 100, {}},
      {"A volume from 1 to 10.", 1, 10, {}},
      {"A level between -5 and 5.", -5, 5, {}},
      {"Range: 0x10 \xE2\x80\x93 0x20", 16, 32, {}},
      {"The name, max 40 characters.", {}, {}, 40},
      {"Maximum length 64", {}, {}, 64},
      {"Max. length of the list is 1024 characters.", {}, {}, 1024},
      {"At most 12 characters.", {}, {}, 12},
      {"Up to 8 characters long.", {}, {}, 8},
      {"Note: Key range 0x4 - 0x43 is reserved.", {}, {}, {}},
      {"30-49 = User-created profiles", {}, {}, {}},
      {"10 - 1 backwards", {}, {}, {}},
      {"Max. amount of Uids is 64. A line of 80 characters.", {}, {}, {}},
      {"Version 3.1 - 5.0", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    const HeaderKey key = KeyDocumentedBy(c.comment);
    EXPECT_EQ(key.minimum, c.minimum);
    EXPECT_EQ(key.maximum, c.maximum);
    EXPECT_EQ(key.maxLength, c.maxLength);
  }
}

TEST(KeyHeader, LongOrBrokenInputEndsQuicklyKeepingWhatItCan) {
  // The two newlines put a blank line before the key, which closes the unfinished declaration in
  // the first case but not an open enum or comment.
  const std::string key = "\n\nconst TUint32 KKey = 1;\n";
  std::string listedValues;
  // 50000 list-like line comments, all standing above the key.
  for (int i = 0; i < 50000; ++i)
    listedValues += "// " + std::to_string(i) + " - Value\n";
  const struct {
    std::string header;
    size_t keys;
  } cases[] = {
      {"const TUint32 KOpen = {" + std::string(200000, '{') + key, 1},  // a blank line ends it
      {std::string(200000, '-') + key, 1},
      {"/**\n* " + std::string(100000, '=') + std::string(100000, '1') + "\n*/" + key, 1},
      {"/**\n* 0 - " + std::string(200000, ' ') + "<br" + std::string(100000, '<') + "\n*/" + key,
       1},
      {listedValues + "const TUint32 KKey = 1;\n", 1},
      {"enum TOpen {" + std::string(200000, ',') + key, 0},  // still in the enum
      {"/**" + std::string(200000, '\n') + key, 0},          // still in the comment
  };
  // A key count of 0 marks the cases whose key is swallowed, so parsing them must raise an Error
  // instead.
  for (const auto& c : cases) {
    // Only the first 20 characters are traced, because the headers run to hundreds of thousands.
    SCOPED_TRACE(c.header.substr(0, 20));
    if (c.keys == 0) {
      EXPECT_THROW(Parse(c.header), Error);
      continue;
    }
    const auto repositories = Parse(c.header);
    ASSERT_EQ(repositories.size(), 1u);
    EXPECT_EQ(repositories[0].keys.size(), c.keys);
  }
}

}  // namespace
}  // namespace pw
