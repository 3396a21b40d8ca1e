// The window's printed flight data sheet: "Печать" prints the sheet of the route as it is
// now through the print dialog, and "Сохранить PDF..." writes the same pages as a PDF.
// Both lay the sheet out afresh from the open route, never from the last export.
#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace rsbn {

class Interaction;
class RouteDocument;

class SheetPrint {
 public:
  // `window` owns the dialogs and messages; both it and `document` must outlive the
  // printing.
  SheetPrint(QWidget& window, const RouteDocument& document);
  ~SheetPrint();

  // "Печать": the print dialog starts on the sheet's paper (A4 upright) the first time and
  // on the user's last choice after that. Printing to a file writes it atomically, as a
  // save does. An empty route is refused with a message. Each gives what was written or
  // printed where, for the status bar; empty when nothing was.
  QString Print(Interaction& ask);
  // "Сохранить PDF...": asks for a file name (".pdf" added to a name without an
  // extension) and writes the sheet's pages on its own paper. An empty route is refused
  // with a message before the question.
  QString SavePdf(Interaction& ask);

 private:
  QWidget& window_;
  const RouteDocument& document_;
  std::unique_ptr<QPrinter> printer_;  // kept, with the user's choices, between prints
};

}  // namespace rsbn
