// names HEADER.h [--json]: what the key-header reader finds in a header, so that an author sees
// why an imported item got its words.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <iostream>

#include "cli/commands.h"
#include "cli/repository_input.h"
#include "phone/hex_text.h"
#include "platform/text.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

struct NamesOptions {
  std::string header;
  bool json = false;
};

// A repository without a UID collects keys that belong to whichever repository file is imported.
std::string RepositoryLabel(const HeaderRepository& repository) {
  if (!repository.uid)
    return "Keys outside any repository (they belong to the repository file imported)";
  return "Repository " + HexWord(*repository.uid) + " (" + repository.constant + ")";
}

// Bounds are shown only when both the minimum and the maximum are known; a key with only one of
// them shows no bounds line.
std::string BoundsText(const HeaderKey& key) {
  std::string text;
  if (key.minimum && key.maximum)
    text +=
        "    bounds " + std::to_string(*key.minimum) + " to " + std::to_string(*key.maximum) + "\n";
  if (key.maxLength)
    text += "    at most " + std::to_string(*key.maxLength) + " characters\n";
  return text;
}

std::string KeyText(const HeaderKey& key) {
  std::string text =
      "  " + HexWord(key.key) + "  " + key.constant + "  \"" + Utf16ToUtf8(key.name) + "\"\n";
  for (const KeyChoice& choice : key.choices)
    text += "    " + std::to_string(choice.value) + " = " + Utf16ToUtf8(choice.text) + "\n";
  return text + BoundsText(key);
}

std::string NamesText(const std::vector<HeaderRepository>& repositories) {
  std::string text;
  for (const HeaderRepository& repository : repositories) {
    text += RepositoryLabel(repository) + "\n";
    for (const HeaderKey& key : repository.keys)
      text += KeyText(key);
  }
  return text;
}

// "choices" is always present, as an empty array when there are none, while minimum and maximum
// appear only as a pair and maxLength only when known.
Json KeyJson(const HeaderKey& key) {
  Json json{{"key", HexWord(key.key)},
            {"constant", key.constant},
            {"name", Utf16ToUtf8(key.name)},
            {"documentation", Utf16ToUtf8(key.documentation)}};
  Json choices = Json::array();
  for (const KeyChoice& choice : key.choices)
    choices.push_back({{"value", choice.value}, {"text", Utf16ToUtf8(choice.text)}});
  json["choices"] = choices;
  if (key.minimum && key.maximum) {
    json["minimum"] = *key.minimum;
    json["maximum"] = *key.maximum;
  }
  if (key.maxLength)
    json["maxLength"] = *key.maxLength;
  return json;
}

std::string NamesJson(const std::vector<HeaderRepository>& repositories) {
  Json json = Json::array();
  for (const HeaderRepository& repository : repositories) {
    Json keys = Json::array();
    for (const HeaderKey& key : repository.keys)
      keys.push_back(KeyJson(key));
    // A repository without a UID gets JSON null, not an empty string.
    json.push_back({{"uid", repository.uid ? Json(HexWord(*repository.uid)) : Json()},
                    {"constant", repository.constant},
                    {"keys", keys}});
  }
  return json.dump(2) + "\n";
}

}  // namespace

void AddNamesCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<NamesOptions>();
  CLI::App* command = app.add_subcommand(
      "names", "Show the repositories, keys, names, choices and bounds a key header documents");
  command->footer(
      "These are the words import --names gives the items of a repository file: a key's\n"
      "name made readable, its documentation, the values it lists as a selection list and\n"
      "a range it states as bounds.");
  command->add_option("HEADER.h", options->header, "the key header")->required();
  command->add_flag("--json", options->json, "as JSON");
  command->callback([options, &status] {
    // The header is read once and shown either as JSON or as text; a read error propagates, and
    // status is then left unset.
    const auto repositories = ReadKeyHeaderInput(options->header);
    std::cout << (options->json ? NamesJson(repositories) : NamesText(repositories));
    status = 0;
  });
}

}  // namespace pw
