// Linked into a copy of the window program (app/main.cpp) for the start-up benchmark: when
// the main window has painted its first frame, writes the moment, in nanoseconds of the
// monotonic clock, to standard output and ends the program at once.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstFrame : public QObject {
 public:
  using QObject::QObject;

  // The first paint of any widget of the main window starts its first frame; the frame is
  // on the screen once the event that painted it has been handled.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && qobject_cast<QMainWindow*>(widget->window())) {
        seen_ = true;
        QTimer::singleShot(0, [] {
          const auto now = std::chrono::steady_clock::now().time_since_epoch();
          std::printf("%lld\n",
                      static_cast<long long>(
                          std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void InstallProbe() { qApp->installEventFilter(new FirstFrame(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
