// Reading a phone's binary repository file (.cre), format versions 0 to 3.
#pragma once

#include <cstdint>
#include <span>

#include "phone/phone_repository.h"

namespace pw {

// Reads the whole layout; raises DataError naming the offset of the first fault.
PhoneRepository ParseBinaryRepository(std::span<const uint8_t> file);

// The checksum of a UID triple: CRC-16/XMODEM of the even bytes (low half) and of the odd
// bytes (high half) of the 12 UID bytes.
uint32_t UidTripleChecksum(const uint32_t (&uids)[3]);

}  // namespace pw
