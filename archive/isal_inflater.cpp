// Raw inflate and CRC-32 through ISA-L.
#include "archive/isal_inflater.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <limits>

namespace pw {
namespace {

uint32_t Clamped(size_t size) {
  return static_cast<uint32_t>(std::min<size_t>(size, std::numeric_limits<uint32_t>::max()));
}

class IsalInflater final : public RawInflater {
 public:
  // The state holds ISA-L's history and tables (some 100 KiB): on the heap with the object.
  IsalInflater() {
    isal_inflate_init(&state_);
    state_.crc_flag = ISAL_DEFLATE;
  }

  void SetInput(const unsigned char* data, size_t size) override {
    state_.next_in = const_cast<uint8_t*>(data);
    state_.avail_in = Clamped(size);
    rest_ = size - state_.avail_in;
  }

  size_t InputLeft() const override { return state_.avail_in + rest_; }

  InflateStatus Inflate(unsigned char* output, size_t capacity, size_t& produced) override {
    if (state_.avail_in == 0 && rest_ > 0)
      SetInput(state_.next_in, rest_);
    state_.next_out = output;
    state_.avail_out = Clamped(capacity);
    const int status = isal_inflate(&state_);
    produced = Clamped(capacity) - state_.avail_out;
    if (status < 0 || status == ISAL_NEED_DICT)
      return InflateStatus::kDataError;
    if (state_.block_state == ISAL_BLOCK_FINISH)
      return InflateStatus::kStreamEnd;
    return InflateStatus::kProgress;
  }

 private:
  inflate_state state_{};
  size_t rest_ = 0;  // input beyond what one call can take
};

}  // namespace

std::unique_ptr<RawInflater> MakeIsalInflater() {
  return std::make_unique<IsalInflater>();
}

uint32_t IsalCrc32(uint32_t crc, const unsigned char* data, size_t size) {
  return crc32_gzip_refl(crc, data, size);
}

}  // namespace pw
