// The window's flight data sheet as a copy and a workbook: "Экспорт" lays out the sheet of
// the route and copies it to the system clipboard, and "Сохранить лист..." writes the sheet
// as a workbook. Every sheet is laid out afresh from the open route as it is at that
// moment, never from an earlier export.
#pragma once

#include "export/sheetdocument.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace rsbn {

class Interaction;
class ProgressDialog;
class RouteDocument;

// The sheet of the document's route as it is now, laid out by its settings, or nothing
// after telling the user why (an empty route).
std::optional<SheetDocument> CurrentSheet(const RouteDocument& document, Interaction& ask,
                                          QWidget& window);

class SheetExport {
 public:
  // `window` is the owner of the messages and what the progress window centres on; both
  // it and `document` must outlive the export.
  SheetExport(QWidget& window, ProgressDialog& progress, const RouteDocument& document);
  ~SheetExport();

  // "Экспорт": a route that cannot be exported is refused with a message. True when the
  // sheet is on the clipboard.
  bool Export(Interaction& ask);
  // "Сохранить лист...": asks for a file name; a name without an extension gets ".xlsx".
  // An empty route is refused with a message before the question. What was written where,
  // for the status bar; empty when nothing was.
  QString SaveSheet(Interaction& ask);

 private:
  QWidget& window_;
  ProgressDialog& progress_;
  const RouteDocument& document_;
  // The clipboard hand-over: the copied sheet lives as long as the window.
  struct Clipboard;
  std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace rsbn
