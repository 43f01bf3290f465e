// The repository files of a phone, read for a check, and the check of a plugin on it.
#include "phone/phone_check.h"

#include <map>

#include "phone/hex_text.h"
#include "phone/repository_fit_check.h"
#include "platform/errors.h"

namespace pw {

std::vector<PhoneRepository> ReadPhoneRepositories(const std::vector<std::filesystem::path>& paths,
                                                   std::optional<uint32_t> repositoryUid,
                                                   std::vector<std::string>* warnings) {
  std::vector<PhoneRepository> repositories;
  std::map<uint32_t, std::filesystem::path> seen;
  for (const std::filesystem::path& path : paths) {
    // Setting notes are skipped, because a check needs only the repository and not the text's
    // comments and declared types.
    RepositoryFile file = ReadRepositoryFile(path, {repositoryUid, {}, SettingNotes::Skip});
    // Warnings are appended before the duplicate check, so the later file's warnings are kept even
    // when it raises.
    if (warnings)
      warnings->insert(warnings->end(), file.warnings.begin(), file.warnings.end());
    // Keyed by the UID the repository itself holds, so a binary file and a text of the same
    // repository also collide; the first path is kept for the message.
    const auto [earlier, fresh] = seen.try_emplace(file.repository.repositoryUid, path);
    if (!fresh)
      throw Error("\"" + PathText(path) + "\" and \"" + PathText(earlier->second) +
                  "\" are both repository " + HexWord(earlier->first) +
                  "; give one file per repository");
    repositories.push_back(std::move(file.repository));
  }
  return repositories;
}

std::vector<Finding> CheckOnPhone(const RepoItems& items,
                                  const std::vector<PhoneRepository>& repositories) {
  std::vector<Finding> findings = CheckPluginItems(items);
  // Repository findings follow the plugin's own, moved in rather than copied.
  if (!repositories.empty()) {
    std::vector<Finding> onPhone = CheckAgainstRepositories(items, repositories);
    findings.insert(findings.end(), std::make_move_iterator(onPhone.begin()),
                    std::make_move_iterator(onPhone.end()));
  }
  return findings;
}

}  // namespace pw
