// Finding and reading the key headers in a repository file's folder.
#include "phone/key_headers_beside.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "platform/errors.h"
#include "platform/file_stream.h"
#include "platform/text.h"

namespace pw {
namespace {

// The largest platform header is a few hundred KiB; anything far beyond is not a key header.
constexpr int64_t kLargestKeyHeader = int64_t{4} << 20;

bool NamedAsHeader(const std::filesystem::path& path) {
  const std::u16string name = PathToUtf16(path.filename());
  return name.size() > 2 && name[name.size() - 2] == u'.' &&
         (name.back() == u'h' || name.back() == u'H');
}

// The regular files named as headers, in name order; none when the folder cannot be listed.
std::vector<std::filesystem::path> HeaderFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> headers;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code unreadable;  // a dangling link is no header, and stops nothing else
    if (NamedAsHeader(it->path()) && it->is_regular_file(unreadable))
      headers.push_back(it->path());
  }
  if (error)
    return {};
  std::sort(headers.begin(), headers.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return headers;
}

std::optional<std::vector<HeaderRepository>> ReadHeader(const std::filesystem::path& path) {
  try {
    FileStream file(path, file_mode::kReadShareAll);
    const int64_t size = file.Size();
    if (size > kLargestKeyHeader)
      return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    file.ReadExact(text.data(), text.size());
    return ParseKeyHeader(text, PathText(path.filename()));
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<std::vector<HeaderRepository>> KeyHeadersBeside(
    const std::filesystem::path& repositoryFile) {
  std::vector<std::vector<HeaderRepository>> headers;
  const std::filesystem::path folder =
      repositoryFile.has_parent_path() ? repositoryFile.parent_path() : ".";
  for (const std::filesystem::path& path : HeaderFilesIn(folder)) {
    auto header = ReadHeader(path);
    if (!header)
      continue;
    // Keys declared outside any repository (a C header's "#define KEY_OK 0x1") would name the
    // settings of every repository: a header picked up unasked counts only for the repositories
    // it names.
    std::erase_if(*header, [](const HeaderRepository& repository) { return !repository.uid; });
    if (!header->empty())
      headers.push_back(std::move(*header));
  }
  return headers;
}

}  // namespace pw
