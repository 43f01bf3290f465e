// dump FILE [--repository-uid UID] [--json]: everything a repository file holds, binary or text.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/commands.h"
#include "cli/repository_dump_output.h"
#include "cli/repository_input.h"

namespace pw {
namespace {

struct DumpOptions {
  std::string file;
  std::optional<uint32_t> repositoryUid;
  bool json = false;
};

}  // namespace

void AddDumpCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<DumpOptions>();
  CLI::App* command = app.add_subcommand(
      "dump", "Show every part of a repository file, a plugin's or a phone's, binary or text");
  command->footer(
      "A text file (.txt) is shown exactly as its conversion to the binary form (see\n"
      "convert); which form a file is comes from its content, not its name.");
  command->add_option("FILE", options->file, "the repository file")->required();
  AddRepositoryUidOption(*command, options->repositoryUid);
  command->add_flag("--json", options->json, "as JSON");
  // Any read error propagates out of the callback as an exception, so status is set only when the
  // dump is printed.
  command->callback([options, &status] {
    const RepositoryFile file =
        ReadRepositoryInput(options->file, {options->repositoryUid, {}, SettingNotes::Skip});
    std::cout << (options->json ? RepositoryDumpJson(file.repository)
                                : RepositoryDumpText(file.repository));
    status = 0;
  });
}

}  // namespace pw
