// The first place in a block of bytes where a 4-byte record signature stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pw {

// The offset of the first occurrence of the little-endian signature in block, or npos. Keyed on
// the signature's first two bytes, which rarely stand together in compressed or random data; a
// search keyed on one byte (memchr) stops every 256 bytes there, and a recovery scan spent more
// time in those stops than in reading the file.
size_t FindSignatureIn(std::string_view block, uint32_t signature);

}  // namespace pw
