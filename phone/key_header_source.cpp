// Gathers header lines into statements and enum bodies, and routes each comment to the statement
// it documents.
#include "phone/key_header_source.h"

#include <algorithm>
#include <optional>

#include "phone/key_header_lines.h"
#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

bool HasCode(const std::vector<LineSegment>& segments) {
  for (const LineSegment& segment : segments)
    if (segment.kind == LineSegment::Kind::Code && !Trim(segment.text).empty())
      return true;
  return false;
}

// An empty line gives no segments and so counts as blank; a line holding only a comment does not.
bool IsBlank(const std::vector<LineSegment>& segments) {
  return std::all_of(segments.begin(), segments.end(), [](const LineSegment& segment) {
    return segment.kind == LineSegment::Kind::Code && Trim(segment.text).empty();
  });
}

bool StartsWithPreprocessorMark(const std::vector<LineSegment>& segments) {
  return !segments.empty() && segments.front().kind == LineSegment::Kind::Code &&
         Trim(segments.front().text).starts_with('#');
}

// True when a line's only text is a "//" comment, possibly after whitespace; AddToPending joins
// consecutive such lines into one comment.
bool IsLineCommentOnly(const std::vector<LineSegment>& segments) {
  return !HasCode(segments) && !segments.empty() &&
         segments.back().kind == LineSegment::Kind::LineComment &&
         (segments.size() == 1 || segments.front().kind == LineSegment::Kind::Code);
}

// Runs each line's code through a per-character state machine of Idle, Statement and EnumBody, and
// routes each comment by the state in force where it is met. ReadLine must see lines in order, and
// Finish comes last.
class DeclarationReader {
 public:
  void ReadLine(std::string_view line);
  std::vector<Declaration> Finish();

 private:
  enum class Mode { Idle, Statement, EnumBody };
  enum class Target { Pending, Statement, Ended, Enum };

  void ReadPreprocessorLine(const std::vector<LineSegment>& segments);
  void ReadComment(const LineSegment& segment);
  void AddToPending(const LineSegment& segment);
  void ReadCode(std::string_view code);
  void ReadStatementChar(char c);
  void ReadEnumChar(char c);
  void EndStatement();
  void AbandonOpenStatement();
  void Emit(Declaration declaration);

  LineScanner scanner_;
  size_t line_ = 0;
  std::vector<Declaration> declarations_;
  // The index and line of the last emitted declaration, which take a comment that follows it on
  // the same line.
  std::optional<size_t> lastEnded_;
  size_t lastEndedLine_ = 0;

  // The comment waiting to become the commentAbove of the next statement.
  std::vector<std::string> pending_;
  bool pendingIsLineRun_ = false;
  bool previousLineWasLineComment_ = false;
  // Where the open block comment goes, so its later lines follow its first.
  Target blockTarget_ = Target::Pending;

  Mode mode_ = Mode::Idle;
  Declaration statement_;
  std::string code_;
  bool statementHasEquals_ = false;
  // Depth of braces after an '=', so "= { 0x1 }" does not end the statement at its braces.
  int braceDepth_ = 0;
  EnumBodyReader enumBody_;
};

void DeclarationReader::ReadLine(std::string_view line) {
  ++line_;
  const std::vector<LineSegment> segments = scanner_.Scan(line);
  const bool lineCommentOnly = IsLineCommentOnly(segments);
  if (IsBlank(segments)) {
    // A blank line ends what it follows: no comment above it documents what comes after, and a
    // statement still open here is no declaration this reads.
    if (mode_ == Mode::Statement)
      AbandonOpenStatement();
    pending_.clear();
  } else if (StartsWithPreprocessorMark(segments)) {
    if (mode_ != Mode::EnumBody)
      ReadPreprocessorLine(segments);
  } else {
    for (const LineSegment& segment : segments) {
      if (segment.kind == LineSegment::Kind::Code)
        ReadCode(segment.text);
      else
        ReadComment(segment);
    }
  }
  previousLineWasLineComment_ = lineCommentOnly;
}

std::vector<Declaration> DeclarationReader::Finish() {
  // A statement or enum body still open at the end is emitted as an empty declaration.
  if (mode_ != Mode::Idle)
    AbandonOpenStatement();
  return std::move(declarations_);
}

void DeclarationReader::ReadPreprocessorLine(const std::vector<LineSegment>& segments) {
  AbandonOpenStatement();
  std::string code;
  for (const LineSegment& segment : segments)
    if (segment.kind == LineSegment::Kind::Code)
      code += segment.text + ' ';
  Declaration declaration;
  if (const auto define = ReadDefine(code)) {
    declaration.kind = Declaration::Kind::Key;
    declaration.constant = define->constant;
    declaration.number = define->number;
    declaration.commentAbove = std::move(pending_);
  }
  // A comment above a preprocessor line that is no define is dropped, not carried to the next
  // statement.
  pending_.clear();
  // A declaration is emitted even for a line that is no define, and before the line's comments are
  // read, so a comment after the code on this line attaches to it rather than waiting above the
  // next statement.
  Emit(std::move(declaration));
  for (const LineSegment& segment : segments)
    if (segment.kind != LineSegment::Kind::Code)
      ReadComment(segment);
}

void DeclarationReader::ReadComment(const LineSegment& segment) {
  Target target = blockTarget_;
  const bool continuesBlock =
      segment.kind == LineSegment::Kind::BlockComment && !segment.opensBlock;
  // A block's later lines go where its opening line went. A new comment goes to the open enum,
  // then to the open statement, then to a declaration that ended on this same line; otherwise it
  // waits for the next statement.
  if (!continuesBlock) {
    if (mode_ == Mode::EnumBody)
      target = Target::Enum;
    else if (mode_ == Mode::Statement)
      target = Target::Statement;
    else if (lastEnded_ && lastEndedLine_ == line_)
      target = Target::Ended;
    else
      target = Target::Pending;
    if (segment.kind == LineSegment::Kind::BlockComment)
      blockTarget_ = target;
  }
  switch (target) {
    case Target::Pending:
      AddToPending(segment);
      break;
    case Target::Statement:
      statement_.trailingComment.push_back(segment.text);
      break;
    case Target::Ended:
      declarations_[*lastEnded_].trailingComment.push_back(segment.text);
      break;
    case Target::Enum:
      enumBody_.Attach(segment.text, line_);
      break;
  }
}

void DeclarationReader::AddToPending(const LineSegment& segment) {
  const bool isLineComment = segment.kind == LineSegment::Kind::LineComment;
  // Line comments extend the pending comment only on consecutive comment-only lines; a new block
  // comment replaces it, and a block's later lines extend it.
  const bool continues =
      isLineComment ? previousLineWasLineComment_ && pendingIsLineRun_ : !segment.opensBlock;
  if (!continues)
    pending_.clear();
  pending_.push_back(segment.text);
  pendingIsLineRun_ = isLineComment;
}

void DeclarationReader::ReadCode(std::string_view code) {
  for (char c : code) {
    if (mode_ == Mode::Idle) {
      // Leading spaces start nothing; the first other character opens a statement that takes the
      // pending comment as its commentAbove.
      if (IsSpace(c))
        continue;
      statement_ = Declaration{};
      statement_.commentAbove = std::move(pending_);
      pending_.clear();
      code_.clear();
      statementHasEquals_ = false;
      braceDepth_ = 0;
      mode_ = Mode::Statement;
    }
    if (mode_ == Mode::Statement)
      ReadStatementChar(c);
    else
      ReadEnumChar(c);
  }
}

void DeclarationReader::ReadStatementChar(char c) {
  code_ += c;
  statementHasEquals_ = statementHasEquals_ || c == '=';
  if (c == ';') {
    EndStatement();
  } else if (c == '{' && statementHasEquals_) {
    ++braceDepth_;
  } else if (c == '{' && IsEnumHead(code_)) {
    mode_ = Mode::EnumBody;
  } else if (c == '{' || (c == '}' && braceDepth_ == 0)) {
    EndStatement();
  } else if (c == '}') {
    --braceDepth_;
  }
}

void DeclarationReader::ReadEnumChar(char c) {
  if (enumBody_.Read(c, line_))
    return;
  // The closing brace ends the enum; the ';' or typedef name after it starts a new statement.
  statement_.kind = Declaration::Kind::Enum;
  statement_.enumerators = enumBody_.Take();
  mode_ = Mode::Idle;
  Emit(std::move(statement_));
}

void DeclarationReader::EndStatement() {
  if (const auto declared = ReadStatement(code_)) {
    statement_.kind =
        declared->isRepository ? Declaration::Kind::Repository : Declaration::Kind::Key;
    statement_.constant = declared->constant;
    statement_.number = declared->number;
  }
  mode_ = Mode::Idle;
  // A lone ';', as after an enum's closing brace, yields no declaration.
  if (Trim(code_) != ";")
    Emit(std::move(statement_));
  code_.clear();
}

void DeclarationReader::AbandonOpenStatement() {
  if (mode_ == Mode::Idle)
    return;
  mode_ = Mode::Idle;
  // The partial statement, with any comment it took, is dropped and an empty declaration is
  // emitted in its place.
  Emit(Declaration{});
  code_.clear();
}

void DeclarationReader::Emit(Declaration declaration) {
  declarations_.push_back(std::move(declaration));
  lastEnded_ = declarations_.size() - 1;
  lastEndedLine_ = line_;
}

}  // namespace

std::vector<Declaration> ReadDeclarations(std::string_view text) {
  // Skips a UTF-8 byte order mark.
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  DeclarationReader reader;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Handles "\r\n" endings; text that ends in '\n' gives a last empty line, which is read as
    // blank.
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    reader.ReadLine(line);
    if (end == text.size())
      break;
    start = end + 1;
  }
  return reader.Finish();
}

}  // namespace pw::key_header
