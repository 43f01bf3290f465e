// Repository files given to a command, in either form, and the option a text file may need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "phone/key_header.h"
#include "phone/repository_file.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace pw {

// --repository-uid UID: eight hexadecimal digits, "0x" before them or not.
CLI::Option* AddRepositoryUidOption(CLI::App& command, std::optional<uint32_t>& uid);

// The usage error for a text file without its repository UID: error's message and the option.
[[noreturn]] void ThrowRepositoryUidUsage(const MissingRepositoryUid& error);

// Reads the file named by argument; its warnings go to standard error. A text file without
// a repository UID is a usage error.
RepositoryFile ReadRepositoryInput(const std::string& argument, const TextOptions& options);

// The repositories and keys of the key header named by argument.
std::vector<HeaderRepository> ReadKeyHeaderInput(const std::string& argument);

}  // namespace pw
