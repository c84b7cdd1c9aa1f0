// Reading the window's pictures from the "pic" folder of the working directory, or where the
// working directory has none of a picture, from the data folder of the installed program.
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

// The data folder of the installed program whose executable lies in programFolder: the folder
// that holds pic/ (share/cranebase beside bin/, as the program is installed).
QString InstalledDataFolder(const QString& programFolder);

// Loads a Windows bitmap. relativePath is taken from the process's current working directory, not
// from the program's folder. Where no such file or folder entry exists there, the same path under
// dataFolder is read instead, if it exists; the build tree has no such folder, so it reads the
// working directory's only. A missing or unreadable file raises "Cannot open file \"<full path>\".
// <reason>", naming the working directory's path where neither has the file; anything that is not
// a decodable bitmap raises "Bitmap image is not valid".
QImage LoadBitmapFile(const QString& relativePath, const QString& dataFolder);

// LoadBitmapFile with the data folder of this program, found from its executable's folder.
QImage LoadBitmapFile(const QString& relativePath);

}  // namespace cranebase::ui
