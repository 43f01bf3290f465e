// Raw inflate and CRC-32 through zlib.
#include "archive/zlib_inflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace pw {
namespace {

// zlib counts in uInt; larger pieces go through in several calls.
uInt Clamped(size_t size) {
  return static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
}

class ZlibInflater final : public RawInflater {
 public:
  ZlibInflater() {
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
      throw std::bad_alloc();
  }
  ~ZlibInflater() override { inflateEnd(&stream_); }
  ZlibInflater(const ZlibInflater&) = delete;
  ZlibInflater& operator=(const ZlibInflater&) = delete;

  void SetInput(const unsigned char* data, size_t size) override {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = Clamped(size);
    rest_ = size - stream_.avail_in;
  }

  size_t InputLeft() const override { return stream_.avail_in + rest_; }

  InflateStatus Inflate(unsigned char* output, size_t capacity, size_t& produced) override {
    if (stream_.avail_in == 0 && rest_ > 0)
      SetInput(stream_.next_in, rest_);
    stream_.next_out = output;
    stream_.avail_out = Clamped(capacity);
    const int status = inflate(&stream_, Z_NO_FLUSH);
    produced = Clamped(capacity) - stream_.avail_out;
    if (status == Z_STREAM_END)
      return InflateStatus::kStreamEnd;
    // Z_BUF_ERROR only says that no progress was possible with what was given.
    if (status == Z_OK || status == Z_BUF_ERROR)
      return InflateStatus::kProgress;
    return InflateStatus::kDataError;
  }

 private:
  z_stream stream_{};
  size_t rest_ = 0;  // input beyond what one zlib call can take
};

}  // namespace

std::unique_ptr<RawInflater> MakeZlibInflater() {
  return std::make_unique<ZlibInflater>();
}

uint32_t ZlibCrc32(uint32_t crc, const unsigned char* data, size_t size) {
  uLong value = crc;
  while (size > 0) {
    const uInt piece = Clamped(size);
    value = crc32(value, data, piece);
    data += piece;
    size -= piece;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace pw
