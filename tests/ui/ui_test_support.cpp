#include "ui_test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>

#include "ui/application.h"
#include "ui/widgets.h"

namespace cranebase::ui::test {

QColor PictureColour(const QString& fileName) {
  if (fileName == QLatin1String("taji.bmp")) {
    return QColor(200, 0, 0);
  }
  if (fileName == QLatin1String("fangxing.bmp")) {
    return QColor(0, 160, 0);
  }
  if (fileName == QLatin1String("yuan.bmp")) {
    return QColor(0, 0, 200);
  }
  if (fileName == QLatin1String("shizi.bmp")) {
    return QColor(200, 200, 0);
  }
  if (fileName == QLatin1String("yazhong.bmp")) {
    return QColor(0, 200, 200);
  }
  return QColor(Qt::black);
}

TWorkingFolder::TWorkingFolder(TPictures pictures) : previous_(QDir::currentPath()) {
  if (!dir_.isValid()) {
    qFatal("cannot create a temporary directory");
  }
  root_ = QDir(dir_.path()).canonicalPath();
  QDir::setCurrent(root_);
  if (pictures == TPictures::tpAll) {
    for (const char* name : {"taji.bmp", "fangxing.bmp", "yuan.bmp", "shizi.bmp", "yazhong.bmp"}) {
      const QString file = QString::fromLatin1(name);
      WriteBitmap(QStringLiteral("pic/") + file, PictureColour(file));
    }
  }
}

TWorkingFolder::~TWorkingFolder() {
  QDir::setCurrent(previous_);
}

QString TWorkingFolder::Path(const QString& relative) const {
  return root_ + QLatin1Char('/') + relative;
}

void TWorkingFolder::WriteBitmap(const QString& relative, const QColor& colour) const {
  QDir(root_).mkpath(QFileInfo(Path(relative)).path());
  QImage picture(40, 20, QImage::Format_RGB888);
  picture.fill(Qt::white);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width() / 2; ++x) {
      picture.setPixelColor(x, y, colour);
    }
  }
  if (!picture.save(Path(relative), "BMP")) {
    qFatal("cannot write a test bitmap");
  }
}

void TWorkingFolder::WriteBytes(const QString& relative, const QByteArray& bytes) const {
  QDir(root_).mkpath(QFileInfo(Path(relative)).path());
  QFile file(Path(relative));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write a test file");
  }
}

void TWorkingFolder::Remove(const QString& relative) const {
  QFile::remove(Path(relative));
}

TShownWindow::TShownWindow() {
  PrepareApplication();
  auto presenter = std::make_unique<TRecordingPresenter>();
  Presenter = presenter.get();
  Form = std::make_unique<TForm_main>(std::move(presenter));
  Presenter->Window = Form.get();
  Form->show();
  Form->activateWindow();
  if (!QTest::qWaitForWindowActive(Form.get())) {
    qWarning("the window did not become active; keyboard tests may fail");
  }
}

QStringList MemoLines(QWidget* form) {
  const QString text = Control<QPlainTextEdit>(form, "Memo1")->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QColor ShownColour(QWidget* pictureBox) {
  const QImage shown = pictureBox->grab().toImage();
  return shown.pixelColor(shown.width() / 4, shown.height() / 2);
}

void TypeInto(QWidget* form, const char* editName, const QString& text) {
  auto* edit = Control<QLineEdit>(form, editName);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  bool latin1 = true;
  for (const QChar c : text) {
    latin1 = latin1 && c.unicode() < 0x100;
  }
  if (latin1) {
    QTest::keyClicks(edit, text);
  } else {
    // Chinese and full-width text arrives from an input method as one committed string.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
  }
  if (edit->text() != text) {
    qFatal("%s did not take the typed text", editName);
  }
}

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
}

void TypeSquareExample(QWidget* form) {
  TypeInto(form, "Edit1", QStringLiteral("5"));
  TypeInto(form, "Edit2", QStringLiteral("1"));
  TypeInto(form, "Edit5", QStringLiteral("200"));
  TypeInto(form, "Edit6", QStringLiteral("1000"));
  TypeInto(form, "Edit8", QStringLiteral("400"));
  TypeInto(form, "Edit9", QStringLiteral("100"));
  TypeInto(form, "Edit10", QStringLiteral("440"));
}

void AddNotBitmapRows() {
  QTest::addColumn<QByteArray>("content");
  QTest::newRow("text file") << QByteArray("a picture\n");
  QTest::newRow("empty file") << QByteArray();
  QTest::newRow("bitmap signature without a picture") << QByteArray("BM") + QByteArray(60, '\0');
  QImage png(8, 8, QImage::Format_RGB888);
  png.fill(Qt::red);
  QByteArray pngBytes;
  QBuffer buffer(&pngBytes);
  buffer.open(QIODevice::WriteOnly);
  png.save(&buffer, "PNG");
  QTest::newRow("PNG under a bitmap name") << pngBytes;
}

TTemporarySettings::TTemporarySettings() {
  if (!dir_.isValid()) {
    qFatal("cannot create a temporary settings directory");
  }
  // On Unix the native format is the INI format; both are set in case a platform tells them apart.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, dir_.path());
    QSettings::setPath(format, QSettings::SystemScope, dir_.path() + QStringLiteral("/system"));
  }
}

void TWindowTestCase::init() {
  settings_ = std::make_unique<TTemporarySettings>();
  folder_ = std::make_unique<TWorkingFolder>(TWorkingFolder::TPictures::tpAll);
  window_ = std::make_unique<TShownWindow>();
  form_ = window_->Form.get();
}

void TWindowTestCase::cleanup() {
  window_.reset();
  folder_.reset();
  settings_.reset();
}

}  // namespace cranebase::ui::test
