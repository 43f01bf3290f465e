// The characters of a phone's repository text, read the way the phone reads them.
#include "phone/repository_text_lexer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "phone/text_repository_reader.h"
#include "platform/text.h"

namespace pw {
namespace {

// The limit counts units after escapes are resolved. ReadText refuses a string once it reaches
// this length, and the constructor reserves the same amount.
constexpr size_t kLongestText = 1024;          // UTF-16 units, after unescaping
// Two hex digits make one byte, so this allows at most 2048 bytes per binary setting.
constexpr size_t kLongestBinaryDigits = 4096;  // two per byte
// This also sizes SignedDecimal64's ASCII buffer, so any token that fits the limit fits the
// buffer.
constexpr size_t kLongestTimestamp = 25;       // the phone's buffer: a longer value crashes it
// QuotedText shows at most this many UTF-16 units of a token in a message.
constexpr size_t kShownUnits = 40;
// ScanNumber caps its running value at one above this. Any run of digits, however long, then ends
// as TooLarge without overflowing the 64-bit accumulator.
constexpr uint32_t kLargestNumber = 0xFFFFFFFF;
// This is the magnitude of the most negative int32. ReadNegativeInt caps at one above it and
// refuses anything larger.
constexpr uint64_t kMostNegativeInt = 2147483648;
// ReadExponent caps its value here. A capped value times 10 plus a digit still fits in int64.
constexpr int64_t kExponentCap = 1000000000;  // far past any double, short of overflow
constexpr int64_t kMicrosecondsPerSecond = 1000000;

bool IsAsciiDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

// Gives -1 for any unit that is not a hex digit. ScanNumber also rejects values of base or more,
// so "a" ends a decimal number.
int HexDigitValue(char16_t unit) {
  if (IsAsciiDigit(unit))
    return unit - u'0';
  if (unit >= u'a' && unit <= u'f')
    return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F')
    return unit - u'A' + 10;
  return -1;
}

// Only ASCII letters are lowered, so other scripts never match a word case-insensitively.
char16_t LowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// These units end tokens: space, tab through carriage return, no-break space and the Unicode space
// and separator characters. Units between 0x21 and 0x9F are never whitespace.
bool IsTextWhitespace(char16_t unit) {
  if (unit <= 0x20)
    return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D);
  if (unit < 0xA0)
    return false;
  return unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 ||
         unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// Covers the C0 controls, DEL and the C1 controls. QuotedText replaces each of them with "?".
bool IsControl(char16_t unit) {
  return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

// Maps the letter after a backslash to a control character. Any other letter stands for itself, so
// "\q" gives "q", "\\" gives a backslash, and "\"" gives a quote that does not close the string.
char16_t Unescaped(char16_t letter) {
  switch (letter) {
    case u'a':
      return 0x07;
    case u'b':
      return 0x08;
    case u'f':
      return 0x0C;
    case u'n':
      return 0x0A;
    case u'r':
      return 0x0D;
    case u'v':
      return 0x0B;
    case u't':
      return 0x09;
    case u'0':
      return 0x00;
    default:
      return letter;
  }
}

// Returns at itself when no digit starts there.
size_t DigitsEnd(std::u16string_view text, size_t at) {
  while (at < text.size() && IsAsciiDigit(text[at]))
    ++at;
  return at;
}

// Where the first digit other than 0 is between from and to, or to.
size_t FirstNonZeroDigit(std::u16string_view digits, size_t from, size_t to) {
  while (from < to && digits[from] == u'0')
    ++from;
  return from;
}

// Strips IsTextWhitespace units from both ends; all-blank input becomes empty.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsTextWhitespace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsTextWhitespace(text.back()))
    text.remove_suffix(1);
  return text;
}

[[noreturn]] void RefuseEncoding(const std::string& fileName, const std::string& reason) {
  throw TextRepositoryError(fileName + " line 1: " + reason);
}

// Each pair of bytes is read low byte first, so 41 00 gives "A". An odd last byte is dropped by
// the halving.
std::u16string Utf16LeUnits(std::span<const uint8_t> bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return text;
}

// Code points from 0x10000 up become a surrogate pair. For example, U+1F600 gives 0xF600 after the
// subtraction, then high 0xD83D and low 0xDE00.
void AppendUtf16(std::u16string& text, uint32_t point) {
  if (point < 0x10000) {
    text += static_cast<char16_t>(point);
    return;
  }
  point -= 0x10000;
  text += static_cast<char16_t>(0xD800 + (point >> 10));
  text += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
}

// Strictly: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u16string> StrictUtf8ToUtf16(std::span<const uint8_t> bytes) {
  // Each byte yields at most one UTF-16 unit, because four bytes make two units, so the reserve is
  // enough.
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t lead = bytes[i];
    size_t length = 1;
    uint32_t point = lead;
    uint32_t smallest = 0;
    // Lead bytes 0xF8 to 0xFF and stray continuation bytes 0x80 to 0xBF fall to the refusing
    // branch. smallest is the lowest point that each length may encode.
    if (lead >= 0xF0 && lead <= 0xF7) {
      length = 4, point = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
    // A sequence cut off by the end of the bytes is refused.
    if (bytes.size() - i < length)
      return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80)
        return std::nullopt;
      point = point << 6 | (bytes[i + k] & 0x3F);
    }
    // The smallest test refuses overlong forms: C0 80 yields 0, below 0x80. Leads F5 to F7 always
    // exceed U+10FFFF.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      return std::nullopt;
    AppendUtf16(text, point);
    i += length;
  }
  return text;
}

// A throwaway lexer checks whether the first token after blanks and comments is "cenrep" in any
// case. That word must end at whitespace or at the end of the text.
bool StartsWithHeader(const std::u16string& text, const std::string& fileName) {
  RepositoryTextLexer probe(text, fileName);
  probe.SkipBlanksAndComments();
  return probe.TokenIs("cenrep");
}

// Decimal digits only, as a number; an empty field is 0.
std::optional<int64_t> DecimalField(std::u16string_view digits) {
  // At most six digits ever reach here, so the value cannot overflow. An empty field stands for a
  // part left out.
  int64_t value = 0;
  for (const char16_t unit : digits) {
    if (!IsAsciiDigit(unit))
      return std::nullopt;
    value = value * 10 + (unit - u'0');
  }
  return value;
}

// The phone counts every fourth year from year 0 as a leap year up to 1600, and keeps the
// Gregorian rule after it.
bool IsLeapYear(int64_t year) {
  // For example, 1500 counts as a leap year because it is not after 1600, 1700 does not, and 1600
  // is a leap year under both rules.
  return year % 4 == 0 && (year <= 1600 || year % 100 != 0 || year % 400 == 0);
}

int64_t DaysBeforeYear(int64_t year) {
  // (year + 3) / 4 counts the leap years from 0 up to year - 1, so year 1 already gets year 0's
  // extra day. After 1700, centuries not divisible by 400 are taken back out. Before year 2001
  // that removes 1700, 1800 and 1900: 4 - 1 = 3 days.
  int64_t days = 365 * year + (year + 3) / 4;
  if (year > 1700)
    days -= ((year - 1) / 100 - 16) - ((year - 1) / 400 - 4);
  return days;
}

int64_t DaysInMonth(int64_t year, int64_t month) {
  static constexpr int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month is an index from 0 to 11. Callers must check it first, as DateTimestamp's short-circuit
  // test does before indexing.
  return kDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
}

// "YYYYMMDD:HHMMSS.UUUUUU", month and day counted from 0; the date, the time and the
// microseconds may each be left out, but a string without a colon needs its dot.
std::optional<int64_t> DateTimestamp(std::u16string_view token) {
  // Without a colon the dot is what tells a time from a plain number. "123" is refused here and
  // read by SignedDecimal64; "." alone gives 0.
  const size_t colon = token.find(u':');
  if (colon == std::u16string_view::npos && token.find(u'.') == std::u16string_view::npos)
    return std::nullopt;
  // The date, when present, must take all eight places before the colon.
  if (colon != std::u16string_view::npos && colon != 0 && colon != 8)
    return std::nullopt;
  const std::u16string_view date =
      colon == std::u16string_view::npos ? u"" : token.substr(0, colon);
  const std::u16string_view clock =
      colon == std::u16string_view::npos ? token : token.substr(colon + 1);
  const size_t dot = std::min(clock.find(u'.'), clock.size());
  const std::u16string_view time = clock.substr(0, dot);
  // Microsecond digits count as written: ".5" is 5 microseconds, not half a second.
  const std::u16string_view micro = clock.substr(std::min(dot + 1, clock.size()));
  if ((!time.empty() && time.size() != 6) || micro.size() > 6)
    return std::nullopt;
  const auto year = DecimalField(date.substr(0, 4));
  const auto month = DecimalField(date.empty() ? u"" : date.substr(4, 2));
  const auto day = DecimalField(date.empty() ? u"" : date.substr(6, 2));
  const auto hour = DecimalField(time.substr(0, 2));
  const auto minute = DecimalField(time.empty() ? u"" : time.substr(2, 2));
  const auto second = DecimalField(time.empty() ? u"" : time.substr(4, 2));
  const auto microsecond = DecimalField(micro);
  if (!year || !month || !day || !hour || !minute || !second || !microsecond)
    return std::nullopt;
  if (*month > 11 || *day >= DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 59)
    return std::nullopt;
  // Days are counted from the start of year 0, and day 0 is the first day of the month.
  int64_t days = DaysBeforeYear(*year) + *day;
  for (int64_t m = 0; m < *month; ++m)
    days += DaysInMonth(*year, m);
  const int64_t seconds = ((days * 24 + *hour) * 60 + *minute) * 60 + *second;
  return seconds * kMicrosecondsPerSecond + *microsecond;
}

// from_chars takes only char, so the token is copied into ASCII first. Any unit above 0x7F is
// refused. A leading "-" parses, a leading "+" does not, and values beyond int64 fail.
std::optional<int64_t> SignedDecimal64(std::u16string_view token) {
  char ascii[kLongestTimestamp];
  if (token.empty() || token.size() > sizeof ascii)
    return std::nullopt;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] > 0x7F)
      return std::nullopt;
    ascii[i] = static_cast<char>(token[i]);
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(ascii, ascii + token.size(), value);
  if (error != std::errc() || end != ascii + token.size())
    return std::nullopt;
  return value;
}

}  // namespace

// Tried in order: UTF-16LE with its mark; big-endian, which is refused; then UTF-8, either with
// its mark or strictly valid and starting with the header. Everything else is refused.
std::u16string DecodeRepositoryText(std::span<const uint8_t> bytes, const std::string& fileName,
                                    std::vector<std::string>& warnings) {
  if (bytes.size() < 2)
    RefuseEncoding(fileName,
                   "the file is shorter than the byte-order mark FF FE a repository text starts "
                   "with");
  if (bytes[0] == 0xFF && bytes[1] == 0xFE)
    return Utf16LeUnits(bytes.subspan(2));
  if (bytes[0] == 0xFE && bytes[1] == 0xFF)
    RefuseEncoding(fileName,
                   "big-endian UTF-16 (byte-order mark FE FF); the phone reads only UTF-16LE, "
                   "which starts FF FE");
  // The mark is dropped before decoding, so it never reaches the lexer.
  const bool utf8Mark =
      bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  // Without its mark, UTF-8 is told from other bytes by the header it must start with.
  if (auto text = StrictUtf8ToUtf16(bytes.subspan(utf8Mark ? 3 : 0));
      text && (utf8Mark || StartsWithHeader(*text, fileName))) {
    warnings.push_back(fileName +
                       ": UTF-8 text; the phone reads only UTF-16LE with its byte-order mark "
                       "(convert writes that form)");
    return std::move(*text);
  }
  // RefuseEncoding never returns, so control cannot fall off the end.
  RefuseEncoding(fileName, utf8Mark ? "the bytes after the UTF-8 byte-order mark are not UTF-8"
                                    : "no byte-order mark FF FE at the start; the phone reads "
                                      "only UTF-16LE text that starts with it");
}

RepositoryTextLexer::RepositoryTextLexer(std::u16string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {
  // ReadText refuses before textValue_ passes kLongestText, so after this reserve it never
  // reallocates.
  textValue_.reserve(kLongestText);
}

bool RepositoryTextLexer::AtDigit() const {
  return !AtEnd() && IsAsciiDigit(text_[position_]);
}

// The end of the text counts as a boundary, so a word that ends the file still matches.
bool RepositoryTextLexer::AtBoundary(size_t position) const {
  return position >= text_.size() || IsTextWhitespace(text_[position]);
}

// Stops at line ends, unlike SkipBlanks.
void RepositoryTextLexer::SkipSpacesAndTabs() {
  while (At(u' ') || At(u'\t'))
    ++position_;
}

void RepositoryTextLexer::SkipBlanks() {
  while (!AtEnd() && IsTextWhitespace(text_[position_]))
    ++position_;
}

// A "#" counts as a comment line above the next item only when nothing but whitespace precedes it
// on its line. A "#" right after a value on the same line is skipped but not kept.
void RepositoryTextLexer::SkipBlanksAndComments() {
  // Skipping again where the last skip ended must keep the comments it found.
  if (position_ == commentRunEnd_)
    return;
  commentRun_.clear();
  bool lineStart = position_ == 0 || text_[position_ - 1] == u'\n';
  while (!AtEnd()) {
    const char16_t unit = text_[position_];
    if (unit == u'#') {
      // A comment on the last line with no line end runs to the end of the text.
      const size_t lineEnd = std::min(text_.find(u'\n', position_), text_.size());
      if (lineStart)
        commentRun_.emplace_back(position_ + 1, lineEnd);
      // Each kept range spans from after "#" to just before the line end.
      position_ = std::min(lineEnd + 1, text_.size());
      lineStart = true;
    } else if (IsTextWhitespace(unit)) {
      lineStart = lineStart || unit == u'\n';
      ++position_;
    } else {
      break;
    }
  }
  commentRunEnd_ = position_;
}

// Gives text only while the lexer still sits where the last skip stopped. Lines are trimmed and
// joined with line breaks; blank lines between kept lines stay, while leading and trailing ones
// go. Comment lines "A", "", "B", "" give "A\n\nB".
std::u16string RepositoryTextLexer::CommentAbove() const {
  std::u16string comment;
  if (position_ != commentRunEnd_)
    return comment;
  size_t emptyLines = 0;
  for (const auto& [from, to] : commentRun_) {
    const std::u16string_view line = Trimmed(text_.substr(from, to - from));
    if (line.empty()) {
      emptyLines += comment.empty() ? 0 : 1;
      continue;
    }
    if (!comment.empty())
      comment.append(emptyLines + 1, u'\n');
    comment += line;
    emptyLines = 0;
  }
  return comment;
}

// Reads without moving: the run up to whitespace, empty at the end of the text.
std::u16string_view RepositoryTextLexer::Token() const {
  size_t end = position_;
  while (end < text_.size() && !IsTextWhitespace(text_[end]))
    ++end;
  return AtEnd() ? std::u16string_view() : text_.substr(position_, end - position_);
}

// The word must be followed by whitespace or the end, so "cenrepx" does not match "cenrep".
bool RepositoryTextLexer::TokenIs(std::string_view lowerCaseWord) const {
  return StartsWith(lowerCaseWord) && AtBoundary(position_ + lowerCaseWord.size());
}

// The word must already be lower case, because only the text's units are lowered.
bool RepositoryTextLexer::StartsWith(std::string_view lowerCaseWord) const {
  return !AtEnd() && text_.size() - position_ >= lowerCaseWord.size() &&
         EqualsIgnoringCase(text_.substr(position_, lowerCaseWord.size()), lowerCaseWord);
}

// Moves past at most `most` units, stopping early at whitespace or at stop. It returns what it
// passed.
std::u16string_view RepositoryTextLexer::ReadRun(size_t most, char16_t stop) {
  const size_t start = position_;
  while (position_ - start < most && !AtBoundary(position_) && text_[position_] != stop)
    ++position_;
  return text_.substr(start, position_ - start);
}

// Reads without moving. "0x" or "0X" selects hex, and the length includes the prefix, so "0x1F"
// gives 31 with length 4. Trailing junk like "12ab" is left for the caller. "0x" with no hex digit
// after it is not read.
ScannedNumber RepositoryTextLexer::ScanNumber() const {
  ScannedNumber scan;
  if (!AtDigit())
    return scan;
  const bool hex = StartsWith("0x");
  const unsigned base = hex ? 16 : 10;
  const size_t digits = position_ + (hex ? 2 : 0);
  size_t end = digits;
  uint64_t value = 0;
  for (; end < text_.size(); ++end) {
    const int digit = HexDigitValue(text_[end]);
    if (digit < 0 || static_cast<unsigned>(digit) >= base)
      break;
    value = std::min<uint64_t>(value * base + static_cast<unsigned>(digit), kLargestNumber + 1ull);
  }
  if (end == digits)
    return scan;
  scan.status = value > kLargestNumber ? NumberStatus::TooLarge : NumberStatus::Read;
  scan.value = static_cast<uint32_t>(value);
  scan.length = end - position_;
  return scan;
}

// Moves past the number only when it was read; every other case throws with a message that names
// what was expected.
uint32_t RepositoryTextLexer::ReadNumber(std::string_view what) {
  const ScannedNumber scan = ScanNumber();
  if (scan.status == NumberStatus::Read) {
    position_ += scan.length;
    return scan.value;
  }
  const std::string subject = std::string(what) + " ";
  if (AtEnd())
    Refuse(position_, subject + "missing at the end of the file");
  Refuse(position_,
         subject + QuotedToken(position_) +
             (scan.status == NumberStatus::TooLarge ? " is above 0xFFFFFFFF" : " is not a number"));
}

std::u16string_view RepositoryTextLexer::ReadDecimalDigits() {
  const size_t start = position_;
  while (AtDigit())
    ++position_;
  return text_.substr(start, position_ - start);
}

// Unsigned values up to 0xFFFFFFFF keep their bit pattern, so 4294967295 gives -1 and 0x80000000
// gives -2147483648.
int32_t RepositoryTextLexer::ReadInt() {
  const size_t start = position_;
  if (AtEnd())
    Refuse(start, "int value missing at the end of the file");
  if (At(u'-'))
    return ReadNegativeInt();
  const ScannedNumber scan = ScanNumber();
  if (scan.status == NumberStatus::Read) {
    position_ += scan.length;
    return static_cast<int32_t>(scan.value);  // the phone keeps the 32-bit pattern
  }
  if (scan.status == NumberStatus::TooLarge)
    Refuse(start, "int value " + QuotedToken(start) + " is above 0xFFFFFFFF (4294967295)");
  if (At(u'+'))
    Refuse(start, "int value " + QuotedToken(start) + " has a \"+\" sign, which is not allowed");
  Refuse(start, "int value " + QuotedToken(start) + " is not a number");
}

// Only decimal is allowed after "-". The magnitude is capped at 2147483649 so a long run cannot
// overflow. Negating through int64 lets -2147483648 through without overflowing int32.
int32_t RepositoryTextLexer::ReadNegativeInt() {
  const size_t start = position_++;
  if (StartsWith("0x"))
    Refuse(start, "int value " + QuotedToken(start) +
                      " is hexadecimal after \"-\"; a negative value must be decimal");
  const std::u16string_view digits = ReadDecimalDigits();
  if (digits.empty())
    Refuse(start, "int value " + QuotedToken(start) + " has no digits after \"-\"");
  uint64_t magnitude = 0;
  for (const char16_t digit : digits)
    magnitude = std::min<uint64_t>(magnitude * 10 + (digit - u'0'), kMostNegativeInt + 1);
  if (magnitude > kMostNegativeInt)
    Refuse(start, "int value " + QuotedToken(start) + " is below -2147483648");
  return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
}

// [+|-]digits[.digits][(e|E)[+|-]digits], with a digit somewhere before the exponent.
// from_chars rounds correctly; zero is stored as +0.0 whatever its sign and exponent.
double RepositoryTextLexer::ReadReal() {
  const size_t start = position_;
  const bool hasSign = At(u'+') || At(u'-');
  const size_t integerStart = start + (hasSign ? 1 : 0);
  const size_t integerEnd = DigitsEnd(text_, integerStart);
  size_t fractionStart = integerEnd;
  size_t fractionEnd = integerEnd;
  if (integerEnd < text_.size() && text_[integerEnd] == u'.')
    fractionEnd = DigitsEnd(text_, fractionStart = integerEnd + 1);
  if (integerEnd == integerStart && fractionEnd == fractionStart) {
    if (AtEnd())
      Refuse(start, "real value missing at the end of the file");
    Refuse(start, "real value " + QuotedToken(start) + " has no digits");
  }
  position_ = fractionEnd;
  // When the exponent lacks digits, position_ stays at the fraction's end, and the "e" is excluded
  // from the text that from_chars sees.
  const int64_t exponent = ReadExponent();
  const size_t integerNonZero = FirstNonZeroDigit(text_, integerStart, integerEnd);
  const size_t fractionNonZero = FirstNonZeroDigit(text_, fractionStart, fractionEnd);
  // Every digit is zero, so "-0.0e99" gives +0.0 without parsing.
  if (integerNonZero == integerEnd && fractionNonZero == fractionEnd)
    return 0.0;
  realText_.clear();
  // A leading "+" is skipped because from_chars refuses it. Every unit copied is ASCII, so the
  // narrowing keeps it.
  for (size_t i = text_[start] == u'+' ? integerStart : start; i < position_; ++i)
    realText_ += static_cast<char>(text_[i]);
  double value = 0;
  const auto parsed = std::from_chars(realText_.data(), realText_.data() + realText_.size(), value);
  // Below the smallest normal double the phone's conversion underflows, and it refuses the file.
  if (parsed.ec == std::errc() && std::fpclassify(value) != FP_SUBNORMAL)
    return value;
  // Out of range or subnormal: the place of the first significant digit tells too large from
  // too small.
  const int64_t scale = integerNonZero < integerEnd
                            ? exponent + static_cast<int64_t>(integerEnd - integerNonZero)
                            : exponent - static_cast<int64_t>(fractionNonZero - fractionStart);
  // scale is the place of the first significant digit: "12e400" gives 402, too large, while
  // "0.0001e-400" gives -404, too small.
  Refuse(start, "real value " + QuotedToken(start) +
                    (scale > 0 ? " is too large for a double"
                               : " is too small for a double, which the phone refuses as "
                                 "underflow"));
}

// An exponent without digits is left behind as junk, as the phone leaves it.
int64_t RepositoryTextLexer::ReadExponent() {
  // "1.5e" and "1.5e+" leave the "e" and its sign unread and give 0.
  if (!At(u'e') && !At(u'E'))
    return 0;
  size_t at = position_ + 1;
  const bool negative = at < text_.size() && text_[at] == u'-';
  at += at < text_.size() && (text_[at] == u'-' || text_[at] == u'+') ? 1 : 0;
  if (at >= text_.size() || !IsAsciiDigit(text_[at]))
    return 0;
  int64_t exponent = 0;
  for (position_ = at; AtDigit(); ++position_)
    exponent = std::min(exponent * 10 + (text_[position_] - u'0'), kExponentCap);
  return negative ? -exponent : exponent;
}

// A string opened by " or ' ends at the same quote, with whitespace allowed inside; an unquoted
// string ends at whitespace. The returned view points into textValue_ and changes at the next
// ReadText.
std::u16string_view RepositoryTextLexer::ReadText() {
  const size_t start = position_;
  if (AtEnd())
    Refuse(start, "string value missing at the end of the file");
  const char16_t quote = At(u'"') || At(u'\'') ? text_[position_++] : 0;
  textValue_.clear();
  for (;;) {
    if (AtEnd()) {
      if (quote)
        Refuse(start, std::string("string value not closed: no closing ") +
                          static_cast<char>(quote) + " before the end of the file");
      Refuse(start, "string value " + QuotedToken(start) +
                        " runs to the end of the file; the phone needs a line end after it");
    }
    char16_t unit = text_[position_];
    if (quote ? unit == quote : IsTextWhitespace(unit))
      break;
    ++position_;
    if (unit == u'\\') {
      // A backslash that ends the file is dropped, and the next pass then refuses the string.
      if (AtEnd())
        continue;
      unit = Unescaped(text_[position_++]);
    }
    if (textValue_.size() == kLongestText)
      Refuse(start, "string value longer than " + std::to_string(kLongestText) + " characters");
    textValue_ += unit;
  }
  // The closing quote is consumed, but whitespace that ends an unquoted string is left in place.
  position_ += quote ? 1 : 0;
  return textValue_;
}

// "-" stands for no bytes. Otherwise the digits must be even in number and pair up high nibble
// first: "0A1f" gives 0A 1F.
std::vector<uint8_t> RepositoryTextLexer::ReadBinary() {
  const size_t start = position_;
  const std::u16string_view token = Token();
  if (token.empty())
    Refuse(start, "binary value missing at the end of the file");
  position_ += token.size();
  if (token == u"-")
    return {};
  if (token.size() > kLongestBinaryDigits)
    Refuse(start, "binary value of " + std::to_string(token.size()) +
                      " hex digits, more than the 4096 (2048 bytes) a setting holds");
  if (token.size() % 2 != 0)
    Refuse(start, "binary value " + QuotedToken(start) + " has an odd number of hex digits (" +
                      std::to_string(token.size()) + ")");
  std::vector<uint8_t> bytes(token.size() / 2);
  for (size_t i = 0; i < token.size(); ++i) {
    const int digit = HexDigitValue(token[i]);
    if (digit < 0)
      Refuse(start, "binary value " + QuotedToken(start) + " holds " +
                        QuotedText(token.substr(i, 1)) + ", which is not a hexadecimal digit");
    // The vector starts zeroed, so each pair's first digit ends up in the high nibble.
    bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] << 4 | digit);
  }
  return bytes;
}

// The date form is tried before a plain signed number. The lexer moves past the token only when
// one of them reads it.
int64_t RepositoryTextLexer::ReadTimestamp() {
  const size_t start = position_;
  const std::u16string_view token = Token();
  if (token.size() > kLongestTimestamp)
    Refuse(start, "[timestamp] value " + QuotedToken(start) +
                      " is longer than 25 characters, which crashes the phone");
  std::optional<int64_t> value = DateTimestamp(token);
  if (!value)
    value = SignedDecimal64(token);
  if (!value)
    Refuse(start, "[timestamp] value " + QuotedToken(start) +
                      " is neither a date YYYYMMDD:HHMMSS.UUUUUU nor a 64-bit decimal number");
  position_ += token.size();
  return *value;
}

// False when the span is empty, reversed or runs past the text.
bool RepositoryTextLexer::LineBreakBetween(size_t from, size_t to) const {
  return from < to && to <= text_.size() &&
         text_.substr(from, to - from).find(u'\n') != std::u16string_view::npos;
}

// Shows the whitespace-bounded run from position, cut as QuotedText cuts it.
std::string RepositoryTextLexer::QuotedToken(size_t position) const {
  if (position >= text_.size())
    return "the end of the file";
  size_t end = position;
  while (end < text_.size() && !IsTextWhitespace(text_[end]))
    ++end;
  return QuotedText(text_.substr(position, end - position));
}

// Lines are numbered from 1 by counting line ends before position, so a position past the end
// reports the last line.
std::string RepositoryTextLexer::Located(size_t position, const std::string& message) const {
  const auto end = text_.begin() + static_cast<ptrdiff_t>(std::min(position, text_.size()));
  const auto line = 1 + std::count(text_.begin(), end, u'\n');
  return fileName_ + " line " + std::to_string(line) + ": " + message;
}

void RepositoryTextLexer::Refuse(size_t position, const std::string& message) const {
  throw TextRepositoryError(Located(position, message));
}

// The word must be lower case: "CenRep" matches "cenrep", but nothing matches "CENREP".
bool EqualsIgnoringCase(std::u16string_view text, std::string_view lowerCaseWord) {
  if (text.size() != lowerCaseWord.size())
    return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != static_cast<unsigned char>(lowerCaseWord[i]))
      return false;
  return true;
}

// Shows up to 40 units; a high surrogate left alone by the cut is dropped. Controls become "?",
// and "..." inside the closing quote marks a cut text.
std::string QuotedText(std::u16string_view text) {
  std::u16string shown(text.substr(0, kShownUnits));
  if (shown.size() < text.size() && !shown.empty() && shown.back() >= 0xD800 &&
      shown.back() <= 0xDBFF)
    shown.pop_back();
  std::replace_if(shown.begin(), shown.end(), IsControl, u'?');
  return std::string("\"")
      .append(Utf16ToUtf8(shown))
      .append(shown.size() < text.size() ? "...\"" : "\"");
}

}  // namespace pw
