/*
 * Builds a small borderless, always-on-top window around one progress bar, centres it over a given
 * widget with a fresh range, and repaints the bar on each real step, so it moves even while the
 * caller keeps the event loop busy.
 */
#include "ui/progressdialog.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace rsbn {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("progressDialog");
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("progressBar");
  progressBar_->setRange(0, 100);
  progressBar_->setMinimumSize(377, 33);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(progressBar_);
  setFixedSize(sizeHint().expandedTo(QSize(394, 47)));
}

void ProgressDialog::ShowOver(const QWidget& over, int maximum) {
  progressBar_->setRange(0, maximum);
  progressBar_->setValue(0);
  // Moving the window's centre onto the widget's centre puts it in the middle of `over`.
  move(over.geometry().center() - rect().center());
  show();
  repaint();
}

void ProgressDialog::SetPosition(int position) {
  const int before = progressBar_->value();
  progressBar_->setValue(position);
  // A position equal to the current value, or outside the range, leaves the value as it was, so
  // nothing is repainted.
  if (progressBar_->value() != before) progressBar_->repaint();
}

}  // namespace rsbn
