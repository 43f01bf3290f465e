// Reading the repository files a command is given, with the tool's usage errors.
#include "cli/repository_input.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

#include "cli/file_text.h"
#include "platform/text.h"

namespace pw {
namespace {

// Accepts up to eight hex digits, with "0x" or "0X" before them or not. "0xABC" gives 0xABC. "0x"
// alone keeps its prefix and fails on the x, and nine digits, a sign or a trailing non-hex
// character also fail.
std::optional<uint32_t> UidNumber(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || text.size() > 8 || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

}  // namespace

// The lambda writes through the caller's uid, which must outlive parsing; bad text throws
// CLI::ValidationError, which CLI11 reports as a usage error naming the option.
CLI::Option* AddRepositoryUidOption(CLI::App& command, std::optional<uint32_t>& uid) {
  return command
      .add_option_function<std::string>(
          "--repository-uid",
          [&uid](const std::string& text) {
            uid = UidNumber(text);
            if (!uid)
              throw CLI::ValidationError("--repository-uid", "\"" + text +
                                                                 "\" is not a UID of up to eight "
                                                                 "hexadecimal digits");
          },
          "the repository UID of a text file (default: the eight hexadecimal digits that end "
          "its name before .txt)")
      ->type_name("UID");
}

void ThrowRepositoryUidUsage(const MissingRepositoryUid& error) {
  throw CLI::ValidationError(std::string(error.what()) + ": give --repository-uid");
}

RepositoryFile ReadRepositoryInput(const std::string& argument, const TextOptions& options) {
  try {
    RepositoryFile file = ReadRepositoryFile(PathFromUtf8(argument), options);
    for (const std::string& warning : file.warnings)
      std::cerr << "warning: " << warning << "\n";
    return file;
  } catch (const MissingRepositoryUid& error) {
    ThrowRepositoryUidUsage(error);
  }
}

std::vector<HeaderRepository> ReadKeyHeaderInput(const std::string& argument) {
  const std::filesystem::path path = PathFromUtf8(argument);
  // Only the file name, not the whole path, goes to the parser for its messages.
  return ParseKeyHeader(ReadWholeFile(path), PathText(path.filename()));
}

}  // namespace pw
