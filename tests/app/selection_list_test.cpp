// The selection-list panel: add, save and remove values, following selections, derived bounds.
#include "widget_names.h"
#include "window_harness.h"

using pw::test::Deselecting;
using pw::test::Mark;
using pw::test::Window;
using namespace pw::test::widgets;

namespace {

// A window with the panel in view, an Integer item (whose values give the bounds) and the given
// view chosen.
struct Panel {
  // View index 0 is "Common"; the tests pass 3 for "Bitmask" and 4 for "Application", the
  // positions in the view-type drop-down.
  explicit Panel(int view = 0) {
    window.Choose(kItemType, 2);
    window.Toggle(kUseSelectionList);
    if (view != 0)
      window.Choose(kItemViewType, view);
  }
  // Min and Max read the bound edits as the window shows them, after any derivation.
  QString Min() const { return window.Edit(kMinimalValueSize)->text(); }
  QString Max() const { return window.Edit(kMaximalValueSize)->text(); }
  Window window;
};

// Gives "0" up to count-1 as texts; a count of 0 gives an empty list.
QStringList Numbers(int count) {
  QStringList values;
  for (int k = 0; k < count; ++k)
    values << QString::number(k);
  return values;
}

}  // namespace

class SelectionListTest : public QObject {
  Q_OBJECT

 private slots:
  // Each added value gets the text "text <value>", the new last row is selected in both lists, the
  // count label follows, and only "Add item" stays marked.
  void addValue() {
    Panel panel;
    panel.window.AddValues({"5", "6"});
    QCOMPARE(panel.window.Lines(kSelectionListTexts), (QStringList{"text 5", "text 6"}));
    QCOMPARE(panel.window.Lines(kSelectionListValues), (QStringList{"5", "6"}));
    QCOMPARE(panel.window.SelectedRow(kSelectionListTexts), 1);
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), 1);
    QCOMPARE(panel.window.Label(kCount)->text(), QStringLiteral("2"));
    QCOMPARE(panel.window.MarkOf(kAddValue), Mark::None);
    QCOMPARE(panel.window.MarkOf(kSaveValue), Mark::None);
    QCOMPARE(panel.window.MarkOf(kAddItem), Mark::Add);
  }

  // Bounds start at 100 and -100 and are widened by the values: {200, 300} keeps the lower bound
  // 100, {-500, -300} keeps the upper bound -100.
  void commonBounds_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("0 1 2") << QStringList{"0", "1", "2"} << "0"
                           << "2";
    QTest::newRow("above 100") << QStringList{"200", "300"} << "100"
                               << "300";
    QTest::newRow("below -100") << QStringList{"-500", "-300"} << "-500"
                                << "-100";
    // "$5" is 5 and "0x10" is 16, and the bounds hold the texts as typed rather than reformatted
    // numbers.
    QTest::newRow("texts copied as written") << QStringList{"0x10", "$5"} << "$5"
                                             << "0x10";
    // 0x20 and 32 are equal, as are -0x20 and -32; the first written of each pair stays as the
    // bound.
    QTest::newRow("first of equals stays") << QStringList{"0x20", "32", "-0x20", "-32"} << "-0x20"
                                           << "0x20";
    // Read as 32 bits the text is -1, below 100, so it becomes the lower bound; the expected upper
    // bound is the 0x7fffffff that the final-test rows also give for 4294967295.
    QTest::newRow("-1 as a 32-bit pattern") << QStringList{"0xFFFFFFFF"} << "0xFFFFFFFF"
                                            << "0x7fffffff";
  }
  void commonBounds() {
    QFETCH(QStringList, values);
    QFETCH(QString, min);
    QFETCH(QString, max);
    Panel panel;
    panel.window.AddValues(values);
    QCOMPARE(panel.Min(), min);
    QCOMPARE(panel.Max(), max);
    QVERIFY(panel.window.prompts.errors.empty());
  }

  // In the Bitmask view the lower bound is 0 and the upper bound is 2 to the number of values: 3
  // values give 8, 30 give 1073741824.
  void bitmaskBounds_data() {
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("max");
    QTest::newRow("3") << 3 << 0 << "8";
    QTest::newRow("30") << 30 << 0 << "1073741824";
    // 2 to the 31st is past the 32-bit signed range, so 31 values, like 63, give 0x7fffffff
    // instead.
    QTest::newRow("31") << 31 << 0 << "0x7fffffff";
    QTest::newRow("63, past the 64-bit range") << 63 << 0 << "0x7fffffff";
    // Adding 2 and removing 2 leaves no values, and 2 to the 0th gives 1.
    QTest::newRow("all removed") << 2 << 2 << "1";
  }
  void bitmaskBounds() {
    QFETCH(int, added);
    QFETCH(int, removed);
    QFETCH(QString, max);
    // Panel(3) chooses the Bitmask view.
    Panel panel(3);
    panel.window.AddValues(Numbers(added));
    // Each click removes the selected line; after AddValues that is the last one.
    for (int k = 0; k < removed; ++k)
      panel.window.Click(kRemoveValue);
    QCOMPARE(panel.Min(), QStringLiteral("0"));
    QCOMPARE(panel.Max(), max);
    QVERIFY(panel.window.prompts.errors.empty());
  }

  // The final test reads the upper bound with 64 bits, in every view. In the Application view
  // the panel is out of reach, so the commands are run the way their buttons run them.
  void applicationFinalTest_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    QTest::newRow("top of 32 bits") << "2147483647"
                                    << "2147483647"
                                    << "";
    // 2147483648 is one past the 32-bit signed top, so it is replaced by 0x7fffffff; 4294967295
    // and 0x80000000 are positive in 64 bits and replaced the same way.
    QTest::newRow("one above") << "2147483648"
                               << "0x7fffffff"
                               << "";
    QTest::newRow("4294967295") << "4294967295"
                                << "0x7fffffff"
                                << "";
    QTest::newRow("hex, positive in 64 bits") << "0x80000000"
                                              << "0x7fffffff"
                                              << "";
    // Read with 64 bits this is -1, not above the 32-bit top, so it stays as typed.
    QTest::newRow("hex, -1 in 64 bits") << "0xFFFFFFFFFFFFFFFF"
                                        << "0xFFFFFFFFFFFFFFFF"
                                        << "";
    // 2 to the 63rd cannot be read with 64 bits: the text stays and the error quotes it.
    QTest::newRow("past 64 bits") << "9223372036854775808"
                                  << "9223372036854775808"
                                  << "''9223372036854775808'' is not a valid integer value.";
    QTest::newRow("empty") << ""
                           << ""
                           << "'''' is not a valid integer value.";
  }
  void applicationFinalTest() {
    QFETCH(QString, max);
    QFETCH(QString, after);
    QFETCH(QString, error);
    // Each command gets its own fresh window, and every one must give the same bound and error.
    for (const char* command : {kAddValue, kSaveValue, kRemoveValue}) {
      Window window;
      // View 4 is "Application", where the panel cannot be reached, hence RunCommand rather than
      // Click below.
      window.Choose(kItemViewType, 4);
      window.SetText(kMinimalValueSize, QStringLiteral("5"));
      window.SetText(kMaximalValueSize, max);
      window.Edit(kListValue)->setText(QStringLiteral("any text"));
      window.RunCommand(command);
      QCOMPARE(window.Edit(kMaximalValueSize)->text(), after);
      // The lower bound as typed, 5, stays in every case.
      QCOMPARE(window.Edit(kMinimalValueSize)->text(), QStringLiteral("5"));
      const std::vector<std::string> errors =
          error.isEmpty() ? std::vector<std::string>{} : std::vector{error.toStdString()};
      QCOMPARE(window.prompts.errors, errors);
    }
  }

  void increaseValue_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("next");
    // With "Increase value" on, each add takes the value field and then raises it by one: four
    // adds from 0 store 0 to 3 and leave 4 in the field.
    QTest::newRow("from 0") << "0" << QStringList{"0", "1", "2", "3"} << "4";
    // The value wraps at 32 bits: 2147483647 plus one becomes -2147483648, so after four adds the
    // field holds -2147483646.
    QTest::newRow("top of 32 bits wraps")
        << "2147483646" << QStringList{"2147483646", "2147483647", "-2147483648", "-2147483647"}
        << "-2147483646";
  }
  void increaseValue() {
    QFETCH(QString, first);
    QFETCH(QStringList, values);
    QFETCH(QString, next);
    Panel panel;
    panel.window.Toggle(kIncreaseValue);
    panel.window.SetText(kListValue, first);
    for (int k = 0; k < 4; ++k)
      panel.window.Click(kAddValue);
    QCOMPARE(panel.window.Lines(kSelectionListValues), values);
    QCOMPARE(panel.window.Edit(kListValue)->text(), next);
    QCOMPARE(panel.window.MarkOf(kAddValue), Mark::None);
    QVERIFY(panel.window.prompts.errors.empty());
  }

  // A value that is not a number is still stored: the list holds "7" and "seven" and counts 2, but
  // the error stops the rest, so the typed upper bound 55 stays and "Add value" stays marked.
  void increaseValueStopsAtAValueThatIsNotANumber() {
    Panel panel;
    panel.window.AddValues({"7"});
    panel.window.Toggle(kIncreaseValue);
    panel.window.SetText(kListValue, QStringLiteral("seven"));
    panel.window.SetText(kMaximalValueSize, QStringLiteral("55"));
    panel.window.Click(kAddValue);
    QCOMPARE(panel.window.prompts.errors,
             std::vector<std::string>{"''seven'' is not a valid integer value."});
    QCOMPARE(panel.window.Lines(kSelectionListValues), (QStringList{"7", "seven"}));
    QCOMPARE(panel.window.Label(kCount)->text(), QStringLiteral("2"));
    QCOMPARE(panel.Max(), QStringLiteral("55"));
    QCOMPARE(panel.window.MarkOf(kAddValue), Mark::Add);
  }

  // For {"5", "zz"} the lower bound reaches 5 before "zz" stops it and the upper bound keeps its
  // start of -100; for {"zz"} both keep 100 and -100.
  void commonValueThatIsNotANumberStopsTheBounds_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("while finding the lower bound") << QStringList{"5", "zz"} << "5"
                                                   << "-100";
    QTest::newRow("while finding the upper bound") << QStringList{"zz"} << "100"
                                                   << "-100";
  }
  void commonValueThatIsNotANumberStopsTheBounds() {
    QFETCH(QStringList, values);
    QFETCH(QString, min);
    QFETCH(QString, max);
    Panel panel;
    panel.window.AddValues(values);
    // Only the last error is checked, and it must name "zz".
    QCOMPARE(panel.window.prompts.errors.back(),
             std::string("''zz'' is not a valid integer value."));
    QCOMPARE(panel.Min(), min);
    QCOMPARE(panel.Max(), max);
    // "Save value" stays marked after the stop.
    QCOMPARE(panel.window.MarkOf(kSaveValue), Mark::Save);
  }

  // A String item's values are texts and its upper bound a length: typed bounds stay, and
  // "Add item" stores them.
  void stringItemKeepsTheBoundsTyped() {
    Window window;
    // The item type stays at its start, "String", so these values are texts.
    window.Toggle(kUseSelectionList);
    window.SetText(kMaximalValueSize, QStringLiteral("20"));
    window.AddValues({"red", "green"});
    window.ClickRow(kSelectionListTexts, 0);
    window.Click(kSaveValue);
    window.Click(kRemoveValue);
    QVERIFY(window.prompts.errors.empty());
    // The lower bound keeps its start, 0, and the typed 20 is not replaced by anything derived.
    QCOMPARE(window.Edit(kMinimalValueSize)->text(), QStringLiteral("0"));
    QCOMPARE(window.Edit(kMaximalValueSize)->text(), QStringLiteral("20"));
    window.Click(kAddItem);
    QCOMPARE(window.form().Items().At(0).iMaxValue, u"20");
    // After saving row 0 and removing one line, one value is left and "Add item" stores it along
    // with the bound 20.
    QCOMPARE(window.form().Items().At(0).iComboElements.size(), size_t{1});
  }

  void saveValue() {
    Panel panel;
    panel.window.AddValues({"1", "2", "3"});
    panel.window.ClickRow(kSelectionListTexts, 1);
    panel.window.SetText(kListText, QStringLiteral("two"));
    panel.window.SetText(kListValue, QStringLiteral("-2"));
    panel.window.Click(kSaveValue);
    // Only row 1 changes, in both lists, and row 1 stays selected.
    QCOMPARE(panel.window.Lines(kSelectionListTexts), (QStringList{"text 1", "two", "text 3"}));
    QCOMPARE(panel.window.Lines(kSelectionListValues), (QStringList{"1", "-2", "3"}));
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), 1);
    // The bounds are derived again: -2 is the lowest of 1, -2, 3 and the start 100.
    QCOMPARE(panel.Min(), QStringLiteral("-2"));
    QCOMPARE(panel.window.MarkOf(kSaveValue), Mark::None);
  }

  // Only an empty entry list has no selected line. Every way to check "Use selection list"
  // marks the item buttons, so the command runs the way its button runs it.
  void saveValueWithoutSelectionStillDerivesBounds() {
    // Adding an item leaves the selection list empty, so "Save value" has no line to write to.
    Window window;
    window.Choose(kItemType, 2);
    window.SetText(kMinimalValueSize, QStringLiteral("77"));
    window.Click(kAddItem);
    window.SetText(kListText, QStringLiteral("not taken"));
    window.RunCommand(kSaveValue);
    QVERIFY(window.Lines(kSelectionListTexts).isEmpty());
    // The list is empty, so the bounds fall back to 100 and -100, overwriting the typed 77.
    QCOMPARE(window.Edit(kMinimalValueSize)->text(), QStringLiteral("100"));
    QCOMPARE(window.Edit(kMaximalValueSize)->text(), QStringLiteral("-100"));
    QCOMPARE(window.MarkOf(kSaveItem), Mark::Save);
    QCOMPARE(window.MarkOf(kSaveValue), Mark::None);
  }

  void remove_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    // Removing a middle row keeps the same row index selected, now on the next value; removing the
    // last row selects the new last row, index 1 of the two left.
    QTest::newRow("middle of three") << 3 << 1 << QStringList{"0", "2"} << 1;
    QTest::newRow("last of three") << 3 << 2 << QStringList{"0", "1"} << 1;
    // Removing the only entry leaves nothing selected, and on an empty list nothing is clicked and
    // Remove changes nothing.
    QTest::newRow("only entry") << 1 << 0 << QStringList{} << -1;
    QTest::newRow("empty list") << 0 << -1 << QStringList{} << -1;
  }
  void remove() {
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    Panel panel;
    panel.window.AddValues(Numbers(count));
    if (selected >= 0)
      panel.window.ClickRow(kSelectionListValues, selected);
    panel.window.Click(kRemoveValue);
    QCOMPARE(panel.window.Lines(kSelectionListValues), left);
    // The texts list must shrink with the values list, and the count label must match.
    QCOMPARE(panel.window.List(kSelectionListTexts)->count(), left.size());
    QCOMPARE(panel.window.SelectedRow(kSelectionListTexts), selectedAfter);
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), selectedAfter);
    QCOMPARE(panel.window.Label(kCount)->text(), QString::number(left.size()));
    if (left.isEmpty()) {
      // An emptied list gives back the start bounds 100 and -100.
      QCOMPARE(panel.Min(), QStringLiteral("100"));
      QCOMPARE(panel.Max(), QStringLiteral("-100"));
    }
  }

  void listsFollowEachOther_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("texts") << kSelectionListTexts;
    QTest::newRow("values") << kSelectionListValues;
  }
  // Runs once for each list; a click or a Down key in either must select the same row in both and
  // load that row into the text and value edits.
  void listsFollowEachOther() {
    QFETCH(QString, list);
    const QByteArray name = list.toLatin1();
    Panel panel;
    panel.window.AddValues({"1", "2", "3"});
    panel.window.ClickRow(name.constData(), 0);
    QCOMPARE(panel.window.SelectedRow(kSelectionListTexts), 0);
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), 0);
    QCOMPARE(panel.window.Edit(kListText)->text(), QStringLiteral("text 1"));
    QCOMPARE(panel.window.Edit(kListValue)->text(), QStringLiteral("1"));
    // A selected line leaves "Add value" marked.
    QCOMPARE(panel.window.MarkOf(kAddValue), Mark::Add);
    panel.window.PressKey(name.constData(), Qt::Key_Down);
    QCOMPARE(panel.window.SelectedRow(kSelectionListTexts), 1);
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), 1);
    QCOMPARE(panel.window.Edit(kListText)->text(), QStringLiteral("text 2"));
    QCOMPARE(panel.window.Edit(kListValue)->text(), QStringLiteral("2"));
  }

  // Neither list can be left without a selected line while it holds lines, so "Save value"
  // always has its entry.
  void selectionSurvivesAttemptsToClearIt_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<Deselecting>("gesture");
    for (const char* list : {kSelectionListTexts, kSelectionListValues}) {
      const QString name = QString::fromLatin1(list);
      QTest::addRow("%s, blank area", list) << name << Deselecting::BlankClick;
      QTest::addRow("%s, control-click", list) << name << Deselecting::ControlClick;
      QTest::addRow("%s, control-space", list) << name << Deselecting::ControlSpace;
    }
  }
  void selectionSurvivesAttemptsToClearIt() {
    QFETCH(QString, list);
    QFETCH(Deselecting, gesture);
    const QByteArray name = list.toLatin1();
    Panel panel;
    panel.window.AddValues({"1", "2", "3"});
    panel.window.ClickRow(name.constData(), 1);
    // After any of the three gestures row 1 is still selected in both lists.
    panel.window.TryToDeselect(name.constData(), gesture);
    QCOMPARE(panel.window.SelectedRow(kSelectionListTexts), 1);
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), 1);
    panel.window.SetText(kListValue, QStringLiteral("20"));
    // Only the value field changed, so "Save value" writes 20 into row 1 and the text keeps "text
    // 2".
    panel.window.Click(kSaveValue);
    QCOMPARE(panel.window.Lines(kSelectionListValues), (QStringList{"1", "20", "3"}));
    QCOMPARE(panel.window.Lines(kSelectionListTexts), (QStringList{"text 1", "text 2", "text 3"}));
  }

  void clickIntoAnEmptyListChangesNothing() {
    Panel panel;
    panel.window.SetText(kListText, QStringLiteral("kept"));
    QListWidget* names = panel.window.List(kSelectionListTexts);
    // A click at (10, 10) in the empty texts list must leave the text edit alone and select
    // nothing in either list.
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(panel.window.Edit(kListText)->text(), QStringLiteral("kept"));
    QCOMPARE(panel.window.SelectedRow(kSelectionListValues), -1);
  }
};

QTEST_MAIN(SelectionListTest)
#include "selection_list_test.moc"
