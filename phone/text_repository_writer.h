// Writing a phone's repository text file, the UTF-16 form its tools convert to the binary file.
#pragma once

#include <cstdint>
#include <vector>

#include "phone/phone_repository.h"

namespace pw {

// The repository as the phone's text file: UTF-16LE with its byte-order mark, every line ending
// CRLF. Read back, a version 1 repository gives the same binary file. What a text cannot say
// raises Error naming the key or range: a policy no text form reads back as (vendor ID, unknown
// kind or length, an unnamed capability, capabilities after an unused slot), metadata the
// reading would change, a real that is not finite, -0 or subnormal, a value over 2048 bytes, a
// range with both a high key and a mask, a policy without its setting, keys not ascending,
// deleted keys.
std::vector<uint8_t> WriteTextRepository(const PhoneRepository& repository);

}  // namespace pw
