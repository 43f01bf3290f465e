// Readable names made from the constants of a header: "KLightSensorInUse" reads "Light sensor in
// use".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

// The words of an identifier: split at case changes, around digits and at underscores, an
// uppercase run kept whole ("HWRMLights": "HWRM", "Lights"; "UIsNetwork": "UIs", "Network").
std::vector<std::string> Words(std::string_view identifier);

// One name for each constant, in the same order: the leading convention letter (one of
// conventionLetters, before an uppercase letter, a digit or an underscore) and the words every
// constant starts with are dropped, as long as each keeps a word. The first word is
// capitalised, the others lower-case, except acronyms and numbers.
std::vector<std::string> ReadableNames(const std::vector<std::string>& constants,
                                       std::string_view conventionLetters);

}  // namespace pw::key_header
