#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>
#include <memory>

#include "graphics/fonts.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

namespace cranebase::ui {

namespace {

// Qt's catalogue of Chinese texts, less the reasons Qt gives for a failed file operation: they
// complete the design's fault texts ("Cannot open file \"…\". No such file or directory"), which
// stay English, and with them every other reason for a file that could not be read or written.
class TQtChineseTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    for (const char* fileContext : {"QIODevice", "QFileDevice", "QFile", "QSaveFile"}) {
      if (qstrcmp(context, fileContext) == 0) {
        return {};
      }
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
};

// The translator in use, owned by the application; none while Qt speaks English.
QPointer<QTranslator>& InstalledTranslator() {
  static QPointer<QTranslator> translator;
  return translator;
}

}  // namespace

bool InstallQtTranslations(const QString& folder) {
  if (InstalledTranslator() != nullptr) {
    return true;
  }
  // The window speaks Chinese whatever the user's locale, so the file is named, not looked up by
  // the locale. qtbase holds the texts of every Qt module the window uses (Widgets, Gui and
  // PrintSupport); qt_zh_CN.qm would also load the catalogues of modules the program lacks.
  auto translator = std::make_unique<TQtChineseTexts>(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return false;
  }
  InstalledTranslator() = translator.release();
  return true;
}

QString QtTranslationsFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void PrepareApplication() {
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  graphics::InstallFontSubstitutes();
  InstallQtTranslations(QtTranslationsFolder());
  if (qobject_cast<TFocusMarkStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(
        new TFocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
  }
}

}  // namespace cranebase::ui
