// The widget map that outside scripts find the fields by: where each shown field really is.
#include <QFile>
#include <QHash>
#include <QRect>
#include <QTemporaryDir>

#include "app/widget_map.h"
#include "widget_names.h"
#include "window_harness.h"

using pw::test::Window;
using namespace pw::test::widgets;

namespace {

// Reads the map file line by line as a name and four whole numbers (left, top, width and height)
// split by single spaces. Lines without exactly five fields are skipped, and the last field is
// trimmed of its line end. A file that cannot be opened gives an empty map, so the checks fail on
// a missing name instead of stopping the run.
QHash<QString, QRect> ReadMap(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QHash<QString, QRect> map;
  while (!file.atEnd()) {
    const QStringList fields = QString::fromUtf8(file.readLine()).split(u' ');
    if (fields.size() == 5)
      map.insert(fields[0], QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(),
                                  fields[4].trimmed().toInt()));
  }
  return map;
}

// The widget's top-left corner is taken to screen coordinates and its own size is kept, which is
// what the map file records.
QRect ScreenRect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace

class WidgetMapTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheWindowAndListsOnlyShownFields() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("widgets.txt"));
    Window window;
    // The map has the form as parent, so it goes away with the window. The move comes after it is
    // made, and the file is read only after the move, so the rectangles must match where the
    // fields are after the move.
    new pw::WidgetMap(&window.form(), path);
    window.form().move(window.form().pos() + QPoint(37, 11));

    const QHash<QString, QRect> map = ReadMap(path);
    for (const char* name : {kTweakItemName, kUid, kKey, kAddItem, kPluginFile, kSavePlugin}) {
      QVERIFY2(map.contains(QString::fromLatin1(name)), name);
      QCOMPARE(map.value(QString::fromLatin1(name)), ScreenRect(window.Find<QWidget>(name)));
    }
    // The separator is a field that is not expected in the map.
    QVERIFY(!map.contains(QString::fromLatin1(kSeparator)));
  }

  // A click in the middle of a line's rectangle selects that line.
  void listsTheLinesInView() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("widgets.txt"));
    Window window;
    window.Click(kAddItem);
    window.Click(kAddItem);
    new pw::WidgetMap(&window.form(), path);
    window.form().move(window.form().pos() + QPoint(5, 5));

    const QHash<QString, QRect> map = ReadMap(path);
    // Two Add item clicks give two lines, named by their row as RepoList:0 and RepoList:1; no
    // third line may be listed.
    QVERIFY(map.contains(QStringLiteral("RepoList:0")));
    QVERIFY(map.contains(QStringLiteral("RepoList:1")));
    QVERIFY(!map.contains(QStringLiteral("RepoList:2")));
    QListWidget* list = window.List(kTweakItems);
    // The middle of row 1's screen rectangle is mapped back into the viewport, and the line found
    // there must be row 1.
    const QPoint middle = list->viewport()->mapFromGlobal(map.value("RepoList:1").center());
    QCOMPARE(list->row(list->itemAt(middle)), 1);
  }
};

QTEST_MAIN(WidgetMapTest)
#include "widget_map_test.moc"
