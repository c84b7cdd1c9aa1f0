// The baseline of the start-up benchmark: an empty top-level widget of the window's size, after the
// same application set-up, ended at its first frame.
#include <QApplication>
#include <QWidget>

#include "startup_probe.h"
#include "ui/application.h"
#include "ui/form_main.h"

int main(int argc, char* argv[]) {
  cranebase::bench::MarkMainEntered();
  QApplication application(argc, argv);
  cranebase::ui::PrepareApplication();
  QWidget window;
  window.setFixedSize(cranebase::ui::TForm_main::kClientWidth,
                      cranebase::ui::TForm_main::kClientHeight);
  return cranebase::bench::ShowUntilFirstFrame(application, window);
}
