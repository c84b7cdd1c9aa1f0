// The program's own line drawings and the tool that writes them to pic/*.bmp.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/pictures.h"

namespace {

namespace graphics = cranebase::graphics;

struct PictureCase {
  const char* name;
  std::function<QImage()> draw;
  int width;
  int height;
  const char* file;  // file written by the tool, or nullptr for a start-up-only picture
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<PictureCase>& AllPictures() {
  static const std::vector<PictureCase> cases = {
      {"StartupSquareBlock", graphics::DrawSquareBlockPicture, 273, 195, nullptr},
      {"StartupCrane", graphics::DrawCranePicture, 273, 238, nullptr},
      {"SquareFoundation", graphics::DrawSquareFoundationPicture, 273, 195, "fangxing.bmp"},
      {"CircularFoundation", graphics::DrawCircularFoundationPicture, 273, 195, "yuan.bmp"},
      {"CrossFoundation", graphics::DrawCrossFoundationPicture, 273, 195, "shizi.bmp"},
      {"BallastFoundation", graphics::DrawBallastFoundationPicture, 273, 195, "yazhong.bmp"},
      {"CraneFile", graphics::DrawCraneFilePicture, 273, 238, "taji.bmp"},
  };
  return cases;
}

std::vector<PictureCase> FilePictures() {
  std::vector<PictureCase> files;
  for (const PictureCase& c : AllPictures()) {
    if (c.file != nullptr) {
      files.push_back(c);
    }
  }
  return files;
}

bool IsDark(QRgb pixel) {
  return qGray(pixel) < 128;
}

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasItsBoxSizeAndAWhiteBackground) {
  const PictureCase& c = GetParam();
  const QImage image = c.draw();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  EXPECT_TRUE(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888)
      << "format " << image.format();
  for (const QPoint corner : {QPoint(0, 0), QPoint(c.width - 1, 0), QPoint(0, c.height - 1),
                              QPoint(c.width - 1, c.height - 1)}) {
    EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
  }
}

TEST_P(PictureTest, IsABlackLineDrawingThatFillsThePicture) {
  const PictureCase& c = GetParam();
  const QImage image = c.draw().convertToFormat(QImage::Format_RGB32);
  int dark = 0;
  int white = 0;
  int coloured = 0;
  QRect extent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) {
        ++coloured;
      }
      if (pixel == qRgb(255, 255, 255)) {
        ++white;
      }
      if (IsDark(pixel)) {
        ++dark;
        extent |= QRect(x, y, 1, 1);
      }
    }
  }
  const int total = image.width() * image.height();
  EXPECT_EQ(coloured, 0) << "black ink on white only";
  // Thin lines: enough ink for a drawing with its labels, but far from a filled area.
  EXPECT_GT(dark, total / 50) << "too little line work";
  EXPECT_LT(dark, total / 6) << "too much ink for a line drawing";
  EXPECT_GT(white, total * 3 / 4) << "the background should stay white";
  // The drawing uses its box rather than a corner of it.
  EXPECT_GT(extent.width(), image.width() * 3 / 4);
  EXPECT_GT(extent.height(), image.height() * 3 / 5);
}

TEST_P(PictureTest, IsTheSameOnEveryCall) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(c.draw(), c.draw());
}

INSTANTIATE_TEST_SUITE_P(Drawings, PictureTest, ::testing::ValuesIn(AllPictures()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Drawings, EachFilePictureShowsItsOwnDrawing) {
  const std::vector<PictureCase> files = FilePictures();
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      EXPECT_NE(files[i].draw(), files[j].draw()) << files[i].name << " vs " << files[j].name;
    }
  }
}

TEST(Drawings, LabelFontIsInstalled) {
  // The labels are drawn in DejaVu Serif Italic; a substitute family, or an oblique synthesised
  // from the upright face where the italic one is missing, would change every picture file.
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setItalic(true);
  const QFontInfo info(font);
  EXPECT_EQ(info.family().toStdString(), "DejaVu Serif");
  EXPECT_EQ(info.styleName().toStdString(), "Italic");
}

// ---------------------------------------------------------------------------------------------
// The tool

struct ToolRun {
  int exit_code = -1;
  QString output;
};

ToolRun RunTool(const QStringList& arguments, const QString& working_directory) {
  QProcess tool;
  tool.setWorkingDirectory(working_directory);
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral(CRANEBASE_MAKE_PICTURES), arguments);
  ToolRun run;
  if (!tool.waitForStarted(-1) || !tool.waitForFinished(-1)) {
    run.output = tool.errorString();
    return run;
  }
  run.output = QString::fromLocal8Bit(tool.readAll());
  run.exit_code = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
  return run;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

quint32 Le32(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
quint16 Le16(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// Checks the headers of an uncompressed bottom-up 24-bit Windows bitmap.
void ExpectBitmap24(const QByteArray& bytes, int width, int height) {
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(Le32(bytes, 2), static_cast<quint32>(bytes.size())) << "file size field";
  EXPECT_EQ(Le32(bytes, 14), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(static_cast<qint32>(Le32(bytes, 18)), width);
  EXPECT_EQ(static_cast<qint32>(Le32(bytes, 22)), height);
  EXPECT_EQ(Le16(bytes, 26), 1) << "planes";
  EXPECT_EQ(Le16(bytes, 28), 24) << "bits per pixel";
  EXPECT_EQ(Le32(bytes, 30), 0u) << "uncompressed";
  const quint32 row = (static_cast<quint32>(width) * 3 + 3) / 4 * 4;
  EXPECT_EQ(Le32(bytes, 10) + row * static_cast<quint32>(height),
            static_cast<quint32>(bytes.size()))
      << "pixel data";
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

TEST_F(ToolTest, WritesValidBitmapsOfTheDrawings) {
  const QString out = dir_.filePath(QStringLiteral("out"));
  const ToolRun run = RunTool({out}, dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output.toStdString();
  for (const PictureCase& c : FilePictures()) {
    SCOPED_TRACE(c.file);
    const QString path = QDir(out).filePath(QString::fromLatin1(c.file));
    const QByteArray bytes = ReadAll(path);
    ExpectBitmap24(bytes, c.width, c.height);
    QImage loaded;
    ASSERT_TRUE(loaded.loadFromData(bytes, "BMP"));
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32),
              c.draw().convertToFormat(QImage::Format_RGB32))
        << "the file should hold exactly the drawing";
  }
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), static_cast<qsizetype>(FilePictures().size()));
}

TEST_F(ToolTest, WritesIntoPicOfTheWorkingDirectoryByDefault) {
  const ToolRun run = RunTool({}, dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output.toStdString();
  for (const PictureCase& c : FilePictures()) {
    EXPECT_TRUE(
        QFileInfo(dir_.filePath(QStringLiteral("pic/") + QString::fromLatin1(c.file))).isFile())
        << c.file;
  }
}

TEST_F(ToolTest, WritesTheSameBytesAsTheShippedPictures) {
  const ToolRun run = RunTool({dir_.path()}, dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output.toStdString();
  const QDir shipped(QStringLiteral(CRANEBASE_SOURCE_DIR "/pic"));
  for (const PictureCase& c : FilePictures()) {
    const QByteArray shipped_bytes = ReadAll(shipped.filePath(QString::fromLatin1(c.file)));
    ASSERT_FALSE(shipped_bytes.isEmpty()) << "missing pic/" << c.file;
    EXPECT_TRUE(ReadAll(dir_.filePath(QString::fromLatin1(c.file))) == shipped_bytes)
        << "pic/" << c.file
        << " is out of date: run cranebase-make-pictures in the repository root and commit pic/";
  }
}

TEST_F(ToolTest, FailsWhenItCannotCreateTheOutputFolder) {
  const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const ToolRun run = RunTool({blocker}, dir_.path());
  EXPECT_NE(run.exit_code, 0);
  EXPECT_FALSE(QFileInfo::exists(blocker + QStringLiteral("/taji.bmp")));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
