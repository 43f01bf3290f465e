// import REPOSITORY [-o FILE] [--file F] [--name N] [--uid U] [--keys LOW-HIGH ...]
// [--repository-uid UID] [--names HEADER.h ...]: a phone's repository file, binary or text, as a
// plugin document, one item per setting.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>

#include "cli/commands.h"
#include "cli/file_text.h"
#include "cli/plugin_document.h"
#include "cli/repository_input.h"
#include "phone/hex_text.h"
#include "phone/repository_import.h"
#include "platform/text.h"

namespace pw {
namespace {

struct ImportOptions {
  std::string repository;
  std::string output;
  std::optional<std::string> file;
  std::optional<std::string> name;
  std::string uid = "00000";
  std::vector<std::string> keys;
  std::optional<uint32_t> repositoryUid;
  std::vector<std::string> names;
};

// A key in decimal or, after "0x", in hexadecimal; nothing for any other text.
std::optional<uint32_t> KeyNumber(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<KeyRange> RangeOf(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos)
    return std::nullopt;
  const auto low = KeyNumber(text.substr(0, dash));
  const auto high = KeyNumber(text.substr(dash + 1));
  if (!low || !high || *low > *high)
    return std::nullopt;
  return KeyRange{*low, *high};
}

std::string RangeProblem(const std::string& text) {
  return RangeOf(text) ? "" : "\"" + text + "\" is not LOW-HIGH, two keys with LOW <= HIGH";
}

// The headers' keys of the repository; those it does not hold are said once each.
std::map<uint32_t, HeaderKey> DocumentedKeysOf(const ImportOptions& options,
                                               const PhoneRepository& repository,
                                               const std::vector<KeyRange>& ranges,
                                               const std::filesystem::path& path) {
  std::vector<std::vector<HeaderRepository>> headers;
  for (const std::string& header : options.names)
    headers.push_back(ReadKeyHeaderInput(header));
  std::map<uint32_t, HeaderKey> keys = DocumentedKeys(headers, repository.repositoryUid);
  for (auto it = keys.begin(); it != keys.end();) {
    const bool held = std::any_of(repository.settings.begin(), repository.settings.end(),
                                  [&](const PhoneSetting& s) { return s.key == it->first; });
    if (!held && InKeyRanges(it->first, ranges))
      std::cerr << it->second.constant << " (" << HexWord(it->first) << ") is not in "
                << PathText(path.filename()) << "\n";
    it = held ? std::next(it) : keys.erase(it);
  }
  return keys;
}

PluginDocument ImportDocument(const ImportOptions& options) {
  const std::filesystem::path path = PathFromUtf8(options.repository);
  RepositoryFile file =
      ReadRepositoryInput(options.repository, {options.repositoryUid, {}, SettingNotes::Keep});
  const PhoneRepository& dump = file.repository;
  std::vector<KeyRange> ranges;
  for (const std::string& text : options.keys)
    ranges.push_back(*RangeOf(text));
  const ImportWords words{std::move(file.notes), DocumentedKeysOf(options, dump, ranges, path)};
  ImportedSettings imported = ImportedItems(dump, words, ranges);
  for (const std::string& warning : imported.warnings)
    std::cerr << "warning: " << warning << "\n";
  PluginDocument document;
  for (TRepo& item : imported.items)
    document.items.Append(std::move(item));
  if (document.items.Empty())
    throw Error(dump.settings.empty()
                    ? "\"" + PathText(path) + "\" holds no settings"
                    : "no setting of \"" + PathText(path) + "\" has a key in the ranges given");
  document.file = options.file ? Utf8ToUtf16(*options.file) : PathToUtf16(path.stem());
  document.name = Utf8ToUtf16(options.name.value_or("Repository " + HexWord(dump.repositoryUid)));
  document.uid = Utf8ToUtf16(options.uid);
  return document;
}

int Import(const ImportOptions& options) {
  const std::string json = PluginDocumentJson(ImportDocument(options));
  if (options.output.empty())
    std::cout << json;
  else
    WriteWholeFile(PathFromUtf8(options.output), json);
  return 0;
}

}  // namespace

void AddImportCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = app.add_subcommand(
      "import", "Write a plugin document with one item per setting of a repository file");
  command->footer(
      "Each item is a Common item on the setting's UID and key, its type the setting's, an\n"
      "integer's bounds the whole 32-bit range; its description shows the current value and\n"
      "what writing the setting needs. A text file's comment above a setting gives its item\n"
      "a name (its first line) and leads its description. A key header (--names) gives\n"
      "names, documentation, selection lists and bounds where it documents them (see\n"
      "names). Build the document as it is, or edit it first.");
  command
      ->add_option("REPOSITORY", options->repository,
                   "the repository file, binary (.cre) or text (.txt)")
      ->required();
  command->add_option("-o,--output", options->output, "the document file (default: stdout)");
  command->add_option("--file", options->file,
                      "the plugin file name (default: the repository file's name without "
                      "extension)");
  command->add_option("--name", options->name,
                      "the plugin name (default: \"Repository 0x<repository UID>\")");
  command->add_option("--uid", options->uid, "the plugin UID digits after fac (default: 00000)");
  command
      ->add_option("--keys", options->keys,
                   "only the settings with keys LOW to HIGH, decimal or 0x hexadecimal; "
                   "repeatable")
      ->type_name("LOW-HIGH")
      ->allow_extra_args(false)
      ->check(CLI::Validator(RangeProblem, ""));
  AddRepositoryUidOption(*command, options->repositoryUid);
  command
      ->add_option("--names", options->names,
                   "a key header (.h) of the repository, whose names, documentation, choices "
                   "and bounds the items take; repeatable, the first naming a key wins")
      ->type_name("HEADER.h")
      ->allow_extra_args(false);
  command->callback([options, &status] { status = Import(*options); });
}

}  // namespace pw
