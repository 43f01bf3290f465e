// The name an extracted entry gets inside the target folder.
#pragma once

#include <string>

namespace pw {

// The file-name part of an entry name with "\" separators: what follows its last "\" or ":".
std::u16string FileNamePart(const std::u16string& name);

// Whether a file-name part names a file of its own inside the target folder: not empty, "." or
// "..", and holding no "/" or NUL, so that no entry is ever written outside the folder.
bool NamesFileInFolder(const std::u16string& part);

}  // namespace pw
