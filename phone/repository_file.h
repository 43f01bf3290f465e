// A phone's repository file in either form, told by its content: the binary file (.cre) or
// the text file (.txt) the phone is initialised from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "phone/phone_repository.h"
#include "phone/text_repository_reader.h"
#include "platform/errors.h"

namespace pw {

enum class RepositoryForm { Binary, Text };

// Text begins with a byte-order mark or, in plain 8-bit text, with "cenrep" after blank and
// comment lines; anything else is read as binary, whose reader names what is wrong with it.
RepositoryForm FormOf(std::span<const uint8_t> bytes);

// The eight hexadecimal digits before ".txt" at the end of a file's name, any case, whatever
// stands before them ("keys_10202BE9.TXT").
std::optional<uint32_t> UidFromFileName(const std::filesystem::path& path);

// A text file whose repository UID is neither given nor in its name. The message says no more:
// each program adds how its user gives the UID.
class MissingRepositoryUid : public Error {
 public:
  explicit MissingRepositoryUid(const std::filesystem::path& path);
};

// What a text file needs beyond itself; a binary file holds both.
struct TextOptions {
  std::optional<uint32_t> repositoryUid;    // else from the file's name
  std::optional<uint8_t> formatVersion;     // else 3 for a protected text, 1 for any other
  SettingNotes notes = SettingNotes::Skip;  // a text's comments and declared types, for import
};

struct RepositoryFile {
  RepositoryForm form = RepositoryForm::Binary;
  // A text file's repository as its binary conversion holds it, header fields included.
  PhoneRepository repository;
  std::map<uint32_t, TextSettingNotes> notes;  // a text file's comments and declared types
  std::vector<std::string> warnings;
};

// Raises the file layer's errors, RepositoryFileError for a damaged binary file,
// TextRepositoryError for a text the phone would refuse, and MissingRepositoryUid.
RepositoryFile ReadRepositoryFile(const std::filesystem::path& path,
                                  const TextOptions& options = {});

// The whole file, refused when it is larger than any repository file.
std::vector<uint8_t> ReadRepositoryBytes(const std::filesystem::path& path);

}  // namespace pw
