// The capability table, kept once for decoding and for reading texts.
#include "phone/capabilities.h"

#include <array>

namespace pw {
namespace {

// A name's index is the capability number that policies store, for example 4 for ReadDeviceData.
// Both lookups below go by position, so this order is the numbering.
constexpr std::array<std::string_view, 20> kCapabilityNames = {"TCB",
                                                               "CommDD",
                                                               "PowerMgmt",
                                                               "MultimediaDD",
                                                               "ReadDeviceData",
                                                               "WriteDeviceData",
                                                               "DRM",
                                                               "TrustedUI",
                                                               "ProtServ",
                                                               "DiskAdmin",
                                                               "NetworkControl",
                                                               "AllFiles",
                                                               "SwEvent",
                                                               "NetworkServices",
                                                               "LocalServices",
                                                               "ReadUserData",
                                                               "WriteUserData",
                                                               "Location",
                                                               "SurroundingsDD",
                                                               "UserEnvironment"};

// Lowers ASCII letters only; every other character stays as it is.
char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Each byte of the name is widened to one UTF-16 unit. This matches text only because every name
// in the table is plain ASCII.
bool SameIgnoringCase(std::string_view name, std::u16string_view text) {
  if (name.size() != text.size())
    return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (Lower(static_cast<char16_t>(name[i])) != Lower(text[i]))
      return false;
  return true;
}

}  // namespace

// Numbers from 20 up have no name, so 25 gives "capability 25".
std::string CapabilityName(uint8_t capability) {
  if (capability < kCapabilityNames.size())
    return std::string(kCapabilityNames[capability]);
  return "capability " + std::to_string(capability);
}

// Compares against each name in numbering order and returns the first match, so u"readdevicedata"
// gives 4. An unknown name gives no number.
std::optional<uint8_t> CapabilityNumber(std::u16string_view name) {
  for (size_t i = 0; i < kCapabilityNames.size(); ++i)
    if (SameIgnoringCase(kCapabilityNames[i], name))
      return static_cast<uint8_t>(i);
  return std::nullopt;
}

}  // namespace pw
