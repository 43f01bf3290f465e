// The window's keys and the item list's context menu: Ctrl+S and Ctrl+O for "Save plugin" and
// "Open plugin", the phone commands, undo and redo; and a file dropped on the window.
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "app/form1.h"
#include "app/form2.h"
#include "app/list_box.h"
#include "app/package_drop.h"

namespace pw {
namespace {

// Keys the text fields would take for editing of their own (Ctrl+K deletes to the end of the
// line on some desktops), which are the window's commands here.
bool IsWindowKey(const QKeyEvent& key) {
  return key.modifiers() == Qt::ControlModifier &&
         (key.key() == Qt::Key_K || key.key() == Qt::Key_T);
}

}  // namespace

// The keys run the buttons' own handlers, so they save and open exactly as the buttons do.
void TForm1::WireShortcuts() {
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
          Guarded(&TForm1::Button11Click));
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
          Stepped(&TForm1::Button12Click));
  const auto action = [this](const char* text, QList<QKeySequence> keys, auto slot) {
    auto* made = new QAction(QString::fromUtf8(text), this);
    made->setShortcuts(keys);
    connect(made, &QAction::triggered, this, slot);
    addAction(made);
    RepoList->addAction(made);
    return made;
  };
  action("Check against a phone's repository\u2026", {QKeySequence(Qt::CTRL | Qt::Key_K)},
         Guarded(&TForm1::CheckAgainstPhone));
  action("Repository text", {QKeySequence(Qt::CTRL | Qt::Key_T)},
         Guarded(&TForm1::ShowRepositoryText));
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  RepoList->addAction(separator);
  undoAction_ = action("Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, Guarded(&TForm1::Undo));
  redoAction_ = action(
      "Redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
      Guarded(&TForm1::Redo));
  RepoList->setContextMenuPolicy(Qt::ActionsContextMenu);
  ShowUndoState();
  for (QWidget* field : findChildren<QWidget*>())
    field->installEventFilter(this);

  connect(Form2, &TForm2::findingChosen, this,
          [this](int item) { RunHandler([&] { ChooseFinding(item); }); });
  connect(Form2, &TForm2::saveAsClicked, this, Guarded(&TForm1::SaveRepositoryText));
  new PackageDrop(this, [this](const QString& path) {
    const EditorFields before = CurrentFields();
    RunHandler([&] { OpenDroppedPackage(path); });
    RunHandler([&] { RecordStep(before); });
  });
}

// As "Open plugin" after its dialog: the dialog keeps the dropped file as its file name.
void TForm1::OpenDroppedPackage(const QString& path) {
  openDialog_.fileName = path;
  OpenPluginFile(path);
}

// Lets the window's keys pass the field that has the focus.
bool TForm1::TakesWindowKey(QEvent* event) const {
  return event->type() == QEvent::ShortcutOverride &&
         IsWindowKey(*static_cast<const QKeyEvent*>(event));
}

}  // namespace pw
