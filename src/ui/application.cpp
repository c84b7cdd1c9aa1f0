#include "ui/application.h"

#include <QApplication>
#include <QStyleFactory>

#include "graphics/fonts.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

namespace cranebase::ui {

void PrepareApplication() {
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  graphics::InstallFontSubstitutes();
  if (qobject_cast<TFocusMarkStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(
        new TFocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
  }
}

}  // namespace cranebase::ui
