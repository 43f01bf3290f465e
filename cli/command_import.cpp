// import REPOSITORY [-o FILE] [--file F] [--name N] [--uid U] [--keys LOW-HIGH ...]
// [--repository-uid UID] [--names HEADER.h ...]: a phone's repository file, binary or text, as a
// plugin document, one item per setting.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

#include "cli/commands.h"
#include "cli/file_text.h"
#include "cli/plugin_document.h"
#include "cli/repository_input.h"
#include "phone/repository_file.h"
#include "phone/repository_plugin.h"
#include "platform/text.h"

namespace pw {
namespace {

struct ImportOptions {
  std::string repository;
  std::string output;
  std::optional<std::string> file;
  std::optional<std::string> name;
  // The default digits after fac when --uid is not given.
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
  // Trailing characters fail too: "12ab" parses 12, but end stops short of the text's end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<KeyRange> RangeOf(std::string_view text) {
  // Splits at the first dash: "0x10-0x1F" gives 16 to 31, while "10-" (an empty high key) and
  // "5-3" (low above high) are rejected.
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
  // CLI11 takes an empty string as acceptance and any other string as the error message.
  return RangeOf(text) ? "" : "\"" + text + "\" is not LOW-HIGH, two keys with LOW <= HIGH";
}

PluginDocument ImportDocument(const ImportOptions& options) {
  RepositoryPluginOptions plugin{options.repositoryUid, {}, {}};
  for (const std::string& text : options.keys)
    plugin.ranges.push_back(*RangeOf(text));
  for (const std::string& header : options.names)
    plugin.headers.push_back(ReadKeyHeaderInput(header));
  RepositoryPlugin imported;
  try {
    imported = ImportRepositoryPlugin(PathFromUtf8(options.repository), plugin);
  } catch (const MissingRepositoryUid& error) {
    ThrowRepositoryUidUsage(error);
  }
  // Both kinds of warning go to standard error before the document is printed, so they never mix
  // with the JSON on standard output.
  for (const std::string& warning : imported.warnings)
    std::cerr << "warning: " << warning << "\n";
  for (const std::string& absent : imported.absentHeaderKeys)
    std::cerr << "warning: " << absent << "\n";
  PluginDocument document;
  for (TRepo& item : imported.items)
    document.items.Append(std::move(item));
  // --file and --name override what the import derived from the repository; the UID always comes
  // from the option or its default.
  document.file = options.file ? Utf8ToUtf16(*options.file) : std::move(imported.file);
  document.name = options.name ? Utf8ToUtf16(*options.name) : std::move(imported.name);
  document.uid = Utf8ToUtf16(options.uid);
  return document;
}

int Import(const ImportOptions& options) {
  // The whole document is built and serialized first, so a failing import writes no output file at
  // all.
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
