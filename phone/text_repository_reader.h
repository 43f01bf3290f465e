// Reading a phone's repository text file (the UTF-16 form its tools convert) into the model.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "phone/phone_repository.h"
#include "platform/errors.h"

namespace pw {

// What a text says of a setting that its binary form forgets.
enum class DeclaredType { Int, Real, String, String8, Binary };

struct TextSettingNotes {
  DeclaredType type = DeclaredType::Int;
  // The run of full-line '#' comment lines directly above the setting's key (blank lines may
  // sit inside it; a section header ends it): each line without its '#' and the whitespace
  // around it, empty lines at either end left out, the lines joined by "\n". Empty if none.
  std::u16string comment;
};

// Whether a reading keeps the notes; only import has a use for them.
enum class SettingNotes { Keep, Skip };

struct TextRepository {
  PhoneRepository repository;  // the model, as the binary conversion holds it
  // By setting key, for the settings with a comment or of type string8 or binary.
  std::map<uint32_t, TextSettingNotes> notes;
  std::vector<std::string> warnings;  // one line each
};

// A text the phone would refuse, or would store otherwise than it reads: one line,
// "<fileName> line <N>: <what was expected or found>".
class TextRepositoryError : public Error {
 public:
  using Error::Error;
};

// bytes: the whole file, UTF-16LE after its byte-order mark (or UTF-8, with a warning).
// fileName: only for messages. formatVersion: the binary layout the model is for (0 to 3);
// without it, 3 for a `protected` text and 1 otherwise. A `protected` text needs version 3.
// The file size, UID triple, checksum and root stream position are left 0.
TextRepository ParseTextRepository(std::span<const uint8_t> bytes, uint32_t repositoryUid,
                                   std::optional<uint8_t> formatVersion,
                                   const std::string& fileName,
                                   SettingNotes notes = SettingNotes::Keep);
// The same, freeing the file's bytes once they are decoded.
TextRepository ParseTextRepository(std::vector<uint8_t>&& bytes, uint32_t repositoryUid,
                                   std::optional<uint8_t> formatVersion,
                                   const std::string& fileName,
                                   SettingNotes notes = SettingNotes::Keep);

}  // namespace pw
