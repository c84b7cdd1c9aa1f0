#include "ui/application.h"

#include <QApplication>

#include "graphics/fonts.h"
#include "ui/dialogs.h"

namespace cranebase::ui {

void PrepareApplication() {
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  graphics::InstallFontSubstitutes();
}

}  // namespace cranebase::ui
