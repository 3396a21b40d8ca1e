#include "ui/sheetprint.h"

#include "export/flightsheet.h"
#include "export/sheetdocument.h"
#include "export/sheetpaint.h"
#include "export/sheetwriter.h"
#include "ui/interaction.h"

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

// The sheet of the route as it is now, or nothing after telling the user why.
std::optional<SheetDocument> LayOut(const RouteList& route, const DisplaySettings& display,
                                    Interaction& ask, QWidget& window) {
  SheetBuilder builder;  // no clipboard: printing leaves it alone
  NoProgress progress;
  const ExportResult result = ExportFlightSheet(route, display, builder, progress);
  if (result != ExportResult::Done) {
    ask.ShowMessage(&window, QMessageBox::Information,
                    QString::fromUtf8(ExportResultMessage(result)));
    return std::nullopt;
  }
  return std::move(builder).TakeDocument();
}

}  // namespace

SheetPrint::SheetPrint(QWidget& window) : window_(window) {}

SheetPrint::~SheetPrint() = default;

void SheetPrint::Print(const RouteList& route, const DisplaySettings& display, Interaction& ask) {
  const std::optional<SheetDocument> sheet = LayOut(route, display, ask, window_);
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

void SheetPrint::SavePdf(const RouteList& route, const DisplaySettings& display, Interaction& ask) {
  const std::optional<SheetDocument> sheet = LayOut(route, display, ask, window_);
  if (!sheet) return;
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kPdfFileFilter), {});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  ShowFileReport(ask, &window_, SaveSheetPdf(*sheet, SheetPageLayout(sheet->Page), PathOf(file)));
}

}  // namespace rsbn
