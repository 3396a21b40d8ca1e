// rsbn-route: the window program. Usage: rsbn-route [ROUTE.rpl | PLAN]
// The beacon library RSBN.db is read from the working directory, else from the user's data
// folder.
#include "core/files.h"
#include "rsbn_version.h"
#include "ui/language.h"
#include "ui/mainwindow.h"
#include "ui/settingsdialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>

#include <exception>

int main(int argc, char** argv) {
  rsbn::IgnoreFileSizeSignal();  // a save beyond the file size limit fails with a message
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("rsbn-route"));
  QApplication::setApplicationVersion(QStringLiteral(RSBN_VERSION));
  // The desktop entry and the icon that cmake --install puts in place.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.rsbnroute.RsbnRoute"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("rsbn-route")));
  // The windows are built in one language: the one chosen in the settings, or the system's.
  rsbn::InstallLanguage(rsbn::ResolveLanguage(rsbn::ReadLanguageChoice(*rsbn::OpenUserSettings()),
                                              QLocale::system()));

  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate("main", "Расчёт пути по РСБН"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QCoreApplication::translate(
          "main", "Маршрут (*.rpl) или план полёта (.pln, .fms, .lnmpln, .gpx), который открыть."),
      QStringLiteral("[file]"));
  parser.process(app);

  std::unique_ptr<rsbn::MainWindow> window;
  try {
    window = std::make_unique<rsbn::MainWindow>();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("rsbn-route"), QString::fromUtf8(e.what()));
    return 1;
  }
  if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
    window->OpenFile(files.first());
  window->show();
  return app.exec();
}
