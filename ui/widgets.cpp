#include "ui/widgets.h"

#include "core/cp1251.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rsbn {

QString FromCp1251(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

char RegionalDecimalSeparator() {
  const std::string point = ToCp1251(QLocale().decimalPoint());
  return point.size() == 1 && point != "?" ? point[0] : '.';
}

MaskEdit::MaskEdit(const QString& mask, const QString& initial, QWidget* parent)
    : QLineEdit(parent) {
  setInputMask(mask);
  setText(initial);
  setCursorPosition(0);
}

QSize MaskEdit::sizeHint() const {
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
  return {framed.width(), QLineEdit::sizeHint().height()};
}

QSize MaskEdit::minimumSizeHint() const { return sizeHint(); }

HemiBox::HemiBox(const QString& first, const QString& second, QWidget* parent) : QComboBox(parent) {
  addItem(first);
  addItem(second);
  setCurrentIndex(0);
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QBoxLayout* OkCancelRow(QDialog& dialog) {
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName("CancelBtn");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch();
  return row;
}

}  // namespace rsbn
