// The item commands on real widgets: add, save, remove, select, move, and their refusals.
#include "platform/errors.h"
#include "widget_names.h"
#include "window_harness.h"

using pw::TRepo;
using pw::test::Deselecting;
using pw::test::Mark;
using pw::test::Window;
using namespace pw::test::widgets;

namespace {

const std::string kFillAll = "You must fill all fields!";

// Wraps pw::RepoListLine's UTF-16 text in a QString, so an expected line can be compared with what
// window.Lines reads from the item list.
QString LineOf(const TRepo& item) {
  return QString::fromStdU16String(pw::RepoListLine(item));
}

// One expected line per stored item, in stored order. Comparing this with Lines(kTweakItems) after
// a command checks that the list widget still mirrors the stored items line for line.
QStringList ItemLines(const pw::RepoItems& items) {
  QStringList lines;
  for (const TRepo& item : items.All())
    lines << LineOf(item);
  return lines;
}

// Adds items named "item 0", "item 1", ... with keys 0, 1, ...
void AddNamedItems(Window& window, int count) {
  // The key is written on every pass, so the stored keys are always 0 … count-1, whether or not
  // the increase option is on. For example, count 3 stores "item 0"/0, "item 1"/1 and "item 2"/2.
  for (int k = 0; k < count; ++k) {
    window.SetText(kTweakItemName, QStringLiteral("item %1").arg(k));
    window.SetText(kKey, QString::number(k));
    window.Click(kAddItem);
  }
}

// Only the names, in stored order. The move and remove tests use this to check the order of the
// items.
QStringList Names(const pw::RepoItems& items) {
  QStringList names;
  for (const TRepo& item : items.All())
    names << QString::fromStdU16String(item.iName);
  return names;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a _data twin once per row. Every test
// slot builds its own Window, so no selection, field or prompt carries over from one test to the
// next.
class ItemListTest : public QObject {
  Q_OBJECT

 private slots:
  // A click on Add in an untouched window stores the form's starting field values. The expected
  // TRepo lists them field by field, including the description's trailing "\r\n".
  void addWithStartingFields() {
    Window window;
    window.Click(kAddItem);
    QCOMPARE(window.form().Items().Count(), size_t{1});
    const TRepo& item = window.form().Items().At(0);
    TRepo expected;
    expected.iName = u"Tweak item name";
    expected.iDescription = u"Tweak item description\r\n";
    expected.iUid = u"0x12345678";
    expected.iKey = u"1";
    expected.iType = u"254";
    expected.iViewType = u"1";
    expected.iMinValue = u"0";
    expected.iMaxValue = u"0x7fffffff";
    QCOMPARE(item, expected);
    QCOMPARE(window.Lines(kTweakItems), QStringList{LineOf(expected)});
    // The new item becomes the selected line. Neither Add nor Save carries a mark afterwards,
    // unlike the Mark::Add left by a remove or a refused key.
    QCOMPARE(window.SelectedRow(kTweakItems), 0);
    QCOMPARE(window.MarkOf(kAddItem), Mark::None);
    QCOMPARE(window.MarkOf(kSaveItem), Mark::None);
    // The key field still shows "1" because the increase option is not toggled here. Compare
    // increaseKeyNumber, where the field moves on after each Add.
    QCOMPARE(window.Edit(kKey)->text(), QStringLiteral("1"));
  }

  // Each row holds the typed key, the keys stored by three Adds, and the text left in the key
  // field. A hex start is stored as typed, and the later keys are written in decimal: 0x10 → 17 →
  // 18 → 19. Counting is 32-bit signed, so 2147483647 + 1 gives -2147483648, and 0xFFFFFFFF is
  // read as -1, so the next key is 0.
  void increaseKeyNumber_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("next");
    QTest::newRow("decimal") << "1" << QStringList{"1", "2", "3"} << "4";
    QTest::newRow("hexadecimal turns decimal") << "0x10" << QStringList{"0x10", "17", "18"} << "19";
    QTest::newRow("top of 32 bits wraps")
        << "2147483647" << QStringList{"2147483647", "-2147483648", "-2147483647"} << "-2147483646";
    QTest::newRow("pattern 0xFFFFFFFF is -1")
        << "0xFFFFFFFF" << QStringList{"0xFFFFFFFF", "0", "1"} << "2";
  }
  // With the option on, each Add stores the field's current key and then writes the next value
  // into the field. After three Adds the third item is selected and no error has been raised.
  void increaseKeyNumber() {
    QFETCH(QString, key);
    QFETCH(QStringList, keys);
    QFETCH(QString, next);
    Window window;
    window.Toggle(kIncreaseKeyNumber);
    window.SetText(kKey, key);
    for (int k = 0; k < 3; ++k)
      window.Click(kAddItem);
    QStringList stored;
    for (const TRepo& item : window.form().Items().All())
      stored << QString::fromStdU16String(item.iKey);
    QCOMPARE(stored, keys);
    QCOMPARE(window.Edit(kKey)->text(), next);
    QCOMPARE(window.SelectedRow(kTweakItems), 2);
    QVERIFY(window.prompts.errors.empty());
  }

  // Each empty field, the hidden ones included, refuses Add and Save alike.
  void refusals_data() {
    QTest::addColumn<QString>("field");
    // One row per one-line field; the row name is the widget name that refusals blanks.
    for (const char* field : {kTweakItemName, kUid, kKey, kMinimalValueSize, kMaximalValueSize})
      QTest::newRow(field) << QString::fromLatin1(field);
    QTest::newRow(kTweakItemDescription) << kTweakItemDescription;
    // This row name is not a widget name; refusals matches this exact string to run its own steps.
    QTest::newRow("hidden MinValue in Uid set") << "MinValue hidden";
    // The row turns the selection list on while the list has no entries.
    QTest::newRow("empty selection list") << kUseSelectionList;
  }
  // Both commands run against a fresh window whose single item is selected after the first Add.
  // That way Save would overwrite that item if it were not refused. After the refusal, the stored
  // item and its list line must equal the copy taken before.
  void refusals() {
    QFETCH(QString, field);
    for (const char* command : {kAddItem, kSaveItem}) {
      Window window;
      window.Click(kAddItem);
      const TRepo before = window.form().Items().At(0);
      // Clears whatever the setup left behind, so only the prompt of the command under test is
      // compared.
      window.prompts.messages.clear();
      if (field == kTweakItemDescription) {
        window.Memo(kTweakItemDescription)->clear();
      } else if (field == kUseSelectionList) {
        window.Toggle(kUseSelectionList);
      } else if (field == "MinValue hidden") {
        // MinValue is blanked first, then view index 1 hides it. Even so, the empty hidden field
        // still refuses the command.
        window.SetText(kMinimalValueSize, QString());
        window.Choose(kItemViewType, 1);
      } else {
        // The other rows carry the widget name, so the row text goes back to the Latin-1 name the
        // harness looks up.
        window.SetText(field.toLatin1().constData(), QString());
      }
      window.Click(command);
      QCOMPARE(window.prompts.messages, std::vector<std::string>{kFillAll});
      QCOMPARE(window.form().Items().Count(), size_t{1});
      QCOMPARE(window.form().Items().At(0), before);
      QCOMPARE(window.Lines(kTweakItems), QStringList{LineOf(before)});
    }
  }

  // The first Add stores the entries typed with the option on. The option is then turned off, and
  // the second Add stores a count of "0" and no entries, even though values had been added earlier
  // in the window.
  void entriesAreTakenOnlyWithUseSelectionList() {
    Window window;
    window.Choose(kItemType, 2);
    window.Toggle(kUseSelectionList);
    window.AddValues({"1", "2"});
    window.Click(kAddItem);
    window.Toggle(kUseSelectionList);
    window.Click(kAddItem);
    const TRepo& withList = window.form().Items().At(0);
    QCOMPARE(withList.iNumOfCombo, u"2");
    const std::vector<pw::TComboElement> entries{{u"text 1", u"1"}, {u"text 2", u"2"}};
    QCOMPARE(withList.iComboElements, entries);
    // With the entries 1 and 2 the item's bounds come out as "1" and "2".
    QCOMPARE(withList.iMinValue, u"1");
    QCOMPARE(withList.iMaxValue, u"2");
    const TRepo& withoutList = window.form().Items().At(1);
    QCOMPARE(withoutList.iNumOfCombo, u"0");
    QVERIFY(withoutList.iComboElements.empty());
  }

  // Each row holds the view index, what is typed or chosen for it, the expected iMinValue, and
  // what the widget shows again after a select. In view 1 the separator "," is stored as "44" and
  // an empty separator as "0". In view 2, "Folder" (Select index 1) stores "1" and "File" (index
  // 0) stores "0". iMaxValue is "0" in every row.
  void boundsByView_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("minValue");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("Uid set comma") << 1 << ","
                                   << "44"
                                   << ",";
    QTest::newRow("Uid set empty") << 1 << ""
                                   << "0"
                                   << "";
    QTest::newRow("Path folder") << 2 << "Folder"
                                 << "1"
                                 << "Folder";
    QTest::newRow("Path file") << 2 << "File"
                               << "0"
                               << "File";
  }
  // After Add, the view, separator and Select are reset to their defaults before the row is
  // clicked. Whatever they show afterwards must therefore come from the stored item, not from
  // leftover widget state.
  void boundsByView() {
    QFETCH(int, view);
    QFETCH(QString, typed);
    QFETCH(QString, minValue);
    QFETCH(QString, shownAgain);
    Window window;
    window.Choose(kItemViewType, view);
    if (view == 1)
      window.Type(kSeparator, typed);
    else
      window.Choose(kSelect, typed == "Folder" ? 1 : 0);
    window.Click(kAddItem);
    window.Choose(kItemViewType, 0);
    window.Edit(kSeparator)->clear();
    window.Choose(kSelect, 0);
    window.ClickRow(kTweakItems, 0);
    const TRepo& item = window.form().Items().At(0);
    QCOMPARE(QString::fromStdU16String(item.iMinValue), minValue);
    QCOMPARE(item.iMaxValue, u"0");
    QCOMPARE(window.DropDown(kItemViewType)->currentIndex(), view);
    const QString shown =
        view == 1 ? window.Edit(kSeparator)->text() : window.DropDown(kSelect)->currentText();
    QCOMPARE(shown, shownAgain);
  }

  // A file may bring texts longer than the toolkit's default limit of a one-line field.
  void longTextsFromAFileStayWhole() {
    // 40000 is above QLineEdit's default maxLength of 32767, so a field that kept the default
    // would cut the text.
    constexpr int kLength = 40000;
    const auto longText = [](char16_t c) { return std::u16string(kLength, c); };
    TRepo item;
    item.iName = longText(u'n');
    item.iDescription = longText(u'd');
    item.iUid = longText(u'u');
    item.iKey = longText(u'k');
    item.iType = u"254";
    item.iViewType = u"1";
    item.iMinValue = longText(u'1');
    item.iMaxValue = longText(u'2');
    item.iNumOfCombo = u"1";
    item.iComboElements = {{longText(u't'), longText(u'v')}};
    Window window;
    // AppendItem puts the item in directly, the way a loaded file would, without typing into any
    // field.
    window.form().AppendItem(item);
    window.ClickRow(kTweakItems, 0);
    // Clicking the first entry of the selection list fills the list text and value fields, which a
    // select alone leaves empty.
    window.ClickRow(kSelectionListTexts, 0);
    for (const char* field :
         {kTweakItemName, kUid, kKey, kMinimalValueSize, kMaximalValueSize, kListText, kListValue})
      QVERIFY2(window.Edit(field)->text().size() == kLength, field);
    // Save writes every field back. Equality with the original proves that none of the
    // 40000-character values was cut on the way.
    window.Click(kSaveItem);
    QVERIFY(window.form().Items().At(0) == item);
    QVERIFY(window.prompts.errors.empty());
  }

  // The increase option is on, yet AddNamedItems still sets the keys 0, 1 and 2 itself. Row 1 is
  // then changed to the Uid set view with a ";" separator and a new name, and saved.
  void saveOverwritesTheSelectedItem() {
    Window window;
    window.Toggle(kIncreaseKeyNumber);
    AddNamedItems(window, 3);
    window.ClickRow(kTweakItems, 1);
    window.Choose(kItemViewType, 1);
    window.Type(kSeparator, QStringLiteral(";"));
    window.SetText(kTweakItemName, QStringLiteral("changed"));
    window.Click(kSaveItem);
    const TRepo& item = window.form().Items().At(1);
    QCOMPARE(item.iName, u"changed");
    QCOMPARE(item.iKey, u"1");
    // Dropdown index 1 is stored as view code "2", so the stored code differs from the dropdown
    // index.
    QCOMPARE(item.iViewType, u"2");
    // The ";" separator is stored as "59".
    QCOMPARE(item.iMinValue, u"59");
    QCOMPARE(window.Lines(kTweakItems), ItemLines(window.form().Items()));
    QCOMPARE(window.SelectedRow(kTweakItems), 1);
    // Save leaves the key field at "1" even with the increase option on; only Add moves it on.
    QCOMPARE(window.Edit(kKey)->text(), QStringLiteral("1"));
    QCOMPARE(window.MarkOf(kSaveItem), Mark::None);
  }

  void saveAndRemoveWithoutSelectionDoNothing() {
    Window window;
    AddNamedItems(window, 2);
    // The two Adds leave row 1 selected, so this Remove deletes "item 1" and leaves no selection
    // and a blank name.
    window.Click(kRemoveItem);
    QCOMPARE(window.SelectedRow(kTweakItems), -1);
    QVERIFY(window.Edit(kTweakItemName)->text().isEmpty());
    // The baseline is taken after that first remove, so the Save and Remove that follow must
    // change nothing and prompt nothing.
    const pw::RepoItems before = window.form().Items();
    window.Click(kSaveItem);
    window.Click(kRemoveItem);
    QCOMPARE(window.form().Items().All(), before.All());
    QVERIFY(window.prompts.messages.empty());
  }

  // Only the commands leave the list without a selected line, so an edit stays ready for
  // "Save item".
  void selectionSurvivesAttemptsToClearIt_data() {
    QTest::addColumn<Deselecting>("gesture");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("click on the blank area") << Deselecting::BlankClick << "edited";
    QTest::newRow("control-space") << Deselecting::ControlSpace << "edited";
    // A click on the selected line shows its item again, with or without Control.
    QTest::newRow("control-click") << Deselecting::ControlClick << "item 0";
  }
  // Row 0 is selected and edited, then the gesture tries to clear the selection. The row stays
  // selected, so Save writes into row 0. A control-click reloads the row, so the edit is lost and
  // "item 0" is saved back.
  void selectionSurvivesAttemptsToClearIt() {
    QFETCH(Deselecting, gesture);
    QFETCH(QString, savedName);
    Window window;
    AddNamedItems(window, 2);
    window.ClickRow(kTweakItems, 0);
    window.SetText(kTweakItemName, QStringLiteral("edited"));
    window.TryToDeselect(kTweakItems, gesture);
    QCOMPARE(window.SelectedRow(kTweakItems), 0);
    window.Click(kSaveItem);
    QCOMPARE(Names(window.form().Items()), (QStringList{savedName, "item 1"}));
    QCOMPARE(window.Lines(kTweakItems), ItemLines(window.form().Items()));
    QVERIFY(window.prompts.messages.empty());
  }

  void removeLastOfThree() {
    Window window;
    AddNamedItems(window, 3);
    // View index 3 is chosen before the select and remove, so the reset checks below cover
    // whatever that view changed.
    window.Choose(kItemViewType, 3);
    window.ClickRow(kTweakItems, 2);
    window.Click(kRemoveItem);
    QCOMPARE(Names(window.form().Items()), (QStringList{"item 0", "item 1"}));
    QCOMPARE(window.Lines(kTweakItems), ItemLines(window.form().Items()));
    QCOMPARE(window.SelectedRow(kTweakItems), -1);
    for (const char* field :
         {kTweakItemName, kUid, kKey, kMinimalValueSize, kMaximalValueSize, kListText, kListValue})
      QVERIFY2(window.Edit(field)->text().isEmpty(), field);
    QVERIFY(window.Memo(kTweakItemDescription)->toPlainText().isEmpty());
    QCOMPARE(window.DropDown(kItemType)->currentText(), QStringLiteral("String"));
    QCOMPARE(window.DropDown(kItemViewType)->currentText(), QStringLiteral("Common"));
    QVERIFY(!window.Check(kUseSelectionList)->isChecked());
    QVERIFY(window.Check(kUseSelectionList)->isEnabled());
    QVERIFY(!window.Edit(kMinimalValueSize)->isHidden());
    // 477 is the width seen when no selection list is in use; a selected item with entries widens
    // the form to 767.
    QCOMPARE(window.form().width(), 477);
    QCOMPARE(window.MarkOf(kAddItem), Mark::Add);
  }

  // The remove after a Uid set item hides the separator again and shows MinValue. It also leaves
  // MinValue empty, so the next Add is refused with the fill-all message.
  void removeClearsTheEntryListAfterAUidSetItem() {
    Window window;
    window.Choose(kItemViewType, 1);
    window.Click(kAddItem);
    window.ClickRow(kTweakItems, 0);
    window.Click(kRemoveItem);
    QVERIFY(window.Edit(kSeparator)->isHidden());
    QVERIFY(!window.Edit(kMinimalValueSize)->isHidden());
    window.Click(kAddItem);
    QCOMPARE(window.prompts.messages, std::vector<std::string>{kFillAll});
  }

  // Two items are stored: one with entries 7 and 9 and type index 2, and one plain. Selecting each
  // one in turn must load or clear the list widgets, the count, the checkbox and the width to
  // match that item.
  void selectLoadsTheItem() {
    Window window;
    window.Toggle(kUseSelectionList);
    window.AddValues({"7", "9"});
    window.SetText(kTweakItemName, QStringLiteral("with list"));
    window.Choose(kItemType, 2);
    window.Click(kAddItem);
    window.Toggle(kUseSelectionList);
    window.SetText(kTweakItemName, QStringLiteral("plain"));
    window.Click(kAddItem);
    window.ClickRow(kTweakItems, 0);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("with list"));
    QCOMPARE(window.DropDown(kItemType)->currentIndex(), 2);
    QCOMPARE(window.Lines(kSelectionListTexts), (QStringList{"text 7", "text 9"}));
    QCOMPARE(window.Lines(kSelectionListValues), (QStringList{"7", "9"}));
    QCOMPARE(window.SelectedRow(kSelectionListTexts), 0);
    QCOMPARE(window.SelectedRow(kSelectionListValues), 0);
    QCOMPARE(window.Label(kCount)->text(), QStringLiteral("2"));
    QVERIFY(window.Check(kUseSelectionList)->isChecked());
    // The select marks the first entry in both lists but leaves the list text field empty; only a
    // click on an entry fills it.
    QVERIFY(window.Edit(kListText)->text().isEmpty());
    QCOMPARE(window.form().width(), 767);
    // The Down arrow moves the selection to the next item, and that item is loaded just as it
    // would be on a click.
    window.PressKey(kTweakItems, Qt::Key_Down);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("plain"));
    QVERIFY(!window.Check(kUseSelectionList)->isChecked());
    QCOMPARE(window.List(kSelectionListTexts)->count(), 0);
    QCOMPARE(window.form().width(), 477);
  }

  // A Path item (view 2) is stored, then view 0 shows MinValue and "-3" is typed. Selecting the
  // Path item leaves that "-3" in place and hides the field, so the select does not overwrite
  // fields its view does not use.
  void selectKeepsFieldsTheViewDoesNotUse() {
    Window window;
    window.Choose(kItemViewType, 2);
    window.Click(kAddItem);
    window.Choose(kItemViewType, 0);
    window.SetText(kMinimalValueSize, QStringLiteral("-3"));
    window.ClickRow(kTweakItems, 0);
    QCOMPARE(window.Edit(kMinimalValueSize)->text(), QStringLiteral("-3"));
    QVERIFY(window.Edit(kMinimalValueSize)->isHidden());
  }

  void moves_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("arrows");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("up from line 0") << 0 << QStringList{"up"} << QStringList{"0", "1", "2"} << 0;
    QTest::newRow("down from the last line")
        << 2 << QStringList{"down"} << QStringList{"0", "1", "2"} << 2;
    QTest::newRow("nothing selected")
        << -1 << QStringList{"up", "down"} << QStringList{"0", "1", "2"} << -1;
    QTest::newRow("line 2 up twice")
        << 2 << QStringList{"up", "up"} << QStringList{"2", "0", "1"} << 0;
    QTest::newRow("line 0 down") << 0 << QStringList{"down"} << QStringList{"1", "0", "2"} << 1;
  }
  void moves() {
    QFETCH(int, selected);
    QFETCH(QStringList, arrows);
    QFETCH(QStringList, order);
    QFETCH(int, selectedAfter);
    Window window;
    // With nothing selected, four items are added and the selected last one removed, so three
    // items remain and none is selected.
    AddNamedItems(window, selected >= 0 ? 3 : 4);
    if (selected >= 0)
      window.ClickRow(kTweakItems, selected);
    else
      window.Click(kRemoveItem);  // removing the selected last line leaves none selected
    // This edit is never saved, and it must still be in the field after the moves, so moving does
    // not reload the fields.
    window.SetText(kTweakItemName, QStringLiteral("unsaved"));
    for (const QString& arrow : arrows)
      window.Click(arrow == "up" ? kMoveUp : kMoveDown);
    QStringList expected;
    for (const QString& k : order)
      expected << QStringLiteral("item ") + k;
    QCOMPARE(Names(window.form().Items()), expected);
    QCOMPARE(window.Lines(kTweakItems), ItemLines(window.form().Items()));
    QCOMPARE(window.SelectedRow(kTweakItems), selectedAfter);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("unsaved"));
  }

  // The Down button is held for 800 ms with item 0 selected. Item 0 must end at least three lines
  // lower, and the selection must follow it.
  void holdingAnArrowRepeatsTheMove() {
    Window window;
    AddNamedItems(window, 10);
    window.ClickRow(kTweakItems, 0);
    auto* down = window.Find<QToolButton>(kMoveDown);
    QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
    QTest::qWait(800);
    QTest::mouseRelease(down, Qt::LeftButton, {}, down->rect().center());
    QVERIFY(window.SelectedRow(kTweakItems) >= 3);
    QCOMPARE(window.form().Items().At(size_t(window.SelectedRow(kTweakItems))).iName, u"item 0");
  }

  // With the increase option on, key "abc" cannot be stepped. The item is already stored and
  // listed when the error appears, but it is not selected and Add keeps its mark. The error text
  // quotes the key with doubled single quotes.
  void addStopsAtAKeyThatIsNotANumber() {
    Window window;
    window.Toggle(kIncreaseKeyNumber);
    window.SetText(kKey, QStringLiteral("abc"));
    window.Click(kAddItem);
    QCOMPARE(window.prompts.errors,
             std::vector<std::string>{"''abc'' is not a valid integer value."});
    QCOMPARE(window.form().Items().Count(), size_t{1});
    QCOMPARE(window.List(kTweakItems)->count(), 1);
    QCOMPARE(window.SelectedRow(kTweakItems), -1);
    QCOMPARE(window.MarkOf(kAddItem), Mark::Add);
  }

  // The row picks which field of a loaded item is not a number. "iNumOfCombo 3" counts three
  // entries while only one is held, so reading the entry at index 1 fails with the list-index
  // error.
  void selectStopsAtAFieldThatIsNotANumber_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("error");
    QTest::newRow("type") << "iType"
                          << "''x'' is not a valid integer value.";
    QTest::newRow("view") << "iViewType"
                          << "''x'' is not a valid integer value.";
    QTest::newRow("entry count") << "iNumOfCombo"
                                 << "''x'' is not a valid integer value.";
    QTest::newRow("more entries counted than held") << "iNumOfCombo 3"
                                                    << "List index out of bounds (1)";
  }
  // The broken item goes in through AppendItem, since the fields would never produce it. The
  // select reports exactly one error, and the item's name is loaded before the failing field is
  // reached.
  void selectStopsAtAFieldThatIsNotANumber() {
    QFETCH(QString, field);
    QFETCH(QString, error);
    Window window;
    TRepo item;
    item.iName = u"read from a file";
    item.iType = u"254";
    item.iViewType = u"1";
    item.iNumOfCombo = u"1";
    item.iComboElements = {{u"only", u"1"}};
    if (field == "iType")
      item.iType = u"x";
    else if (field == "iViewType")
      item.iViewType = u"x";
    else if (field == "iNumOfCombo")
      item.iNumOfCombo = u"x";
    else
      item.iNumOfCombo = u"3";
    window.form().AppendItem(item);
    // View index 5 is chosen before the select, so the dropdowns start from that view's settings.
    // A row whose type loads without error replaces the type index.
    window.Choose(kItemViewType, 5);
    window.ClickRow(kTweakItems, 0);
    QCOMPARE(window.prompts.errors, std::vector<std::string>{error.toStdString()});
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("read from a file"));
    // The view rules did not run again: the Track bar view's rules still hold.
    QCOMPARE(window.DropDown(kItemType)->currentIndex() == 2, field == "iType");
  }

  // Any 32-bit code, the lowest too, selects no entry, as any other unknown code does.
  void selectTakesCodesOutsideTheSelectors_data() {
    QTest::addColumn<QString>("code");
    // The two ends of the 32-bit signed range, and zero.
    QTest::newRow("lowest") << "-2147483648";
    QTest::newRow("highest") << "2147483647";
    QTest::newRow("zero") << "0";
  }
  // A code that matches no dropdown entry leaves both dropdowns at index -1 and raises no error;
  // the name is still loaded.
  void selectTakesCodesOutsideTheSelectors() {
    QFETCH(QString, code);
    Window window;
    TRepo item;
    item.iName = u"read from a file";
    item.iType = item.iViewType = code.toStdU16String();
    window.form().AppendItem(item);
    window.ClickRow(kTweakItems, 0);
    QVERIFY(window.prompts.errors.empty());
    QCOMPARE(window.DropDown(kItemType)->currentIndex(), -1);
    QCOMPARE(window.DropDown(kItemViewType)->currentIndex(), -1);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("read from a file"));
  }

  // The count shows what the emptied lists hold.
  void removeAfterAnItemWithEntriesCountsNone() {
    Window window;
    window.Choose(kItemType, 2);
    window.Toggle(kUseSelectionList);
    // Three values give a count of "3" once the item is selected. The Remove that follows must
    // bring the count back to "0".
    window.AddValues({"1", "2", "3"});
    window.Click(kAddItem);
    window.ClickRow(kTweakItems, 0);
    QCOMPARE(window.Label(kCount)->text(), QStringLiteral("3"));
    window.Click(kRemoveItem);
    QVERIFY(window.Lines(kSelectionListTexts).isEmpty());
    QCOMPARE(window.Label(kCount)->text(), QStringLiteral("0"));
  }
};

// QTEST_MAIN supplies main() to run the slots, and the .moc include brings in the meta-object code
// that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(ItemListTest)
#include "item_list_test.moc"
