// Preloaded (LD_PRELOAD) into the installed window by the package tests, which cannot otherwise
// look inside a program that has no command line. As soon as the application runs events, it
// reports on standard output what a user would see, then ends the process:
//
//   error box: <text>              a message box is open (exit status 1): a picture was not found
//   crane picture: pic/taji.bmp    the crane picture box shows pic/taji.bmp of the working
//                                  directory
//   crane picture: installed pic/taji.bmp
//                                  the working directory has no pic/taji.bmp and the box shows the
//                                  one installed with the program, in ../share/cranebase beside
//                                  its folder (a different picture: "crane picture: other", 1)
//   window icon: <sizes>           the pixel sizes of the application's window icon
//
// The error box for a missing picture is modal and opens while the window is being shown, so the
// report may run inside the box's own event loop; ending the process there, instead of quitting
// the application, is what makes both outcomes end alike.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The window is looked for again this many times, 50 ms apart, before the spy gives up on it.
constexpr int kWindowLookups = 200;
// Mean difference per colour channel (of 255) up to which the shown crane picture counts as the
// file: the picture box scales the file smoothly, with its own rounding, and a picture that is
// not the file differs in whole regions.
constexpr double kSamePictureMeanDifference = 4.0;

int lookups = 0;

[[noreturn]] void Finish(const QString& line, int status) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
  std::_Exit(status);
}

double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
             std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// Whether the crane picture box shows the file, rather than another picture, the picture the
// program draws itself or nothing.
bool ShowsCraneFile(QWidget* window, const QString& path) {
  auto* box = window->findChild<QWidget*>(QStringLiteral("Image3"));
  const QImage file(path);
  if (box == nullptr || file.isNull()) {
    return false;
  }
  const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage expected = file.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
  return MeanDifference(shown, expected) <= kSamePictureMeanDifference;
}

void Inspect() {
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) {
      continue;
    }
    if (const auto* box = qobject_cast<QMessageBox*>(widget)) {
      Finish(QStringLiteral("error box: ") + box->text(), 1);
    }
    window = widget;
  }
  if (window == nullptr) {
    if (++lookups >= kWindowLookups) {
      Finish(QStringLiteral("no window"), 1);
    }
    QTimer::singleShot(50, Inspect);
    return;
  }
  const QString local = QDir::current().filePath(QStringLiteral("pic/taji.bmp"));
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../share/cranebase/pic/taji.bmp"));
  if (QFileInfo::exists(local) ? !ShowsCraneFile(window, local)
                               : !ShowsCraneFile(window, installed)) {
    Finish(QStringLiteral("crane picture: other"), 1);
  }
  std::puts(QFileInfo::exists(local) ? "crane picture: pic/taji.bmp"
                                     : "crane picture: installed pic/taji.bmp");
  QList<int> widths;
  for (const QSize& size : QApplication::windowIcon().availableSizes()) {
    widths << size.width();
  }
  std::sort(widths.begin(), widths.end());
  QStringList sizes;
  for (const int width : widths) {
    sizes << QString::number(width);
  }
  Finish(QStringLiteral("window icon: ") + sizes.join(QLatin1Char(' ')), 0);
}

// Runs while the application object is being made: a posted call is delivered by whichever event
// loop runs first, the modal error box's or the application's.
void ScheduleInspection() {
  QMetaObject::invokeMethod(qApp, &Inspect, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleInspection)
