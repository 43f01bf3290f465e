// The window and the phone: repository files opened as plugins, the check against a phone's
// repository files, and the plugin as repository text.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <utility>

#include "app/form2.h"
#include "phone/binary_repository_writer.h"
#include "phone/plugin_repository_text.h"
#include "phone/repository_file.h"
#include "widget_names.h"
#include "window_harness.h"

using pw::test::Window;
using namespace pw::test::widgets;

namespace {

// Four settings of the light settings repository, two of them with a comment above.
constexpr char kLightSettings[] =
    "cenrep\r\nversion 1\r\n\r\n[platsec]\r\ncap_rd=alwayspass cap_wr=WriteDeviceData\r\n\r\n"
    "[main]\r\n# Light sensor\r\n3 int 1 0\r\n\r\n4 int 15 0\r\n5 int 50 0\r\n"
    "# Greeting\r\n6 string \"Hello\" 0 cap_rd=alwayspass cap_wr=alwayspass\r\n";

// A header declaring the repository UID and key 3, with a doc comment. It is placed beside the
// binary file, and the binary's first item is named "Light sensor in use" after KLightSensorInUse.
constexpr char kLightKeys[] =
    "const TUid KCRUidLightSettings = {0x10200C8C};\n"
    "/** Whether the ambient light sensor adjusts the display. */\n"
    "const TUint32 KLightSensorInUse = 0x00000003;\n";

// A failed open or a short write stops the whole run through qFatal, so no test goes on with a
// missing fixture.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// As the phone's tools write it: UTF-16LE after its byte-order mark.
QByteArray Utf16Text(const char* text) {
  const QString unicode = QChar(0xFEFF) + QString::fromUtf8(text);
  // size() counts UTF-16 units, byte-order mark included, so the byte length is twice that. The
  // units are copied as they lie in memory.
  return QByteArray(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2);
}

// Wraps a writer's byte vector so it can be written with QFile or compared with file contents.
QByteArray Bytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // Gives an empty array when the file cannot be opened, so a comparison fails instead of the test
  // crashing.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QTreeWidget* FindingsOf(Window& window) {
  // The results tree of the secondary window, found by its object name.
  return window.form().SecondaryWindow().findChild<QTreeWidget*>(QStringLiteral("Findings"));
}

// Columns 0 to 2 hold the severity, the item ("item 1 \"Light sensor\"") and the finding's text.
QStringList FindingLine(const QTreeWidgetItem* line) {
  return {line->text(0), line->text(1), line->text(2)};
}

}  // namespace

class PhoneWindowTest : public QObject {
  Q_OBJECT

 private:
  // A single temporary folder for the whole test case, removed along with the object; initTestCase
  // fills it.
  QTemporaryDir folder_;
  // All three paths are set in initTestCase: the repository text, the binary file, and the
  // binary's folder, whose name contains a space.
  QString text_, binary_, headerFolder_;

  // The open dialog is replaced by a function that returns the captured path without showing
  // anything.
  pw::FormStartup Opening(const QString& path) const {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    startup.runOpenDialog = [path](const pw::OpenDialogSettings&) -> std::optional<QString> {
      return path;
    };
    return startup;
  }

  // An item of the editor's own, before the open.
  static void AddOwnItem(Window& window) {
    // The editor's own item, added before the open, shows whether the open replaced the list (4
    // lines) or joined it (5 lines).
    window.SetText(kTweakItemName, QStringLiteral("Own"));
    window.Click(kAddItem);
  }

 private slots:
  // Runs once before the tests. The binary file is made by reading the text and passing it through
  // the app's own binary writer, so both files describe the same repository 0x10200C8C.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    text_ = folder_.filePath(QStringLiteral("10200C8C.txt"));
    WriteFile(text_, Utf16Text(kLightSettings));
    headerFolder_ = folder_.filePath(QStringLiteral("with header"));
    QVERIFY(QDir().mkpath(headerFolder_));
    // The binary's lower-case name shows up later as the plugin file "10200c8c", while the text
    // gives "10200C8C".
    binary_ = headerFolder_ + QStringLiteral("/10200c8c.cre");
    const pw::RepositoryFile read = pw::ReadRepositoryFile(text_.toStdString());
    WriteFile(binary_, Bytes(pw::WriteBinaryRepository(read.repository)));
    WriteFile(headerFolder_ + QStringLiteral("/light_settings_keys.h"), kLightKeys);
    // A second header with no key declaration in it, placed beside the one that names the key.
    WriteFile(headerFolder_ + QStringLiteral("/unrelated.h"), "int not_a_key_header;\n");
  }

  void repositoryFilesOpen_data() {
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("join");
    QTest::addColumn<QString>("firstName");
    // The text names its first setting in a comment, the binary file's folder holds its header.
    QTest::newRow("text, replacing") << false << false << "Light sensor";
    QTest::newRow("text, joining") << false << true << "Light sensor";
    QTest::newRow("binary, replacing") << true << false << "Light sensor in use";
    QTest::newRow("binary, joining") << true << true << "Light sensor in use";
  }
  // When joining, the opened settings follow the own item, so the first opened line is at index 1.
  void repositoryFilesOpen() {
    QFETCH(bool, binary);
    QFETCH(bool, join);
    QFETCH(QString, firstName);
    Window window(Opening(binary ? binary_ : text_));
    AddOwnItem(window);
    if (join)
      window.Toggle(kJoin);
    window.Click(kOpenPlugin);
    QVERIFY(window.prompts.errors.empty());
    QVERIFY(window.prompts.messages.empty());
    const QStringList lines = window.Lines(kTweakItems);
    QCOMPARE(lines.size(), join ? 5 : 4);
    const int first = join ? 1 : 0;
    // Key 3 is shown as 8 hex digits in brackets, followed by the name and then two spaces and a
    // quote.
    QVERIFY2(lines[first].startsWith(QStringLiteral("[ 0x00000003 ] ") + firstName + "  \""),
             qPrintable(lines[first]));
    QCOMPARE(window.form().Items().At(first).iUid, u"0x10200C8C");
    // Joining keeps the plugin's file and name. Replacing takes the file name without its
    // extension, a "Repository 0x…" name, an empty description, UID "00000" and no selected line.
    if (join) {
      QCOMPARE(window.Edit(kPluginFile)->text(), QStringLiteral("my_tweak"));
      QCOMPARE(window.Edit(kPluginName)->text(), QStringLiteral("Plugin name"));
    } else {
      QCOMPARE(window.Edit(kPluginFile)->text(),
               binary ? QStringLiteral("10200c8c") : QStringLiteral("10200C8C"));
      QCOMPARE(window.Edit(kPluginName)->text(), QStringLiteral("Repository 0x10200C8C"));
      QCOMPARE(window.Memo(kDescription)->toPlainText(), QString());
      QCOMPARE(window.Edit(kPluginUid)->text(), QStringLiteral("00000"));
      QCOMPARE(window.SelectedRow(kTweakItems), -1);
    }
    // Nothing of it is saved yet.
    QVERIFY(!window.form().close());
    QCOMPARE(window.prompts.offered.size(), size_t{3});
  }

  void startupArgumentOpensARepositoryText() {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    // The argument opens the file at start with no dialog, and the open dialog's file name records
    // the path.
    startup.arguments = {text_};
    Window window(startup);
    QCOMPARE(window.Lines(kTweakItems).size(), 4);
    QCOMPARE(window.form().OpenDialog1().fileName, text_);
  }

  // Dropped from a file manager: a repository file opens as the dialog's would.
  void droppedRepositoryFileOpens() {
    // The dialog's answer is empty and never used, since the file arrives by the drop.
    Window window(Opening(QString()));
    AddOwnItem(window);
    window.Toggle(kJoin);
    QCOMPARE(
        pw::test::DropFiles(window.List(kTweakItems)->viewport(), {QUrl::fromLocalFile(binary_)}),
        Qt::CopyAction);
    // Polls until the list holds five lines, because it may fill only after the drop event has
    // returned.
    QTRY_COMPARE(window.Lines(kTweakItems).size(), 5);
    QCOMPARE(window.form().OpenDialog1().fileName, binary_);
    QVERIFY(window.prompts.errors.empty());
  }

  void refusedFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("a text the phone refuses")
        << "20000001.txt"
        << Utf16Text(
               "cenrep\r\nversion 1\r\n[platsec]\r\ncap_rd=alwayspass\r\n[main]\r\n"
               "1 binary 0 0\r\n")
        << "20000001.txt line 6: binary value \"0\" has an odd number of hex digits";
    // The same settings that open as 10200C8C.txt are refused under a name that gives no UID.
    QTest::newRow("a text without its UID")
        << "lights.txt" << Utf16Text(kLightSettings)
        << "is a repository text, which does not hold its repository UID";
    QTest::newRow("neither a package nor a repository")
        << "notes.cre" << QByteArray("just some words") << "offset";
  }
  // Whatever the cause, exactly one error appears, the list keeps its lines, and the plugin file
  // stays "my_tweak".
  void refusedFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = folder_.filePath(name);
    WriteFile(path, bytes);
    Window window(Opening(path));
    AddOwnItem(window);
    const QStringList before = window.Lines(kTweakItems);
    window.Click(kOpenPlugin);
    QCOMPARE(window.prompts.errors.size(), size_t{1});
    QVERIFY2(QString::fromStdString(window.prompts.errors[0]).contains(error),
             window.prompts.errors[0].c_str());
    QCOMPARE(window.Lines(kTweakItems), before);
    QCOMPARE(window.Edit(kPluginFile)->text(), QStringLiteral("my_tweak"));
  }

  // Ctrl+K from a text field, the findings listed; choosing one selects its item, and a step
  // that mends the item takes its finding away.
  void checkAgainstAPhone() {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    QString askedIn;
    // askedIn is captured by reference so the test can see which folder the dialog was opened in;
    // the dialog always "chooses" the text file.
    startup.runCheckDialog = [&](const QString& folder) {
      askedIn = folder;
      return QStringList{text_};
    };
    Window window(startup);
    window.SetText(kUid, QStringLiteral("0x10200C8C"));
    window.Choose(kItemType, 2);
    // Both items use repository 0x10200C8C with type index 2. Key 3 exists and its write
    // capability gives a warning. Key 99 is missing, and the error shows it as 0x00000063.
    for (const auto& [name, key] : {std::pair{"Light sensor", "3"}, {"Missing", "99"}}) {
      window.SetText(kTweakItemName, QString::fromLatin1(name));
      window.SetText(kKey, QString::fromLatin1(key));
      window.Click(kAddItem);
    }
    window.Edit(kTweakItemName)->setFocus();
    QTest::keyClick(window.Edit(kTweakItemName), Qt::Key_K, Qt::ControlModifier);

    QCOMPARE(askedIn, window.form().OpenDialog1().initialDir);
    const pw::TForm2& form2 = window.form().SecondaryWindow();
    QVERIFY(form2.isVisible());
    QCOMPARE(form2.windowTitle(), QStringLiteral("Check against 10200C8C.txt"));
    QTreeWidget* findings = FindingsOf(window);
    QCOMPARE(form2.findChild<QLabel*>(QStringLiteral("Summary"))->text(),
             QStringLiteral("1 error, 1 warning"));
    QCOMPARE(FindingLine(findings->topLevelItem(0)),
             (QStringList{"warning", "item 1 \"Light sensor\"",
                          "writing needs capabilities WriteDeviceData"}));
    QTreeWidgetItem* missing = findings->topLevelItem(1);
    QCOMPARE(FindingLine(missing),
             (QStringList{"error", "item 2 \"Missing\"",
                          "repository 0x10200C8C holds no setting 0x00000063"}));

    // Row 0 is selected first, so the click on the finding has to move the selection to row 1 and
    // load "Missing".
    window.ClickRow(kTweakItems, 0);
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {},
                      findings->visualItemRect(missing).center());
    QCOMPARE(window.SelectedRow(kTweakItems), 1);
    QCOMPARE(window.Edit(kTweakItemName)->text(), QStringLiteral("Missing"));

    // Key 6 is the string setting in the repository. After Save, the finding turns into a type
    // mismatch against the integer item, so the findings follow the saved item.
    window.SetText(kKey, QStringLiteral("6"));
    window.Click(kSaveItem);
    QCOMPARE(FindingLine(findings->topLevelItem(1)),
             (QStringList{"error", "item 2 \"Missing\"",
                          "the phone's setting is a string, the item an integer"}));
    QVERIFY(window.prompts.errors.empty());
  }

  // From the item list's context menu; two files of one repository are refused, since it would
  // be open which one the phone holds.
  void checkFromTheContextMenu() {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    // The lambda reads chosen by reference, so the reassignment further down changes what the
    // second trigger checks against.
    QStringList chosen{text_, binary_};
    startup.runCheckDialog = [&](const QString&) { return chosen; };
    Window window(startup);
    QAction* check = nullptr;
    // The action is found by its text, which ends in U+2026.
    for (QAction* action : window.List(kTweakItems)->actions())
      if (action->text() == QStringLiteral("Check against a phone's repository\u2026"))
        check = action;
    QVERIFY(check != nullptr);
    check->trigger();
    QCOMPARE(window.prompts.errors.size(), size_t{1});
    QVERIFY(window.prompts.errors[0].find("are both repository 0x10200C8C") != std::string::npos);
    QVERIFY(!window.form().SecondaryWindow().isVisible());

    // The window holds no items, so checking against the binary alone finds nothing.
    chosen = {binary_};
    check->trigger();
    const pw::TForm2& form2 = window.form().SecondaryWindow();
    QVERIFY(form2.isVisible());
    QCOMPARE(form2.findChild<QLabel*>(QStringLiteral("Summary"))->text(),
             QStringLiteral("No problems found"));
    QCOMPARE(FindingsOf(window)->topLevelItemCount(), 0);
  }

  // Ctrl+T shows what "Save plugin" would write as text; "Save as…" writes it as the phone
  // reads it.
  void repositoryTextAndItsSave() {
    pw::FormStartup startup;
    startup.workingFolder = folder_.path().toStdString();
    // The "saved" folder is created only just before Save as is clicked.
    const QString saved = folder_.filePath(QStringLiteral("saved/fac00000.txt"));
    QString suggested;
    startup.runSaveDialog = [&](const QString& path) -> std::optional<QString> {
      suggested = path;
      return saved;
    };
    Window window(startup);
    window.Click(kAddItem);
    // Ctrl+T goes to the item list; the window title then names the file that Save plugin would
    // write.
    QTest::keyClick(window.List(kTweakItems), Qt::Key_T, Qt::ControlModifier);
    const pw::TForm2& form2 = window.form().SecondaryWindow();
    QVERIFY(form2.isVisible());
    QCOMPARE(form2.windowTitle(), QStringLiteral("Repository text fac00000.txt"));
    const auto* memo = form2.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("cenrep\nversion 1\n")));

    QVERIFY(QDir().mkpath(folder_.filePath(QStringLiteral("saved"))));
    auto* saveAs = form2.findChild<QPushButton*>(QStringLiteral("SaveAs"));
    QCOMPARE(saveAs->text(), QStringLiteral("Save as\u2026"));
    QTest::mouseClick(saveAs, Qt::LeftButton);
    QVERIFY(window.prompts.errors.empty());
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("fac00000.txt"));
    const QByteArray written = ReadFile(saved);
    // The file holds exactly the bytes of PluginRepositoryText for the current items and UID
    // "00000", starting with the FF FE byte-order mark.
    QCOMPARE(written, Bytes(pw::PluginRepositoryText(window.form().Items(), u"00000")));
    QVERIFY(written.startsWith("\xFF\xFE"));
    QVERIFY(memo->toPlainText().toUtf8().size() > 0);
  }

  // Add accepts key "x" because the increase option is off. The repository writer then refuses it
  // on Ctrl+T with the integer error, and the text window stays hidden.
  void repositoryTextOfItemsTheWriterRefuses() {
    Window window;
    window.SetText(kKey, QStringLiteral("x"));
    window.Click(kAddItem);
    QTest::keyClick(window.List(kTweakItems), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(window.prompts.errors,
             std::vector<std::string>{"''x'' is not a valid integer value."});
    QVERIFY(!window.form().SecondaryWindow().isVisible());
  }
};

// Runs every private slot of PhoneWindowTest; the .moc include supplies the meta-object code for
// this file's Q_OBJECT class.
QTEST_MAIN(PhoneWindowTest)
#include "phone_window_test.moc"
