// The window and the phone: a phone's repository file opened as a plugin, the check against a
// phone's repository files, and the plugin as the phone's repository text.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

#include "app/field_text.h"
#include "app/form1.h"
#include "app/form2.h"
#include "app/list_box.h"
#include "phone/key_headers_beside.h"
#include "phone/phone_check.h"
#include "phone/plugin_repository_text.h"
#include "phone/repository_plugin.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace pw {
namespace {

const QString kRepositoryFilter = QStringLiteral("Phone repositories (*.cre *.txt)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");
constexpr char kRenameHint[] = "; name it after its repository, as in 10202BE9.txt";

// A text's repository UID can only come from its name here: the window has no option for it.
template <class Read>
auto NamingTheUid(Read read) {
  try {
    return read();
  } catch (const MissingRepositoryUid& error) {
    throw Error(std::string(error.what()) + kRenameHint);
  }
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

QString FileNames(const QStringList& paths) {
  QStringList names;
  for (const QString& path : paths)
    names.append(QFileInfo(path).fileName());
  return names.join(QStringLiteral(", "));
}

// The text as the memo shows it: without its byte-order mark, line breaks as the memo's own.
QString ShownText(const std::vector<uint8_t>& utf16le) {
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16le.data()),
                                    static_cast<qsizetype>(utf16le.size() / 2));
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Where the dialogs start: the folder of the file last opened, else the open dialog's own.
QString DialogFolder(const OpenDialogSettings& dialog) {
  return dialog.fileName.isEmpty() ? dialog.initialDir : QFileInfo(dialog.fileName).absolutePath();
}

QStringList RunToolkitCheckDialog(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("Check against a phone's repository"),
                                       folder,
                                       kRepositoryFilter + QStringLiteral(";;") + kAllFilesFilter);
}

std::optional<QString> RunToolkitSaveDialog(QWidget* parent, const QString& suggested) {
  const QString chosen =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Save repository text"), suggested,
                                   QStringLiteral("Repository texts (*.txt);;") + kAllFilesFilter);
  if (chosen.isEmpty())
    return std::nullopt;
  return QDir::toNativeSeparators(chosen);
}

}  // namespace

// Nothing of the window changes before the whole file is read and imported.
void TForm1::OpenRepositoryFile(const std::filesystem::path& path) {
  RepositoryPluginOptions options;
  options.headers = KeyHeadersBeside(path);
  RepositoryPlugin plugin = NamingTheUid([&] { return ImportRepositoryPlugin(path, options); });
  if (!JoinMode()) {
    ClearItems();
    FieldRead(PluginField::PluginName, plugin.file);
    FieldRead(PluginField::SetName, plugin.name);
    FieldRead(PluginField::SetDescr, u"");
    FieldRead(PluginField::SetUID, plugin.uid);
  }
  for (TRepo& item : plugin.items)
    AppendItem(std::move(item));
  if (!plugin.warnings.empty())
    Prompts().ShowMessage(Lines(plugin.warnings));
}

void TForm1::CheckAgainstPhone() {
  const QString folder = DialogFolder(openDialog_);
  const QStringList chosen =
      runCheckDialog_ ? runCheckDialog_(folder) : RunToolkitCheckDialog(this, folder);
  if (chosen.isEmpty())
    return;
  std::vector<std::filesystem::path> paths;
  for (const QString& file : chosen)
    paths.push_back(std::filesystem::path(ToU16(file)));
  std::vector<std::string> warnings;
  checkedAgainst_ =
      NamingTheUid([&] { return ReadPhoneRepositories(paths, std::nullopt, &warnings); });
  Form2->ShowFindings(QStringLiteral("Check against ") + FileNames(chosen),
                      CheckOnPhone(items_, checkedAgainst_));
  if (!warnings.empty())
    Prompts().ShowMessage(Lines(warnings));
}

void TForm1::RefreshCheck() {
  if (Form2->ShowsFindings())
    Form2->RefreshFindings(CheckOnPhone(items_, checkedAgainst_));
}

// As if the user had selected the item's line: the editor shows the item.
void TForm1::ChooseFinding(int item) {
  if (item < 0 || item >= RepoList->count())
    return;
  SelectRow(RepoList, item);
  RepoList->scrollToItem(RepoList->item(item));
  RepoListClick();
  activateWindow();
  raise();
}

void TForm1::ShowRepositoryText() {
  repositoryText_ = PluginRepositoryText(items_, FieldText(SetUID));
  repositoryTextName_ = QStringLiteral("fac") + SetUID->text() + QStringLiteral(".txt");
  Form2->ShowText(QStringLiteral("Repository text ") + repositoryTextName_,
                  ShownText(repositoryText_));
}

// Written under a temporary name and renamed, so that a file already there is replaced whole
// or stays as it was.
void TForm1::SaveRepositoryText() {
  const QString suggested =
      QDir::toNativeSeparators(QDir(DialogFolder(openDialog_)).filePath(repositoryTextName_));
  const std::optional<QString> chosen =
      runSaveDialog_ ? runSaveDialog_(suggested) : RunToolkitSaveDialog(Form2, suggested);
  if (!chosen)
    return;
  QSaveFile file(*chosen);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(repositoryText_.data()),
                 static_cast<qint64>(repositoryText_.size())) !=
          static_cast<qint64>(repositoryText_.size()) ||
      !file.commit())
    throw FileCreateError(std::filesystem::path(ToU16(*chosen)), file.errorString().toStdString());
}

}  // namespace pw
