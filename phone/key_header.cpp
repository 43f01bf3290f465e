// Reads key headers into repositories of documented keys.
#include "phone/key_header.h"

#include <algorithm>

#include "phone/key_header_bounds.h"
#include "phone/key_header_choices.h"
#include "phone/key_header_documentation.h"
#include "phone/key_header_names.h"
#include "phone/key_header_source.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace pw {
namespace {

using key_header::Declaration;

// The separator goes only between lines, so "a" and "b" joined with '\n' give "a\nb".
std::string JoinedLines(const std::vector<std::string>& lines, char separator) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty())
      text += separator;
    text += line;
  }
  return text;
}

// A comment above the declaration is preferred to a trailing one. Its documentation lines give the
// key's text, and its choices, range and maximum length are read from them.
HeaderKey KeyOf(const Declaration& declaration) {
  HeaderKey key;
  key.constant = declaration.constant;
  key.key = declaration.number;
  const auto lines = key_header::DocumentationLines(
      declaration.commentAbove.empty() ? declaration.trailingComment : declaration.commentAbove);
  key.documentation = Utf8ToUtf16(JoinedLines(lines, '\n'));
  for (const auto& choice : key_header::ChoicesIn(lines))
    key.choices.push_back({Utf8ToUtf16(choice.text), choice.value});
  if (const auto range = key_header::RangeIn(lines)) {
    key.minimum = range->minimum;
    key.maximum = range->maximum;
  }
  key.maxLength = key_header::MaxLengthIn(lines);
  return key;
}

// An enum written right after a key lists its values, and says more exactly than its comment.
void TakeChoicesFromEnum(const Declaration& declaration, HeaderKey& key) {
  // An enum with fewer than two values, or one that cannot be read, leaves the comment's choices
  // in place.
  const auto enumerators = key_header::ReadEnumerators(declaration.enumerators);
  if (!enumerators || enumerators->size() < 2)
    return;
  std::vector<std::string> constants;
  for (const auto& enumerator : *enumerators)
    constants.push_back(enumerator.name);
  const std::vector<std::string> names = key_header::ReadableNames(constants, "EK");
  // The enum's values replace the choices the comment listed rather than adding to them.
  key.choices.clear();
  for (size_t i = 0; i < enumerators->size(); ++i) {
    const std::string comment =
        JoinedLines(key_header::DocumentationLines({(*enumerators)[i].comment}), ' ');
    // An enumerator's own comment, joined on spaces, names its choice. Without a comment, its
    // readable constant name does.
    key.choices.push_back(
        {Utf8ToUtf16(comment.empty() ? names[i] : comment), (*enumerators)[i].value});
  }
}

void NameKeys(HeaderRepository& repository) {
  std::vector<std::string> constants;
  for (const HeaderKey& key : repository.keys)
    constants.push_back(key.constant);
  const std::vector<std::string> names = key_header::ReadableNames(constants, "K");
  for (size_t i = 0; i < names.size(); ++i)
    repository.keys[i].name = Utf8ToUtf16(names[i]);
}

}  // namespace

std::vector<HeaderRepository> ParseKeyHeader(std::string_view text, const std::string& fileName) {
  // Starts with one repository without a uid, which collects any keys declared before the first
  // repository declaration.
  std::vector<HeaderRepository> repositories(1);
  const auto declarations = key_header::ReadDeclarations(text);
  for (size_t i = 0; i < declarations.size(); ++i) {
    const Declaration& declaration = declarations[i];
    if (declaration.kind == Declaration::Kind::Repository)
      repositories.push_back({declaration.number, declaration.constant, {}});
    else if (declaration.kind == Declaration::Kind::Key)
      repositories.back().keys.push_back(KeyOf(declaration));
    else if (declaration.kind == Declaration::Kind::Enum && i > 0 &&
             declarations[i - 1].kind == Declaration::Kind::Key)
      TakeChoicesFromEnum(declaration, repositories.back().keys.back());
  }
  // Drops every repository without keys, including the leading uid-less one when no key comes
  // before the first repository.
  std::erase_if(repositories, [](const HeaderRepository& r) { return r.keys.empty(); });
  if (repositories.empty())
    throw Error("no repository keys found in " + fileName);
  for (HeaderRepository& repository : repositories)
    NameKeys(repository);
  return repositories;
}

}  // namespace pw
