// Whole files in and out, with the tool's error texts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pw {

// Raises FileOpenError when the file cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Raises FileCreateError when the file cannot be written.
void WriteWholeFile(const std::filesystem::path& path, std::string_view text);
// Writes under a temporary name in the same folder, then renames it over path: the file is
// there whole or as it was before. Raises FileCreateError.
void ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes);

// A fresh private folder under the system's temporary folder, removed with what it holds
// when the object goes.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace pw
