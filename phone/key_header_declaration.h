// What one statement of a key header declares, read from its code alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

struct DeclaredNumber {
  bool isRepository = false;  // else a key
  std::string constant;
  uint32_t number = 0;
};

// A repository (`const TUid NAME = { N };`) or a key (`const TUint32 NAME = N;`, `TUint32 const`,
// `static const`, `const TInt NAME( N );`); nothing for any other statement.
std::optional<DeclaredNumber> ReadStatement(std::string_view code);

// A key a preprocessor line defines: `#define KNAME 0x…`.
std::optional<DeclaredNumber> ReadDefine(std::string_view code);

// The code up to an opening brace that starts an enum: "enum TName {", "typedef enum {".
bool IsEnumHead(std::string_view code);

struct EnumeratorSource {
  std::string code;     // "EName = 2"
  std::string comment;  // the comment on its line
};

// Gathers an enum's body a character at a time, with the comment on each enumerator's line.
class EnumBodyReader {
 public:
  // False at the closing brace, which ends the body.
  bool Read(char c, size_t line);
  // A comment belongs to the enumerator whose code shares its line: "EOn = 1, ///< On".
  void Attach(const std::string& comment, size_t line);
  std::vector<EnumeratorSource> Take();

 private:
  void FinishEnumerator();

  std::vector<EnumeratorSource> enumerators_;
  EnumeratorSource enumerator_;
  size_t enumeratorLine_ = 0;  // the last line with its code; 0 while it has none
  size_t previousEnumeratorLine_ = 0;
  int parenDepth_ = 0;
};

struct EnumeratorValue {
  std::string name;
  int64_t value = 0;
  std::string comment;
};

// The enumerators with their values, each one more than the one before unless it gives its own.
// Nothing when a value is an expression other than a number or an earlier enumerator's name.
std::optional<std::vector<EnumeratorValue>> ReadEnumerators(
    const std::vector<EnumeratorSource>& enumerators);

}  // namespace pw::key_header
