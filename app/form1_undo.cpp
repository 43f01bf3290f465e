// Undo and redo: the window as it was after each command that changed the plugin.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/field_text.h"
#include "app/form1.h"
#include "app/form2.h"
#include "app/list_box.h"
#include "app/memo.h"

namespace pw {
namespace {

QStringList LinesOf(const QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row)
    lines.append(list->item(row)->text());
  return lines;
}

void SetLines(QListWidget* list, const QStringList& lines, int selected) {
  ClearLines(list);
  for (const QString& line : lines)
    AppendLine(list, line);
  SelectRow(list, selected);
}

bool Marked(const QPushButton* button) {
  return button->font().bold();
}

}  // namespace

TForm1::EditorFields TForm1::CurrentFields() const {
  EditorFields fields;
  for (size_t k = 0; k < kPluginFields.size(); ++k)
    fields.plugin[k] = PluginFieldText(kPluginFields[k]);
  fields.name = FieldText(TweakName);
  fields.description = TweakDescr->ExactText();
  fields.uid = FieldText(RepUID);
  fields.key = FieldText(RepKey);
  fields.minimum = FieldText(MinValue);
  fields.maximum = FieldText(MaxValue);
  fields.separator = FieldText(LabeledEdit1);
  fields.comboName = FieldText(NewComboName);
  fields.comboValue = FieldText(NewComboValue);
  fields.comboCount = ToU16(ComboNum->text());
  fields.type = KeyType->currentIndex();
  fields.view = KeyView->currentIndex();
  fields.pathKind = ComboBox1->currentIndex();
  fields.entry = SelectedRow(ComboListNames);
  fields.line = SelectedRow(RepoList);
  fields.combo = isCombo->isChecked();
  fields.itemMarked = Marked(Button4);
  fields.valueMarked = Marked(Button1);
  fields.names = LinesOf(ComboListNames);
  fields.values = LinesOf(ComboListValues);
  return fields;
}

// The view rules first, so that the bounds area and "Use selection list" follow the view;
// then every field as it was, and the marks last, since setting the fields marks them.
void TForm1::RestoreFields(const EditorFields& fields) {
  for (size_t k = 0; k < kPluginFields.size(); ++k)
    FieldRead(kPluginFields[k], fields.plugin[k]);
  KeyView->setCurrentIndex(fields.view);
  KeyViewChange();
  KeyType->setCurrentIndex(fields.type);
  isCombo->setChecked(fields.combo);
  SetFieldText(TweakName, fields.name);
  TweakDescr->SetExactText(fields.description);
  SetFieldText(RepUID, fields.uid);
  SetFieldText(RepKey, fields.key);
  SetFieldText(MinValue, fields.minimum);
  SetFieldText(MaxValue, fields.maximum);
  SetFieldText(LabeledEdit1, fields.separator);
  ComboBox1->setCurrentIndex(fields.pathKind);
  SetFieldText(NewComboName, fields.comboName);
  SetFieldText(NewComboValue, fields.comboValue);
  SetLines(ComboListNames, fields.names, fields.entry);
  SetLines(ComboListValues, fields.values, fields.entry);
  ComboNum->setText(ToQString(fields.comboCount));
  if (fields.itemMarked)
    RepUIDChange();
  else
    UnmarkItemButtons();
  if (fields.valueMarked)
    NewComboNameChange();
  else
    UnmarkValueButtons();
}

void TForm1::RestoreState(const EditHistory<EditorFields>::State& state) {
  items_.Clear();
  ClearLines(RepoList);
  for (const auto& item : state.items)
    AppendItem(*item);
  RestoreFields(state.fields);
  SelectRow(RepoList, state.fields.line);
  ShowUndoState();
}

// The items change only by steps, so the last step holds them as they were before the command;
// the plugin fields and the selection list also change by typing and choosing a line, which are
// no steps, so the command compares them with what they were before it.
void TForm1::RecordStep(const EditorFields& before) {
  EditorFields fields = CurrentFields();
  if (SameItems(history_.Current().items, items_.All()) && fields.SamePlugin(before))
    return;
  history_.Record(items_.All(), std::move(fields));
  ShowUndoState();
}

void TForm1::Undo() {
  if (history_.CanUndo())
    RestoreState(history_.Undo());
}

void TForm1::Redo() {
  if (history_.CanRedo())
    RestoreState(history_.Redo());
}

void TForm1::ShowUndoState() {
  if (undoAction_ != nullptr) {
    undoAction_->setEnabled(history_.CanUndo());
    redoAction_->setEnabled(history_.CanRedo());
  }
  RefreshCheck();
}

}  // namespace pw
