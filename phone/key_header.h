// The repositories and keys a platform key header declares, with what its comments say of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// One value a key's documentation lists, with the words it gives for it.
struct KeyChoice {
  std::u16string text;
  int64_t value = 0;
};

struct HeaderKey {
  std::string constant;  // "KLightSensorInUse"
  uint32_t key = 0;
  std::u16string name;             // "Light sensor in use"
  std::u16string documentation;    // paragraphs and list lines, one a line
  std::vector<KeyChoice> choices;  // two or more, in the listed order; else empty
  std::optional<int64_t> minimum, maximum;
  std::optional<int64_t> maxLength;  // of a string value
};

struct HeaderRepository {
  std::optional<uint32_t> uid;  // none: keys the header declares outside any repository
  std::string constant;         // "KCRUidLightSettings", empty without a uid
  std::vector<HeaderKey> keys;  // in file order
};

// Every repository of a UTF-8 header that declares keys, in file order; declarations it does not
// know are passed over. Raises pw::Error "no repository keys found in <fileName>" without any key.
std::vector<HeaderRepository> ParseKeyHeader(std::string_view text, const std::string& fileName);

}  // namespace pw
