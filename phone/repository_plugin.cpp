// Reading a phone's repository file and turning its settings into a plugin's items.
#include "phone/repository_plugin.h"

#include <unordered_set>

#include "phone/hex_text.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace pw {
namespace {

// Only keys the file holds give an item words; a documented key it lacks is worth naming, since
// a header of another phone or release is the likely reason, but only where the user looked.
std::map<uint32_t, HeaderKey> HeldDocumentedKeys(const RepositoryPluginOptions& options,
                                                 const PhoneRepository& repository,
                                                 const std::filesystem::path& path,
                                                 std::vector<std::string>& absent) {
  std::unordered_set<uint32_t> held;
  for (const PhoneSetting& setting : repository.settings)
    held.insert(setting.key);
  std::map<uint32_t, HeaderKey> keys = DocumentedKeys(options.headers, repository.repositoryUid);
  for (auto it = keys.begin(); it != keys.end();) {
    const bool isHeld = held.contains(it->first);
    if (!isHeld && InKeyRanges(it->first, options.ranges))
      absent.push_back(it->second.constant + " (" + HexWord(it->first) + ") is not in " +
                       PathText(path.filename()));
    it = isHeld ? std::next(it) : keys.erase(it);
  }
  return keys;
}

}  // namespace

RepositoryPlugin ImportRepositoryPlugin(const std::filesystem::path& path,
                                        const RepositoryPluginOptions& options) {
  RepositoryFile file = ReadRepositoryFile(path, {options.repositoryUid, {}, SettingNotes::Keep});
  const PhoneRepository& repository = file.repository;
  RepositoryPlugin plugin;
  plugin.warnings = std::move(file.warnings);
  const ImportWords words{std::move(file.notes),
                          HeldDocumentedKeys(options, repository, path, plugin.absentHeaderKeys)};
  ImportedSettings imported = ImportedItems(repository, words, options.ranges);
  if (imported.items.empty())
    throw Error(repository.settings.empty()
                    ? "\"" + PathText(path) + "\" holds no settings"
                    : "no setting of \"" + PathText(path) + "\" has a key in the ranges given");
  plugin.items = std::move(imported.items);
  plugin.warnings.insert(plugin.warnings.end(), imported.warnings.begin(), imported.warnings.end());
  plugin.file = PathToUtf16(path.stem());
  plugin.name = Utf8ToUtf16("Repository " + HexWord(repository.repositoryUid));
  return plugin;
}

}  // namespace pw
