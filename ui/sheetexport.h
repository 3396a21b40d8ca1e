// The window's flight data sheet: "Экспорт" lays out the sheet of the route and copies it
// to the system clipboard, and "Сохранить лист..." writes the sheet of the last export that
// completed as a workbook.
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

  // "Экспорт": a route that cannot be exported is refused with a message. True when the
  // sheet is on the clipboard.
  bool Export(const RouteList& route, const DisplaySettings& display, Interaction& ask);
  // "Сохранить лист...": asks for a file name; a name without an extension gets ".xlsx".
  void SaveSheet(Interaction& ask);

 private:
  QWidget& window_;
  ProgressDialog& progress_;
  QAction& saveSheet_;
  // The clipboard hand-over and the sheet of the last completed export.
  struct Sheet;
  std::unique_ptr<Sheet> sheet_;
};

}  // namespace rsbn
