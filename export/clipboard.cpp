/*
 * Turns a ClipboardBlock into Qt mime data holding both HTML and plain text, and puts it on the
 * given clipboard or the application's, raising a runtime error when there is none.
 */
#include "export/clipboard.h"

#include "core/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <stdexcept>

namespace rsbn {

QMimeData* MakeSheetMimeData(const ClipboardBlock& block) {
  auto* data = new QMimeData;
  data->setHtml(QString::fromStdString(block.Html));
  data->setText(QString::fromStdString(block.PlainText));
  return data;
}

void QtClipboardSink::Put(const ClipboardBlock& block) {
  QClipboard* clipboard = clipboard_ ? clipboard_ : QGuiApplication::clipboard();
  if (!clipboard) throw std::runtime_error(Translate("core", "there is no clipboard"));
  clipboard->setMimeData(MakeSheetMimeData(block));  // the clipboard takes the data
}

}  // namespace rsbn
