// The statements of a key header in file order, with the comments that describe them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "phone/key_header_declaration.h"

namespace pw::key_header {

struct Declaration {
  enum class Kind { Repository, Key, Enum, Other };
  Kind kind = Kind::Other;
  std::string constant;
  uint32_t number = 0;                       // the repository's uid, or the key
  std::vector<std::string> commentAbove;     // the comment that ends on the line above it
  std::vector<std::string> trailingComment;  // comments on its lines, after its code starts
  std::vector<EnumeratorSource> enumerators;
};

// Works line by line and never fails: a statement it does not know is Kind::Other, one left open
// at a blank line or a preprocessor line ends there.
std::vector<Declaration> ReadDeclarations(std::string_view text);

}  // namespace pw::key_header
