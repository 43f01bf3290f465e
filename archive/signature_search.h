// The first place in a block of bytes where a 4-byte record signature stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pw {

// The offset of the first occurrence of the little-endian signature in block, or npos. memchr on
// the signature's first byte is fastest where that byte is rare, as in text, but stops every 256
// bytes of compressed or random data, and a recovery scan over such data spent more time in those
// stops than in reading the file; there the search goes by the first two bytes, which rarely
// stand together.
size_t FindSignatureIn(std::string_view block, uint32_t signature);

}  // namespace pw
