// Reads the statements of a key header that declare repositories, keys and enumerators.
#include "phone/key_header_declaration.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <unordered_map>

#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

using Tokens = std::vector<std::string_view>;

// Identifiers and numbers (with their suffixes) as whole tokens, every other mark on its own.
Tokens Tokenize(std::string_view code) {
  // Each run of identifier characters becomes one token, and each other non-space character is a
  // token alone: "const TUid K = {0x10};" gives const, TUid, K, =, {, 0x10, }, ;. Spaces only
  // separate.
  Tokens tokens;
  size_t at = 0;
  while (at < code.size()) {
    if (IsSpace(code[at])) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    if (IsIdentifierChar(code[at]))
      while (end < code.size() && IsIdentifierChar(code[end]))
        ++end;
    tokens.push_back(code.substr(at, end - at));
    at = end;
  }
  return tokens;
}

bool IsOneOf(std::string_view token, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), token) != words.end();
}

bool IsName(std::string_view token) {
  return !token.empty() && !IsDigit(token.front()) && IsIdentifierChar(token.front());
}

// Starting at base makes a character that is neither digit nor letter fail the test below, as does
// a digit too big for the base: '9' in base 8 gives 9, which is not below 8.
std::optional<int> DigitValue(char c, int base) {
  int value = base;
  if (IsDigit(c))
    value = c - '0';
  else if (IsLetter(c))
    value = ToLower(c) - 'a' + 10;
  if (value >= base)
    return std::nullopt;
  return value;
}

// A C++ integer literal: 0x hexadecimal, a leading 0 octal, else decimal; u and l suffixes.
std::optional<uint64_t> ReadLiteral(std::string_view token) {
  // Suffixes go first, so "0x1Fu" reads as hexadecimal "1F", which is 31, and "010" reads as octal
  // 8.
  while (!token.empty() && (ToLower(token.back()) == 'u' || ToLower(token.back()) == 'l'))
    token.remove_suffix(1);
  int base = 10;
  // A bare "0x" is too short here and falls to the octal branch, where 'x' fails as a digit; a
  // lone "0" stays decimal zero.
  if (token.size() > 2 && token[0] == '0' && ToLower(token[1]) == 'x') {
    base = 16;
    token.remove_prefix(2);
  } else if (token.size() > 1 && token[0] == '0') {
    base = 8;
  }
  if (token.empty())
    return std::nullopt;
  uint64_t value = 0;
  for (char c : token) {
    const auto digit = DigitValue(c, base);
    if (!digit || value > (std::numeric_limits<uint64_t>::max() - *digit) / base)
      return std::nullopt;
    value = value * base + *digit;
  }
  return value;
}

std::optional<uint32_t> ReadWord(std::string_view token) {
  const auto value = ReadLiteral(token);
  if (!value || *value > std::numeric_limits<uint32_t>::max())
    return std::nullopt;
  return static_cast<uint32_t>(*value);
}

// The number an initializer holds, inside as many bracket pairs as it wraps it in; for a TUid the
// braces are required.
std::optional<uint32_t> ReadInitializer(std::span<const std::string_view> tokens, bool braced) {
  bool sawBraces = false;
  // Pairs are peeled while the first and last tokens match, so "{ ( 0x10 ) }" gives 0x10 but "( 1
  // ) + ( 2 )" keeps several tokens and fails.
  while (tokens.size() >= 3 && ((tokens.front() == "{" && tokens.back() == "}") ||
                                (tokens.front() == "(" && tokens.back() == ")"))) {
    sawBraces = sawBraces || tokens.front() == "{";
    tokens = tokens.subspan(1, tokens.size() - 2);
  }
  if (!tokens.empty() && tokens.front() == "+")
    tokens = tokens.subspan(1);
  // A repository needs at least one peeled pair to be braces: "= ( 5 )" fails where "= { 5 }"
  // gives 5.
  if (tokens.size() != 1 || (braced && !sawBraces))
    return std::nullopt;
  return ReadWord(tokens.front());
}

size_t SkipQualifiers(const Tokens& tokens, size_t at) {
  static constexpr std::array<std::string_view, 4> kQualifiers = {"static", "const", "constexpr",
                                                                  "inline"};
  while (at < tokens.size() && IsOneOf(tokens[at], kQualifiers))
    ++at;
  return at;
}

std::optional<int64_t> ReadSignedValue(std::span<const std::string_view> tokens) {
  // A sign and then one literal whose magnitude is at most the int64_t maximum: "- 0x10" gives
  // -16.
  const bool negative = !tokens.empty() && tokens.front() == "-";
  if (!tokens.empty() && (negative || tokens.front() == "+"))
    tokens = tokens.subspan(1);
  const auto value = tokens.size() == 1 ? ReadLiteral(tokens.front()) : std::nullopt;
  if (!value || *value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value);
}

}  // namespace

std::optional<DeclaredNumber> ReadStatement(std::string_view code) {
  static constexpr std::array<std::string_view, 4> kKeyTypes = {"TUint32", "TUint", "TInt",
                                                                "TInt32"};
  const Tokens tokens = Tokenize(code);
  size_t at = SkipQualifiers(tokens, 0);
  if (at >= tokens.size() || (tokens[at] != "TUid" && !IsOneOf(tokens[at], kKeyTypes)))
    return std::nullopt;
  const bool isRepository = tokens[at] == "TUid";
  at = SkipQualifiers(tokens, at + 1);
  // Needs a name, at least one token after it and a closing ';'; this also keeps the tokens[at]
  // read below in range once at moves past the name.
  if (at + 1 >= tokens.size() || !IsName(tokens[at]) || tokens.back() != ";")
    return std::nullopt;
  const std::string_view constant = tokens[at++];
  // The '=' is optional for the call form "const TInt K( 5 );", whose initializer is "( 5 )".
  if (tokens[at] == "=")
    ++at;
  // The initializer is every token between the name or '=' and the final ';'; "TInt K;" leaves
  // none and declares nothing.
  const auto number = ReadInitializer(
      std::span<const std::string_view>(tokens).subspan(at, tokens.size() - 1 - at), isRepository);
  if (!number)
    return std::nullopt;
  return DeclaredNumber{isRepository, std::string(constant), *number};
}

std::optional<DeclaredNumber> ReadDefine(std::string_view code) {
  const Tokens tokens = Tokenize(code);
  if (tokens.size() < 4 || tokens[0] != "#" || tokens[1] != "define" || !IsName(tokens[2]) ||
      tokens[2].front() != 'K')
    return std::nullopt;
  auto value = std::span<const std::string_view>(tokens).subspan(3);
  while (value.size() >= 3 && value.front() == "(" && value.back() == ")")
    value = value.subspan(1, value.size() - 2);
  // Only a literal whose second character is 'x' passes, so "#define KName (0x20)" gives 32 and
  // "#define KName 32" gives nothing.
  if (value.size() != 1 || value.front().size() < 3 || ToLower(value.front()[1]) != 'x')
    return std::nullopt;
  const auto number = ReadWord(value.front());
  if (!number)
    return std::nullopt;
  return DeclaredNumber{false, std::string(tokens[2]), *number};
}

bool IsEnumHead(std::string_view code) {
  const Tokens tokens = Tokenize(code);
  return tokens.size() >= 2 && tokens.back() == "{" &&
         (tokens[0] == "enum" || (tokens[0] == "typedef" && tokens[1] == "enum"));
}

bool EnumBodyReader::Read(char c, size_t line) {
  // A comma or brace inside parentheses belongs to the enumerator's expression; only one at depth
  // zero ends it.
  if (parenDepth_ == 0 && (c == ',' || c == '}')) {
    FinishEnumerator();
    return c != '}';
  }
  if (c == '(')
    ++parenDepth_;
  else if (c == ')' && parenDepth_ > 0)
    --parenDepth_;
  enumerator_.code += c;
  // Only a non-space character marks a line, so whitespace after a comma leaves the next
  // enumerator without a line until its own code begins.
  if (!IsSpace(c))
    enumeratorLine_ = line;
  return true;
}

void EnumBodyReader::Attach(const std::string& comment, size_t line) {
  EnumeratorSource* owner = nullptr;
  // In "EOn = 1, ///< On" the comma has already finished EOn, so the comment matches
  // previousEnumeratorLine_ and goes to the last finished enumerator. Two comments on one line are
  // joined with a space.
  if (enumeratorLine_ == line)
    owner = &enumerator_;
  else if (previousEnumeratorLine_ == line && !enumerators_.empty())
    owner = &enumerators_.back();
  if (!owner)
    return;
  if (!owner->comment.empty())
    owner->comment += ' ';
  owner->comment += comment;
}

std::vector<EnumeratorSource> EnumBodyReader::Take() {
  std::vector<EnumeratorSource> enumerators = std::move(enumerators_);
  *this = EnumBodyReader{};
  return enumerators;
}

void EnumBodyReader::FinishEnumerator() {
  // An enumerator with no code, such as the space between a trailing comma and '}', is dropped,
  // and its 0 line lets no later comment attach to it.
  if (enumeratorLine_ != 0)
    enumerators_.push_back(std::move(enumerator_));
  previousEnumeratorLine_ = enumeratorLine_;
  enumerator_ = {};
  enumeratorLine_ = 0;
}

std::optional<std::vector<EnumeratorValue>> ReadEnumerators(
    const std::vector<EnumeratorSource>& enumerators) {
  std::vector<EnumeratorValue> values;
  std::unordered_map<std::string, int64_t> valueOfName;
  for (const EnumeratorSource& source : enumerators) {
    const Tokens tokens = Tokenize(source.code);
    if (tokens.empty() || !IsName(tokens[0]) || (tokens.size() > 1 && tokens[1] != "="))
      return std::nullopt;
    std::optional<int64_t> value;
    // With no value given, the first enumerator is 0 and any other is one more than the one
    // before; at the int64_t maximum no value is set and the whole read fails.
    if (tokens.size() == 1) {
      if (values.empty())
        value = 0;
      else if (values.back().value < std::numeric_limits<int64_t>::max())
        value = values.back().value + 1;
    } else if (tokens.size() == 3 && IsName(tokens[2])) {
      const auto earlier = valueOfName.find(std::string(tokens[2]));
      if (earlier != valueOfName.end())
        value = earlier->second;
    } else {
      // Anything else must be one signed literal, so "B + 1" fails the whole enum.
      value = ReadSignedValue(std::span<const std::string_view>(tokens).subspan(2));
    }
    if (!value)
      return std::nullopt;
    valueOfName.emplace(tokens[0], *value);
    values.push_back({std::string(tokens[0]), *value, source.comment});
  }
  return values;
}

}  // namespace pw::key_header
