#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cranebase/build_info.h"
#include "ui/application.h"
#include "ui/form_main.h"

namespace {

// Without any display Qt would abort with a platform plug-in error that tells a user nothing.
bool DisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return true;
    }
  }
  return false;
}

// The icon of the desktop entry, in every size built in; each is decoded only when a size is
// asked for.
QIcon ApplicationIcon() {
  QIcon icon;
  QDirIterator files(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    icon.addFile(files.next());
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!DisplayAvailable()) {
    const std::filesystem::path cli =
        std::filesystem::path(argc > 0 ? argv[0] : "cranebase").parent_path() / "cranebase-cli";
    std::fprintf(stderr,
                 "cranebase: no display found (DISPLAY is not set), so the window cannot open; "
                 "calculate without it with the batch tool: %s --help\n",
                 cli.string().c_str());
    return 2;
  }
  QApplication application(argc, argv);
  cranebase::ui::PrepareApplication();
  QApplication::setWindowIcon(ApplicationIcon());
  // Lets a Wayland compositor match the window to the installed desktop entry and its icon.
  QApplication::setDesktopFileName(QString::fromLatin1(cranebase::kApplicationId));
  cranebase::ui::TForm_main Form_main;
  Form_main.show();
  return application.exec();
}
