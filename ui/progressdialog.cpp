#include "ui/Wait.h"

#include <QVBoxLayout>

namespace rsbn {

TWaitDlg::TWaitDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("WaitDlg");
  WaitBar = new QProgressBar(this);
  WaitBar->setObjectName("WaitBar");
  WaitBar->setRange(0, 100);
  WaitBar->setMinimumSize(377, 33);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(WaitBar);
  setFixedSize(sizeHint().expandedTo(QSize(394, 47)));
}

}  // namespace rsbn
