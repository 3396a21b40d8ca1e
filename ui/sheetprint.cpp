/*
 * Prints, or saves as PDF, the sheet that CurrentSheet lays out from the open route. Print keeps
 * one QPrinter across calls, set to the sheet's page layout on first use, so later print dialogs
 * start from the user's previous choices. When the dialog ends in PDF output to a named file, the
 * pages go through SaveSheetPdf instead of being painted on the printer. SavePdf writes the PDF
 * directly on the sheet's own layout. Each returns the status-bar text, or an empty string when
 * nothing was produced.
 */
#include "ui/sheetprint.h"

#include "export/sheetpaint.h"
#include "ui/interaction.h"
#include "ui/sheetexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace rsbn {
namespace {

std::filesystem::path PathOf(const QString& file) {
  // Same conversion as the workbook save: the local 8-bit encoding of the name.
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// What the status bar says of a PDF written.
QString PdfSaid(const QString& file) {
  return QCoreApplication::translate("SheetPrint", "PDF сохранён: %1")
      .arg(QDir::toNativeSeparators(file));
}

}  // namespace

SheetPrint::SheetPrint(QWidget& window, const RouteDocument& document)
    : window_(window), document_(document) {}

SheetPrint::~SheetPrint() = default;

QString SheetPrint::Print(Interaction& ask) {
  const std::optional<SheetDocument> sheet = CurrentSheet(document_, ask, window_);
  if (!sheet) return {};
  // Created and laid out only once; later prints reuse the user's printer, paper and file
  // settings.
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageLayout(SheetPageLayout(sheet->Page));
    printer_->setDocName(QStringLiteral("Данные для полета при помощи РСБН"));
  }
  // A cancelled print dialog produces nothing.
  if (!ask.RunPrintDialog(&window_, *printer_)) return {};

  // Printing to a file is a save: the pages go through a temporary file, so a failure
  // leaves an old file as it was.
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    const QString file = printer_->outputFileName();
    // The page layout is the one chosen in the dialog, not the sheet's default.
    const FileReport report = SaveSheetPdf(*sheet, printer_->pageLayout(), PathOf(file));
    ShowFileReport(ask, &window_, report);
    return report.Ok() ? PdfSaid(file) : QString();
  }
  const PaintedPages printed = PaintSheet(*sheet, *printer_);
  // Success needs both no error from PaintSheet and a printer state other than Error.
  if (!printed.Error && printer_->printerState() != QPrinter::Error)
    return QCoreApplication::translate("SheetPrint", "Лист напечатан: %1 стр. на %2")
        .arg(printed.Pages)
        .arg(printer_->printerName());
  // The reason given is PaintSheet's own message when there is one, otherwise a general printer
  // error.
  ask.ShowMessage(&window_, QMessageBox::Critical,
                    QCoreApplication::translate("SheetPrint", "%1: лист не удалось напечатать: %2")
                        .arg(printer_->printerName(),
                             printed.Error ? QString::fromStdString(*printed.Error)
                                           : QCoreApplication::translate(
                                                 "SheetPrint", "принтер сообщил об ошибке")));
  return {};
}

QString SheetPrint::SavePdf(Interaction& ask) {
  const std::optional<SheetDocument> sheet = CurrentSheet(document_, ask, window_);
  if (!sheet) return {};
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kPdfFileFilter), {});
  if (file.isEmpty()) return {};
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  // Unlike Print, this ignores any printer settings and uses the sheet's own page layout.
  const FileReport report = SaveSheetPdf(*sheet, SheetPageLayout(sheet->Page), PathOf(file));
  ShowFileReport(ask, &window_, report);
  return report.Ok() ? PdfSaid(file) : QString();
}

}  // namespace rsbn
