// Reading a repository file of either form into the one model.
#include "phone/repository_file.h"

#include <algorithm>
#include <cctype>

#include "phone/binary_repository_reader.h"
#include "phone/binary_repository_writer.h"
#include "platform/file_stream.h"
#include "platform/text.h"
#include "repository/repository_errors.h"
#include "repository/repository_layout.h"

namespace pw {
namespace {

// 1 GiB; ReadRepositoryBytes refuses anything larger before allocating its buffer.
constexpr uint64_t kLargestReadableFile = uint64_t{1} << 30;
constexpr std::string_view kTextStart = "cenrep";

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Past blank space and whole "#" comment lines, as the phone skips them before "cenrep".
size_t FirstWordAt(std::span<const uint8_t> bytes) {
  size_t at = 0;
  // A comment runs to its newline but not past it, and the next pass skips the newline as blank
  // space; a file of only blanks and comments gives its size.
  while (at < bytes.size()) {
    if (std::isspace(bytes[at])) {
      ++at;
    } else if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n')
        ++at;
    } else {
      break;
    }
  }
  return at;
}

bool BeginsWithTextStart(std::span<const uint8_t> bytes) {
  const size_t at = FirstWordAt(bytes);
  // at never passes the size, so the subtraction cannot wrap; fewer than six bytes left means
  // binary.
  if (bytes.size() - at < kTextStart.size())
    return false;
  // Each byte is lowered before comparing, so "CENREP" and "CenRep" also mark text.
  return std::equal(kTextStart.begin(), kTextStart.end(), bytes.begin() + at,
                    [](char word, uint8_t byte) { return word == std::tolower(byte); });
}

std::optional<uint32_t> HexDigits(const std::string& text) {
  // Four bits per digit, first digit highest: "10202BE9" gives 0x10202BE9. Any non-hexadecimal
  // character refuses the whole name.
  uint32_t value = 0;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(c) - 'a' + 10);
  }
  return value;
}

// The header fields of the binary file the repository converts to, which `dump` shows.
void TakeConversionHeader(PhoneRepository& repository) {
  repository.uids[0] = layout::kFirstUid;
  repository.uids[1] = layout::kSecondUid;
  repository.uids[2] = layout::kThirdUid;
  repository.uidChecksum = layout::kUidChecksum;
  repository.rootStream = layout::kRootStreamPosition;
  // The size is that of the binary writer's output for this repository, with the header fields
  // above already set.
  repository.fileSize = WriteBinaryRepository(repository).size();
}

RepositoryFile ReadText(const std::filesystem::path& path, std::vector<uint8_t>&& bytes,
                        const TextOptions& options) {
  // A UID given in the options wins over the file's name; with neither, the error is raised before
  // any parsing.
  const auto uid = options.repositoryUid ? options.repositoryUid : UidFromFileName(path);
  if (!uid)
    throw MissingRepositoryUid(path);
  TextRepository text = ParseTextRepository(std::move(bytes), *uid, options.formatVersion,
                                            PathText(path.filename()), options.notes);
  TakeConversionHeader(text.repository);
  return {RepositoryForm::Text, std::move(text.repository), std::move(text.notes),
          std::move(text.warnings)};
}

}  // namespace

RepositoryForm FormOf(std::span<const uint8_t> bytes) {
  // The UTF-16 little-endian, UTF-16 big-endian and UTF-8 byte-order marks. Empty input, or fewer
  // than six bytes after blanks and comments, reads as binary.
  const bool marked = StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF}) ||
                      StartsWith(bytes, {0xEF, 0xBB, 0xBF});
  return marked || BeginsWithTextStart(bytes) ? RepositoryForm::Text : RepositoryForm::Binary;
}

std::optional<uint32_t> UidFromFileName(const std::filesystem::path& path) {
  const std::string name = PathToUtf8(path.filename());
  constexpr size_t kDigits = 8;
  constexpr std::string_view kExtension = ".txt";
  // A name shorter than twelve characters cannot hold the eight digits and ".txt", so "1020.txt"
  // gives none.
  if (name.size() < kDigits + kExtension.size())
    return std::nullopt;
  const std::string extension = name.substr(name.size() - kExtension.size());
  // Only the name's characters are lowered, against the lower-case ".txt", so any mix of case
  // matches.
  if (!std::equal(extension.begin(), extension.end(), kExtension.begin(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
    return std::nullopt;
  return HexDigits(name.substr(name.size() - kExtension.size() - kDigits, kDigits));
}

MissingRepositoryUid::MissingRepositoryUid(const std::filesystem::path& path)
    : Error(std::string("\"")
                .append(PathText(path))
                .append("\" is a repository text, which does not hold its repository UID, and "
                        "its name does not end in the UID's eight hexadecimal digits and "
                        "\".txt\"")) {}

std::vector<uint8_t> ReadRepositoryBytes(const std::filesystem::path& path) {
  FileStream file(path, file_mode::kReadShareAll);
  const auto size = static_cast<uint64_t>(file.Size());
  if (size > kLargestReadableFile)
    throw RepositoryFileError(
        path, DataError(kLargestReadableFile, "more bytes than any repository file holds"));
  std::vector<uint8_t> bytes(size);
  file.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

RepositoryFile ReadRepositoryFile(const std::filesystem::path& path, const TextOptions& options) {
  std::vector<uint8_t> bytes = ReadRepositoryBytes(path);
  // A text's errors leave ReadText as raised; only the binary reader's DataError is wrapped with
  // the path.
  if (FormOf(bytes) == RepositoryForm::Text)
    return ReadText(path, std::move(bytes), options);
  try {
    // A binary file has no notes or warnings of its own.
    return {RepositoryForm::Binary, ParseBinaryRepository(bytes), {}, {}};
  } catch (const DataError& error) {
    throw RepositoryFileError(path, error);
  }
}

}  // namespace pw
