// Small building blocks shared by the windows: the masked editor field, the hemisphere
// drop-down list, a dialog's OK and Cancel, and the engine's texts as Qt's.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QStyledItemDelegate>

class QBoxLayout;
class QDialog;

#include <string>
#include <string_view>

namespace rsbn {

// The engine's UTF-8 text as a QString.
QString FromUtf8(std::string_view utf8);

// The decimal separator of the user's regional settings (Qt's default locale, which is the
// system's unless the program sets another); "." when the separator is not an ASCII
// character.
char RegionalDecimalSeparator();

// A field of fixed length and layout ("0000.00", "55 45.50", "+ 05.5", "07"): fixed
// characters stay in place, every digit place holds a digit, a place never typed or
// cleared holds "0", and typing overwrites in place. Read and write it only through
// Value and SetValue: QLineEdit::text() drops the zeros of such a field.
class MaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  // `mask` in Qt's notation with "0" as the blank character, e.g. "9999.99;0";
  // `initial` is the text the field starts with.
  MaskEdit(const QString& mask, const QString& initial, QWidget* parent = nullptr);

  QString Value() const { return displayText(); }
  std::string ValueText() const { return displayText().toStdString(); }
  // Takes a whole fixed-layout text; it never runs the field's store (textEdited).
  void SetValue(const QString& text) { setText(text); }
  void SetValue(std::string_view utf8) { setText(FromUtf8(utf8)); }

  // Wide enough for the field's whole text in the current font, no more.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// A drop-down list of two hemisphere letters ("С", "Ю" or "В", "З"): item 0 for flag 0.
// Its store runs on `activated`, that is when the user picks an item, never when the
// program selects one.
class HemiBox : public QComboBox {
  Q_OBJECT
 public:
  HemiBox(const QString& first, const QString& second, QWidget* parent = nullptr);
  void SetFlag(std::int32_t hemi) { setCurrentIndex(hemi != 0 ? 1 : 0); }
  std::int32_t Flag() const { return currentIndex() == 1 ? 1 : 0; }
};

// Shows a field's fault: a reddish ground, the message as its tooltip and accessible
// description; an empty message clears it. The field's `fault` property tells whether it
// shows one.
void ShowFault(QLineEdit& field, const QString& message);

// Installed on an edit field, lets the window's undo and redo keys (Ctrl+Z, Ctrl+Shift+Z,
// Ctrl+Y) reach the window's history instead of the field's own, so that one history
// serves the route whichever control has the focus.
class HistoryKeys : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Draws the cells of a table as usual, and a clear frame around the current cell while the
// table has the keyboard focus: with whole rows selected, the style's own focus mark is
// hard to see. A cell the model colours keeps a frame of its colour while selected.
class FocusFrameDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// A dialog's centred row of "OK" ("okButton", the default button, accepts) and "Cancel"
// ("cancelButton", rejects).
QBoxLayout* OkCancelRow(QDialog& dialog);

// The masks of the editor fields.
inline const QString kFrequencyMask = QStringLiteral("9999.99;0");
inline const QString kLatitudeMask = QStringLiteral("99 99.99;0");
inline const QString kLongitudeMask = QStringLiteral("999 99.99;0");
inline const QString kMagVarMask = QStringLiteral("# 99.9;0");
inline const QString kChannelMask = QStringLiteral("99;0");

// What the stored variation means, for the variation field and its column: it is added to
// the true track, so it is the declination with its sign turned round.
inline QString MagVarSignTip() {
  return QCoreApplication::translate(
      "Widgets",
      "Склонение прибавляется к ЗПУ: МК = ЗПУ + склонение. Это магнитное склонение с обратным "
      "знаком: восточное записывается с минусом (в Москве около −12), западное — с плюсом.");
}

// The letters of the hemisphere lists, in the language of the windows.
inline QString North() { return QCoreApplication::translate("Widgets", "С"); }
inline QString South() { return QCoreApplication::translate("Widgets", "Ю"); }
inline QString East() { return QCoreApplication::translate("Widgets", "В"); }
inline QString West() { return QCoreApplication::translate("Widgets", "З"); }

}  // namespace rsbn
