// Choosing the inflate engine: ISA-L where the build has it, else zlib.
#include "archive/inflate_engine.h"

#include <stdexcept>

#include "archive/zlib_inflater.h"
#ifdef PW_HAVE_ISAL
#include "archive/isal_inflater.h"
#endif

namespace pw {

std::vector<InflateEngine> BuiltInflateEngines() {
#ifdef PW_HAVE_ISAL
  return {InflateEngine::kIsal, InflateEngine::kZlib};
#else
  return {InflateEngine::kZlib};
#endif
}

InflateEngine PreferredInflateEngine() {
#ifdef PW_HAVE_ISAL
  return InflateEngine::kIsal;
#else
  return InflateEngine::kZlib;
#endif
}

// Asking for kIsal in a build without ISA-L leaves the switch through the break and reaches the
// throw below.
std::unique_ptr<RawInflater> MakeRawInflater(InflateEngine engine) {
  switch (engine) {
    case InflateEngine::kZlib:
      return MakeZlibInflater();
    case InflateEngine::kIsal:
#ifdef PW_HAVE_ISAL
      return MakeIsalInflater();
#else
      break;
#endif
  }
  throw std::invalid_argument("inflate engine not in this build");
}

// The engine also picks the library that computes the sum. An engine this build lacks throws
// rather than falling back to zlib.
uint32_t UpdateCrc32(uint32_t crc, const unsigned char* data, size_t size, InflateEngine engine) {
#ifdef PW_HAVE_ISAL
  if (engine == InflateEngine::kIsal)
    return IsalCrc32(crc, data, size);
#endif
  if (engine == InflateEngine::kZlib)
    return ZlibCrc32(crc, data, size);
  throw std::invalid_argument("CRC engine not in this build");
}

}  // namespace pw
