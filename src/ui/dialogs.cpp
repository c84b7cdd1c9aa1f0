#include "ui/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/arithmetic.h"

namespace cranebase::ui {

namespace {

// One "OK" that answers both Enter and Esc. No parent: the box is centred on the screen, also
// when it appears before the main window does.
void RunBox(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QString::fromLatin1(kApplicationTitle), text, QMessageBox::NoButton);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void TMessageBoxPresenter::ShowMessage(const QString& text) {
  RunBox(QMessageBox::NoIcon, text);
}

void TMessageBoxPresenter::ShowError(const QString& text) {
  RunBox(QMessageBox::Critical, text);
}

QString WithFullStop(const QString& text) {
  return QString::fromStdString(ShownFaultText(text.toStdString()));
}

}  // namespace cranebase::ui
