// Start-up and the boxes: the crane picture read once from pic/taji.bmp, what the window does
// without it or with a file that is not a bitmap, and the real message and error boxes.

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "graphics/pictures.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/picture_file.h"
#include "ui/widgets.h"
#include "ui_test_support.h"

using namespace cranebase::ui::test;
using cranebase::ui::TPictureBox;

namespace {

const QStringList kSquareReport = {QStringLiteral("基本稳定性"), QStringLiteral("e=1 m"),
                                   QStringLiteral("0 度角：c=2 m   q=88 kPa"),
                                   QStringLiteral("45度角：c=1.845 m   q=112 kPa"),
                                   QStringLiteral("结论：稳定性校核通过  地面压应力校核通过")};

// What a picture box shows, and a picture as a box of the given size shows it.
QImage Shown(QWidget* pictureBox) {
  return pictureBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Stretched(const QImage& picture, QSize size) {
  QImage stretched(size, QImage::Format_RGB32);
  stretched.fill(Qt::white);
  QPainter painter(&stretched);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(stretched.rect(), picture);
  return stretched;
}

void ComputeSquareExample(QWidget* form) {
  TypeSquareExample(form);
  Click(Control(form, "Button1"));
}

// What a modal box looked like while it was open.
struct TSeenBox {
  bool Found = false;
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  // The flags the box was shown with, as the platform's window has them.
  Qt::WindowFlags Flags;
  // Whether the box was back on the screen after it had been minimised.
  bool BackAfterMinimised = false;
  bool ClosedByKey = false;
};

// Once the box runs its own event loop, records it and answers it with the key; a box that the
// key does not close is closed anyway so that the test cannot hang, and reported as such.
void AnswerNextBox(TSeenBox& seen, Qt::Key key) {
  QTimer::singleShot(0, [&seen, key] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return;
    }
    seen.Found = true;
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      seen.Buttons.append(button->text());
    }
    if (box->windowHandle() != nullptr) {
      seen.Flags = box->windowHandle()->flags();
    }
    // As a window manager that offers to minimise the box all the same would do it.
    box->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    seen.BackAfterMinimised = box->isVisible() && !box->isMinimized();
    QTest::keyClick(box, key);
    seen.ClosedByKey = !box->isVisible();
    if (box->isVisible()) {
      box->done(0);
    }
  });
}

// Where a real box stood and how it laid out its text, measured once it was on the screen.
struct TBoxLayout {
  bool Found = false;
  QRect Frame;
  QRect Screen;
  int Width = 0;
  int LabelWidth = 0;
  int LabelHeight = 0;
  bool LabelWraps = false;
  int LineHeight = 0;
};

void MeasureNextBox(TBoxLayout& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return;
    }
    // Every event of showing the box handled first.
    if (QTest::qWaitForWindowExposed(box)) {
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      seen.Found = label != nullptr;
      seen.Frame = box->frameGeometry();
      seen.Screen = box->screen()->geometry();
      seen.Width = box->width();
      if (label != nullptr) {
        seen.LabelWidth = label->width();
        seen.LabelHeight = label->height();
        seen.LabelWraps = label->wordWrap();
        seen.LineHeight = label->fontMetrics().lineSpacing();
      }
    }
    box->done(0);
  });
}

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void withoutPicFolder() {
    TWorkingFolder folder(TWorkingFolder::TPictures::tpNone);
    TShownWindow window;
    QWidget* form = window.Form.get();
    // Prepared as the program is, with Qt's own texts in Chinese: the design's fault text, with
    // the reason Qt gives, stays English.
    QCOMPARE(window.Presenter->Errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(folder.Path(QStringLiteral("pic/taji.bmp")))});
    // The box comes before the window appears.
    QCOMPARE(window.Presenter->WindowVisibleAtError, QList<bool>{false});
    QVERIFY(form->isVisible());
    // The stored crane picture is drawn only once it is needed; on the screen it is the drawing,
    // stretched to the box.
    QCOMPARE(Shown(Control(form, "Image3")),
             Stretched(cranebase::graphics::DrawCranePicture(), QSize(274, 225)));
    QCOMPARE(Control<TPictureBox>(form, "Image3")->Picture(),
             cranebase::graphics::DrawCranePicture());
    QCOMPARE(Control<TPictureBox>(form, "Image2")->Picture(),
             cranebase::graphics::DrawSquareBlockPicture());

    ComputeSquareExample(form);
    QCOMPARE(MemoLines(form), kSquareReport);
    QCOMPARE(window.Presenter->Errors.size(), 1);
    QVERIFY(window.Presenter->Messages.isEmpty());
  }

  void withPictures() {
    TWorkingFolder folder(TWorkingFolder::TPictures::tpAll);
    TShownWindow window;
    QWidget* form = window.Form.get();
    QVERIFY(window.Presenter->Errors.isEmpty());
    QCOMPARE(ShownColour(Control(form, "Image3")), PictureColour(QStringLiteral("taji.bmp")));
    // The foundation picture stays the stored drawing until a type is chosen.
    QCOMPARE(Control<TPictureBox>(form, "Image2")->Picture(),
             cranebase::graphics::DrawSquareBlockPicture());
  }

  void cranePictureIsReadOnce() {
    TWorkingFolder folder(TWorkingFolder::TPictures::tpAll);
    TShownWindow window;
    QWidget* form = window.Form.get();
    folder.Remove(QStringLiteral("pic/taji.bmp"));
    form->showMinimized();
    form->showNormal();
    form->hide();
    form->show();
    QVERIFY(window.Presenter->Errors.isEmpty());
    QCOMPARE(ShownColour(Control(form, "Image3")), PictureColour(QStringLiteral("taji.bmp")));
  }

  void craneFileThatIsNoBitmap_data() { AddNotBitmapRows(); }

  void craneFileThatIsNoBitmap() {
    QFETCH(QByteArray, content);
    TWorkingFolder folder(TWorkingFolder::TPictures::tpAll);
    folder.WriteBytes(QStringLiteral("pic/taji.bmp"), content);
    TShownWindow window;
    QCOMPARE(window.Presenter->Errors, QStringList{QStringLiteral("Bitmap image is not valid.")});
    QCOMPARE(Control<TPictureBox>(window.Form.get(), "Image3")->Picture(),
             cranebase::graphics::DrawCranePicture());
    QVERIFY(window.Form->isVisible());
  }

  void craneFileThatCannotBeOpened() {
    TWorkingFolder folder(TWorkingFolder::TPictures::tpNone);
    // A folder where the file should be: it exists but cannot be read as a file.
    QVERIFY(QDir(folder.Path(QString())).mkpath(QStringLiteral("pic/taji.bmp")));
    TShownWindow window;
    QCOMPARE(window.Presenter->Errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". Is a directory.")
                             .arg(folder.Path(QStringLiteral("pic/taji.bmp")))});
    QCOMPARE(Control<TPictureBox>(window.Form.get(), "Image3")->Picture(),
             cranebase::graphics::DrawCranePicture());
  }

  void installedDataFolder_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("data");
    QTest::newRow("the package") << "/usr/bin"
                                 << "/usr/share/cranebase";
    QTest::newRow("a prefix of its own") << "/opt/cranebase/bin"
                                         << "/opt/cranebase/share/cranebase";
    QTest::newRow("a folder ending in a slash") << "/home/engineer/.local/bin/"
                                                << "/home/engineer/.local/share/cranebase";
  }

  void installedDataFolder() {
    QFETCH(QString, program);
    QFETCH(QString, data);
    QCOMPARE(cranebase::ui::InstalledDataFolder(program), data);
  }

  // The build tree has no data folder beside build/bin/: the window reads pic/ of the working
  // directory only, as the tests above rely on.
  void buildTreeHasNoDataFolder() {
    QVERIFY(!QFileInfo::exists(
        cranebase::ui::InstalledDataFolder(QCoreApplication::applicationDirPath())));
  }

  // An installed tree (bin/ beside share/cranebase/pic/, whose crane picture has a colour of its
  // own) and a working directory that has the picture, has only pic/, or has nothing.
  void picturesOfTheInstalledProgram_data() {
    QTest::addColumn<QString>("workingDirectory");  // "pictures", "empty pic", "nothing", "broken"
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("shown");  // "working directory", "installed" or the error
    QTest::newRow("the working directory's picture comes first")
        << "pictures" << true << "working directory";
    QTest::newRow("no pic folder: the installed picture") << "nothing" << true << "installed";
    QTest::newRow("pic folder without the picture: the installed one")
        << "empty pic" << true << "installed";
    QTest::newRow("neither has it: the working directory's path is named")
        << "nothing" << false << "Cannot open file \"%1\". No such file or directory";
    QTest::newRow("a broken picture in the working directory is shown as such")
        << "broken" << true << "Bitmap image is not valid";
  }

  void picturesOfTheInstalledProgram() {
    QFETCH(QString, workingDirectory);
    QFETCH(bool, installed);
    QFETCH(QString, shown);
    const QColor installedColour(90, 40, 140);
    TWorkingFolder prefix(TWorkingFolder::TPictures::tpNone);
    QVERIFY(QDir(prefix.Path(QString())).mkpath(QStringLiteral("bin")));
    if (installed) {
      prefix.WriteBitmap(QStringLiteral("share/cranebase/pic/taji.bmp"), installedColour);
    }
    const QString dataFolder =
        cranebase::ui::InstalledDataFolder(prefix.Path(QStringLiteral("bin")));
    TWorkingFolder folder(workingDirectory == QLatin1String("pictures")
                              ? TWorkingFolder::TPictures::tpAll
                              : TWorkingFolder::TPictures::tpNone);
    if (workingDirectory == QLatin1String("empty pic")) {
      QVERIFY(QDir(folder.Path(QString())).mkdir(QStringLiteral("pic")));
    } else if (workingDirectory == QLatin1String("broken")) {
      folder.WriteBytes(QStringLiteral("pic/taji.bmp"), QByteArray("not a picture"));
    }

    try {
      const QImage picture =
          cranebase::ui::LoadBitmapFile(QStringLiteral("pic/taji.bmp"), dataFolder);
      const QColor colour = picture.pixelColor(0, 0);
      QCOMPARE(colour == installedColour ? QStringLiteral("installed")
               : colour == PictureColour(QStringLiteral("taji.bmp"))
                   ? QStringLiteral("working directory")
                   : QStringLiteral("another picture"),
               shown);
    } catch (const cranebase::ui::EPictureFault& fault) {
      QCOMPARE(fault.Text(), shown.arg(folder.Path(QStringLiteral("pic/taji.bmp"))));
    }
  }

  void fullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Floating point overflow"
                                      << "Floating point overflow.";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in a blank") << "Reason "
                                     << "Reason ";
    QTest::newRow("ends in a comma") << "a,"
                                     << "a,";
    QTest::newRow("ends in a slash") << "a/"
                                     << "a/.";
    QTest::newRow("ends in a digit") << "error 2"
                                     << "error 2.";
    QTest::newRow("ends in a Chinese character")
        << QStringLiteral("无法打开") << QStringLiteral("无法打开.");
    QTest::newRow("empty") << ""
                           << "";
  }

  void fullStop() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(cranebase::ui::WithFullStop(text), shown);
  }

  void realBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("key");
    QTest::newRow("message box answered with Enter") << false << int(Qt::Key_Return);
    QTest::newRow("message box answered with Esc") << false << int(Qt::Key_Escape);
    QTest::newRow("error box answered with Enter") << true << int(Qt::Key_Return);
    QTest::newRow("error box answered with Esc") << true << int(Qt::Key_Escape);
  }

  void realBoxes() {
    QFETCH(bool, error);
    QFETCH(int, key);
    // As the program shows them: with Qt's own texts in Chinese, which must not reach the box's
    // own words.
    cranebase::ui::PrepareApplication();
    cranebase::ui::TMessageBoxPresenter presenter;
    TSeenBox seen;
    AnswerNextBox(seen, static_cast<Qt::Key>(key));
    const QString text = QStringLiteral("外形尺寸b输入错误，请重新输入");
    if (error) {
      presenter.ShowError(text);
    } else {
      presenter.ShowMessage(text);
    }
    QVERIFY(seen.Found);
    QCOMPARE(seen.Title, QStringLiteral("KESTRU_QDXW"));
    QCOMPARE(seen.Text, text);
    QCOMPARE(seen.Icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QCOMPARE(seen.Buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen.ClosedByKey);
    // A title bar of the window manager's choosing, as Qt leaves it without the customize hint,
    // may offer to minimise the modal box and so hide what blocks the program.
    QVERIFY(seen.Flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(seen.Flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(seen.Flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!seen.Flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!seen.Flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(seen.BackAfterMinimised);
  }

  void realBoxLayout_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("one-character message") << false << QStringLiteral("无") << false;
    QTest::newRow("short message") << false << QStringLiteral("系统目前不支持压重型基础") << false;
    QTest::newRow("short error") << true << QStringLiteral("Floating point division by zero.")
                                 << false;
    QTest::newRow("message wider than half the screen")
        << false << QStringLiteral("外形尺寸b输入错误，请重新输入").repeated(12) << true;
    QTest::newRow("error wider than half the screen")
        << true
        << QStringLiteral(
               "Cannot open file \"/home/engineer/projects/tower-crane-site/pic/"
               "taji.bmp\". No such file or directory. Cannot open file "
               "\"/home/engineer/projects/tower-crane-site/pic/taji.bmp\".")
        << true;
  }

  void realBoxLayout() {
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    cranebase::ui::PrepareApplication();
    cranebase::ui::TMessageBoxPresenter presenter;
    TBoxLayout seen;
    MeasureNextBox(seen);
    if (error) {
      presenter.ShowError(text);
    } else {
      presenter.ShowMessage(text);
    }
    QVERIFY(seen.Found);

    // The frame's centre is the screen's, to the pixel: compared doubled, in whole pixels.
    const QRect& frame = seen.Frame;
    const QRect& screen = seen.Screen;
    QVERIFY2(std::abs(2 * frame.x() + frame.width() - 2 * screen.x() - screen.width()) <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3×%4 on a %5×%6 screen")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY2(std::abs(2 * frame.y() + frame.height() - 2 * screen.y() - screen.height()) <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3×%4 on a %5×%6 screen")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));

    // A title bar centres its bold caption between buttons at least as wide as its line is high:
    // three of them on one side, and as much room on the other.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    QVERIFY2(
        seen.Width >= title.horizontalAdvance(QStringLiteral("KESTRU_QDXW")) + 6 * title.height(),
        qPrintable(QStringLiteral("%1 px wide").arg(seen.Width)));

    // Text wider than half the screen wraps at that width; shorter text keeps to one line.
    const int halfScreen = screen.width() / 2;
    QCOMPARE(seen.LabelWraps, wraps);
    if (wraps) {
      QCOMPARE(seen.LabelWidth, halfScreen);
      QVERIFY(seen.LabelHeight >= 2 * seen.LineHeight);
    } else {
      QVERIFY(seen.LabelWidth <= halfScreen);
      QVERIFY(seen.LabelHeight < 2 * seen.LineHeight);
    }
  }

  void windowWithRealBoxes() {
    // Without a presenter of its own the window shows the real error box for the missing crane
    // picture before it appears.
    TWorkingFolder folder(TWorkingFolder::TPictures::tpNone);
    cranebase::ui::PrepareApplication();
    cranebase::ui::TForm_main form;
    TSeenBox seen;
    AnswerNextBox(seen, Qt::Key_Return);
    form.show();
    QVERIFY(seen.Found);
    QCOMPARE(seen.Icon, QMessageBox::Critical);
    QCOMPARE(seen.Text, QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                            .arg(folder.Path(QStringLiteral("pic/taji.bmp"))));
    QVERIFY(form.isVisible());
  }
};

QTEST_MAIN(TestStartup)
#include "startup_test.moc"
