// check PACKAGE [--against REPOSITORY ...] [--repository-uid UID] [--json]: what would go wrong for
// the plugin's users, and on a phone whose repository files are given, as errors and warnings.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

#include "cli/archive_listing.h"
#include "cli/commands.h"
#include "cli/package_document.h"
#include "cli/repository_input.h"
#include "phone/phone_check.h"
#include "phone/repository_file.h"
#include "platform/text.h"

namespace pw {
namespace {

// Filled by CLI11 while parsing, then read once by Check.
struct CheckOptions {
  std::string package;
  std::vector<std::string> against;
  std::optional<uint32_t> repositoryUid;
  bool json = false;
};

// A descriptor is a top-level entry named longer than ".plg" and ending with it: "a.plg" counts,
// while "dir/a.plg" and ".plg" alone do not.
bool HoldsDescriptor(const std::vector<ListedEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const ListedEntry& entry) {
    return entry.name.find('/') == std::string::npos && entry.name.size() > 4 &&
           entry.name.ends_with(".plg");
  });
}

// Standard error gets the warnings of the files read so far even when a later file stops the
// check, as it would if each file printed its own.
struct WarningsPrinted {
  std::vector<std::string> lines;
  // Runs on every exit from ReadRepositories, whether by return or by exception.
  ~WarningsPrinted() {
    for (const std::string& line : lines)
      std::cerr << "warning: " << line << "\n";
  }
};

std::vector<PhoneRepository> ReadRepositories(const CheckOptions& options) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& argument : options.against)
    paths.push_back(PathFromUtf8(argument));
  WarningsPrinted warnings;
  try {
    return ReadPhoneRepositories(paths, options.repositoryUid, &warnings.lines);
  } catch (const MissingRepositoryUid& error) {
    // Nothing is returned after this call, so ThrowRepositoryUidUsage must not return.
    ThrowRepositoryUidUsage(error);
  }
}

// Each failed step yields one error finding and stops there: without a descriptor, the package
// document is never opened, and without a parsed document, CheckOnPhone is not run.
std::vector<Finding> CheckPackage(const std::filesystem::path& package,
                                  const std::vector<PhoneRepository>& repositories) {
  if (!HoldsDescriptor(ListArchive(package)))
    return {{true, std::nullopt, "", "no descriptor (.plg) in the package"}};
  const OpenedPackage opened = OpenPackageDocument(package);
  // The message names the repository file the descriptor's UID calls for, fac followed by the
  // UID's digits and ".cre".
  if (!opened.parsed)
    return {{true, std::nullopt, "",
             "no repository file: the descriptor names fac" + Utf16ToUtf8(opened.document.uid) +
                 ".cre, which the package does not hold"}};
  return CheckOnPhone(opened.document.items, repositories);
}

std::string FindingsText(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& finding : findings)
    out += (finding.error ? "error: " : "warning: ") + FindingText(finding) + "\n";
  return out;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const Finding& finding : findings)
    json.push_back(
        {{"severity", finding.error ? "error" : "warning"}, {"text", FindingText(finding)}});
  return json.dump(2) + "\n";
}

int Check(const CheckOptions& options) {
  const std::filesystem::path package = PathFromUtf8(options.package);
  RequirePackageFile(package);
  // The repositories are read before CheckPackage runs, so an unreadable repository file stops the
  // command before the package is looked into.
  const std::vector<Finding> findings = CheckPackage(package, ReadRepositories(options));
  std::cout << (options.json ? FindingsJson(findings) : FindingsText(findings));
  // Warnings alone leave the exit status at 0; a single error makes it 1.
  const bool failed =
      std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
  return failed ? 1 : 0;
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& status) {
  // Shared with the callback, so the options outlive this function until CLI11 parses and runs the
  // command.
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command =
      app.add_subcommand("check", "Report what in a package would go wrong for its users");
  command->footer(
      "With --against, each item is also checked against the setting it names in the phone's\n"
      "repository file of its UID: a missing setting or another type is an error; a current\n"
      "value outside the bounds or in no selection entry, and a setting whose writing needs\n"
      "capabilities, are warnings. Exit status 1 when there is an error.");
  command->add_option("PACKAGE", options->package, "the plugin package")->required();
  command
      ->add_option("--against", options->against,
                   "a phone's repository file, binary (.cre) or text (.txt), one per repository "
                   "UID; repeatable")
      ->type_name("REPOSITORY")
      ->allow_extra_args(false);
  AddRepositoryUidOption(*command, options->repositoryUid);
  command->add_flag("--json", options->json, "as JSON");
  // status is captured by reference, so the caller's int must outlive the parse.
  command->callback([options, &status] { status = Check(*options); });
}

}  // namespace pw
