// Renders the application icon's SVG into the PNG sizes of the hicolor theme, so that the
// committed PNGs can always be made again from the SVG alone and checked against it.
//
//   cranebase-render-icon SVG DIR           writes DIR/<N>x<N>/apps/<name>.png for every size
//   cranebase-render-icon --check SVG DIR   exits 1, naming each PNG that differs from the SVG

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The sizes desktops ask for in menus, panels, launchers and software centres.
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

QImage RenderIcon(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  return image;
}

// Qt's raster engine picks its blending code by the processor's vector extensions, and the
// antialiased edges of one SVG then differ by one level here and there between machines. Any
// real change of the artwork moves far more than that.
constexpr int kChannelTolerance = 2;

bool SameRendering(const QImage& stored, const QImage& rendered) {
  const QImage a = stored.convertToFormat(QImage::Format_ARGB32);
  if (a.size() != rendered.size())
    return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = rendered.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance ||
          std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
          std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance ||
          std::abs(qAlpha(p) - qAlpha(q)) > kChannelTolerance)
        return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: %s [--check] SVG DIR\n", argv[0]);
    return 2;
  }
  const QString svgPath = QString::fromLocal8Bit(argv[argc - 2]);
  const QString outDir = QString::fromLocal8Bit(argv[argc - 1]);

  // No screen is needed; the same platform everywhere keeps the output the same.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  QGuiApplication app(appArgc, argv);

  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "cannot read the SVG %s\n", qPrintable(svgPath));
    return 1;
  }
  const QString name = QFileInfo(svgPath).completeBaseName() + QStringLiteral(".png");
  int faults = 0;
  for (const int size : kIconSizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
    const QString path = dir + QLatin1Char('/') + name;
    const QImage image = RenderIcon(renderer, size);
    if (check) {
      const QImage stored(path);
      if (!SameRendering(stored, image)) {
        std::fprintf(stderr, "%s is not the SVG rendered at %d px: run %s %s %s\n",
                     qPrintable(path), size, argv[0], qPrintable(svgPath), qPrintable(outDir));
        ++faults;
      }
    } else if (!QDir().mkpath(dir) || !image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
