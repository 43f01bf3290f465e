// What the window keeps for its file-open dialog between runs of the dialog.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

struct OpenDialogSettings {
  // The first is chosen when the dialog opens.
  QStringList filters = {QStringLiteral("Plugin packages (*.qvx)"),
                         QStringLiteral("Phone repositories (*.cre *.txt)"),
                         QStringLiteral("All files (*)")};
  QString initialDir;
  QString fileName;
};

}  // namespace pw
