// The editor program: the application and its main window, which makes the secondary one.
#include <QApplication>
#include <QIcon>

#include <cstring>
#include <iostream>
#include <optional>

#include "app/form1.h"
#include "app/widget_map.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr char kUsage[] =
    "Usage: plugwright [PACKAGE.qvx | REPOSITORY.cre | REPOSITORY.txt]\n"
    "Opens the Qorvix Plugwright editor; with a package named, the editor starts with it, and\n"
    "with a phone's repository file, with one item per setting of it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// The editor for Windows has no console to print to: there the answer is a plain message box.
void Answer(const char* text) {
#ifdef _WIN32
  MessageBoxA(nullptr, text, "Qorvix Plugwright", MB_OK);
#else
  std::cout << text;
#endif
}

// Answered before QApplication exists, so that they work without a display.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
  if (argc != 2)
    return std::nullopt;
  if (std::strcmp(argv[1], "--version") == 0) {
    Answer("plugwright " PLUGWRIGHT_VERSION "\n");
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0) {
    Answer(kUsage);
    return 0;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = AnswerWithoutWindow(argc, argv))
    return *status;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qorvix Plugwright"));
  // The installed icon and menu entry; desktops match the window to the entry by this name.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("plugwright")));
  QGuiApplication::setDesktopFileName(QStringLiteral("qorvix-plugwright"));
  pw::FormStartup startup;
  startup.arguments = QApplication::arguments().mid(1);
  pw::TForm1 form1(startup);
  pw::MapWidgetsWhenAsked(&form1);
  form1.show();
  return QApplication::exec();
}
