// One language: what Qt itself writes in the window and its dialogs (the result area's menu, the
// file dialog, the print preview and the print dialog) is Simplified Chinese, read as the user
// reads it; without Qt's translation file the window still starts, in Qt's English.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <memory>

#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui_test_support.h"

using namespace cranebase::ui;
using namespace cranebase::ui::test;

namespace {

// A text as it reads on the screen: without the mnemonic's ampersand, with "(&C)" after a Chinese
// word gone, and without the shortcut a menu entry shows after a tab.
QString Read(const QString& text) {
  static const QRegularExpression kMnemonic(QStringLiteral("\\(&\\w\\)"));
  QString shown = text.section(QLatin1Char('\t'), 0, 0);
  shown.remove(kMnemonic);
  shown.remove(QLatin1Char('&'));
  return shown.trimmed();
}

// Whether a text a user reads has an English word; names of formats in capitals (PDF, HTML) and
// the symbols of sizes (KiB) are no English.
bool HasEnglish(const QString& text) {
  static const QRegularExpression kAcronym(QStringLiteral("\\b(?:[A-Z]{2,}|[KMGT]iB)\\b"));
  static const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));
  return Read(text).remove(kAcronym).contains(kLatin);
}

// Whether a text a user reads is Chinese: Chinese characters and no English word.
bool IsChinese(const QString& text) {
  static const QRegularExpression kHan(QStringLiteral("\\p{Han}"));
  return text.contains(kHan) && !HasEnglish(text);
}

// The texts of a list that are not Chinese, for the failure message.
QStringList NotChinese(const QStringList& texts) {
  QStringList english;
  for (const QString& text : texts) {
    if (!IsChinese(text)) {
      english.append(text);
    }
  }
  return english;
}

// Memo1's context menu as a right click opens it.
QMenu* OpenMemoMenu(QWidget* form) {
  auto* memo = Control<QPlainTextEdit>(form, "Memo1");
  const QPoint inside(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, inside, memo->viewport()->mapToGlobal(inside));
  QApplication::sendEvent(memo->viewport(), &event);
  return memo->findChild<QMenu*>(QStringLiteral("Memo1Menu"));
}

QAction* EntryNamed(QMenu* menu, const char* name) {
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String(name)) {
      return action;
    }
  }
  return nullptr;
}

// What a widget shows in words: labels, buttons, group titles and tabs that are on the screen.
QStringList ShownTexts(QWidget* dialog) {
  QStringList texts;
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(dialog)) {
      continue;
    }
    if (auto* label = qobject_cast<QLabel*>(child)) {
      texts.append(label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
      texts.append(button->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
      texts.append(group->title());
    } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
      for (int i = 0; i < tabs->count(); ++i) {
        texts.append(tabs->tabText(i));
      }
    }
  }
  // Texts without words, such as "..." and "/ 1", say nothing in any language.
  static const QRegularExpression kWord(QStringLiteral("[\\p{L}]"));
  return texts.filter(kWord);
}

// Calls `look` on the modal dialog of type T once it is up and `ready` says it has what is to be
// read; a dialog that never gets there is closed after a while, so that the test fails, not hangs.
template <typename T>
void LookAtNextDialog(const std::function<bool(T*)>& ready, const std::function<void(T*)>& look) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, ready, look] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (!ready(dialog) && ++*tries < 250) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    look(dialog);
  });
  timer->start(20);
}

}  // namespace

class TestLanguage : public QObject {
  Q_OBJECT

 private slots:
  // First, before anything has loaded the translation: a folder without it.
  void withoutTheTranslationFile() {
    const QTemporaryDir noTranslations;
    QVERIFY(!InstallQtTranslations(noTranslations.path()));
    const TWorkingFolder folder(TWorkingFolder::TPictures::tpAll);
    auto presenter = std::make_unique<TRecordingPresenter>();
    TRecordingPresenter* shown = presenter.get();
    TForm_main form(std::move(presenter));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window is up and says nothing about the missing file.
    QVERIFY(shown->Errors.isEmpty());
    QVERIFY(shown->Messages.isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY(qobject_cast<QMessageBox*>(window) == nullptr || !window->isVisible());
    }
    QMenu* menu = OpenMemoMenu(&form);
    QVERIFY(menu != nullptr);
    QAction* copy = EntryNamed(menu, "edit-copy");
    QVERIFY(copy != nullptr);
    QCOMPARE(Read(copy->text()), QStringLiteral("Copy"));
    menu->close();
  }

  void withTheTranslationFile() {
    QVERIFY(InstallQtTranslations(QtTranslationsFolder()));
    // Once in use, it stays in use.
    const QTemporaryDir noTranslations;
    QVERIFY(InstallQtTranslations(noTranslations.path()));
  }

  void memoMenuIsChinese() {
    const TWorkingFolder folder(TWorkingFolder::TPictures::tpAll);
    const TShownWindow window;
    QMenu* menu = OpenMemoMenu(window.Form.get());
    QVERIFY(menu != nullptr);
    QAction* copy = EntryNamed(menu, "edit-copy");
    QVERIFY(copy != nullptr);
    QCOMPARE(Read(copy->text()), QStringLiteral("复制"));
    QStringList entries;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        entries.append(action->text());
      }
    }
    QVERIFY2(entries.size() >= 5, qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY2(NotChinese(entries).isEmpty(), qPrintable(NotChinese(entries).join(QLatin1Char('|'))));
    menu->close();
  }

  void saveDialogIsChinese() {
    // The dialog opens in the home folder: a folder with a sheet and a subfolder.
    const TWorkingFolder home(TWorkingFolder::TPictures::tpNone);
    home.WriteBytes(QStringLiteral("sheet.pdf"), QByteArray(2048, 'x'));
    QVERIFY(QDir(home.Path(QString())).mkdir(QStringLiteral("old sheets")));
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.Path(QString()).toLocal8Bit());
    PrepareApplication();

    QString cancel;
    QStringList labels;
    QStringList headings;
    QStringList toolTips;
    QString computer;
    QStringList cells;
    QString shownDate;
    LookAtNextDialog<QFileDialog>(
        [](QFileDialog* dialog) {
          auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
          return list != nullptr && list->model()->rowCount(list->rootIndex()) >= 2;
        },
        [&](QFileDialog* dialog) {
          auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
          if (buttons != nullptr && buttons->button(QDialogButtonBox::Cancel) != nullptr) {
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
          }
          labels = ShownTexts(dialog);
          for (QToolButton* tool : dialog->findChildren<QToolButton*>()) {
            if (tool->isVisibleTo(dialog) && !tool->objectName().startsWith(QLatin1String("qt_"))) {
              toolTips.append(tool->toolTip());
            }
          }
          auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
          const QAbstractItemModel* model = list->model();
          for (int column = 0; column < model->columnCount(list->rootIndex()); ++column) {
            headings.append(model->headerData(column, Qt::Horizontal).toString());
          }
          // Size, type and date of each row; the names are the user's own.
          for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            for (int column = 1; column < model->columnCount(list->rootIndex()); ++column) {
              cells.append(model->index(row, column, list->rootIndex()).data().toString());
            }
            if (model->index(row, 0, list->rootIndex()).data().toString() ==
                QLatin1String("sheet.pdf")) {
              shownDate = model->index(row, 3, list->rootIndex()).data().toString();
            }
          }
          auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
          if (places != nullptr && places->model()->rowCount() > 0) {
            computer = places->model()->index(0, 0).data().toString();
          }
          dialog->reject();
        });
    TMessageBoxPresenter presenter;
    const auto choice =
        presenter.AskSaveFile(nullptr, QStringLiteral("保存计算书"), QStringLiteral("计算书.pdf"),
                              {QStringLiteral("PDF 文件 (*.pdf)")});
    qputenv("HOME", previousHome);

    QVERIFY(!choice.has_value());
    QCOMPARE(cancel, QStringLiteral("取消"));
    QVERIFY2(NotChinese(labels).isEmpty(), qPrintable(NotChinese(labels).join(QLatin1Char('|'))));
    // Back, forward, parent folder, new folder, list view, detail view.
    QCOMPARE(toolTips.size(), 6);
    QVERIFY2(NotChinese(toolTips).isEmpty(),
             qPrintable(NotChinese(toolTips).join(QLatin1Char('|'))));
    // Name, size, type, date modified.
    QCOMPARE(headings.size(), 4);
    QVERIFY2(NotChinese(headings).isEmpty(),
             qPrintable(NotChinese(headings).join(QLatin1Char('|'))));
    QVERIFY2(IsChinese(computer), qPrintable(computer));
    // A size or a type in Chinese; the folder's size is empty and a date is numbers only.
    QVERIFY2(!cells.isEmpty(), "no file listed");
    for (const QString& cell : cells) {
      QVERIFY2(!HasEnglish(cell), qPrintable(cells.join(QLatin1Char('|'))));
    }
    const QDateTime written = QFileInfo(home.Path(QStringLiteral("sheet.pdf"))).lastModified();
    QCOMPARE(shownDate,
             QLocale(QLocale::Chinese, QLocale::China).toString(written, QLocale::ShortFormat));
  }

  void printPreviewAndPrintDialogAreChinese() {
    PrepareApplication();
    QStringList previewTips;
    QString printTitle;
    QStringList printTexts;
    // The print dialog, read with its options shown, then closed.
    const auto readPrintDialog = [&](QPrintDialog* dialog) {
      printTitle = dialog->windowTitle();
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().contains(QLatin1String(">>"))) {
          button->click();
        }
      }
      printTexts = ShownTexts(dialog);
      dialog->reject();
    };
    const auto readPreview = [&](QPrintPreviewDialog* preview) {
      QAction* print = nullptr;
      for (QAction* action : preview->findChild<QToolBar*>()->actions()) {
        if (!action->isSeparator() && !action->text().isEmpty()) {
          previewTips.append(action->toolTip());
          print = action;
        }
      }
      // The last entry prints: it opens the print dialog.
      LookAtNextDialog<QPrintDialog>([](QPrintDialog*) { return true; }, readPrintDialog);
      if (print != nullptr) {
        print->trigger();
      }
      preview->reject();
    };
    LookAtNextDialog<QPrintPreviewDialog>([](QPrintPreviewDialog*) { return true; }, readPreview);
    TMessageBoxPresenter presenter;
    presenter.ShowPrintPreview(nullptr, [](QPrinter& printer) {
      QPainter painter(&printer);
      painter.drawText(100, 100, QStringLiteral("计算书"));
    });

    // Fit width, fit page, zoom out and in, portrait, landscape, first, previous, next and last
    // page, single page, facing pages, all pages, page setup and print.
    QCOMPARE(previewTips.size(), 15);
    QVERIFY2(NotChinese(previewTips).isEmpty(),
             qPrintable(NotChinese(previewTips).join(QLatin1Char('|'))));
    QVERIFY2(IsChinese(printTitle), qPrintable(printTitle));
    // The printer, the range of pages, copies, collation and the buttons.
    QVERIFY2(printTexts.size() >= 15, qPrintable(printTexts.join(QLatin1Char('|'))));
    QVERIFY2(NotChinese(printTexts).isEmpty(),
             qPrintable(NotChinese(printTexts).join(QLatin1Char('|'))));
  }
};

QTEST_MAIN(TestLanguage)
#include "language_test.moc"
