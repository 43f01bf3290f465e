// Reading a phone's repository text in the one order the phone takes it, and what loading makes
// of it (defaults filled in, metadata resolved, settings in key order).
#include "phone/text_repository_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "phone/capabilities.h"
#include "phone/hex_text.h"
#include "phone/policy_layout.h"
#include "phone/policy_lookup.h"
#include "phone/repository_text_lexer.h"

namespace pw {
namespace {

// A plain capability policy has seven slots after its type byte. A SID policy leaves room for only
// three. Every policy keyword is six characters long, which lets the reader step over it by this
// count.
constexpr size_t kCapabilitiesInList = 7;
constexpr size_t kCapabilitiesWithSecureId = 3;
constexpr size_t kKeywordLength = 6;  // cap_rd, sid_wr, ...

// RefuseUnexpected compares lastItem_ with this text to learn that the last thing read was a
// setting's value, with no metadata after it.
constexpr std::string_view kValue = "the value";
// Used to tell a known section word that comes out of place from an unknown bracketed word.
constexpr std::array<std::string_view, 6> kSectionWords = {
    "protected", "[owner]", "[timestamp]", "[defaultmeta]", "[platsec]", "[main]"};
constexpr std::string_view kSectionOrder =
    "the order is protected, [owner], [timestamp], [defaultmeta], [platsec], [main]";
constexpr std::array<std::string_view, 4> kPolicyWords = {"cap_rd", "sid_rd", "cap_wr", "sid_wr"};

constexpr std::array<std::pair<std::string_view, DeclaredType>, 5> kTypeNames = {{
    {"int", DeclaredType::Int},
    {"real", DeclaredType::Real},
    {"string", DeclaredType::String},
    {"string8", DeclaredType::String8},
    {"binary", DeclaredType::Binary},
}};

// Without [platsec] and [main], a setting after [defaultmeta] reads as one of its ranges.
constexpr std::string_view kSettingHint =
    " (a setting? settings follow \"[main]\", which follows the [platsec] section)";

// Used only to add kSettingHint to a range error when the word after a low key is a setting type.
bool IsTypeName(std::u16string_view token) {
  return std::any_of(kTypeNames.begin(), kTypeNames.end(),
                     [token](const auto& type) { return EqualsIgnoringCase(token, type.first); });
}

// The two keywords that can begin a policy for one direction, reading or writing.
struct Access {
  std::string_view capabilities;
  std::string_view secureId;
};
constexpr Access kRead{"cap_rd", "sid_rd"};
constexpr Access kWrite{"cap_wr", "sid_wr"};

// Either half may be absent. Each caller fills a missing half from the repository's default read
// or write policy.
struct PolicyPair {
  std::optional<StoredPolicy> read;
  std::optional<StoredPolicy> write;
  bool Any() const { return read || write; }
};

// When masked is true, the high key stays 0. Otherwise mask stays 0 and high holds the second
// number.
struct RangeKeys {
  uint32_t low = 0;
  uint32_t high = 0;
  uint32_t mask = 0;
  bool masked = false;
};

using SettingValue = decltype(PhoneSetting::value);

// Every byte after the type starts as kNoCapability, so unused capability slots, and the secure-ID
// bytes until SecureIdPolicy overwrites them, all read as empty.
StoredPolicy PolicyOfType(PolicyType type) {
  StoredPolicy policy{std::vector<uint8_t>(kPolicySize, kNoCapability)};
  policy.bytes[0] = static_cast<uint8_t>(type);
  return policy;
}

// For messages, for example "0x00000010 to 0x0000001F" or "0x00000010 mask 0x000000F0".
std::string RangeText(const RangeKeys& keys) {
  return HexWord(keys.low) +
         (keys.masked ? " mask " + HexWord(keys.mask) : " to " + HexWord(keys.high));
}

bool IsOneOf(std::u16string_view token, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [token](std::string_view word) { return EqualsIgnoringCase(token, word); });
}

// Only the first six units are compared, so a token such as "cap_rd=ReadUserData", written with no
// space around "=", still counts as a policy word.
bool IsPolicyWord(std::u16string_view token) {
  return IsOneOf(token.substr(0, kKeywordLength), kPolicyWords);
}

// A setting's line takes some 40 to 80 characters: room for the settings of most files without
// a pass over the text to count them.
constexpr size_t kCharactersPerSetting = 48;

// Files are mostly written in key order already.
template <typename List, typename Less>
void SortUnlessSorted(List& list, Less less) {
  if (!std::is_sorted(list.begin(), list.end(), less))
    std::sort(list.begin(), list.end(), less);
}

// Leading zeros are stripped but one digit is always kept: "001" gives true, while "0" and "10"
// give false.
bool IsOne(std::u16string_view digits) {
  while (digits.size() > 1 && digits.front() == u'0')
    digits.remove_prefix(1);
  return digits == u"1";
}

// Low byte first: u"A" (0x0041) becomes the bytes 0x41 0x00.
std::vector<uint8_t> Utf16LeBytes(std::u16string_view text) {
  std::vector<uint8_t> bytes(2 * text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(text[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  return bytes;
}

// Picks the UTF-8 length from the code point's range. For example, U+00E9 becomes 0xC3 0xA9: 0xC0
// | (0xE9 >> 6) and 0x80 | (0xE9 & 0x3F).
void AppendUtf8(std::vector<uint8_t>& bytes, uint32_t point) {
  if (point < 0x80) {
    bytes.push_back(static_cast<uint8_t>(point));
  } else if (point < 0x800) {
    bytes.push_back(static_cast<uint8_t>(0xC0 | point >> 6));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    bytes.push_back(static_cast<uint8_t>(0xE0 | point >> 12));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point >> 6 & 0x3F)));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point & 0x3F)));
  } else {
    bytes.push_back(static_cast<uint8_t>(0xF0 | point >> 18));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point >> 12 & 0x3F)));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point >> 6 & 0x3F)));
    bytes.push_back(static_cast<uint8_t>(0x80 | (point & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Built for one Parse call only. Parse moves result_ out, and every error throws through
// RepositoryTextLexer::Refuse.
class TextRepositoryParser {
 public:
  TextRepositoryParser(std::u16string_view text, uint32_t repositoryUid,
                       std::optional<uint8_t> formatVersion, const std::string& fileName,
                       std::vector<std::string> warnings, SettingNotes notes)
      : lexer_(text, fileName), requestedVersion_(formatVersion), keepNotes_(notes) {
    result_.warnings = std::move(warnings);
    model_.repositoryUid = repositoryUid;
    // Both defaults stay Fail unless [platsec] gives a policy for that half.
    model_.defaultRead = model_.defaultWrite = PolicyOfType(PolicyType::Fail);
    // The count is an estimate, not a limit. For example, 4800 units of text reserve 4800 / 48 + 1
    // = 101 settings, and keyPositions_ gets the same capacity because it takes one entry per
    // setting.
    model_.settings.reserve(text.size() / kCharactersPerSetting + 1);
    keyPositions_.reserve(model_.settings.capacity());
  }

  // Each section reader returns when its word is not next, so sections may be left out but never
  // reordered. Anything left over reaches ReadSettings, which refuses it at the first token that
  // is not a setting key.
  TextRepository Parse() {
    ReadHeader();
    ReadProtected();
    ReadOwner();
    ReadTimestamp();
    ReadDefaultMetadata();
    ReadPlatformSecurity();
    ReadSettings();
    const auto byKey = [](const auto& a, const auto& b) { return a.key < b.key; };
    // Repeated keys are refused before sorting, so the sorts never meet two settings or two single
    // policies with the same key.
    RefuseRepeatedKey();
    SortUnlessSorted(model_.settings, byKey);
    SortUnlessSorted(model_.singlePolicies, byKey);
    // model_ refers into result_.repository, so moving result_ carries the model along with it.
    return std::move(result_);
  }

 private:
  void ReadHeader() {
    ExpectWord("cenrep", "expected \"cenrep\" first");
    ExpectWord("version", "expected \"version\" after \"cenrep\"");
    lexer_.SkipBlanks();
    // The phone loads a text whatever its version number says, even none.
    if (!lexer_.AtDigit()) {
      Warn(lastItemEnd_, "no number after \"version\"; the phone reads the text all the same");
      return;
    }
    const size_t numberAt = lexer_.Position();
    const std::u16string_view digits = lexer_.ReadDecimalDigits();
    MarkItem("the version number");
    if (!IsOne(digits))
      Warn(numberAt, "version " + QuotedText(digits) +
                         " where the phone's tools write 1; the phone reads the text all the same");
  }

  void ExpectWord(std::string_view word, const std::string& expectation) {
    if (!TakeWord(word))
      Refuse(expectation + ", found " + Found());
  }

  // `protected` exists only in format version 3, whose keyspace byte records it.
  void ReadProtected() {
    lexer_.SkipBlanksAndComments();
    const size_t at = lexer_.Position();
    const bool isProtected = TakeWord("protected");
    if (isProtected && requestedVersion_ && *requestedVersion_ < kFirstVersionWithKeyspace)
      lexer_.Refuse(at, "\"protected\" needs format version 3, but the text is read for version " +
                            std::to_string(*requestedVersion_));
    LayOutForVersion(requestedVersion_.value_or(isProtected ? kFirstVersionWithKeyspace : 1),
                     isProtected);
  }

  // Fields that exist only from a given format version are set up here: the keyspace type, given
  // flags that start at 0 (ReadPlatformSecurity may set them), and an empty deleted-key list.
  void LayOutForVersion(uint8_t version, bool isProtected) {
    version_ = model_.version = version;
    if (version >= kFirstVersionWithKeyspace)
      model_.keyspaceType = isProtected ? 1 : 0;
    if (version >= kFirstVersionWithGivenFlags)
      model_.defaultReadGiven = model_.defaultWriteGiven = 0;
    if (version >= kFirstVersionWithDeletedKeys)
      model_.deletedKeys.emplace();
  }

  // Unlike other numbers, the owner must be written in hexadecimal: the "0x" test refuses a
  // decimal value that ScanNumber would accept. TooLarge is checked afterwards, so 0x1FFFFFFFF
  // gets the "above 0xFFFFFFFF" message.
  void ReadOwner() {
    if (!TakeWord("[owner]"))
      return;
    ExpectValueOf("[owner]");
    const ScannedNumber scan = lexer_.ScanNumber();
    if (!lexer_.StartsWith("0x") || scan.status == NumberStatus::NotANumber)
      Refuse("[owner] value " + Found() + " is not 0x followed by hexadecimal digits");
    if (scan.status == NumberStatus::TooLarge)
      Refuse("[owner] value " + Found() + " is above 0xFFFFFFFF");
    model_.owner = scan.value;
    lexer_.Advance(scan.length);
    MarkItem("the owner UID");
  }

  void ReadTimestamp() {
    if (!TakeWord("[timestamp]"))
      return;
    ExpectValueOf("[timestamp]");
    model_.timeStamp = lexer_.ReadTimestamp();
    MarkItem("the timestamp");
  }

  // Neither value may be preceded by a comment: the phone takes the comment for the value.
  void ExpectValueOf(std::string_view section) {
    lexer_.SkipBlanks();
    if (lexer_.AtEnd())
      Refuse(std::string(section) + " has no value: found the end of the file");
    if (lexer_.At(u'#'))
      Refuse("a comment between " + std::string(section) + " and its value; the value comes first");
  }

  // After the optional default value, every line that starts with a digit is a metadata range.
  // Without [platsec] and [main], setting lines would be taken as ranges too, which is why
  // kSettingHint exists.
  void ReadDefaultMetadata() {
    if (!TakeWord("[defaultmeta]"))
      return;
    lexer_.SkipBlanksAndComments();
    // The first number is the default even when it starts a range line: the phone reads it so.
    if (lexer_.AtDigit()) {
      model_.defaultMetadata = lexer_.ReadNumber("default metadata");
      MarkItem("the default metadata");
    }
    for (lexer_.SkipBlanksAndComments(); lexer_.AtDigit(); lexer_.SkipBlanksAndComments())
      ReadMetadataRange();
  }

  void ReadMetadataRange() {
    const size_t at = lexer_.Position();
    const RangeKeys keys = ReadRangeKeys();
    lexer_.SkipBlanks();
    // The value may follow the keys past line ends, because only blanks are skipped before it.
    if (!lexer_.AtDigit())
      lexer_.Refuse(
          at, "metadata range " + RangeText(keys) + " has no metadata value; found " + Found());
    const uint32_t metadata = lexer_.ReadNumber("metadata");
    // Ranges are kept in file order. RangeMetadataOf searches from the end, so a later range wins
    // over an earlier one that also covers a key.
    model_.rangeMetadata.push_back({keys.low, keys.high, keys.mask, metadata});
    MarkItem("the metadata range");
  }

  // LOW HIGH, or LOW mask = MASK. The low key is kept as written, even with bits outside the mask.
  RangeKeys ReadRangeKeys() {
    RangeKeys keys;
    keys.low = lexer_.ReadNumber("low key");
    lexer_.SkipBlanks();
    if (lexer_.AtDigit()) {
      keys.high = lexer_.ReadNumber("high key");
      return keys;
    }
    const size_t wordAt = lexer_.Position();
    const bool typeName = IsTypeName(lexer_.Token());
    if (!EqualsIgnoringCase(lexer_.ReadRun(4, u'='), "mask"))
      lexer_.Refuse(wordAt, "expected a high key or \"mask\" after the low key, found " +
                                lexer_.QuotedToken(wordAt) +
                                std::string(typeName ? kSettingHint : ""));
    lexer_.SkipBlanks();
    if (!lexer_.At(u'='))
      Refuse("expected \"=\" after \"mask\", found " + Found());
    lexer_.Advance(1);
    lexer_.SkipBlanks();
    keys.mask = lexer_.ReadNumber("mask");
    keys.masked = true;
    return keys;
  }

  // The default policies come before any range. The given flags are set only for versions that
  // have them, and a half left unwritten keeps its Fail default.
  void ReadPlatformSecurity() {
    if (!TakeWord("[platsec]"))
      return;
    hasPlatformSecurity_ = true;
    lexer_.SkipBlanksAndComments();
    PolicyPair defaults = ReadPolicies();
    if (defaults.Any())
      MarkItem("the default policies");
    if (version_ >= kFirstVersionWithGivenFlags) {
      model_.defaultReadGiven = defaults.read ? 1 : 0;
      model_.defaultWriteGiven = defaults.write ? 1 : 0;
    }
    model_.defaultRead = std::move(defaults.read).value_or(model_.defaultRead);
    model_.defaultWrite = std::move(defaults.write).value_or(model_.defaultWrite);
    for (lexer_.SkipBlanksAndComments(); lexer_.AtDigit(); lexer_.SkipBlanksAndComments())
      ReadPolicyRange();
    // Anything other than "[main]" here is explained by RefuseUnexpected, including a policy that
    // comes out of order.
    if (!TakeWord("[main]"))
      RefuseUnexpected("expected \"[main]\" after the [platsec] entries");
  }

  // A half a range leaves out comes from the repository's default, not from a wider range.
  void ReadPolicyRange() {
    const size_t at = lexer_.Position();
    const RangeKeys keys = ReadRangeKeys();
    PolicyPair policies = ReadPolicies();
    if (!policies.Any())
      lexer_.Refuse(at, "policy range " + RangeText(keys) + " has no policy");
    model_.rangePolicies.push_back({keys.low, keys.high, keys.mask,
                                    std::move(policies.read).value_or(model_.defaultRead),
                                    std::move(policies.write).value_or(model_.defaultWrite)});
    MarkItem("the range's policies");
  }

  // A read policy, then a write policy, each optional; they may follow past line ends.
  PolicyPair ReadPolicies() {
    PolicyPair policies;
    if (PolicyFollows(kRead))
      policies.read = ReadPolicy(kRead);
    if (PolicyFollows(kWrite))
      policies.write = ReadPolicy(kWrite);
    return policies;
  }

  // The lexer moves back when no policy follows, so the position and lastItemEnd_ still mark the
  // end of the previous item for the line-break checks that come after.
  bool PolicyFollows(const Access& access) {
    const size_t before = lexer_.Position();
    lexer_.SkipBlanks();
    if (lexer_.StartsWith(access.capabilities) || lexer_.StartsWith(access.secureId))
      return true;
    lexer_.MoveTo(before);
    return false;
  }

  // A "cap_" keyword starts a capability list. Otherwise this is the "sid_" keyword, whose number
  // may be followed by a "cap_" list of the same direction: "sid_wr=0x10 cap_wr=CommDD" makes one
  // SID policy holding one capability. With no list, the lexer returns to just after the number.
  StoredPolicy ReadPolicy(const Access& access) {
    const size_t keywordAt = lexer_.Position();
    if (lexer_.StartsWith(access.capabilities))
      return ReadCapabilityPolicy(access, std::nullopt);
    lexer_.Advance(kKeywordLength);
    SkipAssignment();
    if (!lexer_.AtDigit())
      lexer_.Refuse(keywordAt, "\"" + std::string(access.secureId) +
                                   "\" without a SID number; found " + Found());
    const uint32_t secureId = lexer_.ReadNumber("SID");
    const size_t afterSecureId = lexer_.Position();
    lexer_.SkipBlanks();
    if (lexer_.StartsWith(access.capabilities))
      return ReadCapabilityPolicy(access, secureId);
    lexer_.MoveTo(afterSecureId);
    return SecureIdPolicy(secureId, {});
  }

  // alwayspass or alwaysfail alone (a SID before them is dropped), or a list of capabilities.
  StoredPolicy ReadCapabilityPolicy(const Access& access, std::optional<uint32_t> secureId) {
    const size_t keywordAt = lexer_.Position();
    lexer_.Advance(kKeywordLength);
    SkipAssignment();
    if (lexer_.AtEnd())
      lexer_.Refuse(keywordAt, "\"" + std::string(access.capabilities) +
                                   "=\" at the end of the file, with no capability");
    // The limit applies to the names in this one list.
    const size_t limit = secureId ? kCapabilitiesWithSecureId : kCapabilitiesInList;
    std::vector<uint8_t> capabilities;
    do {
      const size_t nameAt = lexer_.Position();
      // The run stops at a comma, so "CommDD,WriteDeviceData" gives two names in two turns of the
      // loop.
      const std::u16string_view name = lexer_.ReadRun(std::u16string_view::npos, u',');
      const bool pass = EqualsIgnoringCase(name, "alwayspass");
      if (pass || EqualsIgnoringCase(name, "alwaysfail")) {
        // alwayspass and alwaysfail must stand alone: any capability before them, or a comma after
        // them, is refused.
        if (!capabilities.empty() || CommaFollows())
          lexer_.Refuse(nameAt, QuotedText(name) + " cannot be part of a capability list");
        return PolicyOfType(pass ? PolicyType::Pass : PolicyType::Fail);
      }
      const auto number = CapabilityNumber(name);
      if (!number)
        lexer_.Refuse(nameAt, "unknown capability " + QuotedText(name));
      // The size is checked before the push, so for a plain list the eighth name is the first one
      // refused.
      if (capabilities.size() == limit)
        lexer_.Refuse(nameAt, secureId ? "more than 3 capabilities after a SID"
                                       : "more than 7 capabilities in one policy");
      capabilities.push_back(*number);
    } while (TakeComma());
    return secureId ? SecureIdPolicy(*secureId, capabilities) : CapabilityPolicy(capabilities);
  }

  // "=" may be left out, and whitespace may stand on either side of it.
  void SkipAssignment() {
    lexer_.SkipBlanks();
    if (lexer_.At(u'='))
      lexer_.Advance(1);
    lexer_.SkipBlanks();
  }

  // Looks past blanks and line ends, then moves back, so a comma can start the next line.
  bool CommaFollows() {
    const size_t before = lexer_.Position();
    lexer_.SkipBlanks();
    const bool comma = lexer_.At(u',');
    lexer_.MoveTo(before);
    return comma;
  }

  // A list goes on past whitespace and line ends on either side of its commas.
  bool TakeComma() {
    if (!CommaFollows())
      return false;
    lexer_.SkipBlanks();
    lexer_.Advance(1);
    lexer_.SkipBlanks();
    // A comma at the very end of the file would otherwise leave ReadRun an empty name.
    if (lexer_.AtEnd())
      Refuse("a capability list ends in \",\" at the end of the file");
    return true;
  }

  // Always of type SevenCaps, however many capabilities are named. For example, two names fill
  // bytes 1 and 2, and the remaining slots stay kNoCapability.
  static StoredPolicy CapabilityPolicy(const std::vector<uint8_t>& capabilities) {
    StoredPolicy policy = PolicyOfType(PolicyType::SevenCaps);
    std::copy(capabilities.begin(), capabilities.end(), policy.bytes.begin() + 1);
    return policy;
  }

  // Always of type Sid, whichever direction it is for, with the SID stored low byte first:
  // 0x0000000A becomes 0x0A 0x00 0x00 0x00 at kSecureIdOffset.
  static StoredPolicy SecureIdPolicy(uint32_t secureId, const std::vector<uint8_t>& capabilities) {
    StoredPolicy policy = PolicyOfType(PolicyType::Sid);
    std::copy(capabilities.begin(), capabilities.end(), policy.bytes.begin() + 1);
    for (size_t i = 0; i < 4; ++i)
      policy.bytes[kSecureIdOffset + i] = static_cast<uint8_t>(secureId >> (8 * i));
    return policy;
  }

  void ReadSettings() {
    for (lexer_.SkipBlanksAndComments(); !lexer_.AtEnd(); lexer_.SkipBlanksAndComments())
      ReadSetting();
  }

  // Settings come in any order; a key given twice is found once all are read, at the later of
  // its two lines, so that a file of many settings needs no lookup per setting.
  void RefuseRepeatedKey() {
    auto& keys = keyPositions_;
    std::sort(keys.begin(), keys.end());
    std::optional<std::pair<size_t, uint32_t>> first;  // position, key
    for (size_t i = 1; i < keys.size(); ++i)
      if (keys[i].first == keys[i - 1].first && (!first || keys[i].second < first->first))
        first = std::pair{keys[i].second, keys[i].first};
    if (first)
      lexer_.Refuse(first->first, "key " + HexWord(first->second) + " is given a second time");
  }

  // Only what import uses: a comment, or a type the binary form cannot tell from a string.
  void KeepNotes(uint32_t key, std::u16string comment, DeclaredType type) {
    if (comment.empty() && type != DeclaredType::String8 && type != DeclaredType::Binary)
      return;
    result_.notes.insert_or_assign(key, TextSettingNotes{type, std::move(comment)});
  }

  // KEY TYPE VALUE [META] [READ-POLICY] [WRITE-POLICY]
  void ReadSetting() {
    // CommentAbove holds only while the position is still where the last skip ended, so it must be
    // taken before ReadKey moves on.
    const size_t keyAt = lexer_.Position();
    std::u16string comment =
        keepNotes_ == SettingNotes::Keep ? lexer_.CommentAbove() : std::u16string();
    const uint32_t key = ReadKey();
    keyPositions_.emplace_back(key, keyAt);
    lexer_.SkipBlanks();
    const DeclaredType type = ReadType();
    lexer_.SkipBlanks();
    // The metadata starts as 0 until StoredMetadata has resolved it, once the rest of the line has
    // been read.
    PhoneSetting setting{key, 0, ReadValue(type)};
    if (keepNotes_ == SettingNotes::Keep)
      KeepNotes(key, std::move(comment), type);
    MarkItem(kValue);
    std::optional<uint32_t> metadata;
    PolicyPair policies;
    // Only spaces and tabs are skipped, so a CR stays in view. After a CR, a policy word on the
    // next line reaches RefuseAtKey as a key, and RefuseUnexpected explains it through lastItem_
    // == kValue.
    lexer_.SkipSpacesAndTabs();
    // A CR straight after the value ends the setting there, with no metadata and no policy.
    if (!lexer_.At(u'\r')) {
      metadata = ReadSettingMetadata();
      policies = ReadPolicies();
    }
    setting.metadata = StoredMetadata(key, metadata);
    model_.settings.push_back(std::move(setting));
    if (policies.Any())
      AddSettingPolicy(key, std::move(policies));
  }

  // ScanNumber consumes nothing, so on failure the position is still at the key for the message. A
  // number must end at whitespace, so "12abc" is refused.
  uint32_t ReadKey() {
    const ScannedNumber scan = lexer_.ScanNumber();
    if (scan.status != NumberStatus::Read || !lexer_.AtBoundary(lexer_.Position() + scan.length))
      RefuseAtKey();
    lexer_.Advance(scan.length);
    return scan.value;
  }

  // The whole token must match a type name: "integer" is refused, not read as "int".
  DeclaredType ReadType() {
    if (lexer_.AtEnd())
      Refuse("expected a type after the key, found the end of the file");
    const std::u16string_view token = lexer_.Token();
    for (const auto& [name, type] : kTypeNames) {
      if (EqualsIgnoringCase(token, name)) {
        lexer_.Advance(token.size());
        return type;
      }
    }
    Refuse("unknown type " + Found() + "; a setting is int, real, string, string8 or binary");
  }

  // at is where the value starts, so string8 errors point at the value rather than past it.
  SettingValue ReadValue(DeclaredType type) {
    const size_t at = lexer_.Position();
    switch (type) {
      case DeclaredType::Int:
        return lexer_.ReadInt();
      case DeclaredType::Real:
        return lexer_.ReadReal();
      case DeclaredType::String:
        return StoredText{Utf16LeBytes(lexer_.ReadText())};
      case DeclaredType::String8:
        return StoredText{Utf8Bytes(lexer_.ReadText(), at)};
      case DeclaredType::Binary:
        break;
    }
    return StoredText{lexer_.ReadBinary()};
  }

  // The phone's own conversion, except that what it would cut short (it keeps two bytes per
  // character) is refused. A high surrogate at the very end is dropped, as the phone drops it.
  std::vector<uint8_t> Utf8Bytes(std::u16string_view text, size_t at) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(3 * text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      uint32_t point = text[i];
      if (IsHighSurrogate(text[i])) {
        if (text.size() == 1)
          lexer_.Refuse(at, "string8 value is a lone high surrogate, which has no UTF-8 form");
        if (i + 1 == text.size())
          break;
        if (!IsLowSurrogate(text[i + 1]))
          lexer_.Refuse(at, "string8 value has a high surrogate without a low one after it");
        // For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00u);
      }
      AppendUtf8(bytes, point);
    }
    if (bytes.size() > 2 * text.size())
      lexer_.Refuse(at, "string8 value needs " + std::to_string(bytes.size()) +
                            " bytes of UTF-8 where the phone keeps " +
                            std::to_string(2 * text.size()) +
                            " (two per character), so the phone would cut it short");
    return bytes;
  }

  // Read at the current position with no skip, so only metadata on the value's line counts. A
  // non-number, such as a policy word, means there is no metadata.
  std::optional<uint32_t> ReadSettingMetadata() {
    const ScannedNumber scan = lexer_.ScanNumber();
    if (scan.status == NumberStatus::TooLarge)
      Refuse("metadata " + Found() + " is above 0xFFFFFFFF");
    if (scan.status == NumberStatus::NotANumber)
      return std::nullopt;
    lexer_.Advance(scan.length);
    MarkItem("the metadata");
    return scan.value;
  }

  // Metadata written on the setting's line wins. Otherwise the covering range or the default
  // applies. Before the given-flag versions, kMetadataClearedBeforeV2 bits are cleared. From them
  // on, the cleared bits and kMetadataGiven are removed, and kMetadataGiven is set again only when
  // the metadata was written on the setting's line.
  uint32_t StoredMetadata(uint32_t key, std::optional<uint32_t> given) const {
    const uint32_t metadata = given ? *given : RangeMetadataOf(key);
    if (version_ < kFirstVersionWithGivenFlags)
      return metadata & ~kMetadataClearedBeforeV2;
    return (metadata & ~(kMetadataClearedFromV2 | kMetadataGiven)) | (given ? kMetadataGiven : 0);
  }

  uint32_t RangeMetadataOf(uint32_t key) const {
    const auto& ranges = model_.rangeMetadata;
    const auto last = std::find_if(ranges.rbegin(), ranges.rend(), [key](const RangeMetadata& r) {
      return RangeCovers(r.lowKey, r.highKey, r.keyMask, key);
    });
    return last != ranges.rend() ? last->metadata : model_.defaultMetadata;
  }

  // A half the setting leaves out comes from the repository's default, not from a range.
  void AddSettingPolicy(uint32_t key, PolicyPair policies) {
    const bool flagged = version_ >= kFirstVersionWithGivenFlags;
    model_.singlePolicies.push_back({key, flagged && policies.read ? 1u : 0u,
                                     flagged && policies.write ? 1u : 0u,
                                     std::move(policies.read).value_or(model_.defaultRead),
                                     std::move(policies.write).value_or(model_.defaultWrite)});
    MarkItem("the policies");
  }

  // Comments are skipped first, so a comment run before a section word is used up here, and only a
  // full-token match is taken.
  bool TakeWord(std::string_view word) {
    lexer_.SkipBlanksAndComments();
    if (!lexer_.TokenIs(word))
      return false;
    lexer_.Advance(word.size());
    MarkItem(word);
    return true;
  }

  // Where the last thing read ends, so that what follows it on its line can be called junk.
  void MarkItem(std::string_view what) {
    lastItemEnd_ = lexer_.Position();
    lastItem_ = what;
  }

  void Warn(size_t at, const std::string& message) {
    result_.warnings.push_back(lexer_.Located(at, message));
  }

  std::string Found() const { return lexer_.QuotedToken(lexer_.Position()); }

  [[noreturn]] void Refuse(const std::string& message) const {
    lexer_.Refuse(lexer_.Position(), message);
  }

  // A digit on a new line is a key the parser cannot read: "0x1FFFFFFFF" is too large, while
  // "12abc" is not a number. Anything else is left to RefuseUnexpected.
  [[noreturn]] void RefuseAtKey() {
    if (lexer_.AtDigit() && lexer_.LineBreakBetween(lastItemEnd_, lexer_.Position())) {
      const ScannedNumber scan = lexer_.ScanNumber();
      const bool tooLarge = scan.status == NumberStatus::TooLarge &&
                            lexer_.AtBoundary(lexer_.Position() + scan.length);
      Refuse("key " + Found() + (tooLarge ? " is above 0xFFFFFFFF" : " is not a number"));
    }
    RefuseUnexpected("expected a setting key");
  }

  // The phone reads whatever it does not expect as the next key or section and fails there.
  [[noreturn]] void RefuseUnexpected(const std::string& expectation) {
    const std::u16string_view token = lexer_.Token();
    if (lexer_.AtEnd())
      Refuse(expectation + ", found the end of the file");
    if (IsPolicyWord(token) && lastItem_ == kValue &&
        lexer_.LineBreakBetween(lastItemEnd_, lexer_.Position()))
      Refuse("policy " + Found() +
             " on the line after a value without metadata, which ends its setting there; put "
             "the policies on the value's line");
    if (IsPolicyWord(token))
      Refuse("policy " + Found() +
             " out of place: an entry takes at most a read policy and then a write policy "
             "(sid_ before cap_), with no comment between them");
    if (lexer_.TokenIs("[main]") && !hasPlatformSecurity_)
      Refuse("\"[main]\" without a [platsec] section before it");
    if (IsOneOf(token, kSectionWords))
      Refuse(Found() + " out of order or repeated; " + std::string(kSectionOrder));
    if (!lexer_.LineBreakBetween(lastItemEnd_, lexer_.Position()))
      Refuse("unexpected " + Found() + " after " + std::string(lastItem_));
    if (token.front() == u'[')
      Refuse("unknown section " + Found());
    Refuse(expectation + ", found " + Found());
  }

  RepositoryTextLexer lexer_;
  std::optional<uint8_t> requestedVersion_;
  SettingNotes keepNotes_;
  // Stays 1 until ReadProtected sets the version the text is read for.
  uint8_t version_ = 1;
  bool hasPlatformSecurity_ = false;
  size_t lastItemEnd_ = 0;
  std::string_view lastItem_ = "the header";
  // Filled in text order and checked only by RefuseRepeatedKey, after every setting has been read.
  std::vector<std::pair<uint32_t, size_t>> keyPositions_;  // each setting's key and position
  TextRepository result_;
  // Must stay declared after result_, since members are initialized in declaration order and the
  // reference binds to result_.repository.
  PhoneRepository& model_ = result_.repository;
};

// An unsupported requested version is refused before any decoding work begins.
void RefuseUnknownVersion(std::optional<uint8_t> formatVersion, const std::string& fileName) {
  if (formatVersion && *formatVersion > kNewestRepositoryFormat)
    throw TextRepositoryError(fileName + ": format version " + std::to_string(*formatVersion) +
                              " is not one of 0 to 3");
}

}  // namespace

TextRepository ParseTextRepository(std::span<const uint8_t> bytes, uint32_t repositoryUid,
                                   std::optional<uint8_t> formatVersion,
                                   const std::string& fileName, SettingNotes notes) {
  RefuseUnknownVersion(formatVersion, fileName);
  std::vector<std::string> warnings;
  // text is owned here and outlives the temporary parser, whose lexer holds only a view of it.
  const std::u16string text = DecodeRepositoryText(bytes, fileName, warnings);
  return TextRepositoryParser(text, repositoryUid, formatVersion, fileName, std::move(warnings),
                              notes)
      .Parse();
}

TextRepository ParseTextRepository(std::vector<uint8_t>&& bytes, uint32_t repositoryUid,
                                   std::optional<uint8_t> formatVersion,
                                   const std::string& fileName, SettingNotes notes) {
  RefuseUnknownVersion(formatVersion, fileName);
  std::vector<std::string> warnings;
  const std::u16string text = DecodeRepositoryText(bytes, fileName, warnings);
  // A large file's bytes are not held twice while the model grows.
  std::vector<uint8_t>().swap(bytes);
  return TextRepositoryParser(text, repositoryUid, formatVersion, fileName, std::move(warnings),
                              notes)
      .Parse();
}

}  // namespace pw
