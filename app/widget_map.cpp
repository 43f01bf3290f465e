// The widget map: one line per visible named widget, in screen coordinates.
#include "app/widget_map.h"

#include <QEvent>
#include <QListWidget>
#include <QSaveFile>
#include <QTextStream>
#include <QWidget>

#include <utility>

namespace pw {
namespace {

void WriteLine(QTextStream& out, const QString& name, QPoint origin, QSize size) {
  out << name << ' ' << origin.x() << ' ' << origin.y() << ' ' << size.width() << ' '
      << size.height() << '\n';
}

// The lines in view of a list box, as "RepoList:0": a script clicks a line where it is.
void WriteRows(QTextStream& out, const QListWidget& list) {
  const QRect view = list.viewport()->rect();
  for (int row = 0; row < list.count(); ++row) {
    const QRect line = list.visualItemRect(list.item(row)).intersected(view);
    if (!line.isEmpty())
      WriteLine(out, list.objectName() + QLatin1Char(':') + QString::number(row),
                list.viewport()->mapToGlobal(line.topLeft()), line.size());
  }
}

}  // namespace

WidgetMap::WidgetMap(QWidget* window, QString path)
    : QObject(window), window_(window), path_(std::move(path)) {
  window_->installEventFilter(this);
}

bool WidgetMap::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_ &&
      (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
    Write();
  return QObject::eventFilter(watched, event);
}

// Written whole under a temporary name, so a script never reads half a map.
void WidgetMap::Write() const {
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return;
  QTextStream out(&file);
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || !widget->isVisibleTo(window_))
      continue;
    WriteLine(out, widget->objectName(), widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
      WriteRows(out, *list);
  }
  out.flush();
  file.commit();
}

void MapWidgetsWhenAsked(QWidget* window) {
  const QString path = qEnvironmentVariable("PLUGWRIGHT_WIDGET_MAP");
  if (!path.isEmpty())
    new WidgetMap(window, path);
}

}  // namespace pw
