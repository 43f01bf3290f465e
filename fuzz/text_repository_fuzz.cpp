// Any bytes as a phone's repository text: whatever the reader accepts converts to the binary
// form, back to text and to the binary form again with the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "phone/binary_repository_reader.h"
#include "phone/binary_repository_writer.h"
#include "phone/text_repository_reader.h"
#include "phone/text_repository_writer.h"
#include "platform/errors.h"

namespace {

constexpr uint32_t kRepositoryUid = 0x10202BE9;

std::vector<uint8_t> Converted(std::span<const uint8_t> text) {
  return pw::WriteBinaryRepository(
      pw::ParseTextRepository(text, kRepositoryUid, std::nullopt, "fuzz.txt").repository);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> binary;
  try {
    binary = Converted(std::span(data, size));
  } catch (const pw::Error&) {
    return 0;
  }
  // From here on nothing may fail: the text the writer makes of an accepted file must read
  // back to the same repository.
  const std::vector<uint8_t> text = pw::WriteTextRepository(pw::ParseBinaryRepository(binary));
  if (Converted(text) != binary)
    std::abort();
  return 0;
}
