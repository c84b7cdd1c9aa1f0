// What the program sets up once before it creates its window.
#pragma once

#include <QString>

namespace cranebase::ui {

// Application title, font substitutes, Qt's own texts in Simplified Chinese and the style that
// marks the focused control; needs the QApplication to exist. Calling it again changes nothing.
void PrepareApplication();

// Qt's own texts (context menus, file, print and preview dialogs) in Simplified Chinese, from
// qtbase_zh_CN.qm in the folder (Debian's qt6-translations-l10n). Loaded once per application:
// true once they are in use. Without the file Qt's English texts stay and the program runs on.
bool InstallQtTranslations(const QString& folder);

// The folder Qt's own translations were installed to.
QString QtTranslationsFolder();

}  // namespace cranebase::ui
