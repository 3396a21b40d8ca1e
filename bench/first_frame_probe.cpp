// Linked into a copy of the window program (app/main.cpp) for the start-up benchmark: when
// the main window has painted its first frame, writes the moment, in nanoseconds of the
// monotonic clock, and the processor time the main thread has used until then, in
// nanoseconds, to standard output, and ends the program at once.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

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
          timespec now{}, cpu{};
          clock_gettime(CLOCK_MONOTONIC, &now);
          clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
          std::printf("%lld %lld\n", Nanoseconds(now), Nanoseconds(cpu));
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
