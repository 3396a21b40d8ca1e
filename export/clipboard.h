// Hands the flight data sheet's copied block to the system clipboard (Qt).
#pragma once

#include "export/sheetwriter.h"

class QClipboard;
class QMimeData;

namespace rsbn {

// A new QMimeData holding the block as text/html and as text/plain.
QMimeData* MakeSheetMimeData(const ClipboardBlock& block);

// Puts every copied block on a QClipboard (the application's clipboard by default, which
// needs a QGuiApplication). Give it to the SheetBuilder that an export writes through.
class QtClipboardSink : public ClipboardSink {
 public:
  explicit QtClipboardSink(QClipboard* clipboard = nullptr) : clipboard_(clipboard) {}
  void Put(const ClipboardBlock& block) override;

 private:
  QClipboard* clipboard_;
};

}  // namespace rsbn
