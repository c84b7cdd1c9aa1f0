// The pressure drawings put the zero-pressure line where c says: by the geometry and in the
// painted picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <optional>
#include <vector>

#include "content/geometry.h"
#include "content/sheet_content.h"
#include "sheet/drawing.h"
#include "sheet/sheet_test_support.h"
#include "sheet/writer.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using sheet_testing::StormCase;
using testing_support::PrintTo;

// Mean x of the pixels of the given colour along one row, or none when there are none. A pixel
// counts when its hue is clearly that colour's, so antialiased edges count too.
std::optional<double> MeanX(const QImage& image, int row, QRgb colour) {
  const QColor target = QColor::fromRgb(colour);
  double sum = 0;
  double weight = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor pixel = image.pixelColor(x, row);
    const double strength = target.red() > target.blue()
                                ? pixel.red() - std::max(pixel.green(), pixel.blue())
                                : pixel.blue() - std::max(pixel.red(), pixel.green());
    if (strength > 40) {
      sum += (x + 0.5) * strength;
      weight += strength;
    }
  }
  if (weight == 0)
    return std::nullopt;
  return sum / weight;
}

TDirectionSection SectionOf(const TCaseRow& row, bool diagonal) {
  TDirectionSection section;
  section.Title = diagonal ? "45°" : "0°";
  section.Geometry = DirectionGeometry(row, row.Directions.at(diagonal ? 1 : 0));
  return section;
}

struct LiftedOff {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
  bool Diagonal;
  double HalfLength;  // centre to loaded edge, from the sizes
  double C;           // the check's zero-pressure line
};

class LiftedOffDrawingTest : public testing::TestWithParam<LiftedOff> {};

TEST_P(LiftedOffDrawingTest, ZeroPressureLineStandsWhereCSays) {
  const LiftedOff& row = GetParam();
  const TCaseRow result = StormCase(row.Shape, row.B, row.E, row.A);
  ASSERT_TRUE(result.Reported()) << result.ShownMessage;
  const TDirectionSection section = SectionOf(result, row.Diagonal);
  const TDirectionGeometry& g = section.Geometry;
  EXPECT_NEAR(g.HalfLength, row.HalfLength, 1e-12);
  EXPECT_NEAR(g.C, row.C, 1e-6);
  EXPECT_FALSE(g.FullContact);

  // Along the axis from the far edge (0) to the loaded edge (1), the line lies at (L − c)/2L.
  const TDrawingLayout layout = DrawingLayout(g);
  const std::optional<double> x = ZeroLineX(layout.Axis, g);
  ASSERT_TRUE(x.has_value());
  const double far = OffsetToX(layout.Axis, row.HalfLength);
  const double loaded = OffsetToX(layout.Axis, -row.HalfLength);
  EXPECT_GT(loaded, far);
  EXPECT_NEAR((*x - far) / (loaded - far), (row.HalfLength - row.C) / (2 * row.HalfLength), 1e-7);

  // The painted line: across the plan and across the pressure diagram.
  const QImage image = RenderDirection(section);
  for (const int y :
       {static_cast<int>(layout.PlanCentreY) + 30, static_cast<int>(layout.DiagramBaseY) - 10}) {
    const std::optional<double> painted = MeanX(image, y, kZeroLineColour);
    ASSERT_TRUE(painted.has_value()) << "no zero-pressure line in row " << y;
    EXPECT_NEAR(*painted, *x, 0.6) << "row " << y;
  }
}

const double kRoot2 = std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    ThreeShapes, LiftedOffDrawingTest,
    testing::Values(
        LiftedOff{"square 0 deg e 1", TFoundationShape::shpSquare, "5", "", "1", false, 2.5, 2.0},
        LiftedOff{"square 45 deg e 1", TFoundationShape::shpSquare, "5", "", "1", true,
                  kRoot2 * 2.5, 1.845998},
        LiftedOff{"square 0 deg past the centre e 1.7", TFoundationShape::shpSquare, "5", "", "1.7",
                  false, 2.5, -0.1},
        LiftedOff{"square 45 deg e 1.7", TFoundationShape::shpSquare, "5", "", "1.7", true,
                  kRoot2 * 2.5, 0.135888},
        LiftedOff{"circle e 1.2", TFoundationShape::shpCircular, "8", "", "1.2", false, 4.0,
                  3.280678},
        LiftedOff{"circle e 2", TFoundationShape::shpCircular, "8", "", "2", false, 4.0, 0.936928},
        LiftedOff{"circle past the centre e 3", TFoundationShape::shpCircular, "8", "", "3", false,
                  4.0, -1.614525},
        LiftedOff{"cross line in the outer arm e 1.2", TFoundationShape::shpCross, "8", "2", "1.2",
                  false, 4.0, 2.227957},
        LiftedOff{"cross line in the transverse arm e 2.2", TFoundationShape::shpCross, "8", "2",
                  "2.2", false, 4.0, 0.209251}),
    testing_support::ByCaseName());

struct FullContact {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
  double QMin;  // pressure at the far edge
};

class FullContactDrawingTest : public testing::TestWithParam<FullContact> {};

TEST_P(FullContactDrawingTest, WholePlanPressedAndNoLineOnIt) {
  const FullContact& row = GetParam();
  const TCaseRow result = StormCase(row.Shape, row.B, row.E, row.A);
  ASSERT_TRUE(result.Reported()) << result.ShownMessage;
  const TDirectionSection section = SectionOf(result, false);
  const TDirectionGeometry& g = section.Geometry;
  EXPECT_TRUE(g.FullContact);
  EXPECT_NEAR(g.QMin, row.QMin, 1e-3);
  const TDrawingLayout layout = DrawingLayout(g);
  EXPECT_FALSE(ZeroLineX(layout.Axis, g).has_value());
  const QImage image = RenderDirection(section);
  EXPECT_FALSE(MeanX(image, static_cast<int>(layout.PlanCentreY) + 30, kZeroLineColour));
  // The whole plan is shaded: just inside the far edge the plan is grey.
  const int inside = static_cast<int>(OffsetToX(layout.Axis, g.HalfLength)) + 3;
  EXPECT_LT(QColor(image.pixel(inside, static_cast<int>(layout.PlanCentreY) + 5)).lightness(), 230);
}

// q_min follows from the checks' own tables (the circle and the cross state it).
INSTANTIATE_TEST_SUITE_P(
    ThreeShapes, FullContactDrawingTest,
    testing::Values(FullContact{"square e 0.5", TFoundationShape::shpSquare, "5", "", "0.5", 16.0},
                    FullContact{"circle e 0.5", TFoundationShape::shpCircular, "8", "", "0.5",
                                9.947},
                    FullContact{"cross e 0.6", TFoundationShape::shpCross, "8", "2", "0.6", 8.849}),
    testing_support::ByCaseName());

TEST(EquilibriumDrawingTest, SquareCornerLineIsDrawnWhereEquilibriumPutsIt) {
  // e = 2 ≥ w/2: the check's 45° line ends near the far corner; equilibrium gives w − 2e.
  const TCaseRow result = StormCase(TFoundationShape::shpSquare, "5", "2");
  ASSERT_TRUE(result.Reported());
  const TDirectionSection section = SectionOf(result, true);
  ASSERT_TRUE(section.Geometry.Equilibrium.has_value());
  const double w = kRoot2 * 2.5;
  EXPECT_NEAR(section.Geometry.Equilibrium->C, w - 4, 1e-9);
  const TDrawingLayout layout = DrawingLayout(section.Geometry);
  const QImage image = RenderDirection(section);
  // Dashed: look at a few rows and take the ones the dashes cross.
  int found = 0;
  for (int y = static_cast<int>(layout.PlanCentreY); y < layout.PlanCentreY + 40; ++y) {
    if (const auto painted = MeanX(image, y, kEquilibriumLineColour)) {
      EXPECT_NEAR(*painted, OffsetToX(layout.Axis, w - 4), 0.6) << "row " << y;
      ++found;
    }
  }
  EXPECT_GT(found, 5);
}

struct Lettered {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
};

class DrawingTextTest : public testing::TestWithParam<Lettered> {};

// Every text of the drawing lies inside it, on white: no line, outline or shading of the figure
// under it, and no other text.
TEST_P(DrawingTextTest, NoTextOverlapsTheFigureOrAnotherText) {
  const Lettered& row = GetParam();
  const TCaseRow result = StormCase(row.Shape, row.B, row.E, row.A);
  ASSERT_TRUE(result.Reported()) << result.ShownMessage;
  for (const bool diagonal : {false, true}) {
    if (diagonal && result.Directions.size() < 2)
      continue;
    TDirectionSection section = SectionOf(result, diagonal);
    section.Title = diagonal ? "45°方向（沿对角线）" : "0°方向（平行于边）";
    QImage figure(static_cast<int>(kDrawingWidth), static_cast<int>(kDrawingHeight),
                  QImage::Format_RGB32);
    figure.fill(Qt::white);
    {
      QPainter painter(&figure);
      PaintFigure(painter, section);
    }
    const std::vector<TDrawingText> texts = DirectionTexts(section);
    ASSERT_GE(texts.size(), 3u);  // the title, M and at least one value
    const QRectF drawing(0, 0, kDrawingWidth, kDrawingHeight);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const QRectF& box = texts[i].Box;
      const std::string name = texts[i].Text.toStdString() + (diagonal ? " (45°)" : "");
      EXPECT_FALSE(box.isEmpty()) << name;
      EXPECT_TRUE(drawing.contains(box)) << name;
      int inked = 0;
      // The box less a pixel all round, for antialiasing at the letters' edges.
      for (int y = static_cast<int>(std::ceil(box.top() + 1)); y < box.bottom() - 1; ++y) {
        for (int x = static_cast<int>(std::ceil(box.left() + 1)); x < box.right() - 1; ++x)
          inked += QColor(figure.pixel(x, y)).lightness() < 245;
      }
      EXPECT_EQ(inked, 0) << name << " lies on the figure";
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(box.intersects(texts[j].Box))
            << name << " overlaps " << texts[j].Text.toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingTextTest,
    testing::Values(
        Lettered{"square lifted off", TFoundationShape::shpSquare, "5", "", "1"},
        Lettered{"square full contact", TFoundationShape::shpSquare, "5", "", "0.5"},
        Lettered{"square overturned", TFoundationShape::shpSquare, "5", "", "2"},
        Lettered{"square just past the centre", TFoundationShape::shpSquare, "5", "", "1.7"},
        Lettered{"circle lifted off", TFoundationShape::shpCircular, "8", "", "1.7"},
        Lettered{"circle line near the centre", TFoundationShape::shpCircular, "8", "", "2"},
        Lettered{"circle full contact", TFoundationShape::shpCircular, "8", "", "0.5"},
        Lettered{"circle past the centre", TFoundationShape::shpCircular, "8", "", "3"},
        Lettered{"cross lifted off", TFoundationShape::shpCross, "8", "2", "1.2"},
        Lettered{"cross line in the transverse arm", TFoundationShape::shpCross, "8", "2", "2.2"},
        Lettered{"cross full contact", TFoundationShape::shpCross, "8", "2", "0.6"},
        Lettered{"cross past the centre", TFoundationShape::shpCross, "8", "2", "3"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::sheet

namespace cranebase::sheet {
namespace {

// The sheets letter Chinese in the window's faces: 宋体 and 黑体 map to installed faces (Qt keeps
// the substitutes in lower case).
TEST(SheetApplicationTest, OffscreenWithTheWindowsFontSubstitutes) {
  EnsureGuiApplication();
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("宋体"))
                  .contains(QStringLiteral("AR PL UMing CN"), Qt::CaseInsensitive));
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("黑体"))
                  .contains(QStringLiteral("WenQuanYi Zen Hei"), Qt::CaseInsensitive));
}

}  // namespace
}  // namespace cranebase::sheet
