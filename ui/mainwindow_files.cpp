// The main window's files: loading a route file (after the unsaved-changes question),
// "Сохранить" into the route's own file and "Сохранить как...", the title that names the
// file, the recent files and files dropped on the window.
#include "ui/mainwindow_p.h"

#include "core/routefile.h"
#include "ui/settingsdialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <filesystem>

namespace rsbn {
namespace {

constexpr const char* kRecentKey = "RecentFiles";
constexpr int kRecentCount = 8;

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QStringList RecentFiles() { return OpenUserSettings()->value(kRecentKey).toStringList(); }

void StoreRecentFiles(const QStringList& files) { OpenUserSettings()->setValue(kRecentKey, files); }

}  // namespace

// With unsaved changes: save them (false when the save fails or is cancelled), drop
// them, or keep the route (false).
bool MainWindow::Impl::MayReplaceRoute() {
  if (!q.RouteChangedSinceSaved()) return true;
  switch (ask->AskSaveChanges(&q)) {
    case Interaction::SaveAnswer::Save:
      return SaveRoute(false);
    case Interaction::SaveAnswer::Discard:
      return true;
    case Interaction::SaveAnswer::Cancel:
      break;
  }
  return false;
}

// A route file by its name; anything else is imported, and the import finds its format,
// a route file's included.
void MainWindow::Impl::Open(const QString& file) {
  if (file.endsWith(QStringLiteral(".rpl"), Qt::CaseInsensitive))
    LoadRoute(file);
  else
    ImportPlan(file);
}

// A route file shows the values stored in it, as they are.
void MainWindow::Impl::LoadRoute(const QString& file) {
  RouteList loaded;
  const FileReport report = LoadRouteFile(loaded, PathOf(file));
  if (report.Ok()) {
    model->ShowAll(CurrentDisplay());
    editor->Open(MainWindow::tr("Загрузить"), std::move(loaded), false, {file, file});
    FitMapToRoute();
    RememberFile(file);
    Status(MainWindow::tr("Загружено: %1, %2 ППМ")
               .arg(QFileInfo(file).fileName())
               .arg(RouteCount(route)));
  }
  ShowFileReport(*ask, &q, report);
}

// "Сохранить" writes the route's own file and asks for a name only when it has none;
// "Сохранить как..." (`askName`) always asks. The file is written atomically: a failed save
// leaves the old file as it was.
bool MainWindow::Impl::SaveRoute(bool askName) {
  RouteDocument& document = editor->Document(initialDocument);
  QString file = document.File;
  if (askName || file.isEmpty()) file = AskSaveName();
  if (file.isEmpty()) return false;
  const FileReport report = SaveRouteFile(route, PathOf(file));
  ShowFileReport(*ask, &q, report);
  if (!report.Ok()) return false;
  document = {file, file};
  history->setClean();
  ShowTitle();
  RememberFile(file);
  Status(MainWindow::tr("Сохранено: %1").arg(QDir::toNativeSeparators(file)));
  return true;
}

// The save dialog offers the route's file, or beside the plan it came from a route file of
// the plan's name. A name typed without an extension gets ".rpl".
QString MainWindow::Impl::AskSaveName() {
  const RouteDocument& document = editor->Document(initialDocument);
  QString proposed = document.File;
  if (proposed.isEmpty() && !document.Origin.isEmpty()) {
    const QFileInfo origin(document.Origin);
    proposed = origin.dir().filePath(origin.completeBaseName() + QStringLiteral(".rpl"));
  }
  QString file = ask->SaveFileName(&q, QStringLiteral("RSBN flight plan (*.rpl)"), proposed);
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".rpl");
  return file;
}

void MainWindow::Impl::LoadButClick() {
  if (!MayReplaceRoute()) return;
  const QString file = ask->OpenFileName(&q, QStringLiteral("Velmarin files (*.rpl)"));
  if (!file.isEmpty()) LoadRoute(file);
}

void MainWindow::Impl::SaveButClick() { SaveRoute(false); }

void MainWindow::Impl::SaveAs1Click() { SaveRoute(true); }

void MainWindow::Impl::OpenDropped(const QString& file) {
  if (MayReplaceRoute()) Open(file);
}

// A file that has gone since is taken off the list, with a word.
void MainWindow::Impl::OpenRecent(const QString& file) {
  if (!QFileInfo(file).isFile()) {
    QStringList files = RecentFiles();
    files.removeAll(file);
    StoreRecentFiles(files);
    ShowRecentFiles();
    ask->ShowMessage(&q, QMessageBox::Warning,
                     MainWindow::tr("Файл %1 не найден. Он убран из списка последних файлов.")
                         .arg(QDir::toNativeSeparators(file)));
    return;
  }
  if (MayReplaceRoute()) Open(file);
}

void MainWindow::Impl::RememberFile(const QString& file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  StoreRecentFiles(files);
  ShowRecentFiles();
}

void MainWindow::Impl::ShowRecentFiles() {
  QMenu* menu = ui.RecentFiles1;
  // An entry may be the one being triggered: it goes once its work is done.
  for (QAction* old : menu->actions()) {
    menu->removeAction(old);
    old->setObjectName({});
    old->deleteLater();
  }
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size() && i < kRecentCount; ++i) {
    const QString& file = files[i];
    QAction* action =
        menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
    action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    action->setData(file);
    QObject::connect(action, &QAction::triggered, &connections,
                     [this, file] { Guarded([&] { OpenRecent(file); }); });
  }
  menu->setEnabled(!menu->isEmpty());
}

// "Рсчет пути по РСБН — moscow-yaroslavl.rpl", with "*" while the route has changed since.
void MainWindow::Impl::ShowTitle() {
  const QString name = QFileInfo(editor->Document(initialDocument).Origin).fileName();
  q.setWindowTitle(ProgramCaption() + (name.isEmpty() ? QString() : QStringLiteral(" — ") + name) +
                   QStringLiteral("[*]"));
  q.setWindowModified(!history->isClean());
}

}  // namespace rsbn
