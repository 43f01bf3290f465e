// Decoding the eight-byte security policies of a repository file.
#include "phone/security_policy.h"

#include <span>

#include "phone/capabilities.h"
#include "phone/hex_text.h"
#include "phone/policy_layout.h"
#include "platform/byte_cursor.h"

namespace pw {
namespace {

// Names each capability byte in [from, to) in slot order and skips bytes equal to kNoCapability,
// so a list padded out with kNoCapability yields only the capabilities actually named.
void AddCapabilities(const std::vector<uint8_t>& bytes, size_t from, size_t to,
                     PolicyMeaning& meaning) {
  for (size_t i = from; i < to; ++i)
    if (bytes[i] != kNoCapability)
      meaning.capabilities.push_back(CapabilityName(bytes[i]));
}

// Reads the 32-bit word that begins at kSecureIdOffset. The text reader's SecureIdPolicy stores
// its SID there low byte first.
uint32_t SecureId(const std::vector<uint8_t>& bytes) {
  ByteCursor in{std::span(bytes).subspan(kSecureIdOffset)};
  return in.U32();
}

}  // namespace

// The length check comes first, so every later index into bytes stays inside the kPolicySize
// bytes. A type byte that matches no case leaves the "unknown" kind with no capabilities and no
// secure ID.
PolicyMeaning DecodePolicy(const StoredPolicy& policy) {
  const auto& bytes = policy.bytes;
  PolicyMeaning meaning{"unknown", {}, {}};
  if (bytes.size() != kPolicySize)
    return meaning;
  switch (static_cast<PolicyType>(bytes[0])) {
    case PolicyType::Fail:
      meaning.kind = "fail";
      break;
    case PolicyType::Pass:
      meaning.kind = "pass";
      break;
    case PolicyType::ThreeCaps:
      meaning.kind = "capabilities";
      // ThreeCaps keeps its capabilities before the secure-ID offset, while SevenCaps reads every
      // byte after the type.
      AddCapabilities(bytes, 1, kSecureIdOffset, meaning);
      break;
    case PolicyType::SevenCaps:
      meaning.kind = "capabilities";
      AddCapabilities(bytes, 1, kPolicySize, meaning);
      break;
    case PolicyType::Sid:
    case PolicyType::Vid:
      // Sid and Vid share one layout, a secure ID plus capability slots before it, so only the
      // kind text differs.
      meaning.kind = static_cast<PolicyType>(bytes[0]) == PolicyType::Sid ? "sid" : "vid";
      meaning.secureId = SecureId(bytes);
      AddCapabilities(bytes, 1, kSecureIdOffset, meaning);
      break;
    default:
      break;
  }
  return meaning;
}

std::string PolicyText(const StoredPolicy& policy) {
  const PolicyMeaning meaning = DecodePolicy(policy);
  if (meaning.kind == "unknown")
    return "unknown, bytes " + HexBytes(policy.bytes);
  std::string text = meaning.kind;
  if (meaning.secureId)
    text.append(" ").append(HexWord(*meaning.secureId));
  // The first capability follows " with " when a secure ID was printed and a single space
  // otherwise; each later one follows ", ".
  for (size_t i = 0; i < meaning.capabilities.size(); ++i)
    text += (i == 0 ? (meaning.secureId ? " with " : " ") : ", ") + meaning.capabilities[i];
  // A capability policy whose slots all hold kNoCapability would otherwise print only
  // "capabilities".
  if (meaning.kind == "capabilities" && meaning.capabilities.empty())
    text += " (none)";
  return text;
}

std::optional<std::string> WriteRequirement(const StoredPolicy& policy) {
  const PolicyMeaning meaning = DecodePolicy(policy);
  // These two cases ask nothing of a writer, so they give no text at all.
  if (meaning.kind == "pass" || (meaning.kind == "capabilities" && meaning.capabilities.empty()))
    return std::nullopt;
  if (meaning.kind == "fail")
    return "writing is always refused";
  if (meaning.kind == "unknown")
    return "writing is under a policy of unknown kind, bytes " + HexBytes(policy.bytes);
  return "writing needs " + PolicyText(policy);
}

}  // namespace pw
