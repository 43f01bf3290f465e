// The secondary window: hidden from start until a check or the repository text shows it.
#include "app/form2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pw {
namespace {

// Each line's item position is stored under this role on column 0; a finding without an item
// stores nothing, and activating its line emits no signal.
constexpr int kItemRole = Qt::UserRole;
constexpr int kTextWidth = 400;
// ShowFindings widens the window to at least this width but never narrows it, so a window that is
// already wider keeps its width.
constexpr int kFindingsWidth = 760;
constexpr int kHeight = 564;
constexpr int kSummaryMargin = 4;

// Adds an "s" unless the count is exactly 1: 0 gives "0 errors", 1 gives "1 error" and 2 gives "2
// warnings".
QString Counted(long count, const char* one) {
  return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(one)).arg(count == 1 ? "" : "s");
}

// Three findings with one error give "1 error, 2 warnings"; every finding that is not an error
// counts as a warning.
QString SummaryOf(const std::vector<Finding>& findings) {
  if (findings.empty())
    return QStringLiteral("No problems found");
  const long errors = std::count_if(findings.begin(), findings.end(),
                                    [](const Finding& finding) { return finding.error; });
  return Counted(errors, "error") + QStringLiteral(", ") +
         Counted(static_cast<long>(findings.size()) - errors, "warning");
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  // Closing the editor ends the program also while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(kTextWidth, kHeight);
  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("Summary"));
  Summary->setMargin(kSummaryMargin);
  Findings = new QTreeWidget(this);
  Findings->setObjectName(QStringLiteral("Findings"));
  Findings->setAccessibleName(QStringLiteral("Findings"));
  Findings->setRootIsDecorated(false);
  Findings->setHeaderLabels(
      {QStringLiteral("Severity"), QStringLiteral("Item"), QStringLiteral("Message")});
  Findings->header()->setStretchLastSection(true);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SaveAs = new QPushButton(QStringLiteral("Save as\u2026"), this);
  SaveAs->setObjectName(QStringLiteral("SaveAs"));
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(Summary);
  fill->addWidget(Findings, 1);
  fill->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(SaveAs);
  fill->addLayout(buttons);
  // Only the memo and its button are visible at the start; ShowPart decides which half shows from
  // then on.
  Summary->hide();
  Findings->hide();
  // A click, or Enter on the line the keys moved to.
  connect(Findings, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* line) {
    if (const QVariant item = line->data(0, kItemRole); item.isValid())
      emit findingChosen(item.toInt());
  });
  // Forwards single clicks to itemActivated, so the lambda above handles clicks as well as
  // activations.
  connect(Findings, &QTreeWidget::itemClicked, Findings, &QTreeWidget::itemActivated);
  connect(SaveAs, &QPushButton::clicked, this, &TForm2::saveAsClicked);
}

void TForm2::ShowFindings(const QString& caption, const std::vector<Finding>& findings) {
  FillFindings(findings);
  // This is checked before ShowPart makes the findings visible, so it widens only when switching
  // from text or from a hidden window.
  if (!ShowsFindings())
    resize(std::max(width(), kFindingsWidth), height());
  ShowPart(true, caption);
}

void TForm2::RefreshFindings(const std::vector<Finding>& findings) {
  // The row number is kept rather than the item, because FillFindings deletes every line. It is -1
  // with no current line; row 3 is chosen again only if the new list has at least four lines.
  const int chosen = Findings->indexOfTopLevelItem(Findings->currentItem());
  FillFindings(findings);
  if (chosen >= 0 && chosen < Findings->topLevelItemCount())
    Findings->setCurrentItem(Findings->topLevelItem(chosen));
}

bool TForm2::ShowsFindings() const {
  // isHidden reflects only whether the tree was explicitly hidden, so the window's own visibility
  // has to be checked as well.
  return isVisible() && !Findings->isHidden();
}

void TForm2::ShowText(const QString& caption, const QString& text) {
  Memo1->setPlainText(text);
  ShowPart(false, caption);
}

void TForm2::FillFindings(const std::vector<Finding>& findings) {
  // Clearing deletes the old lines, which makes any pointer to them invalid.
  Findings->clear();
  Summary->setText(SummaryOf(findings));
  for (const Finding& finding : findings) {
    auto* line = new QTreeWidgetItem(
        Findings, {finding.error ? QStringLiteral("error") : QStringLiteral("warning"),
                   QString::fromStdString(finding.place), QString::fromStdString(finding.message)});
    if (finding.item)
      line->setData(0, kItemRole, static_cast<int>(*finding.item));
    // The message column stretches and may be cut off, so the tooltip carries the full text.
    line->setToolTip(2, QString::fromStdString(finding.message));
  }
  // Only severity and item are sized to their contents; the message column takes the rest.
  Findings->resizeColumnToContents(0);
  Findings->resizeColumnToContents(1);
}

// The two halves are shown one at a time; raise and activateWindow also bring a window that is
// already open to the front.
void TForm2::ShowPart(bool findings, const QString& caption) {
  Summary->setVisible(findings);
  Findings->setVisible(findings);
  Memo1->setVisible(!findings);
  SaveAs->setVisible(!findings);
  setWindowTitle(caption);
  show();
  raise();
  activateWindow();
}

}  // namespace pw
