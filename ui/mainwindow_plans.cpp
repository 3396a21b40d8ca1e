// The main window's flight plans of other programs: "Импорт" reads a plan of any format the
// engine knows, found from the file's content, and "Экспорт плана..." writes the route in
// the format of the filter the user chose.
#include "ui/mainwindow_p.h"

#include "core/plans/detect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace rsbn {
namespace {

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The filters of the plan formats, the route file's aside: that is saved, not exported.
QStringList PlanFilters() {
  QStringList filters;
  for (const PlanFormatInfo& f : PlanFormats())
    if (f.Format != PlanFormat::kRoute) filters << Utf8(f.Filter);
  return filters;
}

// The format of the filter chosen in the save dialog, else of the name's extension.
std::optional<PlanFormat> ChosenFormat(const QString& filter, const QString& file) {
  for (const PlanFormatInfo& f : PlanFormats())
    if (f.Format != PlanFormat::kRoute && Utf8(f.Filter) == filter) return f.Format;
  const std::optional<PlanFormat> format = FormatFromExtension(PathOf(file));
  if (format == PlanFormat::kRoute) return std::nullopt;
  return format;
}

}  // namespace

// An imported plan is calculated; it has no route file yet, and counts as unchanged: the
// plan holds what it holds. A route file chosen here is loaded as "Загрузить" loads it. On
// any error the route stays as it was.
void MainWindow::Impl::ImportPlan(const QString& file) {
  RouteList imported;
  const PlanRead read = rsbn::ImportPlan(imported, PathOf(file));
  if (read.Format == PlanFormat::kRoute) return LoadRoute(file);
  if (read.Report.Ok()) {
    model->ShowAll(CurrentDisplay());
    editor->Open(MainWindow::tr("Импорт"), std::move(imported), true, {QString(), file});
    FitMapToRoute();
    RememberFile(file);
    Status(MainWindow::tr("Импорт: %1 ППМ из %2 (%3)")
               .arg(RouteCount(route))
               .arg(QFileInfo(file).fileName(), Utf8(FormatInfo(*read.Format).Name)));
  }
  ShowFileReport(*ask, &q, read.Report);
}

// The dialog shows every plan the import reads, then each format on its own.
void MainWindow::Impl::ImprtButClick() {
  if (!MayReplaceRoute()) return;
  const QString filters =
      (QStringList{QString::fromStdString(AllPlansFilter())} + PlanFilters()).join(";;");
  const QString file = ask->OpenFileName(&q, filters);
  if (!file.isEmpty()) ImportPlan(file);
}

// The route written as a flight plan, atomically: a failed export leaves an existing file as
// it was. The dialog offers the route's name beside its file.
void MainWindow::Impl::ExportPlan1Click() {
  const RouteDocument& document = editor->Document(initialDocument);
  const QString from = document.File.isEmpty() ? document.Origin : document.File;
  QString proposed;
  if (!from.isEmpty()) {
    const QFileInfo origin(from);
    proposed = origin.dir().filePath(origin.completeBaseName());
  }
  QString filter;
  QString file = ask->SaveFileNameAndFilter(&q, PlanFilters().join(";;"), proposed, filter);
  if (file.isEmpty()) return;
  const std::optional<PlanFormat> format = ChosenFormat(filter, file);
  if (!format) {
    ask->ShowMessage(&q, QMessageBox::Critical,
                     MainWindow::tr("%1: формат плана не выбран и не виден по расширению файла; "
                                    "план не записан.")
                         .arg(QDir::toNativeSeparators(file)));
    return;
  }
  const PlanFormatInfo& info = FormatInfo(*format);
  if (QFileInfo(file).suffix().isEmpty()) file += Utf8(info.Extension);
  const FileReport report = ExportPlan(route, PathOf(file), *format);
  ShowFileReport(*ask, &q, report);
  if (report.Ok())
    Status(MainWindow::tr("Экспорт плана (%1): %2")
               .arg(Utf8(info.Name), QDir::toNativeSeparators(file)));
}

}  // namespace rsbn
