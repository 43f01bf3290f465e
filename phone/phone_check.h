// Checking a plugin against a phone: its repository files read once each, then every finding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/repo_items.h"
#include "phone/phone_repository.h"
#include "phone/repository_file.h"  // MissingRepositoryUid, which callers catch
#include "repository/plugin_check.h"

namespace pw {

// The repositories of the files at paths, in that order. Each file's reading warnings are
// appended to warnings (when given) as it is read, so a caller still has them when a later file
// fails. repositoryUid is every text file's; else each takes its own from its name. Two files of
// one repository would leave it open which the phone holds: Error "\"<later>\" and
// \"<earlier>\" are both repository 0x<UID>; give one file per repository". Raises what
// ReadRepositoryFile raises, MissingRepositoryUid among them.
std::vector<PhoneRepository> ReadPhoneRepositories(const std::vector<std::filesystem::path>& paths,
                                                   std::optional<uint32_t> repositoryUid,
                                                   std::vector<std::string>* warnings);

// CheckPluginItems followed by CheckAgainstRepositories; with no repositories, only the first,
// as no phone was given.
std::vector<Finding> CheckOnPhone(const RepoItems& items,
                                  const std::vector<PhoneRepository>& repositories);

}  // namespace pw
