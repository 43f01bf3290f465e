// The window's start: handler wiring, FormCreate, the width switch and centring.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "app/field_text.h"
#include "app/form1.h"
#include "app/list_box.h"
#include "app/memo.h"
#include "package/working_folder.h"

namespace pw {

// Text fields run their handler on every change; drop-downs and lists only on the user's
// choice (activated, or list events), so that a handler's own selection runs nothing.
void TForm1::Wire() {
  // Any edit of the item's name, UID, key or bounds marks both item buttons through RepUIDChange.
  for (QLineEdit* field : {TweakName, RepUID, RepKey, MinValue, MaxValue})
    connect(field, &QLineEdit::textChanged, this, Guarded(&TForm1::RepUIDChange));
  connect(TweakDescr, &QPlainTextEdit::textChanged, this, Guarded(&TForm1::RepUIDChange));
  connect(KeyType, &QComboBox::activated, this, Guarded(&TForm1::RepUIDChange));
  connect(KeyView, &QComboBox::activated, this, Guarded(&TForm1::KeyViewChange));
  // Unlike activated, toggled also fires when code calls setChecked. KeyViewChange and
  // RestoreFields do that, and the box's state then changes, so isComboClick runs and switches the
  // window's width with it.
  connect(isCombo, &QCheckBox::toggled, this, Guarded(&TForm1::isComboClick));
  connect(LabeledEdit1, &QLineEdit::textChanged, this, Guarded(&TForm1::LabeledEdit1Change));
  for (QLineEdit* field : {NewComboName, NewComboValue})
    connect(field, &QLineEdit::textChanged, this, Guarded(&TForm1::NewComboNameChange));
  // eventFilter gives these three their key rules: Enter is dropped in both descriptions, and
  // SetUID takes only hex digits up to its length.
  for (QObject* field : {static_cast<QObject*>(TweakDescr), static_cast<QObject*>(SetDescr),
                         static_cast<QObject*>(SetUID)})
    field->installEventFilter(this);

  connect(Button4, &QPushButton::clicked, this, Stepped(&TForm1::Button4Click));
  connect(Button6, &QPushButton::clicked, this, Stepped(&TForm1::Button6Click));
  connect(Button3, &QPushButton::clicked, this, Stepped(&TForm1::Button3Click));
  connect(RepoList, &ListBox::lineChosen, this, Guarded(&TForm1::RepoListClick));
  connect(SpinButton1Up, &QToolButton::clicked, this, Stepped(&TForm1::SpinButton1UpClick));
  connect(SpinButton1Down, &QToolButton::clicked, this, Stepped(&TForm1::SpinButton1DownClick));

  connect(Button11, &QPushButton::clicked, this, Guarded(&TForm1::Button11Click));
  connect(Button12, &QPushButton::clicked, this, Stepped(&TForm1::Button12Click));
  connect(Button13, &QPushButton::clicked, this, Guarded(&TForm1::Button13Click));

  connect(Button1, &QPushButton::clicked, this, Stepped(&TForm1::Button1Click));
  connect(Button7, &QPushButton::clicked, this, Stepped(&TForm1::Button7Click));
  connect(Button2, &QPushButton::clicked, this, Stepped(&TForm1::Button2Click));
  // Both press and release run FollowSelection, so whichever of them sees the list's new row makes
  // the partner list select the same row.
  for (auto signal : {&ListBox::keyDown, &ListBox::keyUp}) {
    connect(ComboListNames, signal, this, Guarded(&TForm1::ComboListNamesKeyDown));
    connect(ComboListValues, signal, this, Guarded(&TForm1::ComboListValuesKeyDown));
  }
  for (auto signal : {&ListBox::mouseDown, &ListBox::mouseUp}) {
    connect(ComboListNames, signal, this, Guarded(&TForm1::ComboListNamesMouseDown));
    connect(ComboListValues, signal, this, Guarded(&TForm1::ComboListValuesMouseDown));
  }
}

// The window starts narrow. It widens only when "Use selection list" gets checked.
void TForm1::FormCreate(const FormStartup& startup) {
  SetClientWidth(kNarrowWidth);
  // A working folder that is already set is kept. Only an empty one is derived from the
  // application's folder.
  if (workingFolder_.empty())
    workingFolder_ =
        pw::WorkingFolder(std::filesystem::path(ToU16(QCoreApplication::applicationDirPath())));
  // The trailing separator makes the open dialog start inside the working folder.
  openDialog_.initialDir =
      QDir::toNativeSeparators(ToQString(workingFolder_.u16string()) + QLatin1Char('/'));
  // With no arguments, or with more than one, nothing opens at start.
  if (startup.arguments.size() != 1)
    return;
  // A package named as the only argument opens before the window is first shown.
  openDialog_.fileName = startup.arguments.front();
  // The fields are taken before the open so that RecordStep can compare against them; the step is
  // recorded in a handler call of its own, after the open.
  const EditorFields before = CurrentFields();
  RunHandler([&] {
    // When the startup supplies its own opener, it runs in place of OpenPluginFile.
    if (startup.openAtStart)
      startup.openAtStart(*this, openDialog_.fileName);
    else
      OpenPluginFile(openDialog_.fileName);
  });
  RunHandler([&] { RecordStep(before); });
}

void TForm1::SetClientWidth(int width) {
  // Only the width ever changes; the height stays kClientHeight, and the user cannot resize the
  // window.
  setFixedSize(width, kClientHeight);
}

void TForm1::showEvent(QShowEvent* event) {
  // Only the first show centres the window. Later shows leave it where the user moved it.
  if (!centred_) {
    centred_ = true;
    // Without a screen, the window keeps its position.
    if (const QScreen* desktop = screen())
      setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                      desktop->availableGeometry()));
  }
  QWidget::showEvent(event);
}

}  // namespace pw
