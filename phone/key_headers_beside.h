// The key headers lying beside a repository file, which the window takes up unasked.
#pragma once

#include <filesystem>
#include <vector>

#include "phone/key_header.h"

namespace pw {

// Every regular file in the repository file's folder whose name ends in ".h" (any case), in
// name order, as ParseKeyHeader reads it. A header that cannot be read, is larger than any key
// header (4 MiB), or declares no keys is passed over without a word: nobody asked for it, so it
// must never stop the repository file from opening. Only the repositories a header names count:
// keys it declares outside any would name the settings of every repository. A folder that cannot
// be listed gives none.
std::vector<std::vector<HeaderRepository>> KeyHeadersBeside(
    const std::filesystem::path& repositoryFile);

}  // namespace pw
