#include "ui/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>

namespace cranebase::ui {

EPictureFault::EPictureFault(const QString& text) : std::runtime_error(text.toStdString()) {}

namespace {

// Whether anything, even a broken link or a folder, stands at the path: a file the user put into
// the working directory's pic/ is read, and its faults shown, rather than passed over.
bool EntryExists(const QString& path) {
  const QFileInfo entry(path);
  return entry.exists() || entry.isSymLink();
}

}  // namespace

QString InstalledDataFolder(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QLatin1Char('/') +
                         QString::fromUtf8(CRANEBASE_DATA_FROM_PROGRAM));
}

QImage LoadBitmapFile(const QString& relativePath) {
  return LoadBitmapFile(relativePath, InstalledDataFolder(QCoreApplication::applicationDirPath()));
}

QImage LoadBitmapFile(const QString& relativePath, const QString& dataFolder) {
  QString fullPath = QDir::cleanPath(QDir::current().absoluteFilePath(relativePath));
  // Installed, the program is started from any folder, where the design's relative path finds
  // nothing; the pictures installed with it stand in. The working directory's pictures still come
  // first, and the message for a picture found nowhere names the path the design reads.
  if (!EntryExists(fullPath) && !dataFolder.isEmpty()) {
    const QString installed = QDir::cleanPath(QDir(dataFolder).absoluteFilePath(relativePath));
    if (QFileInfo(installed).isFile()) {
      fullPath = installed;
    }
  }
  const auto cannotOpen = [&fullPath](const QString& reason) {
    return EPictureFault(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason));
  };
  // Qt words a directory in its own way; the system's reason is what the user should read.
  if (QFileInfo(fullPath).isDir()) {
    throw cannotOpen(QString::fromLocal8Bit(std::strerror(EISDIR)));
  }
  QFile file(fullPath);
  if (!file.open(QIODevice::ReadOnly)) {
    throw cannotOpen(file.errorString());
  }
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw cannotOpen(file.errorString());
  }
  // The extension says bitmap, so only a bitmap is accepted: a PNG or JPEG that Qt could decode
  // under a .bmp name is as invalid as a text file. Without format detection the reader goes
  // straight to Qt's own bitmap decoder; with it, it would first load every image-format plug-in
  // installed (SVG, JPEG, ...) to ask each whether it reads bitmaps, which costs the window's
  // start-up more than decoding the crane picture does.
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage picture;
  if (!data.startsWith("BM") || !reader.read(&picture)) {
    throw EPictureFault(QStringLiteral("Bitmap image is not valid"));
  }
  return picture;
}

}  // namespace cranebase::ui
