/*
 * Lays out the flight data sheet from the document's current route by running ExportFlightSheet
 * into a SheetBuilder. Export gives the builder the clipboard sink kept for this object's lifetime
 * and reports progress through the shared progress dialog. CurrentSheet builds with no sink and no
 * progress and returns the laid-out document, which SaveSheet here and the printing code go on to
 * use. A failure is told to the user through Interaction before an empty result is returned.
 */
#include "ui/sheetexport.h"

#include "document/routedocument.h"
#include "export/clipboard.h"
#include "export/flightsheet.h"
#include "export/sheetwriter.h"
#include "export/sheetxlsx.h"
#include "ui/interaction.h"
#include "ui/progressdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <filesystem>

namespace rsbn {
namespace {

// The export's progress, shown in the progress window centred on the main window.
class WaitProgress : public ExportProgress {
 public:
  // Passes ExportProgress calls on to the progress dialog, centring it on the given widget.
  WaitProgress(ProgressDialog& dialog, QWidget& over) : dialog_(dialog), over_(over) {}
  void Show(std::int32_t maximum) override { dialog_.ShowOver(over_, maximum); }
  void SetPosition(std::int32_t position) override { dialog_.SetPosition(position); }
  void Close() override { dialog_.hide(); }

 private:
  ProgressDialog& dialog_;
  QWidget& over_;
};

}  // namespace

std::optional<SheetDocument> CurrentSheet(const RouteDocument& document, Interaction& ask,
                                          QWidget& window) {
  SheetBuilder builder;  // no clipboard: only "Экспорт" copies
  NoProgress progress;
  const ExportResult result =
      ExportFlightSheet(document.Route(), document.Settings().Display, builder, progress);
  // Any result other than Done is told to the user, and no sheet is returned.
  if (result != ExportResult::Done) {
    ask.ShowMessage(&window, QMessageBox::Information,
                    QString::fromUtf8(ExportResultMessage(result)));
    return std::nullopt;
  }
  // The rvalue call moves the laid-out document out of the builder.
  return std::move(builder).TakeDocument();
}

struct SheetExport::Clipboard {
  QtClipboardSink Sink;
};

SheetExport::SheetExport(QWidget& window, ProgressDialog& progress, const RouteDocument& document)
    : window_(window),
      progress_(progress),
      document_(document),
      clipboard_(std::make_unique<Clipboard>()) {}

SheetExport::~SheetExport() = default;

bool SheetExport::Export(Interaction& ask) {
  WaitProgress progress(progress_, window_);
  SheetBuilder builder(&clipboard_->Sink);
  const ExportResult result =
      ExportFlightSheet(document_.Route(), document_.Settings().Display, builder, progress);
  // EmptyRoute is the one result answered here with a message and false.
  if (result == ExportResult::EmptyRoute) {
    ask.ShowMessage(&window_, QMessageBox::Information,
                    QString::fromUtf8(ExportResultMessage(result)));
    return false;
  }
  return true;
}

QString SheetExport::SaveSheet(Interaction& ask) {
  const std::optional<SheetDocument> sheet = CurrentSheet(document_, ask, window_);
  if (!sheet) return {};
  // An empty name means the user cancelled the file question.
  QString file = ask.SaveFileName(&window_, QString::fromUtf8(kSheetFileFilter), {});
  if (file.isEmpty()) return {};
  // A workbook is only opened by its extension; a name typed without one gets it.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
  // QFile::encodeName gives the file name in the local 8-bit encoding that std::filesystem::path
  // takes from a std::string.
  const std::filesystem::path path(QFile::encodeName(file).toStdString());
  const FileReport report = SaveSheetXlsx(*sheet, path);
  ShowFileReport(ask, &window_, report);
  // ShowFileReport has already told the user; the empty result leaves the status bar alone.
  if (!report.Ok()) return {};
  return QCoreApplication::translate("SheetExport", "Лист сохранён: %1")
      .arg(QDir::toNativeSeparators(file));
}

}  // namespace rsbn
