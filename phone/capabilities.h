// The kernel's capability names and numbers, as policies store them and texts name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

// "TCB" for 0 to "UserEnvironment" for 19; "capability N" for a number no name has.
std::string CapabilityName(uint8_t capability);

// The number a name stands for, compared without regard to case ("readdevicedata" too).
std::optional<uint8_t> CapabilityNumber(std::u16string_view name);

}  // namespace pw
