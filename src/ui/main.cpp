#include <QApplication>

#include "ui/application.h"
#include "ui/form_main.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  cranebase::ui::PrepareApplication();
  cranebase::ui::TForm_main Form_main;
  Form_main.show();
  return application.exec();
}
