// Undo and redo: every kind of step, the limit of the history, typing, and the close question.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "widget_names.h"
#include "window_harness.h"

using pw::test::Mark;
using pw::test::Window;
using namespace pw::test::widgets;

namespace {

// What a user sees of the plugin and the editor.
struct Seen {
  QStringList lines;
  int selected = -1;
  QString name, key, minimum, maximum, pluginFile, count;
  int type = -1;
  bool combo = false;
  QStringList texts, values;
  int entry = -1;
  bool operator==(const Seen&) const = default;
};

Seen SeenIn(const Window& window) {
  Seen seen;
  seen.lines = window.Lines(kTweakItems);
  seen.selected = window.SelectedRow(kTweakItems);
  seen.name = window.Edit(kTweakItemName)->text();
  seen.key = window.Edit(kKey)->text();
  seen.minimum = window.Edit(kMinimalValueSize)->text();
  seen.maximum = window.Edit(kMaximalValueSize)->text();
  seen.pluginFile = window.Edit(kPluginFile)->text();
  seen.count = window.Label(kCount)->text();
  seen.type = window.DropDown(kItemType)->currentIndex();
  seen.combo = window.Check(kUseSelectionList)->isChecked();
  seen.texts = window.Lines(kSelectionListTexts);
  seen.values = window.Lines(kSelectionListValues);
  seen.entry = window.SelectedRow(kSelectionListTexts);
  return seen;
}

char* Described(const Seen& seen) {
  return QTest::toString(QStringLiteral("lines %1 selected %2 name %3 key %4 bounds %5..%6 file %7 "
                                        "entries %8=%9 (%10)")
                             .arg(seen.lines.join('|'))
                             .arg(seen.selected)
                             .arg(seen.name, seen.key, seen.minimum, seen.maximum, seen.pluginFile,
                                  seen.texts.join('|'), seen.values.join('|'))
                             .arg(seen.entry));
}

void PressOnList(Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  window.List(kTweakItems)->setFocus();
  QTest::keyClick(window.List(kTweakItems), key, modifiers);
}

void Undo(Window& window) {
  PressOnList(window, Qt::Key_Z, Qt::ControlModifier);
}

void AddItem(Window& window, const QString& name, const QString& key) {
  window.SetText(kTweakItemName, name);
  window.SetText(kKey, key);
  window.Click(kAddItem);
}

}  // namespace

namespace QTest {
template <>
char* toString(const Seen& seen) {
  return Described(seen);
}
}  // namespace QTest

class UndoTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString repository_;

  pw::FormStartup InFolder() const {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    startup.runOpenDialog = [this](const pw::OpenDialogSettings&) -> std::optional<QString> {
      return repository_;
    };
    return startup;
  }

  // Two items, the second with a selection list of two entries, shown in the editor.
  static void Prepare(Window& window) {
    AddItem(window, QStringLiteral("first"), QStringLiteral("1"));
    window.Choose(kItemType, 2);
    window.Toggle(kUseSelectionList);
    window.AddValues({"5", "6"});
    AddItem(window, QStringLiteral("second"), QStringLiteral("2"));
  }

 private slots:
  void initTestCase() {
    repository_ = folder_.filePath(QStringLiteral("20000001.txt"));
    QFile file(repository_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("cenrep\nversion 1\n[platsec]\ncap_rd=alwayspass\n[main]\n1 int 7 0\n");
  }

  void everyKindOfStep_data() {
    QTest::addColumn<QString>("step");
    for (const char* step :
         {"add item", "save item", "remove item", "move up", "move down", "open plugin", "join",
          "add value", "add value increasing", "save value", "remove value"})
      QTest::newRow(step) << step;
  }

  // Undo shows the list, the selected line and the editor as they were after the step before;
  // redo, by either key, as they were after the step.
  void everyKindOfStep() {
    QFETCH(QString, step);
    Window window(InFolder());
    Prepare(window);
    // Choosing a line is no step: undo goes back to the window as the last step left it.
    const Seen before = SeenIn(window);
    if (step == "move down" || step == "save item")
      window.ClickRow(kTweakItems, 0);
    if (step == "remove value" || step == "save value")
      window.ClickRow(kSelectionListTexts, 0);
    if (step == "add item") {
      AddItem(window, QStringLiteral("third"), QStringLiteral("3"));
    } else if (step == "save item") {
      window.SetText(kTweakItemName, QStringLiteral("renamed"));
      window.Click(kSaveItem);
    } else if (step == "remove item") {
      window.Click(kRemoveItem);
    } else if (step == "move up") {
      window.Click(kMoveUp);
    } else if (step == "move down") {
      window.Click(kMoveDown);
    } else if (step == "open plugin" || step == "join") {
      if (step == "join")
        window.Toggle(kJoin);
      window.Click(kOpenPlugin);
    } else if (step == "add value" || step == "add value increasing") {
      if (step == "add value increasing")
        window.Toggle(kIncreaseValue);
      window.AddValues({"-7"});
    } else if (step == "save value") {
      window.SetText(kListValue, QStringLiteral("50"));
      window.Click(kSaveValue);
    } else if (step == "remove value") {
      window.Click(kRemoveValue);
    }
    QVERIFY(window.prompts.errors.empty());
    const Seen after = SeenIn(window);
    QVERIFY(after != before);

    Undo(window);
    QCOMPARE(SeenIn(window), before);
    QCOMPARE(window.MarkOf(kAddItem), Mark::None);
    PressOnList(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(SeenIn(window), after);
    Undo(window);
    PressOnList(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(SeenIn(window), after);
    QStringList itemLines;
    for (const pw::TRepo& item : window.form().Items().All())
      itemLines << QString::fromStdU16String(pw::RepoListLine(item));
    QCOMPARE(itemLines, after.lines);
  }

  // Selecting, typing and a command that changes nothing make no step.
  void onlyChangesAreSteps() {
    Window window(InFolder());
    Prepare(window);
    window.ClickRow(kTweakItems, 0);
    window.Click(kSaveItem);
    window.Click(kMoveUp);
    window.Type(kTweakItemName, QStringLiteral(" typed"));
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("first typed"));
    // The field's own undo takes back what was typed into it.
    QTest::keyClick(window.Edit(kTweakItemName), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("first"));
    QCOMPARE(window.Lines(kTweakItems).size(), 2);
    // The last step was the second Add item: undo takes the second item away.
    Undo(window);
    QCOMPARE(window.Lines(kTweakItems).size(), 1);
  }

  void aHundredStepsAndNoMore() {
    Window window(InFolder());
    for (int k = 1; k <= 101; ++k)
      AddItem(window, QStringLiteral("item"), QString::number(k));
    for (int k = 0; k < 110; ++k)
      Undo(window);
    QCOMPARE(window.Lines(kTweakItems).size(), 1);
    QCOMPARE(window.form().Items().At(0).iKey, u"1");
  }

  // Undoing back to what was saved leaves nothing to ask about; going forward again does.
  void closeQuestionKnowsTheSavedState() {
    Window window(InFolder());
    AddItem(window, QStringLiteral("kept"), QStringLiteral("1"));
    window.Click(kSavePlugin);
    AddItem(window, QStringLiteral("unsaved"), QStringLiteral("2"));
    Undo(window);
    PressOnList(window, Qt::Key_Y, Qt::ControlModifier);
    window.prompts.messages.clear();
    QVERIFY(!window.form().close());
    QCOMPARE(window.prompts.messages.size(), size_t{1});
    Undo(window);
    window.prompts.messages.clear();
    QVERIFY(window.form().close());
    QVERIFY(window.prompts.messages.empty());
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
