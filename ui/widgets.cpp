/*
 * Implements the shared widget helpers: converting engine text to QString, picking the decimal
 * separator, sizing the masked field, building the hemisphere list, marking faults, filtering the
 * undo keys, painting focus frames and building the dialog's button row. The pieces are
 * independent of one another. ShowFault keeps its state in the field itself, in the "fault"
 * property and the tooltip, so calling it again with the same message changes nothing.
 */
#include "ui/widgets.h"

#include "core/cp1251.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rsbn {

QString FromUtf8(std::string_view utf8) {
  // The explicit length means a string_view that is not null-terminated is read only up to its
  // size.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

char RegionalDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // A separator of several characters, or one at code 0x80 or above, cannot be held in one char,
  // so '.' is used instead; a locale giving "," yields ','.
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode())
                                                          : '.';
}

MaskEdit::MaskEdit(const QString& mask, const QString& initial, QWidget* parent)
    : QLineEdit(parent) {
  setInputMask(mask);
  setText(initial);
  // Puts the cursor on the first place, whatever position setText left it at.
  setCursorPosition(0);
}

QSize MaskEdit::sizeHint() const {
  // Polishing first applies the style and font, so the metrics below are those the field is drawn
  // with.
  ensurePolished();
  const QFontMetrics fm(font());
  // Room for the text, the cursor after it and QLineEdit's own inner margin of 2 pixels a side.
  const QMargins tm = textMargins();
  const QMargins cm = contentsMargins();
  const int width = fm.horizontalAdvance(displayText()) + fm.averageCharWidth() + 4 + tm.left() +
                    tm.right() + cm.left() + cm.right();
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QSize framed =
      style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, fm.height()), this);
  // The style adds its frame to the width only; the height stays QLineEdit's own, so masked and
  // plain fields line up.
  return {framed.width(), QLineEdit::sizeHint().height()};
}

// Using the full hint as the minimum keeps a layout from squeezing the field below its whole text.
QSize MaskEdit::minimumSizeHint() const { return sizeHint(); }

HemiBox::HemiBox(const QString& first, const QString& second, QWidget* parent) : QComboBox(parent) {
  addItem(first);
  addItem(second);
  setCurrentIndex(0);
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ShowFault(QLineEdit& field, const QString& message) {
  const bool fault = !message.isEmpty();
  // Nothing to do when both the fault state and the message are unchanged.
  if (field.property("fault").toBool() == fault && field.toolTip() == message) return;
  field.setProperty("fault", fault);
  field.setToolTip(message);
  field.setAccessibleDescription(message);
  if (!fault) {
    // A default palette brings back the normal colours.
    field.setPalette(QPalette());
    return;
  }
  QPalette palette = field.palette();
  palette.setColor(QPalette::Base, QColor(0xFF, 0xC7, 0xCE));
  palette.setColor(QPalette::Text, QColor(0x9C, 0x00, 0x06));
  field.setPalette(palette);
}

bool HistoryKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    // Ctrl+Y and Ctrl+Shift+Z are checked alongside the platform's Redo sequence, so both redo
    // keys are let through.
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
      return true;  // left unaccepted: the window's shortcut takes the key
  }
  return QObject::eventFilter(watched, event);
}

void FocusFrameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The cell is drawn first so that the frames go on top of it.
  QStyledItemDelegate::paint(painter, option, index);
  const bool selected = option.state & QStyle::State_Selected;
  // A selected row is drawn in the selection's colours: a cell the model marks in colour
  // keeps its mark as a frame in its text colour.
  const QVariant mark = index.data(Qt::ForegroundRole);
  if (selected && mark.canConvert<QColor>() && index.data(Qt::BackgroundRole).isValid()) {
    painter->save();
    painter->setPen(QPen(mark.value<QColor>(), 3));
    painter->setBrush(Qt::NoBrush);
    // A 3-pixel pen centred 1.5 pixels inside the cell keeps the whole stroke within the cell.
    painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
  }
  if (!(option.state & QStyle::State_HasFocus)) return;
  painter->save();
  // On a selected row the highlight colour would not stand out, so the frame takes the
  // highlighted-text colour there.
  painter->setPen(
      QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 2));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->restore();
}

// Both buttons are children of the dialog, which deletes them. The returned layout has no parent
// until the caller adds it to a layout.
QBoxLayout* OkCancelRow(QDialog& dialog) {
  // The captions of Qt's own buttons, in Qt's own translation: the dialogs' buttons read
  // as those of Qt's dialogs in every language.
  auto* ok = new QPushButton(QCoreApplication::translate("QPlatformTheme", "OK"), &dialog);
  ok->setObjectName("okButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QCoreApplication::translate("QPlatformTheme", "Cancel"), &dialog);
  cancel->setObjectName("cancelButton");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* row = new QHBoxLayout;
  // A stretch on each side centres the pair.
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch();
  return row;
}

}  // namespace rsbn
