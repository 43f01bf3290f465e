// Formats a parsed repository file: keys in hex and decimal, values by type.
#include "cli/repository_dump_output.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

#include "phone/binary_repository_reader.h"
#include "phone/hex_text.h"
#include "phone/security_policy.h"
#include "phone/setting_value_text.h"
#include "platform/text.h"

namespace pw {
namespace {

using nlohmann::ordered_json;

// Shows the key both ways: key 26 gives its hex word followed by " (26)".
std::string KeyText(uint32_t key) {
  return HexWord(key) + " (" + std::to_string(key) + ")";
}

// Phones count time in microseconds since 1 January of year 0; shown as a UTC date when
// it falls in years 1 to 9999.
std::string TimeStampText(int64_t stamp) {
  using namespace std::chrono;
  // The phone stamp that falls at 1970-01-01 00:00 UTC; subtracting it gives microseconds since
  // the Unix epoch, which sys_days also counts from.
  constexpr int64_t kUnixEpochInPhoneTime = 62168256000000000;
  constexpr int64_t kMicrosecondsPerDay = 86400000000;
  constexpr int64_t kFirstDay = -719162;  // 0001-01-01 counted from 1970-01-01
  constexpr int64_t kLastDay = 2932896;   // 9999-12-31
  std::string text = std::to_string(stamp);
  // Zero is shown bare, and so is any stamp below INT64_MIN plus the epoch offset, because the
  // subtraction would overflow for it.
  if (stamp == 0 || stamp < INT64_MIN + kUnixEpochInPhoneTime)
    return text;
  const int64_t sinceEpoch = stamp - kUnixEpochInPhoneTime;
  int64_t day = sinceEpoch / kMicrosecondsPerDay;
  int64_t inDay = sinceEpoch % kMicrosecondsPerDay;
  // Division truncates toward zero, so a stamp before 1970 leaves a negative remainder; borrowing
  // a day keeps inDay within 0..86399999999. For example, sinceEpoch -1 gives day 0 and inDay -1,
  // which becomes day -1 and inDay 86399999999, printed as 1969-12-31 23:59:59.
  if (inDay < 0) {
    inDay += kMicrosecondsPerDay;
    --day;
  }
  // Keeping to four-digit years keeps the year_month_day conversion and the %04d field exact.
  if (day < kFirstDay || day > kLastDay)
    return text;
  const year_month_day date{sys_days{days{day}}};
  // Whole seconds of the day; the leftover microseconds are not shown.
  const int64_t second = inDay / 1000000;
  char when[48];
  std::snprintf(when, sizeof when, " (%04d-%02u-%02u %02lld:%02lld:%02lld UTC)",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long long>(second / 3600),
                static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60));
  return text + when;
}

// Pads the label to 22 columns so the values line up, and a longer label still gets one space:
// "UIDs" gets 18 spaces, while "Default policies given", exactly 22 characters long, gets one.
void AppendLine(std::string& out, const std::string& label, const std::string& value) {
  constexpr size_t kLabelWidth = 22;
  out += label;
  out += std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
  out += value + "\n";
}

std::string PoliciesText(const StoredPolicy& read, const StoredPolicy& write) {
  return "  read: " + PolicyText(read) + "  write: " + PolicyText(write) + "\n";
}

// Writes the count line, then one indented line per policy; the read/write given counts appear
// only for formats that store them.
void AppendPolicies(std::string& out, const std::vector<SettingPolicy>& list, bool given) {
  AppendLine(out, "Single policies", std::to_string(list.size()));
  for (const SettingPolicy& policy : list)
    out += "  key " + HexWord(policy.key) +
           (given ? "  given " + std::to_string(policy.readGiven) + "/" +
                        std::to_string(policy.writeGiven)
                  : "") +
           PoliciesText(policy.read, policy.write);
}

void AppendPolicies(std::string& out, const std::vector<RangePolicy>& list) {
  AppendLine(out, "Range policies", std::to_string(list.size()));
  for (const RangePolicy& policy : list)
    out += "  low key " + HexWord(policy.lowKey) + "  high key " + HexWord(policy.highKey) +
           "  mask " + HexWord(policy.keyMask) + PoliciesText(policy.read, policy.write);
}

// Always writes kind. A decoded secure ID goes under a key named after the kind itself. The
// capabilities list is written even when empty for the "capabilities" kind, and for any other kind
// that lists some. The raw bytes are always added in hex, so even an undecoded policy keeps its
// content.
ordered_json PolicyJson(const StoredPolicy& policy) {
  const PolicyMeaning meaning = DecodePolicy(policy);
  ordered_json json{{"kind", meaning.kind}};
  if (meaning.secureId)
    json[meaning.kind] = HexWord(*meaning.secureId);
  if (meaning.kind == "capabilities" || !meaning.capabilities.empty())
    json["capabilities"] = meaning.capabilities;
  json["bytes"] = HexBytes(policy.bytes);
  return json;
}

ordered_json PoliciesJson(const std::vector<SettingPolicy>& list, bool given) {
  ordered_json json = ordered_json::array();
  for (const SettingPolicy& policy : list) {
    ordered_json entry{{"key", HexWord(policy.key)}};
    if (given) {
      entry["readGiven"] = policy.readGiven;
      entry["writeGiven"] = policy.writeGiven;
    }
    entry["read"] = PolicyJson(policy.read);
    entry["write"] = PolicyJson(policy.write);
    json.push_back(entry);
  }
  return json;
}

ordered_json PoliciesJson(const std::vector<RangePolicy>& list) {
  ordered_json json = ordered_json::array();
  for (const RangePolicy& policy : list)
    json.push_back({{"lowKey", HexWord(policy.lowKey)},
                    {"highKey", HexWord(policy.highKey)},
                    {"keyMask", HexWord(policy.keyMask)},
                    {"read", PolicyJson(policy.read)},
                    {"write", PolicyJson(policy.write)}});
  return json;
}

// The fields that follow depend on the variant's alternative. A string becomes "text" when
// StoredUtf16 accepts its bytes and "hex" otherwise, so a reader must check which of the two
// fields is present.
ordered_json SettingJson(const PhoneSetting& setting) {
  ordered_json json{{"key", HexWord(setting.key)},
                    {"keyDecimal", setting.key},
                    {"metadata", HexWord(setting.metadata)}};
  if (const auto* number = std::get_if<int32_t>(&setting.value)) {
    json["type"] = "integer";
    json["value"] = *number;
  } else if (const auto* real = std::get_if<double>(&setting.value)) {
    json["type"] = "real";
    json["value"] = *real;
  } else {
    const auto& stored = std::get<StoredText>(setting.value);
    json["type"] = "string";
    if (const auto text = StoredUtf16(stored))
      json["text"] = Utf16ToUtf8(*text);
    else
      json["hex"] = HexBytes(stored.bytes);
  }
  return json;
}

}  // namespace

// Lists the fields in the order the reader fills them, one AppendLine each; every list is a count
// line followed by its entries indented by two spaces.
std::string RepositoryDumpText(const PhoneRepository& dump) {
  std::string out;
  AppendLine(out, "File size", std::to_string(dump.fileSize) + " bytes");
  // Recomputes the checksum from the three UIDs and compares it with the stored word, so a damaged
  // header shows "(wrong)" instead of failing.
  const bool checksumGood = dump.uidChecksum == UidTripleChecksum(dump.uids);
  AppendLine(out, "UIDs",
             HexWord(dump.uids[0]) + " " + HexWord(dump.uids[1]) + " " + HexWord(dump.uids[2]));
  AppendLine(out, "UID checksum",
             HexWord(dump.uidChecksum) + (checksumGood ? " (correct)" : " (wrong)"));
  AppendLine(out, "Root stream at", std::to_string(dump.rootStream));
  AppendLine(out, "Format version", std::to_string(dump.version));
  AppendLine(out, "Repository UID", HexWord(dump.repositoryUid));
  // Only formats from kFirstVersionWithKeyspace store a keyspace type, so older files show no such
  // line.
  if (dump.keyspaceType)
    AppendLine(out, "Keyspace type", std::to_string(*dump.keyspaceType));
  AppendLine(out, "Owner UID", HexWord(dump.owner));
  // Older formats store no given counts, so neither the per-policy counts nor the default line
  // appear for them; value_or(0) shows 0 for a count that is absent.
  const bool given = dump.version >= kFirstVersionWithGivenFlags;
  AppendPolicies(out, dump.singlePolicies, given);
  AppendPolicies(out, dump.rangePolicies);
  AppendLine(out, "Default read policy", PolicyText(dump.defaultRead));
  AppendLine(out, "Default write policy", PolicyText(dump.defaultWrite));
  if (given)
    AppendLine(out, "Default policies given",
               std::to_string(dump.defaultReadGiven.value_or(0)) + "/" +
                   std::to_string(dump.defaultWriteGiven.value_or(0)));
  AppendLine(out, "Default metadata", HexWord(dump.defaultMetadata));
  AppendLine(out, "Range metadata", std::to_string(dump.rangeMetadata.size()));
  for (const RangeMetadata& range : dump.rangeMetadata)
    out += "  low key " + HexWord(range.lowKey) + "  high key " + HexWord(range.highKey) +
           "  mask " + HexWord(range.keyMask) + "  metadata " + HexWord(range.metadata) + "\n";
  // The raw stamp, with a UTC date appended when it converts.
  AppendLine(out, "Time stamp", TimeStampText(dump.timeStamp));
  AppendLine(out, "Settings", std::to_string(dump.settings.size()));
  for (const PhoneSetting& setting : dump.settings)
    out += "  " + KeyText(setting.key) + "  metadata " + HexWord(setting.metadata) + "  " +
           SettingValueText(setting) + "\n";
  // The list exists only for formats that store deleted keys, so an older file gets no section at
  // all rather than a zero count.
  if (dump.deletedKeys) {
    AppendLine(out, "Deleted keys", std::to_string(dump.deletedKeys->size()));
    for (uint32_t key : *dump.deletedKeys)
      out += "  " + KeyText(key) + "\n";
  }
  return out;
}

// Gives the same content as the text form. ordered_json keeps insertion order, so the keys follow
// the file's order; UIDs, keys and metadata become hex strings, while sizes, counts and the
// version stay numbers.
std::string RepositoryDumpJson(const PhoneRepository& dump) {
  ordered_json json{{"fileSize", dump.fileSize},
                    {"uids", {HexWord(dump.uids[0]), HexWord(dump.uids[1]), HexWord(dump.uids[2])}},
                    {"uidChecksum", HexWord(dump.uidChecksum)},
                    {"uidChecksumCorrect", dump.uidChecksum == UidTripleChecksum(dump.uids)},
                    {"rootStream", dump.rootStream},
                    {"version", dump.version}};
  json["repositoryUid"] = HexWord(dump.repositoryUid);
  if (dump.keyspaceType)
    json["keyspaceType"] = *dump.keyspaceType;
  json["owner"] = HexWord(dump.owner);
  const bool given = dump.version >= kFirstVersionWithGivenFlags;
  json["singlePolicies"] = PoliciesJson(dump.singlePolicies, given);
  json["rangePolicies"] = PoliciesJson(dump.rangePolicies);
  json["defaultReadPolicy"] = PolicyJson(dump.defaultRead);
  json["defaultWritePolicy"] = PolicyJson(dump.defaultWrite);
  if (given) {
    json["defaultReadGiven"] = dump.defaultReadGiven.value_or(0);
    json["defaultWriteGiven"] = dump.defaultWriteGiven.value_or(0);
  }
  json["defaultMetadata"] = HexWord(dump.defaultMetadata);
  ordered_json ranges = ordered_json::array();
  for (const RangeMetadata& range : dump.rangeMetadata)
    ranges.push_back({{"lowKey", HexWord(range.lowKey)},
                      {"highKey", HexWord(range.highKey)},
                      {"keyMask", HexWord(range.keyMask)},
                      {"metadata", HexWord(range.metadata)}});
  json["rangeMetadata"] = ranges;
  // Only the raw number; the JSON carries no converted date.
  json["timeStamp"] = dump.timeStamp;
  ordered_json settings = ordered_json::array();
  for (const PhoneSetting& setting : dump.settings)
    settings.push_back(SettingJson(setting));
  json["settings"] = settings;
  if (dump.deletedKeys) {
    ordered_json deleted = ordered_json::array();
    for (uint32_t key : *dump.deletedKeys)
      deleted.push_back({{"key", HexWord(key)}, {"keyDecimal", key}});
    json["deletedKeys"] = deleted;
  }
  // Indented by two spaces and ended with a newline, like the text form.
  return json.dump(2) + "\n";
}

}  // namespace pw
