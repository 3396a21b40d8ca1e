#include "ui/fileactions.h"

#include "core/formats/rpl.h"
#include "core/plans/detect.h"
#include "document/commands.h"
#include "document/routedocument.h"
#include "ui/mainwindow.h"
#include "ui/settingsdialog.h"
#include "ui/windowcontext.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

#include <filesystem>

namespace rsbn {
namespace {

constexpr const char* kRecentKey = "RecentFiles";
constexpr int kRecentCount = 8;

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsRouteFormat(std::optional<PlanFormat> format) {
  return format == PlanFormat::kRoute || format == PlanFormat::kRsbn;
}

QStringList RecentFiles() { return OpenUserSettings()->value(kRecentKey).toStringList(); }

void StoreRecentFiles(const QStringList& files) { OpenUserSettings()->setValue(kRecentKey, files); }

}  // namespace

FileActions::FileActions(WindowContext& context, QMenu& recentFiles, QObject* parent)
    : QObject(parent), context_(context), recentFiles_(recentFiles) {
  // The title carries the route's file and, while the route differs from it, the mark.
  connect(&context.Document(), &RouteDocument::fileChanged, this, &FileActions::ShowTitle);
  ShowRecentFiles();
  ShowTitle();
}

bool FileActions::MayReplaceRoute() {
  if (!context_.Document().Modified()) return true;
  switch (context_.Ask().AskSaveChanges(&context_.Window())) {
    case Interaction::SaveAnswer::Save:
      return SaveRoute(false);
    case Interaction::SaveAnswer::Discard:
      return true;
    case Interaction::SaveAnswer::Cancel:
      break;
  }
  return false;
}

void FileActions::Open(const QString& file) { ImportPlan(file); }

// A route file (.rpl, .rsbn) becomes the route's file; a plan of another program has none
// yet, and counts as unchanged: the plan holds what it holds. The values are computed from
// the positions; a route file whose stored values differ says how many points changed, and
// the route counts as modified, so that saving it writes the true values. On any error the
// route stays as it was.
void FileActions::ImportPlan(const QString& file) {
  Route opened;
  const PlanRead read = ImportPlanOrRoute(opened, PathOf(file));
  if (read.Report.Ok()) {
    const bool route = IsRouteFormat(read.Format);
    command::Open(context_.Document(), route ? MainWindow::tr("Загрузить") : MainWindow::tr("Импорт"),
                  std::move(opened), {route ? file : QString(), file, read.Format},
                  context_.SelectedRow(), read.ChangedPoints != 0);
    RememberFile(file);
    QString said = route ? MainWindow::tr("Загружено: %1, %2 ППМ")
                               .arg(QFileInfo(file).fileName())
                               .arg(context_.Document().PointCount())
                         : MainWindow::tr("Импорт: %1 ППМ из %2 (%3)")
                               .arg(context_.Document().PointCount())
                               .arg(QFileInfo(file).fileName(),
                                    Utf8(FormatInfo(*read.Format).Name));
    if (read.ChangedPoints != 0)
      said += MainWindow::tr("; значения пересчитаны у %1 ППМ").arg(read.ChangedPoints);
    context_.Say(said);
  }
  ShowFileReport(context_.Ask(), &context_.Window(), read.Report);
}

// "Сохранить" writes the route's own file and asks for a name only when it has none;
// "Сохранить как..." (`askName`) always asks. The file is written atomically: a failed save
// leaves the old file as it was.
bool FileActions::SaveRoute(bool askName) {
  RouteDocument& document = context_.Document();
  QString file = document.File().File;
  if (askName || file.isEmpty()) file = AskSaveName();
  if (file.isEmpty()) return false;
  // The route document keeps everything; the route file says first what it cannot keep.
  const PlanFormat format = FormatFromExtension(PathOf(file)) == PlanFormat::kRsbn
                                ? PlanFormat::kRsbn
                                : PlanFormat::kRoute;
  if (format == PlanFormat::kRoute && !MayLoseInRouteFile(file)) return false;
  const FileReport report = ExportPlan(document.Route(), PathOf(file), format);
  ShowFileReport(context_.Ask(), &context_.Window(), report);
  if (!report.Ok()) return false;
  document.MarkSaved(file);
  RememberFile(file);
  context_.Say(MainWindow::tr("Сохранено: %1").arg(QDir::toNativeSeparators(file)));
  return true;
}

// Lists what a route file would lose of the route, and asks whether to save all the same.
bool FileActions::MayLoseInRouteFile(const QString& file) {
  const std::vector<std::string> losses = RplLosses(context_.Document().Route());
  if (losses.empty()) return true;
  QStringList lines;
  for (const std::string& loss : losses) lines << QStringLiteral("• ") + Utf8(loss);
  QMessageBox box(QMessageBox::Warning, ProgramCaption(),
                  MainWindow::tr("Файл %1 (.rpl) не сохранит всего, что есть в маршруте:\n%2\n\n"
                                 "Всё сохраняет маршрут .rsbn. Сохранить в .rpl?")
                      .arg(QFileInfo(file).fileName(), lines.join(QLatin1Char('\n'))),
                  QMessageBox::Save | QMessageBox::Cancel, &context_.Window());
  box.setObjectName(QStringLiteral("routeFileLossQuestion"));
  box.setDefaultButton(QMessageBox::Cancel);
  return context_.Ask().RunModal(box) == QMessageBox::Save;
}

// The save dialog offers the route document first, then the route file: the route's own
// file, or beside the plan it came from one of the plan's name (a route file when it keeps
// everything the route holds). A name typed without an extension gets the one of the
// filter chosen.
QString FileActions::AskSaveName() {
  const DocumentFile& document = context_.Document().File();
  QString proposed = document.File;
  if (proposed.isEmpty() && !document.Origin.isEmpty()) {
    const QFileInfo origin(document.Origin);
    const bool keepsAll = RplLosses(context_.Document().Route()).empty();
    proposed = origin.dir().filePath(origin.completeBaseName() +
                                     (keepsAll ? QStringLiteral(".rpl") : QStringLiteral(".rsbn")));
  }
  const QString rsbnFilter = MainWindow::tr("Маршрут rsbn-route (*.rsbn)");
  const QString rplFilter = QStringLiteral("RSBN flight plan (*.rpl)");
  QString chosen = rsbnFilter;
  QString file = context_.Ask().SaveFileNameAndFilter(
      &context_.Window(), rsbnFilter + QStringLiteral(";;") + rplFilter, proposed, chosen);
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
    file += chosen == rplFilter ? QStringLiteral(".rpl") : QStringLiteral(".rsbn");
  return file;
}

void FileActions::Load() {
  if (!MayReplaceRoute()) return;
  const QString file =
      context_.Ask().OpenFileName(&context_.Window(),
                                  MainWindow::tr("Маршруты (*.rpl *.rsbn);;Velmarin files (*.rpl)"));
  if (!file.isEmpty()) LoadRoute(file);
}

void FileActions::OpenDropped(const QString& file) {
  if (MayReplaceRoute()) Open(file);
}

// A file that has gone since is taken off the list, with a word.
void FileActions::OpenRecent(const QString& file) {
  if (!QFileInfo(file).isFile()) {
    QStringList files = RecentFiles();
    files.removeAll(file);
    StoreRecentFiles(files);
    ShowRecentFiles();
    context_.Ask().ShowMessage(
        &context_.Window(), QMessageBox::Warning,
        MainWindow::tr("Файл %1 не найден. Он убран из списка последних файлов.")
            .arg(QDir::toNativeSeparators(file)));
    return;
  }
  if (MayReplaceRoute()) Open(file);
}

void FileActions::RememberFile(const QString& file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  StoreRecentFiles(files);
  ShowRecentFiles();
}

void FileActions::ShowRecentFiles() {
  // An entry may be the one being triggered: it goes once its work is done.
  for (QAction* old : recentFiles_.actions()) {
    recentFiles_.removeAction(old);
    old->setObjectName({});
    old->deleteLater();
  }
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size() && i < kRecentCount; ++i) {
    const QString& file = files[i];
    QAction* action = recentFiles_.addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
    action->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
    action->setData(file);
    context_.Wire(action, &QAction::triggered, this, [this, file] { OpenRecent(file); });
  }
  recentFiles_.setEnabled(!recentFiles_.isEmpty());
}

// "Расчёт пути по РСБН — moscow-yaroslavl.rpl", with "*" while the route has changed since.
void FileActions::ShowTitle() {
  QMainWindow& window = context_.Window();
  const RouteDocument& document = context_.Document();
  const QString name = QFileInfo(document.File().Origin).fileName();
  window.setWindowTitle(ProgramCaption() +
                        (name.isEmpty() ? QString() : QStringLiteral(" — ") + name) +
                        QStringLiteral("[*]"));
  window.setWindowModified(document.Modified());
}

}  // namespace rsbn
