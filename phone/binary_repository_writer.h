// Writing a phone's binary repository file (.cre), format versions 0 to 3.
#pragma once

#include <cstdint>
#include <vector>

#include "phone/phone_repository.h"

namespace pw {

// The binary file for repository.version (0..3): the fixed 20-byte header
// 37 00 00 10 00 00 00 00 E9 2B 20 10 85 69 77 CC 14 00 00 00, then the root stream (v3 keyspace
// byte from keyspaceType; v2/v3 given words from SettingPolicy::readGiven/writeGiven and
// defaultReadGiven/defaultWriteGiven, 0 when absent; v1+ deleted keys list). Settings and single
// policies are written in the order the model holds them (the model keeps them sorted). Reading
// the result with ParseBinaryRepository gives back the same model (plus header fields).
// Raises Error for a version above 3, and for what the version cannot hold: a keyspace type
// other than 0 below version 3, deleted keys in version 0.
std::vector<uint8_t> WriteBinaryRepository(const PhoneRepository& repository);

}  // namespace pw
