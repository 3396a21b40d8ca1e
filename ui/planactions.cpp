#include "ui/planactions.h"

#include "core/plans/detect.h"
#include "document/routedocument.h"
#include "ui/fileactions.h"
#include "ui/mainwindow.h"
#include "ui/windowcontext.h"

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

PlanActions::PlanActions(WindowContext& context, FileActions& files, QObject* parent)
    : QObject(parent), context_(context), files_(files) {}

// The dialog shows every plan the import reads, then each format on its own.
void PlanActions::Import() {
  if (!files_.MayReplaceRoute()) return;
  const QString filters =
      (QStringList{QString::fromStdString(AllPlansFilter())} + PlanFilters()).join(";;");
  const QString file = context_.Ask().OpenFileName(&context_.Window(), filters);
  if (!file.isEmpty()) files_.ImportPlan(file);
}

// The route written as a flight plan, atomically: a failed export leaves an existing file as
// it was. The dialog offers the route's name beside its file.
void PlanActions::ExportPlan() {
  const DocumentFile& document = context_.Document().File();
  const QString from = document.File.isEmpty() ? document.Origin : document.File;
  QString proposed;
  if (!from.isEmpty()) {
    const QFileInfo origin(from);
    proposed = origin.dir().filePath(origin.completeBaseName());
  }
  Interaction& ask = context_.Ask();
  QWidget* window = &context_.Window();
  QString filter;
  QString file = ask.SaveFileNameAndFilter(window, PlanFilters().join(";;"), proposed, filter);
  if (file.isEmpty()) return;
  const std::optional<PlanFormat> format = ChosenFormat(filter, file);
  if (!format) {
    ask.ShowMessage(window, QMessageBox::Critical,
                    MainWindow::tr("%1: формат плана не выбран и не виден по расширению файла; "
                                   "план не записан.")
                        .arg(QDir::toNativeSeparators(file)));
    return;
  }
  const PlanFormatInfo& info = FormatInfo(*format);
  if (QFileInfo(file).suffix().isEmpty()) file += Utf8(info.Extension);
  const FileReport report = rsbn::ExportPlan(context_.Document().Route(), PathOf(file), *format);
  ShowFileReport(ask, window, report);
  if (report.Ok())
    context_.Say(MainWindow::tr("Экспорт плана (%1): %2")
                     .arg(Utf8(info.Name), QDir::toNativeSeparators(file)));
}

}  // namespace rsbn
