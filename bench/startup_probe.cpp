#include "startup_probe.h"

#include <sys/resource.h>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace cranebase::bench {

namespace {

using TClock = std::chrono::steady_clock;

TClock::time_point mainEntered;

// Processor time this process has used so far, user and system, in milliseconds: on a machine
// that others share, the wall-clock time also holds the time spent waiting for a processor.
double ProcessorMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Memory of this process from /proc/self/status, in kB; 0 when the line is missing.
long StatusKilobytes(const QByteArray& status, const char* name) {
  for (const QByteArray& line : status.split('\n')) {
    if (line.startsWith(name)) {
      return line.mid(static_cast<qsizetype>(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    }
  }
  return 0;
}

// The first paint event of any widget of the window opens the painting of its first frame (the
// top-level widget itself gets none where opaque children cover it); the other widgets are painted
// and the backing store is flushed to the platform in the same synchronous pass, so a queued call
// made from it runs once the whole frame is out.
class TFirstFrameWatcher : public QObject {
 public:
  TFirstFrameWatcher(QApplication& application, QWidget& window)
      : application_(application), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      seen_ = true;
      QMetaObject::invokeMethod(this, &TFirstFrameWatcher::Report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Report() {
    const TClock::time_point now = TClock::now();
    const double processorMs = ProcessorMilliseconds();
    QFile statusFile(QStringLiteral("/proc/self/status"));
    const QByteArray status =
        statusFile.open(QIODevice::ReadOnly) ? statusFile.readAll() : QByteArray();
    std::printf(
        "frame_ns=%lld main_ns=%lld cpu_us=%lld vmhwm_kb=%ld vmrss_kb=%ld\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count()),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - mainEntered).count()),
        static_cast<long long>(processorMs * 1e3), StatusKilobytes(status, "VmHWM:"),
        StatusKilobytes(status, "VmRSS:"));
    std::fflush(stdout);
    application_.quit();
  }

  QApplication& application_;
  QWidget& window_;
  bool seen_ = false;
};

}  // namespace

void MarkMainEntered() {
  mainEntered = TClock::now();
}

int ShowUntilFirstFrame(QApplication& application, QWidget& window) {
  TFirstFrameWatcher watcher(application, window);
  application.installEventFilter(&watcher);
  QTimer::singleShot(30000, [] {
    std::fputs("no frame was drawn within 30 s\n", stderr);
    std::_Exit(3);
  });
  window.show();
  return application.exec();
}

}  // namespace cranebase::bench
