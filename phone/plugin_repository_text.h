// The plugin's own repository file in the text form of a phone's repository, for reading it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/repo_items.h"

namespace pw {

// The bytes "Save plugin" writes as the plugin's repository file, in the text form convert
// writes (UTF-16LE with its byte-order mark, CRLF). Raises what the repository writer raises
// for items it refuses or numbers that do not convert, and the text writer's Error for a text
// longer than a phone's 2048 bytes.
std::vector<uint8_t> PluginRepositoryText(const RepoItems& items, std::u16string_view setUid);

}  // namespace pw
