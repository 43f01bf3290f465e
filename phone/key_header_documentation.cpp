// Cleans and joins the lines of key comments.
#include "phone/key_header_documentation.h"

#include <algorithm>
#include <string_view>

#include "phone/key_header_bounds.h"
#include "phone/key_header_choices.h"
#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

struct CommentLine {
  std::string text;  // trimmed, inner spaces collapsed; empty for a blank line
  size_t indent = 0;
  bool breakAfter = false;  // a "<br>" ends it
};

std::string_view WithoutLeadingStars(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (!trimmed.starts_with('*'))
    return line;
  return trimmed.substr(std::min(trimmed.find_first_not_of('*'), trimmed.size()));
}

bool IsTag(std::string_view text) {
  return text.size() > 1 && text[0] == '@' && IsLetter(text[1]);
}

// "=====", "-----", "*****": a ruler that only divides the comment.
bool IsRuler(std::string_view text) {
  return text.size() >= 3 && text.find_first_not_of("=-*#~_+/") == std::string_view::npos;
}

std::string Collapsed(std::string_view text) {
  std::string collapsed;
  for (char c : Trim(text)) {
    if (!IsSpace(c))
      collapsed += c;
    else if (collapsed.back() != ' ')
      collapsed += ' ';
  }
  return collapsed;
}

// The length of a "<br>", "<BR/>" or "<br />" at `at`; 0 when there is none.
size_t LineBreakMarkAt(std::string_view text, size_t at) {
  if (at + 3 > text.size() || text[at] != '<' || ToLower(text[at + 1]) != 'b' ||
      ToLower(text[at + 2]) != 'r')
    return 0;
  size_t end = at + 3;
  while (end < text.size() && (IsSpace(text[end]) || text[end] == '/'))
    ++end;
  return end < text.size() && text[end] == '>' ? end + 1 - at : 0;
}

void AddCommentLine(std::string_view raw, std::vector<CommentLine>& lines) {
  const std::string_view text = WithoutLeadingStars(raw);
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || IsTag(trimmed) || IsRuler(trimmed)) {
    lines.push_back({});
    return;
  }
  const size_t indent = text.find_first_not_of(" \t");
  size_t pieceStart = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    const size_t mark = at < text.size() ? LineBreakMarkAt(text, at) : 1;
    if (mark == 0)
      continue;
    std::string piece = Collapsed(text.substr(pieceStart, at - pieceStart));
    if (!piece.empty())
      lines.push_back({std::move(piece), indent, false});
    if (at < text.size() && !lines.empty())
      lines.back().breakAfter = true;
    pieceStart = at + mark;
    at = pieceStart - 1;
  }
}

}  // namespace

std::vector<std::string> DocumentationLines(const std::vector<std::string>& commentLines) {
  std::vector<CommentLine> cleaned;
  for (const std::string& raw : commentLines)
    AddCommentLine(raw, cleaned);
  std::vector<std::string> lines;
  bool open = false, openIsList = false, breakBefore = false;
  size_t openIndent = 0;
  for (const CommentLine& line : cleaned) {
    if (line.text.empty()) {
      open = false;
      continue;
    }
    // A stated range keeps a line of its own, as a list line does, so that it is read as one.
    const bool isList = IsListLine(line.text) || RangeAtStart(line.text, true);
    if (open && !isList && !breakBefore && (!openIsList || line.indent > openIndent)) {
      lines.back() += ' ' + line.text;
    } else {
      lines.push_back(line.text);
      open = true;
      openIsList = isList;
      openIndent = line.indent;
    }
    breakBefore = line.breakAfter;
  }
  return lines;
}

}  // namespace pw::key_header
