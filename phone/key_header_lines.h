// One physical line of a header split into its code and its comments, in the order they appear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

struct LineSegment {
  enum class Kind { Code, LineComment, BlockComment };
  Kind kind = Kind::Code;
  // Comments come without their markers ("//", "///<", "/**", "*/"); the '*' that starts the
  // middle lines of a block is left for the reader of the comment to take off.
  std::string text;
  bool opensBlock = false;
};

// Splits line after line, carrying an unclosed /* comment over to the next line. String and
// character literals stay in the code, so a "//" inside one starts no comment.
class LineScanner {
 public:
  std::vector<LineSegment> Scan(std::string_view line);

 private:
  size_t ReadBlock(std::string_view line, size_t from, bool opens,
                   std::vector<LineSegment>& segments);

  bool inBlock_ = false;
};

}  // namespace pw::key_header
