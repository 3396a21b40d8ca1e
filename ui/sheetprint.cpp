#include "ui/sheetprint.h"

#include "export/sheetpaint.h"
#include "ui/interaction.h"
#include "ui/sheetexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace rsbn {
namespace {

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace

SheetPrint::SheetPrint(QWidget& window, const RouteDocument& document)
    : window_(window), document_(document) {}

SheetPrint::~SheetPrint() = default;

void SheetPrint::Print(Interaction& ask) {
  const std::optional<SheetDocument> sheet = CurrentSheet(document_, ask, window_);
  if (!sheet) return;
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageLayout(SheetPageLayout(sheet->Page));
    printer_->setDocName(QStringLiteral("Данные для полета при помощи РСБН"));
  }
  if (!ask.RunPrintDialog(&window_, *printer_)) return;

  // Printing to a file is a save: the pages go through a temporary file, so a failure
  // leaves an old file as it was.
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    ShowFileReport(
        ask, &window_,
        SaveSheetPdf(*sheet, printer_->pageLayout(), PathOf(printer_->outputFileName())));
    return;
  }
  const PaintedPages printed = PaintSheet(*sheet, *printer_);
  if (printed.Error || printer_->printerState() == QPrinter::Error)
    ask.ShowMessage(&window_, QMessageBox::Critical,
                    QCoreApplication::translate("SheetPrint", "%1: лист не удалось напечатать: %2")
                        .arg(printer_->printerName(),
                             printed.Error ? QString::fromStdString(*printed.Error)
                                           : QCoreApplication::translate(
                                                 "SheetPrint", "принтер сообщил об ошибке")));
}

void SheetPrint::SavePdf(Interaction& ask) {
  const std::optional<SheetDocument> sheet = CurrentSheet(document_, ask, window_);
  if (!sheet) return;
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kPdfFileFilter), {});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  ShowFileReport(ask, &window_, SaveSheetPdf(*sheet, SheetPageLayout(sheet->Page), PathOf(file)));
}

}  // namespace rsbn
