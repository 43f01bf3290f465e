// A phone repository's model as text, one line per entry, so that a mismatch in a test shows
// where it is.
#pragma once

#include <string>

#include "phone/phone_repository.h"

namespace pw::test {

// A policy's bytes in hexadecimal.
std::string Shown(const StoredPolicy& policy);

// Every field of the model but the binary file's header; reals in the digits that read back
// the same, deleted keys by count and key.
std::string Describe(const PhoneRepository& r);

}  // namespace pw::test
