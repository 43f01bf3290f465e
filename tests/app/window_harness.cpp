// User actions go through real input events; only what a user could do is done.
#include "window_harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>

#include "app/list_box.h"
#include "widget_names.h"

namespace pw::test {

using namespace widgets;

// The recorder is set in the startup before the form is built, so any prompt shown while the form
// is being made is recorded too. The run stops if the window is never exposed, because the mouse
// and key events sent later need a shown window.
Window::Window(FormStartup startup) {
  startup.prompts = &prompts;
  form_ = std::make_unique<TForm1>(startup);
  form_->show();
  if (!QTest::qWaitForWindowExposed(form_.get()))
    qFatal("the window was not exposed");
}

// Drags files from a file manager, which also offers the first path as text, and drops them on
// target; the action the drop was taken with, IgnoreAction when it was refused.
Qt::DropAction DropFiles(QWidget* target, const QList<QUrl>& files) {
  QMimeData data;
  data.setUrls(files);
  // At least one file must be given, since the first one supplies the text.
  data.setText(files.front().toString(QUrl::PreferLocalFile));
  const QPoint at = target->rect().center();
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A refused enter ends the drag as a real one would: no move or drop is sent.
  if (!enter.isAccepted())
    return Qt::IgnoreAction;
  QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void Window::Click(const char* buttonName) {
  auto* button = Find<QAbstractButton>(buttonName);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void Window::RunCommand(const char* buttonName) {
  // Emits the button's clicked signal directly, with no mouse event, so it runs even when the
  // button could not be clicked.
  QMetaObject::invokeMethod(Find<QAbstractButton>(buttonName), "clicked");
}

// Opens the drop-down with the keyboard, walks to the entry and takes it with Enter.
void Window::Choose(const char* dropDownName, int index) {
  QComboBox* box = DropDown(dropDownName);
  box->setFocus();
  // F4 opens the list. Home then goes to the first entry and each Down moves one further. For
  // index 2: Home lands on 0, two Downs land on 2, and Return takes it.
  QTest::keyClick(box, Qt::Key_F4);
  QAbstractItemView* popup = box->view();
  if (!QTest::qWaitForWindowExposed(popup->window()))
    qFatal("the drop-down did not open");
  QTest::keyClick(popup, Qt::Key_Home);
  for (int k = 0; k < index; ++k)
    QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
}

void Window::ClickRow(const char* listName, int row) {
  QListWidget* list = List(listName);
  // The row is scrolled into view first, so its rectangle lies inside the viewport and the click
  // lands on it.
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

void Window::TryToDeselect(const char* listName, Deselecting gesture) {
  QListWidget* list = List(listName);
  const QRect selected = list->visualItemRect(list->item(pw::SelectedRow(list)));
  switch (gesture) {
    case Deselecting::BlankClick: {
      // The point is two pixels above the bottom of the viewport, in the selected line's column.
      // The run stops if a line lies there, so a click meant for blank space never selects a line.
      const QPoint blank(selected.center().x(), list->viewport()->height() - 2);
      if (list->indexAt(blank).isValid())
        qFatal("%s has no blank area below its lines", listName);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, blank);
      break;
    }
    case Deselecting::ControlClick:
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, selected.center());
      break;
    case Deselecting::ControlSpace:
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
      break;
  }
}

void Window::PressKey(const char* widgetName, Qt::Key key) {
  auto* widget = Find<QWidget>(widgetName);
  widget->setFocus();
  QTest::keyClick(widget, key);
}

void Window::Type(const char* widgetName, const QString& text) {
  auto* widget = Find<QWidget>(widgetName);
  widget->setFocus();
  QTest::keyClicks(widget, text);
}

void Window::Paste(const char* widgetName, const QString& text) {
  QApplication::clipboard()->setText(text);
  auto* widget = Find<QWidget>(widgetName);
  widget->setFocus();
  const bool oneLine = qobject_cast<QLineEdit*>(widget) != nullptr;
  // End reaches the end of a one-line field; a multi-line field needs Ctrl+End to reach the end of
  // its last line.
  QTest::keyClick(widget, Qt::Key_End, oneLine ? Qt::NoModifier : Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// A drop reaches a multi-line field through its viewport, below the last line.
void Window::Drop(const char* widgetName, const QString& text) {
  auto* widget = Find<QWidget>(widgetName);
  if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(widget))
    widget = scrolled->viewport();
  // Two pixels in from the bottom-right corner, which lies below the last line of a multi-line
  // field. Unlike DropFiles, the drop is sent whether or not the enter was accepted.
  const QPoint end(widget->width() - 2, widget->height() - 2);
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
}

// Replaces a one-line field's text as a user does: select all, then type.
void Window::SetText(const char* lineEditName, const QString& text) {
  QLineEdit* edit = Edit(lineEditName);
  edit->setFocus();
  // Select all makes the typed text replace the old text. Empty text is sent as Delete, because
  // typing nothing would leave the old text in place.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

void Window::Toggle(const char* checkBoxName) {
  PressKey(checkBoxName, Qt::Key_Space);
}

void Window::AddValues(const QStringList& values) {
  for (const QString& value : values) {
    // Each entry's text is the value with a prefix: value 5 is added as text "text 5" with value
    // "5".
    SetText(kListText, QStringLiteral("text ") + value);
    SetText(kListValue, value);
    Click(kAddValue);
  }
}

QStringList Window::Lines(const char* listName) const {
  QStringList lines;
  const QListWidget* list = List(listName);
  for (int k = 0; k < list->count(); ++k)
    lines << list->item(k)->text();
  return lines;
}

int Window::SelectedRow(const char* listName) const {
  return pw::SelectedRow(List(listName));
}

Mark Window::MarkOf(const char* buttonName) const {
  const auto* button = Find<QPushButton>(buttonName);
  const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
  // A button whose text is not bold is None while its text colour is the application's default
  // button text colour, and Other otherwise. A bold button is Add in red, Save in green, and Other
  // in any other colour.
  if (!button->font().bold())
    return colour == QApplication::palette(button).color(QPalette::Active, QPalette::ButtonText)
               ? Mark::None
               : Mark::Other;
  if (colour == QColor(255, 0, 0))
    return Mark::Add;
  if (colour == QColor(0, 128, 0))
    return Mark::Save;
  return Mark::Other;
}

}  // namespace pw::test
