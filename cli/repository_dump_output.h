// `dump` output: a readable listing or JSON of everything a repository file holds.
#pragma once

#include <string>

#include "phone/phone_repository.h"

namespace pw {

std::string RepositoryDumpText(const PhoneRepository& dump);
std::string RepositoryDumpJson(const PhoneRepository& dump);

}  // namespace pw
