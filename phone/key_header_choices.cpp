// Reads the value lists of key documentation.
#include "phone/key_header_choices.h"

#include <algorithm>
#include <array>

#include "phone/key_header_bounds.h"
#include "phone/key_header_names.h"
#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

// The separator a list item uses. A run of choices must keep one form.
enum class Form { Dash, Colon, Equals, NameEquals };

struct ListItem {
  Form form = Form::Dash;
  int64_t value = 0;
  std::string text;
  bool isConstant = false;  // text is an enumerator's name, to be made readable
};

// Trailing commas and semicolons are list punctuation, so "On," gives "On".
std::string_view ChoiceText(std::string_view text) {
  text = Trim(text);
  while (!text.empty() && (text.back() == ',' || text.back() == ';'))
    text.remove_suffix(1);
  return Trim(text);
}

// "EOn", "KFooOn", "ON", "VALUE_ON", but not "Off": a name, not words.
bool IsConstantName(std::string_view text) {
  if (text.empty() || !IsLetter(text.front()) ||
      !std::all_of(text.begin(), text.end(), IsIdentifierChar))
    return false;
  // An underscore, or an uppercase letter after the first character, marks a name; "Off" has
  // neither, so it counts as words.
  return text.find('_') != text.npos || std::any_of(text.begin() + 1, text.end(), IsUpper);
}

// Texts that state a default or a bound, not a choice: "Default value = 1", "Max = 10".
bool NamesADefaultOrBound(std::string_view text) {
  static constexpr std::array<std::string_view, 7> kWords = {
      "default", "initial", "min", "minimum", "max", "maximum", "range"};
  const auto words = LowercaseWords(text);
  // A text of more than six words reads as a sentence, not as a choice's label.
  return words.size() > 6 || std::any_of(words.begin(), words.end(), [](const std::string& word) {
           return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
         });
}

std::optional<Form> ReadSeparator(std::string_view line, size_t& at) {
  while (at < line.size() && IsSpace(line[at]))
    ++at;
  const std::string_view rest = line.substr(at);
  if (rest.starts_with("\xE2\x80\x93")) {  // an en dash
    at += 3;
    return Form::Dash;
  }
  // "==" is a comparison, not a separator.
  if (rest.empty() || rest.starts_with("=="))
    return std::nullopt;
  ++at;
  switch (rest.front()) {
    case '-':
      return Form::Dash;
    case ':':
      return Form::Colon;
    case '=':
      return Form::Equals;
    default:
      return std::nullopt;
  }
}

// "N - text", "N: text", "N = text"; a text that starts with a number makes a range instead.
std::optional<ListItem> ReadValueFirst(std::string_view line) {
  size_t at = 0;
  const auto value = ReadNumber(line, at);
  const auto form = value ? ReadSeparator(line, at) : std::nullopt;
  if (!form)
    return std::nullopt;
  const std::string_view text = ChoiceText(line.substr(at));
  size_t textAt = 0;
  // A text that starts with a number, as in "1 - 10", is left to RangeAtStart as a range rather
  // than taken as a choice.
  if (text.empty() || ReadNumber(text, textAt))
    return std::nullopt;
  return ListItem{*form, *value, std::string(text), false};
}

// "text = N", "NAME = N".
std::optional<ListItem> ReadValueLast(std::string_view line) {
  const size_t equals = line.rfind('=');
  // Uses the last '=' and rejects it when it completes "<=", ">=", "!=" or "==".
  if (equals == line.npos || equals == 0 ||
      std::string_view("<>!=").find(line[equals - 1]) != std::string_view::npos)
    return std::nullopt;
  const std::string_view number = ChoiceText(line.substr(equals + 1));
  size_t at = 0;
  const auto value = ReadNumber(number, at);
  const std::string_view text = Trim(line.substr(0, equals));
  // The number must fill the rest of the line, and defaults or bounds such as "Max = 10" are
  // refused. "EOn = 1" gives a choice whose text is a constant name.
  if (!value || at != number.size() || text.empty() || NamesADefaultOrBound(text))
    return std::nullopt;
  return ListItem{Form::NameEquals, *value, std::string(text), IsConstantName(text)};
}

std::optional<ListItem> ReadListItem(std::string_view line) {
  line = WithoutBullet(Trim(line));
  // The value-first forms are tried before the value-last ones.
  if (auto item = ReadValueFirst(line))
    return item;
  return ReadValueLast(line);
}

bool IsNumberedLine(std::string_view line) {
  // Matches "1. text" or "2) text": digits, then '.' or ')', then a space.
  const size_t digitsEnd = std::find_if_not(line.begin(), line.end(), IsDigit) - line.begin();
  return digitsEnd > 0 && digitsEnd + 1 < line.size() &&
         (line[digitsEnd] == '.' || line[digitsEnd] == ')') && IsSpace(line[digitsEnd + 1]);
}

std::vector<ListedChoice> ChoicesOf(const std::vector<ListItem>& items) {
  std::vector<std::string> constants;
  for (const ListItem& item : items)
    if (item.isConstant)
      constants.push_back(item.text);
  // All constant names are made readable in one call and handed back in item order through
  // nextName.
  const std::vector<std::string> names = ReadableNames(constants, "EK");
  std::vector<ListedChoice> choices;
  size_t nextName = 0;
  for (const ListItem& item : items)
    choices.push_back({item.isConstant ? names[nextName++] : item.text, item.value});
  return choices;
}

}  // namespace

bool IsListLine(std::string_view line) {
  line = Trim(line);
  // A line counts as a list line when it has a bullet, a leading number, a list item or a range at
  // its start.
  return WithoutBullet(line) != line || IsNumberedLine(line) || ReadListItem(line) ||
         RangeAtStart(line, false);
}

std::vector<ListedChoice> ChoicesIn(const std::vector<std::string>& lines) {
  // Returns the first run of two or more consecutive items of one form, so "0 - Off" and "1 - On"
  // give Off 0 and On 1.
  for (size_t first = 0; first < lines.size();) {
    std::vector<ListItem> run;
    size_t next = first;
    for (; next < lines.size(); ++next) {
      auto item = ReadListItem(lines[next]);
      // A non-item line or a change of form ends the run.
      if (!item || (!run.empty() && item->form != run.front().form))
        break;
      run.push_back(std::move(*item));
    }
    if (run.size() >= 2)
      return ChoicesOf(run);
    // Skips the lines the run covered, and always at least one, so a lone item or a non-item line
    // cannot stall the scan.
    first = std::max(next, first + 1);
  }
  return {};
}

}  // namespace pw::key_header
