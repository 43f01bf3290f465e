// convert INPUT [-o OUTPUT] [--repository-uid UID] [--format-version N]: a phone's repository
// file from its text form into its binary form, or back.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/commands.h"
#include "cli/file_text.h"
#include "cli/repository_input.h"
#include "phone/binary_repository_writer.h"
#include "phone/text_repository_writer.h"
#include "platform/text.h"

namespace pw {
namespace {

struct ConvertOptions {
  std::string input;
  std::string output;
  std::optional<uint32_t> repositoryUid;
  std::optional<int> formatVersion;
};

// The default extension follows the form read from the content, not the input's own extension: a
// text file "10202BE9.txt" becomes "10202BE9.cre", while a binary file that is named "x.txt" maps
// to itself, which SameFile then rejects.
std::filesystem::path OutputPath(const ConvertOptions& options, const std::filesystem::path& input,
                                 RepositoryForm form) {
  if (!options.output.empty())
    return PathFromUtf8(options.output);
  std::filesystem::path output = input;
  return output.replace_extension(form == RepositoryForm::Text ? ".cre" : ".txt");
}

// equivalent reports an error when either path does not exist yet; that error is dropped, and the
// comparison falls back to normalized absolute paths, so "dir/../in.txt" and "in.txt" still match.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) ||
         std::filesystem::absolute(a).lexically_normal() ==
             std::filesystem::absolute(b).lexically_normal();
}

int Convert(const ConvertOptions& options) {
  const std::filesystem::path input = PathFromUtf8(options.input);
  TextOptions text{options.repositoryUid, {}, SettingNotes::Skip};
  if (options.formatVersion)
    text.formatVersion = static_cast<uint8_t>(*options.formatVersion);
  const RepositoryFile file = ReadRepositoryInput(options.input, text);
  // Checked only after reading, because the form is known only from the file's content.
  if (file.form == RepositoryForm::Binary && (options.repositoryUid || options.formatVersion))
    throw CLI::ValidationError("--repository-uid and --format-version are for a text input; \"" +
                               PathText(input) +
                               "\" is a binary repository file, which holds its UID and version");
  const std::filesystem::path output = OutputPath(options, input, file.form);
  // Checked before anything is written, so a rejected command leaves both files untouched.
  if (SameFile(input, output))
    throw CLI::ValidationError("\"" + PathText(output) +
                               "\" is the input, which convert never overwrites: give -o");
  const std::vector<uint8_t> bytes = file.form == RepositoryForm::Text
                                         ? WriteBinaryRepository(file.repository)
                                         : WriteTextRepository(file.repository);
  // ReplaceWholeFile writes a file beside the output and renames it over the output, so a failure
  // leaves the old output in place.
  ReplaceWholeFile(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  // The output's path is printed even when -o gave it, so a script learns the default name.
  std::cout << PathText(output) << "\n";
  return 0;
}

}  // namespace

void AddConvertCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* command = app.add_subcommand(
      "convert", "Turn a phone's repository text file (.txt) into its binary file (.cre), or back");
  command->footer(
      "Which form INPUT is comes from its content. Text becomes the binary file the phone's\n"
      "own converter writes, byte for byte: format version 1, or 3 for a protected text,\n"
      "unless --format-version asks another. A text file does not hold its repository UID:\n"
      "it comes from --repository-uid or from the eight hexadecimal digits before .txt in its\n"
      "name. A binary file becomes a UTF-16 text that converts back to the same repository.\n"
      "The output is written whole or not at all; the input is never overwritten.");
  command->add_option("INPUT", options->input, "the repository file, text or binary")->required();
  command->add_option("-o,--output", options->output,
                      "the file to write (default: INPUT with the other extension)");
  AddRepositoryUidOption(*command, options->repositoryUid);
  command
      ->add_option("--format-version", options->formatVersion,
                   "the binary layout to write: 0 (no deleted keys), 1, 2 (\"given\" words) or 3 "
                   "(keyspace byte)")
      ->check(CLI::Range(0, 3));
  command->callback([options, &status] { status = Convert(*options); });
}

}  // namespace pw
