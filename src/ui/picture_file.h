// Reading the window's pictures from the "pic" folder of the working directory.
#pragma once

#include <QImage>
#include <QString>
#include <stdexcept>

namespace cranebase::ui {

// A picture file that could not be loaded. The text is what the error box shows, before its full
// stop is appended.
class EPictureFault : public std::runtime_error {
 public:
  explicit EPictureFault(const QString& text);
  QString Text() const { return QString::fromUtf8(what()); }
};

// Loads a Windows bitmap. relativePath is taken from the process's current working directory, not
// from the program's folder. A missing or unreadable file raises "Cannot open file \"<full path>\".
// <reason>"; anything that is not a decodable bitmap raises "Bitmap image is not valid".
QImage LoadBitmapFile(const QString& relativePath);

}  // namespace cranebase::ui
