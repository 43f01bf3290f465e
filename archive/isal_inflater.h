// The ISA-L side of the inflate engine, in builds that found the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/inflate_engine.h"

namespace pw {

std::unique_ptr<RawInflater> MakeIsalInflater();
uint32_t IsalCrc32(uint32_t crc, const unsigned char* data, size_t size);

}  // namespace pw
