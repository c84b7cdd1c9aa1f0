// The window's start-up as the program does it, ended at its first frame: the benchmark's probe of
// the real window. Run from the repository root, where pic/ is found.
#include <QApplication>

#include "startup_probe.h"
#include "ui/application.h"
#include "ui/form_main.h"

int main(int argc, char* argv[]) {
  cranebase::bench::MarkMainEntered();
  QApplication application(argc, argv);
  cranebase::ui::PrepareApplication();
  cranebase::ui::TForm_main Form_main;
  return cranebase::bench::ShowUntilFirstFrame(application, Form_main);
}
