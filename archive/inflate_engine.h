// Raw deflate decoding and the ZIP CRC-32, behind one interface whatever library does them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pw {

// ISA-L where the build found it (several times faster on x86-64), zlib everywhere.
enum class InflateEngine { kZlib, kIsal };

enum class InflateStatus {
  kProgress,   // more may follow, given more input or output room
  kStreamEnd,  // the final block is done: nothing further belongs to the stream
  kDataError,  // the data are no deflate stream
};

// One raw deflate stream (no zlib or gzip wrapper), decoded piece by piece.
class RawInflater {
 public:
  virtual ~RawInflater() = default;

  // The next input bytes; they must stay valid until they are used up (InputLeft() == 0).
  virtual void SetInput(const unsigned char* data, size_t size) = 0;
  virtual size_t InputLeft() const = 0;

  // Decodes as much as fits into output; produced receives the number of bytes written.
  virtual InflateStatus Inflate(unsigned char* output, size_t capacity, size_t& produced) = 0;
};

// The engines this build holds, its preferred one first.
std::vector<InflateEngine> BuiltInflateEngines();
InflateEngine PreferredInflateEngine();

// Throws std::invalid_argument for an engine the build does not hold.
std::unique_ptr<RawInflater> MakeRawInflater(InflateEngine engine = PreferredInflateEngine());

// zlib's crc32() convention: start from 0, pass each result back in for the next piece.
uint32_t UpdateCrc32(uint32_t crc, const unsigned char* data, size_t size,
                     InflateEngine engine = PreferredInflateEngine());

}  // namespace pw
