#include "ui/sheetexport.h"

#include "export/automation.h"
#include "export/clipboard.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"
#include "export/sheetxlsx.h"
#include "ui/interaction.h"
#include "ui/progressdialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

#include <filesystem>

namespace rsbn {
namespace {

// The export's progress, shown in the progress window centred on the main window.
class WaitProgress : public ExportProgress {
 public:
  WaitProgress(ProgressDialog& dialog, QWidget& over) : dialog_(dialog), over_(over) {}
  void Show(std::int32_t maximum) override { dialog_.ShowOver(over_, maximum); }
  void SetPosition(std::int32_t position) override { dialog_.SetPosition(position); }
  void Close() override { dialog_.hide(); }

 private:
  ProgressDialog& dialog_;
  QWidget& over_;
};

}  // namespace

// The built-in spreadsheet, which copies to the system clipboard, and the application of
// the last export, empty until the first export starts one.
struct SheetExport::Spreadsheet {
  QtClipboardSink Clipboard;
  SheetModelBackend Backend{&Clipboard};
  AutomationValue App;
};

SheetExport::SheetExport(QWidget& window, ProgressDialog& progress, QAction& saveSheet)
    : window_(window),
      progress_(progress),
      saveSheet_(saveSheet),
      sheet_(std::make_unique<Spreadsheet>()) {}

SheetExport::~SheetExport() = default;

void SheetExport::Export(const RouteList& route, const DisplaySettings& display, Interaction& ask) {
  WaitProgress progress(progress_, window_);
  // Whatever the export leaves in the application can be saved, a partial sheet included.
  const auto enableSave =
      qScopeGuard([this] { saveSheet_.setEnabled(FirstWorksheet(sheet_->App) != nullptr); });
  const ExportResult result =
      ExportFlightSheet(sheet_->Backend, sheet_->App, route, display, progress);
  if (result != ExportResult::Done)
    ask.ShowMessage(
        &window_,
        result == ExportResult::EmptyRoute ? QMessageBox::Information : QMessageBox::NoIcon,
        QString::fromUtf8(ExportResultMessage(result)));
}

void SheetExport::SaveSheet(Interaction& ask) {
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kSheetFileFilter));
  if (file.isEmpty()) return;
  // A workbook is only opened by its extension; a name typed without one gets it.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
  const std::filesystem::path path(QFile::encodeName(file).toStdString());
  ShowFileReport(ask, &window_, SaveExportedSheet(sheet_->App, path));
}

void SheetExport::Release() {
  try {
    ReleaseSpreadsheet(sheet_->App);
  } catch (const AutomationError& e) {
    qWarning("rsbn-route: %s", e.what());
  }
}

}  // namespace rsbn
