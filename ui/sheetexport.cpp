#include "ui/sheetexport.h"

#include "export/clipboard.h"
#include "export/flightsheet.h"
#include "export/sheetdocument.h"
#include "export/sheetwriter.h"
#include "export/sheetxlsx.h"
#include "ui/interaction.h"
#include "ui/progressdialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <filesystem>
#include <optional>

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

// The system clipboard, and the sheet of the last export that completed: a failed export
// keeps the sheet before it.
struct SheetExport::Sheet {
  QtClipboardSink Clipboard;
  std::optional<SheetDocument> Last;
};

SheetExport::SheetExport(QWidget& window, ProgressDialog& progress, QAction& saveSheet)
    : window_(window),
      progress_(progress),
      saveSheet_(saveSheet),
      sheet_(std::make_unique<Sheet>()) {}

SheetExport::~SheetExport() = default;

bool SheetExport::Export(const RouteList& route, const DisplaySettings& display, Interaction& ask) {
  WaitProgress progress(progress_, window_);
  SheetBuilder builder(&sheet_->Clipboard);
  const ExportResult result = ExportFlightSheet(route, display, builder, progress);
  if (result == ExportResult::EmptyRoute) {
    ask.ShowMessage(&window_, QMessageBox::Information,
                    QString::fromUtf8(ExportResultMessage(result)));
    return false;
  }
  sheet_->Last = std::move(builder).TakeDocument();
  saveSheet_.setEnabled(true);
  return true;
}

void SheetExport::SaveSheet(Interaction& ask) {
  if (!sheet_->Last) return;
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kSheetFileFilter), {});
  if (file.isEmpty()) return;
  // A workbook is only opened by its extension; a name typed without one gets it.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
  const std::filesystem::path path(QFile::encodeName(file).toStdString());
  ShowFileReport(ask, &window_, SaveSheetXlsx(*sheet_->Last, path));
}

}  // namespace rsbn
