// The plugin's repository file, made in memory and written again as a phone's text.
#include "phone/plugin_repository_text.h"

#include "phone/binary_repository_reader.h"
#include "phone/text_repository_writer.h"
#include "repository/repository_writer.h"

namespace pw {

// Through the very bytes the package holds, so the text never shows what the save would not.
std::vector<uint8_t> PluginRepositoryText(const RepoItems& items, std::u16string_view setUid) {
  return WriteTextRepository(ParseBinaryRepository(RepositoryFileBytes(setUid, items)));
}

}  // namespace pw
