// A phone's repository file as a plugin: what `import` writes and the window opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/repo_item.h"
#include "phone/key_header.h"
#include "phone/key_headers_beside.h"  // where a window takes its headers from
#include "phone/repository_file.h"     // MissingRepositoryUid, which callers catch
#include "phone/repository_import.h"

namespace pw {

struct RepositoryPluginOptions {
  std::optional<uint32_t> repositoryUid;               // a text file's; else from its name
  std::vector<KeyRange> ranges;                        // empty: every setting
  std::vector<std::vector<HeaderRepository>> headers;  // key headers, first naming a key wins
};

struct RepositoryPlugin {
  std::u16string file;  // the repository file's name without its extension
  std::u16string name;  // "Repository 0x<UID>"
  std::u16string uid = u"00000";
  std::vector<TRepo> items;
  std::vector<std::string> warnings;          // the file's reading and the import's, one line each
  std::vector<std::string> absentHeaderKeys;  // "KFooMissing (0x00000010) is not in 20000010.txt"
};

// One item per setting in the ranges, in key order, with the words of a text file's comments
// and of the headers' keys of the file's repository (see ImportedItems). A header key the file
// does not hold is named in absentHeaderKeys when it lies in the ranges. Raises what
// ReadRepositoryFile raises (MissingRepositoryUid among them), and Error when the file holds
// no settings or none in the ranges.
RepositoryPlugin ImportRepositoryPlugin(const std::filesystem::path& path,
                                        const RepositoryPluginOptions& options);

}  // namespace pw
