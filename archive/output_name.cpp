// Reducing an entry name to a file name that stays inside the target folder.
#include "archive/output_name.h"

namespace pw {

std::u16string FileNamePart(const std::u16string& name) {
  const size_t separator = name.find_last_of(u"\\:");
  return separator == std::u16string::npos ? name : name.substr(separator + 1);
}

bool NamesFileInFolder(const std::u16string& part) {
  return !part.empty() && part != u"." && part != u".." &&
         part.find_first_of(std::u16string(u"/\0", 2)) == std::u16string::npos;
}

}  // namespace pw
