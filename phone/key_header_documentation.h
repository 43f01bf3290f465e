// The text of a key's comment as a reader sees it.
#pragma once

#include <string>
#include <vector>

namespace pw::key_header {

// The comment's lines without their leading '*', doc tags ("@released", "@see …"), rulers and
// "<br>" marks, joined the way they read: each paragraph one line, each list entry a line of its
// own (with the more indented lines that continue it). Blank lines only separate; none is kept.
std::vector<std::string> DocumentationLines(const std::vector<std::string>& commentLines);

}  // namespace pw::key_header
