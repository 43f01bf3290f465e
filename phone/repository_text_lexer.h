// The characters of a phone's repository text: its encoding, and the whitespace, comments,
// tokens, numbers and literal values its lines are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

// The file as UTF-16 code units: UTF-16LE after its byte-order mark, as the phone reads it, or
// UTF-8 text, which adds a warning. Anything else raises TextRepositoryError.
std::u16string DecodeRepositoryText(std::span<const uint8_t> bytes, const std::string& fileName,
                                    std::vector<std::string>& warnings);

enum class NumberStatus { Read, NotANumber, TooLarge };

struct ScannedNumber {
  NumberStatus status = NumberStatus::NotANumber;
  uint32_t value = 0;
  size_t length = 0;  // of the text read
};

// A position in the text and what can be read there; the text must outlive the lexer. Nothing
// reads past the end: a missing token is an empty one, and the readers of values refuse it.
class RepositoryTextLexer {
 public:
  RepositoryTextLexer(std::u16string_view text, std::string fileName);

  size_t Position() const { return position_; }
  void MoveTo(size_t position) { position_ = position; }
  void Advance(size_t count) { position_ += count; }
  bool AtEnd() const { return position_ >= text_.size(); }
  bool At(char16_t unit) const { return !AtEnd() && text_[position_] == unit; }
  bool AtDigit() const;
  bool AtBoundary(size_t position) const;  // whitespace or the end

  void SkipSpacesAndTabs();
  void SkipBlanks();  // every kind of whitespace, line ends included
  // Blanks and comments ('#' to the end of its line), keeping the run of full-line comments.
  void SkipBlanksAndComments();
  // The full-line comments of the last skip, if it ended here: each without its '#' and the
  // whitespace around it, empty ones at either end left out, joined by "\n".
  std::u16string CommentAbove() const;

  std::u16string_view Token() const;  // the run of non-whitespace that starts here
  bool TokenIs(std::string_view lowerCaseWord) const;
  bool StartsWith(std::string_view lowerCaseWord) const;
  // Up to most units of non-whitespace, stopping before stop.
  std::u16string_view ReadRun(size_t most, char16_t stop);

  // Decimal digits, or 0x and hexadecimal digits, of at most 32 bits; nothing is consumed.
  ScannedNumber ScanNumber() const;
  // The same, consumed; anything else is refused, naming what was wanted.
  uint32_t ReadNumber(std::string_view what);
  std::u16string_view ReadDecimalDigits();

  int32_t ReadInt();
  double ReadReal();
  std::u16string_view ReadText();  // valid until the next call
  std::vector<uint8_t> ReadBinary();
  int64_t ReadTimestamp();

  bool LineBreakBetween(size_t from, size_t to) const;
  // The token at position for a message, or "the end of the file".
  std::string QuotedToken(size_t position) const;
  // "<fileName> line <N>: <message>".
  std::string Located(size_t position, const std::string& message) const;
  [[noreturn]] void Refuse(size_t position, const std::string& message) const;

 private:
  int32_t ReadNegativeInt();
  int64_t ReadExponent();

  std::u16string_view text_;
  std::string fileName_;
  size_t position_ = 0;
  size_t commentRunEnd_ = std::u16string_view::npos;
  std::vector<std::pair<size_t, size_t>> commentRun_;  // each line's text after its '#'
  std::u16string textValue_;
  std::string realText_;
};

// Keywords compare without regard to case (ASCII letters only).
bool EqualsIgnoringCase(std::u16string_view text, std::string_view lowerCaseWord);

// Text for a message: quoted, cut short when long, control characters shown as '?'.
std::string QuotedText(std::u16string_view text);

}  // namespace pw
