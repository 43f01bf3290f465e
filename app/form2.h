// The secondary window: the findings of a check against a phone, or the plugin as repository
// text, with its memo.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <vector>

#include "repository/plugin_check.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pw {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // One line per finding (severity, item, message), or "No problems found".
  void ShowFindings(const QString& caption, const std::vector<Finding>& findings);
  // Replaces the findings shown, keeping the caption and the line chosen where it still is.
  void RefreshFindings(const std::vector<Finding>& findings);
  bool ShowsFindings() const;
  // The text read-only in the memo, with "Save as…".
  void ShowText(const QString& caption, const QString& text);

 signals:
  // The user chose a finding about the item at this position.
  void findingChosen(int item);
  void saveAsClicked();

 private:
  void FillFindings(const std::vector<Finding>& findings);
  void ShowPart(bool findings, const QString& caption);

  QLabel* Summary;        // how many errors and warnings, or "No problems found"
  QTreeWidget* Findings;  // "Findings"
  QPlainTextEdit* Memo1;  // the repository text
  QPushButton* SaveAs;    // "Save as…"
};

}  // namespace pw
