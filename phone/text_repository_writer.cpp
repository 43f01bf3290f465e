// The phone's repository text, laid out as the platform's own converter lays it out, but so that
// reading it back always gives the same repository.
#include "phone/text_repository_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "phone/capabilities.h"
#include "phone/hex_text.h"
#include "phone/policy_layout.h"
#include "phone/security_policy.h"
#include "phone/setting_value_text.h"
#include "platform/errors.h"

namespace pw {
namespace {

constexpr size_t kLongestString = 1024;  // UTF-16 units, after unescaping
constexpr size_t kLongestBinary = 2048;  // bytes

struct Access {
  const char* suffix;  // of the keywords: cap_rd, sid_wr
  const char* name;
};
constexpr Access kRead{"rd", "read"};
constexpr Access kWrite{"wr", "write"};

[[noreturn]] void Refuse(const std::string& subject, const std::string& reason) {
  throw Error(subject + " cannot be written as text: " + reason);
}

std::string KeySubject(uint32_t key) {
  return "Key " + HexWord(key);
}

std::string RangeSubject(const char* kind, uint32_t low, uint32_t high, uint32_t mask) {
  std::string subject = std::string("The ") + kind + " range " + HexWord(low);
  if (high != 0)
    subject += " to " + HexWord(high);
  if (mask != 0)
    subject += " mask " + HexWord(mask);
  return subject;
}

void Append(std::u16string& out, std::string_view ascii) {
  out.append(ascii.begin(), ascii.end());
}

void EndLine(std::u16string& out, int blankLines = 0) {
  for (int line = 0; line <= blankLines; ++line)
    Append(out, "\r\n");
}

template <typename Number>
void AppendDecimal(std::u16string& out, Number value) {
  char digits[24];
  Append(out, {digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr});
}

// "0x" and upper-case digits, at least width of them.
void AppendHex(std::u16string& out, uint32_t value, int width = 1) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "0x%0*X", width, value);
  Append(out, {digits, static_cast<size_t>(length)});
}

std::string CapabilityList(const char* keyword, const std::vector<std::string>& names) {
  std::string list = keyword;
  for (size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "=" : ",") + names[i];
  return list;
}

// The text reader lays a policy out in one way only: a capability list always as the
// seven-capability kind (which demands the same as the three-capability kind), capabilities
// packed from the front, every unused byte FF. Other bytes would come back changed.
void CheckPolicyReadsBack(const StoredPolicy& policy, const PolicyMeaning& meaning, Access access,
                          const std::string& subject) {
  const std::string what = std::string("its ") + access.name + " policy";
  if (meaning.kind == "capabilities" && meaning.capabilities.empty())
    Refuse(subject, what + " lists no capability, which no text gives");
  std::vector<uint8_t> stored = policy.bytes;
  if (stored[0] == static_cast<uint8_t>(PolicyType::ThreeCaps))
    stored[0] = static_cast<uint8_t>(PolicyType::SevenCaps);
  std::vector<uint8_t> readBack(kPolicySize, kNoCapability);
  readBack[0] = stored[0];
  for (size_t i = 0; i < meaning.capabilities.size(); ++i) {
    const std::string& name = meaning.capabilities[i];
    const auto number = CapabilityNumber(std::u16string(name.begin(), name.end()));
    if (!number)
      Refuse(subject, what + " holds " + name + ", which has no name in a text");
    readBack[1 + i] = *number;
  }
  for (size_t i = 0; meaning.secureId && i < 4; ++i)
    readBack[kSecureIdOffset + i] = static_cast<uint8_t>(*meaning.secureId >> (8 * i));
  if (stored != readBack)
    Refuse(subject,
           what + " " + HexBytes(policy.bytes) + " would read back as " + HexBytes(readBack));
}

std::string PolicyText(const StoredPolicy& policy, Access access, const std::string& subject) {
  if (policy.bytes.size() != kPolicySize)
    Refuse(subject, std::string("its ") + access.name + " policy has " +
                        std::to_string(policy.bytes.size()) + " bytes, not " +
                        std::to_string(kPolicySize));
  const PolicyMeaning meaning = DecodePolicy(policy);
  const std::string capabilities = std::string("cap_") + access.suffix;
  std::string text;
  if (meaning.kind == "fail") {
    text = capabilities + "=alwaysfail";
  } else if (meaning.kind == "pass") {
    text = capabilities + "=alwayspass";
  } else if (meaning.kind == "capabilities") {
    text = CapabilityList(capabilities.c_str(), meaning.capabilities);
  } else if (meaning.kind == "sid") {
    text = std::string("sid_") + access.suffix + "=" + std::to_string(*meaning.secureId);
    if (!meaning.capabilities.empty())
      text.append(" ").append(CapabilityList(capabilities.c_str(), meaning.capabilities));
  } else {
    Refuse(subject, std::string("its ") + access.name + " policy " + HexBytes(policy.bytes) +
                        (meaning.kind == "vid" ? " checks a vendor ID" : " is of no known kind") +
                        ", which no text gives");
  }
  CheckPolicyReadsBack(policy, meaning, access, subject);
  return text;
}

// The given halves of a pair of policies, separated by a space.
void AppendPolicies(std::u16string& out, const StoredPolicy& read, bool readGiven,
                    const StoredPolicy& write, bool writeGiven, const std::string& subject) {
  if (readGiven)
    Append(out, PolicyText(read, kRead, subject));
  if (readGiven && writeGiven)
    Append(out, " ");
  if (writeGiven)
    Append(out, PolicyText(write, kWrite, subject));
}

// A range line's keys: "LOW HIGH", or "LOW mask = MASK" when the high key is 0, the low and the
// mask then padded as the platform pads them in policy ranges.
void AppendRangeKeys(std::u16string& out, uint32_t low, uint32_t high, uint32_t mask,
                     int maskFormWidth, const std::string& subject) {
  if (high != 0 && mask != 0)
    Refuse(subject, "a text range has either a high key or a mask, not both");
  AppendHex(out, low, high == 0 ? maskFormWidth : 1);
  if (high == 0) {
    Append(out, " mask = ");
    AppendHex(out, mask, maskFormWidth);
  } else {
    Append(out, " ");
    AppendHex(out, high);
  }
}

void AppendHeader(std::u16string& out, const PhoneRepository& repository) {
  Append(out, "cenrep");
  EndLine(out);
  Append(out, "version 1");
  EndLine(out, 1);
  if (repository.keyspaceType == 1) {
    Append(out, "protected");
    EndLine(out, 2);
  }
  if (repository.owner != 0) {
    Append(out, "[owner]");
    EndLine(out);
    AppendHex(out, repository.owner, 8);
    EndLine(out, 1);
  }
  if (repository.timeStamp != 0) {
    Append(out, "[timestamp]");
    EndLine(out);
    AppendDecimal(out, repository.timeStamp);
    EndLine(out, 1);
  }
}

// The default comes first even when it is 0: without it, the first range's low key would be
// read as the default.
void AppendDefaultMetadata(std::u16string& out, const PhoneRepository& repository) {
  if (repository.defaultMetadata == 0 && repository.rangeMetadata.empty())
    return;
  Append(out, "[defaultmeta]");
  EndLine(out);
  AppendHex(out, repository.defaultMetadata);
  EndLine(out);
  for (const RangeMetadata& range : repository.rangeMetadata) {
    AppendRangeKeys(out, range.lowKey, range.highKey, range.keyMask, 1,
                    RangeSubject("metadata", range.lowKey, range.highKey, range.keyMask));
    Append(out, " ");
    AppendHex(out, range.metadata, 8);
    EndLine(out);
  }
  EndLine(out, 1);
}

void AppendPlatformSecurity(std::u16string& out, const PhoneRepository& repository) {
  const bool hasGivenFlags = repository.version >= kFirstVersionWithGivenFlags;
  Append(out, "[platsec]");
  EndLine(out);
  AppendPolicies(
      out, repository.defaultRead, !hasGivenFlags || repository.defaultReadGiven.value_or(0) != 0,
      repository.defaultWrite, !hasGivenFlags || repository.defaultWriteGiven.value_or(0) != 0,
      "The default policy");
  EndLine(out);
  for (const RangePolicy& range : repository.rangePolicies) {
    const std::string subject = RangeSubject("policy", range.lowKey, range.highKey, range.keyMask);
    AppendRangeKeys(out, range.lowKey, range.highKey, range.keyMask, 8, subject);
    Append(out, " ");
    AppendPolicies(out, range.read, true, range.write, true, subject);
    EndLine(out);
  }
  EndLine(out, 1);
  Append(out, "[main]");
  EndLine(out);
}

// Escapes the text reader undoes; a control character without one makes the value binary.
char EscapeLetter(char16_t unit) {
  switch (unit) {
    case u'\0':
      return '0';
    case u'\a':
      return 'a';
    case u'\b':
      return 'b';
    case u'\t':
      return 't';
    case u'\n':
      return 'n';
    case u'\v':
      return 'v';
    case u'\f':
      return 'f';
    case u'\r':
      return 'r';
    case u'\\':
      return '\\';
    case u'"':
      return '"';
    default:
      return 0;
  }
}

bool IsControl(char16_t unit) {
  return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

bool ReadsAsString(std::u16string_view text) {
  if (text.empty() || text.size() > kLongestString)
    return false;
  for (const char16_t unit : text)
    if ((IsControl(unit) && EscapeLetter(unit) == 0) || unit == 0xFFFE || unit == 0xFFFF)
      return false;
  return true;
}

void AppendQuoted(std::u16string& out, std::u16string_view text) {
  out += u'"';
  for (const char16_t unit : text) {
    if (const char letter = EscapeLetter(unit)) {
      out += u'\\';
      out += static_cast<char16_t>(letter);
    } else {
      out += unit;
    }
  }
  out += u'"';
}

void AppendStoredText(std::u16string& out, const StoredText& stored, const std::string& subject) {
  if (const auto text = StoredUtf16(stored); text && ReadsAsString(*text)) {
    Append(out, "string ");
    AppendQuoted(out, *text);
    return;
  }
  if (stored.bytes.size() > kLongestBinary)
    Refuse(subject, "its value of " + std::to_string(stored.bytes.size()) +
                        " bytes is longer than the " + std::to_string(kLongestBinary) +
                        " bytes a text value holds");
  Append(out, "binary ");
  Append(out, stored.bytes.empty() ? "-" : HexBytes(stored.bytes));
}

// The shortest digits that read back as the same double.
void AppendReal(std::u16string& out, double value, const std::string& subject) {
  if (!std::isfinite(value))
    Refuse(subject, "its real value is not a finite number");
  if (value == 0 && std::signbit(value))
    Refuse(subject, "its real value is -0, which reads back as 0");
  // Reading a number this small counts as underflow, and the phone refuses the whole file.
  if (std::fpclassify(value) == FP_SUBNORMAL)
    Refuse(subject, "its real value is smaller than a text can give");
  char digits[32];
  Append(out, "real ");
  Append(out, {digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr});
}

void AppendValue(std::u16string& out, const PhoneSetting& setting, const std::string& subject) {
  if (const auto* number = std::get_if<int32_t>(&setting.value)) {
    Append(out, "int ");
    AppendDecimal(out, *number);
  } else if (const auto* real = std::get_if<double>(&setting.value)) {
    AppendReal(out, *real, subject);
  } else {
    AppendStoredText(out, std::get<StoredText>(setting.value), subject);
  }
}

// Up to version 1 every setting line gives its metadata. From version 2 on a line gives only
// metadata the text gave (bit 30) or that has bit 31 set; the ranges or default give the rest.
// The phone's own writer gives a zero there too, which reads back as given: left out, the
// line reads back as the file holds it.
void AppendMetadata(std::u16string& out, const PhoneRepository& repository, uint32_t metadata,
                    const std::string& subject) {
  const bool hasGivenFlags = repository.version >= kFirstVersionWithGivenFlags;
  const uint32_t cleared = hasGivenFlags ? kMetadataClearedFromV2 : kMetadataClearedBeforeV2;
  if ((metadata & cleared) != 0)
    Refuse(subject, "its metadata " + HexWord(metadata) + " has bits of " + HexWord(cleared) +
                        " set, which reading a text clears");
  if (metadata == 0 && !hasGivenFlags) {
    Append(out, " 0");
  } else if (!hasGivenFlags || (metadata & (kMetadataGiven | kMetadataBit31)) != 0) {
    Append(out, " ");
    AppendHex(out, metadata);
  }
}

void AppendSetting(std::u16string& out, const PhoneRepository& repository,
                   const PhoneSetting& setting, const SettingPolicy* policy) {
  const std::string subject = KeySubject(setting.key);
  AppendDecimal(out, setting.key);
  Append(out, " ");
  AppendValue(out, setting, subject);
  AppendMetadata(out, repository, setting.metadata, subject);
  if (policy) {
    const bool hasGivenFlags = repository.version >= kFirstVersionWithGivenFlags;
    const bool readGiven = !hasGivenFlags || policy->readGiven != 0;
    const bool writeGiven = !hasGivenFlags || policy->writeGiven != 0;
    if (readGiven || writeGiven)
      Append(out, " ");
    AppendPolicies(out, policy->read, readGiven, policy->write, writeGiven, subject);
  }
  EndLine(out);
}

[[noreturn]] void RefuseUnpairedPolicy(uint32_t key) {
  Refuse(KeySubject(key), "its policy has no setting line of its own to go on");
}

// Settings and their policies are both in ascending key order, so one pass pairs them; a
// policy left unpaired has no line to go on.
void AppendSettings(std::u16string& out, const PhoneRepository& repository) {
  auto policy = repository.singlePolicies.begin();
  const auto policiesEnd = repository.singlePolicies.end();
  for (size_t i = 0; i < repository.settings.size(); ++i) {
    const PhoneSetting& setting = repository.settings[i];
    if (i > 0 && setting.key <= repository.settings[i - 1].key)
      Refuse(KeySubject(setting.key), "it follows key " + HexWord(repository.settings[i - 1].key) +
                                          "; settings must be in ascending key order, each once");
    if (policy != policiesEnd && policy->key < setting.key)
      RefuseUnpairedPolicy(policy->key);
    const bool hasPolicy = policy != policiesEnd && policy->key == setting.key;
    AppendSetting(out, repository, setting, hasPolicy ? &*policy : nullptr);
    policy += hasPolicy ? 1 : 0;
  }
  if (policy != policiesEnd)
    RefuseUnpairedPolicy(policy->key);
}

std::vector<uint8_t> Utf16LeWithMark(std::u16string_view text) {
  std::vector<uint8_t> bytes(2 + 2 * text.size());
  bytes[0] = 0xFF;
  bytes[1] = 0xFE;
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 + 2 * i] = static_cast<uint8_t>(text[i]);
    bytes[3 + 2 * i] = static_cast<uint8_t>(text[i] >> 8);
  }
  return bytes;
}

}  // namespace

std::vector<uint8_t> WriteTextRepository(const PhoneRepository& repository) {
  if (repository.deletedKeys && !repository.deletedKeys->empty())
    Refuse("The repository", "a text has no place for its " +
                                 std::to_string(repository.deletedKeys->size()) + " deleted keys");
  std::u16string text;
  text.reserve(256 + 48 * repository.settings.size() + 80 * repository.singlePolicies.size());
  AppendHeader(text, repository);
  AppendDefaultMetadata(text, repository);
  AppendPlatformSecurity(text, repository);
  AppendSettings(text, repository);
  return Utf16LeWithMark(text);
}

}  // namespace pw
