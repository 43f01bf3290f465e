// Splits header lines into code and comments.
#include "phone/key_header_lines.h"

namespace pw::key_header {
namespace {

// "/**", "/*!", "/**<", "///", "//!", "///<": the extra marks say how a tool should read the
// comment, and are no part of its text.
std::string_view WithoutDocumentationMarks(std::string_view text, char repeated) {
  while (!text.empty() && text.front() == repeated)
    text.remove_prefix(1);
  if (!text.empty() && text.front() == '!')
    text.remove_prefix(1);
  if (!text.empty() && text.front() == '<')
    text.remove_prefix(1);
  return text;
}

// Copies the literal into code up to and including its closing quote and returns the index after
// it. A backslash copies the next character unread, so an escaped quote does not close the
// literal, and an unclosed literal runs to the end of the line.
size_t SkipLiteral(std::string_view line, size_t from, std::string& code) {
  const char quote = line[from];
  code += quote;
  size_t at = from + 1;
  while (at < line.size()) {
    const char c = line[at++];
    code += c;
    if (c == '\\' && at < line.size())
      code += line[at++];
    else if (c == quote)
      break;
  }
  return at;
}

void AddCode(std::string& code, std::vector<LineSegment>& segments) {
  if (!code.empty())
    segments.push_back({LineSegment::Kind::Code, std::move(code), false});
  // Clearing after the move leaves code empty, whatever the move left in it.
  code.clear();
}

}  // namespace

size_t LineScanner::ReadBlock(std::string_view line, size_t from, bool opens,
                              std::vector<LineSegment>& segments) {
  const size_t end = line.find("*/", from);
  std::string_view text = line.substr(from, end == std::string_view::npos ? line.npos : end - from);
  if (opens)
    text = WithoutDocumentationMarks(text, '*');
  if (end != std::string_view::npos)
    while (!text.empty() && text.back() == '*')
      text.remove_suffix(1);
  segments.push_back({LineSegment::Kind::BlockComment, std::string(text), opens});
  // An unclosed block consumes the rest of the line and makes the next Scan start inside it.
  inBlock_ = end == std::string_view::npos;
  return inBlock_ ? line.size() : end + 2;
}

std::vector<LineSegment> LineScanner::Scan(std::string_view line) {
  std::vector<LineSegment> segments;
  size_t at = inBlock_ ? ReadBlock(line, 0, false, segments) : 0;
  std::string code;
  while (at < line.size()) {
    const char c = line[at];
    const char next = at + 1 < line.size() ? line[at + 1] : '\0';
    // A line comment runs to the end of the line, so scanning stops here.
    if (c == '/' && next == '/') {
      AddCode(code, segments);
      segments.push_back({LineSegment::Kind::LineComment,
                          std::string(WithoutDocumentationMarks(line.substr(at + 2), '/')), false});
      return segments;
    }
    if (c == '/' && next == '*') {
      AddCode(code, segments);
      at = ReadBlock(line, at + 2, true, segments);
    } else if (c == '"' || c == '\'') {
      at = SkipLiteral(line, at, code);
    } else {
      code += c;
      ++at;
    }
  }
  AddCode(code, segments);
  return segments;
}

}  // namespace pw::key_header
