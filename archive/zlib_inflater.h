// The zlib side of the inflate engine: every build has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/inflate_engine.h"

namespace pw {

std::unique_ptr<RawInflater> MakeZlibInflater();
uint32_t ZlibCrc32(uint32_t crc, const unsigned char* data, size_t size);

}  // namespace pw
