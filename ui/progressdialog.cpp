#include "ui/progressdialog.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace rsbn {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("WaitDlg");
  waitBar_ = new QProgressBar(this);
  waitBar_->setObjectName("WaitBar");
  waitBar_->setRange(0, 100);
  waitBar_->setMinimumSize(377, 33);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(waitBar_);
  setFixedSize(sizeHint().expandedTo(QSize(394, 47)));
}

void ProgressDialog::ShowOver(const QWidget& over, int maximum) {
  waitBar_->setRange(0, maximum);
  waitBar_->setValue(0);
  move(over.geometry().center() - rect().center());
  show();
  repaint();
}

void ProgressDialog::SetPosition(int position) {
  const int before = waitBar_->value();
  waitBar_->setValue(position);
  if (waitBar_->value() != before) waitBar_->repaint();
}

}  // namespace rsbn
