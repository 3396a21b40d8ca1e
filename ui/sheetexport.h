// The window's flight data sheet: "Экспорт" builds the sheet of the route in the built-in
// spreadsheet, which copies it to the system clipboard, and "Сохранить лист..." writes the
// sheet of the last export as a workbook. The spreadsheet application of the last export
// is kept until the next export or Release.
#pragma once

#include "core/display.h"
#include "core/route.h"

#include <memory>

class QAction;
class QWidget;

namespace rsbn {

class Interaction;
class ProgressDialog;

class SheetExport {
 public:
  // `window` is the owner of the messages and what the progress window centres on;
  // `saveSheet` is enabled while there is a sheet to save.
  SheetExport(QWidget& window, ProgressDialog& progress, QAction& saveSheet);
  ~SheetExport();

  // "Экспорт": a route that cannot be exported is refused with a message.
  void Export(const RouteList& route, const DisplaySettings& display, Interaction& ask);
  // "Сохранить лист...": asks for a file name; a name without an extension gets ".xlsx".
  void SaveSheet(Interaction& ask);
  // Quits the spreadsheet application of the last export, as the program ends.
  void Release();

 private:
  QWidget& window_;
  ProgressDialog& progress_;
  QAction& saveSheet_;
  // The spreadsheet and the application of the last export.
  struct Spreadsheet;
  std::unique_ptr<Spreadsheet> sheet_;
};

}  // namespace rsbn
