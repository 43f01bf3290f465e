// Makes constants readable: words, shared prefixes, capitals.
#include "phone/key_header_names.h"

#include <algorithm>

#include "phone/key_header_text.h"

namespace pw::key_header {
namespace {

size_t RunEnd(std::string_view text, size_t at, bool (*belongs)(char)) {
  while (at < text.size() && belongs(text[at]))
    ++at;
  return at;
}

// An uppercase run before lowercase letters gives its last capital to the word that follows,
// unless that word is a lone "s": a plural acronym ("UIs", "IDs").
size_t UppercaseWordEnd(std::string_view text, size_t start) {
  // In "HWRMLights" the capitals run to "HWRML" before 'i', so the word ends one back, at "HWRM".
  // In "UIsNetwork" the 's' after "UI" is followed by 'N', so "UIs" is one word. A single capital
  // takes its lowercase run, as in "Lights".
  const size_t capitalsEnd = RunEnd(text, start, IsUpper);
  if (capitalsEnd == text.size() || !IsLower(text[capitalsEnd]))
    return capitalsEnd;
  if (capitalsEnd - start == 1)
    return RunEnd(text, capitalsEnd, IsLower);
  const bool pluralAcronym = text[capitalsEnd] == 's' &&
                             (capitalsEnd + 1 == text.size() || !IsLower(text[capitalsEnd + 1]));
  return pluralAcronym ? capitalsEnd + 1 : capitalsEnd - 1;
}

bool IsAcronym(std::string_view word) {
  // Two capitals, or a lone capital, mark an acronym, whose case ReadableWord keeps.
  return std::count_if(word.begin(), word.end(), IsUpper) >= 2 ||
         (word.size() == 1 && IsUpper(word.front()));
}

std::string ReadableWord(std::string word, bool first) {
  if (!IsAcronym(word))
    std::transform(word.begin(), word.end(), word.begin(), ToLower);
  if (first)
    word.front() = ToUpper(word.front());
  return word;
}

std::vector<std::string> WordsAfterConventionLetter(std::string_view constant,
                                                    std::string_view conventionLetters) {
  // The letter is dropped only before a character that is not lowercase: with 'K' listed, "KLight"
  // loses its K but "Kernel" does not. If nothing would remain, all the words are kept.
  if (constant.size() > 1 && conventionLetters.find(constant.front()) != std::string_view::npos &&
      !IsLower(constant[1])) {
    auto words = Words(constant.substr(1));
    if (!words.empty())
      return words;
  }
  return Words(constant);
}

size_t SharedWordCount(const std::vector<std::vector<std::string>>& names) {
  const bool anyWithoutWords =
      std::any_of(names.begin(), names.end(), [](const auto& words) { return words.empty(); });
  // A single constant, or any constant with no words, shares nothing.
  if (names.size() < 2 || anyWithoutWords)
    return 0;
  size_t shared = names.front().size();
  for (const auto& words : names) {
    const auto differ = std::mismatch(words.begin(), words.end(), names.front().begin(),
                                      names.front().begin() + shared);
    // Each word list shortens the shared prefix, capped one short of its own length so each name
    // keeps a word. For "KLightSensorInUse" and "KLightSensorOff": 4 drops to 3 against itself,
    // then to 2 against Light, Sensor, Off, giving "In use" and "Off".
    shared = std::min<size_t>(differ.first - words.begin(), words.size() - 1);
  }
  return shared;
}

}  // namespace

std::vector<std::string> Words(std::string_view identifier) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < identifier.size()) {
    const char c = identifier[at];
    size_t end = at;  // underscores only separate words
    if (IsDigit(c))
      end = RunEnd(identifier, at, IsDigit);
    else if (IsLower(c))
      end = RunEnd(identifier, at, IsLower);
    else if (IsUpper(c))
      end = UppercaseWordEnd(identifier, at);
    // Any other character, such as an underscore, gives end == at and adds no word; at still moves
    // on by one.
    if (end > at)
      words.emplace_back(identifier.substr(at, end - at));
    at = std::max(end, at + 1);
  }
  return words;
}

std::vector<std::string> ReadableNames(const std::vector<std::string>& constants,
                                       std::string_view conventionLetters) {
  std::vector<std::vector<std::string>> words;
  for (const std::string& constant : constants)
    words.push_back(WordsAfterConventionLetter(constant, conventionLetters));
  const size_t shared = SharedWordCount(words);
  std::vector<std::string> names;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string name;
    for (size_t w = shared; w < words[i].size(); ++w) {
      if (!name.empty())
        name += ' ';
      name += ReadableWord(words[i][w], w == shared);
    }
    // A constant with no words at all keeps its own text as its name.
    names.push_back(name.empty() ? constants[i] : name);
  }
  return names;
}

}  // namespace pw::key_header
