// The progress window shown while the flight data sheet is written: a borderless window,
// always on top, holding one progress bar ("progressBar").
#pragma once

#include <QDialog>

class QProgressBar;

namespace rsbn {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);

  // Shows the window centred on `over` with an empty bar of `maximum` steps.
  void ShowOver(const QWidget& over, int maximum);
  // Moves the bar on and repaints it at once: the export does not return to the event
  // loop while it runs.
  void SetPosition(int position);

 private:
  QProgressBar* progressBar_;  // range 0 to 100 until an export sets it
};

}  // namespace rsbn
