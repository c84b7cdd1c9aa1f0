#include "ui/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>

namespace cranebase::ui {

EPictureFault::EPictureFault(const QString& text) : std::runtime_error(text.toStdString()) {}

QImage LoadBitmapFile(const QString& relativePath) {
  const QString fullPath = QDir::cleanPath(QDir::current().absoluteFilePath(relativePath));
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
