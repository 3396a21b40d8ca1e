// The progress window shown while the flight data sheet is written: a borderless window,
// always on top, holding one progress bar. It has no behaviour of its own.
#pragma once

#include <QDialog>
#include <QProgressBar>

namespace rsbn {

class TWaitDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TWaitDlg(QWidget* parent = nullptr);

  QProgressBar* WaitBar;  // range 0 to 100 until the export sets it
};

}  // namespace rsbn
