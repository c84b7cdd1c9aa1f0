// The pressure drawings put the zero-pressure line where c says: by the geometry and in the
// painted picture; their texts keep clear of the figure and of each other; and the desktop's
// painter and the web page's SVG set every label where the description placed it.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "checks/pile_cap.h"
#include "compute/check_list.h"
#include "compute/pile_entries.h"
#include "content/drawing_svg.h"
#include "content/drawings.h"
#include "content/geometry.h"
#include "content/sheet_content.h"
#include "core/drawing_description.h"
#include "graphics/drawing_painter.h"
#include "sheet/sheet_test_support.h"
#include "sheet/writer.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using drawing::kEquilibriumLineColour;
using drawing::kZeroLineColour;
using sheet_testing::StormCase;
using testing_support::PrintTo;

QImage RenderDirection(const TDirectionSection& section) {
  return graphics::RenderDrawing(DirectionDrawing(section));
}

QImage RenderPunching(const TPunchingGeometry& geometry) {
  return graphics::RenderDrawing(PunchingDrawing(geometry));
}

QRectF Rect(const drawing::TBox& box) {
  return QRectF(QPointF(box.Left, box.Top), QPointF(box.Right, box.Bottom));
}

// The drawing without its texts: what the texts must keep clear of.
QImage RenderFigure(drawing::TDrawingDescription described) {
  described.Texts.clear();
  return graphics::RenderDrawing(described);
}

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
    const drawing::TDrawingDescription described = DirectionDrawing(section);
    const QImage figure = RenderFigure(described);
    const std::vector<drawing::TText>& texts = described.Texts;
    ASSERT_GE(texts.size(), 3u);  // the title, M and at least one value
    const QRectF drawing(0, 0, kDrawingWidth, kDrawingHeight);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const QRectF box = Rect(texts[i].Box);
      const std::string name = texts[i].Whole() + (diagonal ? " (45°)" : "");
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
        EXPECT_FALSE(box.intersects(Rect(texts[j].Box)))
            << name << " overlaps " << texts[j].Whole();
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

// The square's slab under the mast, as the current codes check it in storm attack: b, h, M and
// FH as given, F1 = 1416 kN, Fg = 1260 kN, a mast of 1.7 m.
struct Slab {
  std::string Name;
  std::string B, H, M, FH;
  bool ConeOutside;
  bool FullContact;
  bool LiftedAtSection;  // the pressed length ends inside the cantilever
};

TCaseRow SlabCase(const Slab& slab) {
  TFieldTexts texts;
  texts[fiSizeB] = slab.B;
  texts[fiSizeH] = slab.H;
  texts[fiAllowablePressure] = "300";
  texts[fiMoment] = slab.M;
  texts[fiHorizontalLoad] = slab.FH;
  texts[fiSelfWeight] = "1416";
  texts[fiMaxLiftLoad] = "0";
  texts[fiFoundationWeight] = "1260";
  TCodeInput code;
  code.Fak = 180;
  code.Depth = 1.5;
  code.Mast = 1.7;
  return RunCaseRow(texts, TFoundationShape::shpSquare, TLoadCase::lcStormAttack, kFullStop, code);
}

bool Shaded(const QImage& image, QPointF point) {
  const int lightness =
      QColor(image.pixel(static_cast<int>(point.x()), static_cast<int>(point.y()))).lightness();
  return lightness > 180 && lightness < 230;
}

bool White(const QImage& image, QPointF point) {
  return QColor(image.pixel(static_cast<int>(point.x()), static_cast<int>(point.y()))).lightness() >
         250;
}

class PunchingDrawingTest : public testing::TestWithParam<Slab> {};

// The drawing takes its numbers from the checks and shows the branch they took: the loaded
// trapezoid inside the cone's base or the strip beyond the mast face, the pressure under the
// section or none where the base has lifted off there.
TEST_P(PunchingDrawingTest, ShowsTheChecksBranchAndNumbers) {
  const Slab& slab = GetParam();
  const TCaseRow row = SlabCase(slab);
  ASSERT_TRUE(row.CodeResult.has_value()) << row.CodeFault;
  const std::optional<TPunchingGeometry> geometry = PunchingGeometry(row);
  ASSERT_TRUE(geometry.has_value());
  const TPunchingGeometry& g = *geometry;
  EXPECT_EQ(g.ConeOutside, slab.ConeOutside);
  EXPECT_EQ(g.PressedLength >= g.Side, slab.FullContact);
  EXPECT_EQ(g.PressedLength < g.Cantilever, slab.LiftedAtSection);
  // The section's pressure lies on the straight line the edge's pressure falls along.
  const double onLine =
      std::max(0.0, g.EdgePressure - (g.EdgePressure - g.FarPressure) *
                                         std::min(g.Cantilever, g.PressedLength) / g.PressedLength);
  EXPECT_NEAR(g.SectionPressure, onLine, 1e-9 * g.EdgePressure);

  // The numbers are the derivation's.
  std::string derivation;
  for (const TCheckRow& check : row.Checks) {
    for (const TDerivationStep& step : DerivationOf(row, check))
      derivation += step.Text.Plain() + "\n" + step.Numbers.Plain() + "\n";
  }
  EXPECT_NE(derivation.find("pmax = " + g.EdgePressureText +
                            " kPa，塔身边处 p = " + g.SectionPressureText + " kPa"),
            std::string::npos);
  EXPECT_TRUE(derivation.find("h0 = h − as = " + g.H0Text + " m") != std::string::npos ||
              derivation.find("h0 = " + g.H0Text + " m") != std::string::npos);
  EXPECT_NE(derivation.find("ab = at + 2h0 = " + g.ConeBaseText + " m"), std::string::npos);
  EXPECT_NE(derivation.find("a1 = (b − at)/2 = (" + g.SideText + " − " + g.MastText +
                            ")/2 = " + g.CantileverText + " m"),
            std::string::npos);
  std::vector<std::string> texts;
  for (const drawing::TText& text : PunchingDrawing(g).Texts)
    texts.push_back(text.Whole());
  const auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("at=" + g.MastText + " m"));
  EXPECT_TRUE(has("b=" + g.SideText + " m"));
  EXPECT_TRUE(has("h=" + g.DepthText + " m"));
  EXPECT_TRUE(has("h0=" + g.H0Text + " m"));
  EXPECT_TRUE(has("a1=" + g.CantileverText + " m"));
  EXPECT_TRUE(has("pmax=" + g.EdgePressureText + " kPa"));
  EXPECT_TRUE(has("p=" + g.SectionPressureText + " kPa"));
  EXPECT_EQ(has("ab=" + g.ConeBaseText + " m"), !slab.ConeOutside);
  EXPECT_EQ(has("Al"), !slab.ConeOutside);

  const QImage image = RenderPunching(g);
  const TPunchingLayout layout = PunchingLayout(g);
  const QPointF c(layout.PlanCentreX, layout.PlanCentreY);
  const double r = g.Side / 2 * layout.PlanUnitsPerMetre;
  const double cone = g.ConeBase / 2 * layout.PlanUnitsPerMetre;
  const double mast = g.Mast / 2 * layout.PlanUnitsPerMetre;
  if (slab.ConeOutside) {
    // The strip from the mast face to the loaded edge, its whole width.
    EXPECT_TRUE(Shaded(image, c + QPointF((mast + r) / 2, r * 0.8)));
    EXPECT_TRUE(White(image, c + QPointF(-(mast + r) / 2, r * 0.8)));
  } else {
    // Al: between the cone's base and the loaded edge, not beside the cone nor on the far side.
    EXPECT_TRUE(Shaded(image, c + QPointF((r + cone) / 2, (r + cone) / 4)));
    EXPECT_TRUE(White(image, c + QPointF((r + cone) / 2, r - 2)));
    EXPECT_TRUE(White(image, c + QPointF(-(r + cone) / 2, (r + cone) / 4)));
  }
  // Under the section: pressed near the loaded edge; at the mast face only where the pressed
  // length reaches it.
  const double s = layout.SectionUnitsPerMetre;
  const double edgeX = layout.SectionTopCentreX + g.Side / 2 * s;
  const double faceX = layout.SectionTopCentreX + g.Mast / 2 * s;
  const double below = layout.PressureBaseY + 3;
  EXPECT_TRUE(Shaded(image, QPointF(edgeX - 4, below)));
  EXPECT_EQ(Shaded(image, QPointF(faceX + 4, below)), !slab.LiftedAtSection);
  EXPECT_TRUE(White(image, QPointF(layout.SectionTopCentreX - g.Side / 2 * s + 4, below)) ||
              slab.FullContact);
}

// Every text lies inside its panel, on white, clear of every other text.
TEST_P(PunchingDrawingTest, NoTextOverlapsTheFigureOrAnotherText) {
  const std::optional<TPunchingGeometry> g = PunchingGeometry(SlabCase(GetParam()));
  ASSERT_TRUE(g.has_value());
  const drawing::TDrawingDescription described = PunchingDrawing(*g);
  const QImage figure = RenderFigure(described);
  const std::vector<drawing::TText>& texts = described.Texts;
  const QRectF plan(0, 0, kDrawingWidth, kDrawingHeight);
  const QRectF section(kDrawingWidth, 0, kDrawingWidth, kDrawingHeight);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QRectF box = Rect(texts[i].Box);
    const std::string name = texts[i].Whole();
    EXPECT_TRUE(plan.contains(box) || section.contains(box)) << name;
    int inked = 0;
    for (int y = static_cast<int>(std::ceil(box.top() + 1)); y < box.bottom() - 1; ++y) {
      for (int x = static_cast<int>(std::ceil(box.left() + 1)); x < box.right() - 1; ++x)
        inked += QColor(figure.pixel(x, y)).lightness() < 245;
    }
    EXPECT_EQ(inked, 0) << name << " lies on the figure";
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(box.intersects(Rect(texts[j].Box))) << name << " overlaps " << texts[j].Whole();
    }
  }
}

// The web page's SVG text, written without Qt, is the same drawing: the same texts, and the
// section I–I where the painted drawing has it in both panels.
TEST_P(PunchingDrawingTest, WebSvgHasTheSameTextsAndSection) {
  const std::optional<TPunchingGeometry> g = PunchingGeometry(SlabCase(GetParam()));
  ASSERT_TRUE(g.has_value());
  const std::string svg = SvgText(PunchingDrawing(*g), "暴风侵袭");
  std::vector<std::string> written;
  const std::regex text(R"(<text[^>]*>(.*?)</text>)");
  for (std::sregex_iterator i(svg.begin(), svg.end(), text), end; i != end; ++i)
    written.push_back(std::regex_replace((*i)[1].str(), std::regex("<[^>]*>"), ""));
  std::vector<std::string> painted;
  for (const drawing::TText& each : PunchingDrawing(*g).Texts)
    painted.push_back(each.Whole());
  std::sort(written.begin(), written.end());
  std::sort(painted.begin(), painted.end());
  EXPECT_EQ(written, painted);

  const TPunchingFigure figure = PunchingFigure(*g);
  std::vector<double> sections;
  const std::regex section(R"re(<line class="section" x1="([-0-9.]+)")re");
  for (std::sregex_iterator i(svg.begin(), svg.end(), section), end; i != end; ++i)
    sections.push_back(std::stod((*i)[1].str()));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_NEAR(sections[0], figure.PlanFaceX, 0.005);
  // The section's panel stands right of the plan's.
  EXPECT_NEAR(sections[1], kDrawingWidth + figure.FaceX, 0.005);
  // The painted section line stands there too: within one period of its dashes inside the slab.
  const QImage image = RenderPunching(*g);
  int darkest = 255;
  for (int y = static_cast<int>(figure.Top) + 1; y < static_cast<int>(figure.Top) + 15; ++y) {
    darkest = std::min(
        darkest,
        QColor(image.pixel(static_cast<int>(kDrawingWidth + figure.FaceX), y)).lightness());
  }
  EXPECT_LT(darkest, 128);
}

// ---------------------------------------------------------------------------------------------
// The same label at the same place on the desktop and on the page: every run of every text, as
// the QPainter renderer paints it and as the SVG renderer writes it, stands where the description
// placed it, at the width that the measuring rule gave it.

// A run of a text as a renderer set it: its left end on its baseline, its size and its width.
struct SetRun {
  std::string Text;
  double X = 0;
  double Baseline = 0;
  double Size = 0;
  double Width = 0;
};

// A paint device that keeps the paths painted on it with the painter's transform at the time,
// instead of pixels: the painter hands the engine its paths untransformed where the engine says it
// can transform them itself.
class RecordingEngine : public QPaintEngine {
 public:
  struct Painted {
    QPainterPath Path;
    QTransform Transform;
  };

  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform)
      transform_ = state.transform();
  }
  void drawPath(const QPainterPath& path) override { Paths.push_back({path, transform_}); }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }

  std::vector<Painted> Paths;

 private:
  QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<RecordingEngine::Painted>& Paths() { return engine_.Paths; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 265;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 256;
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  mutable RecordingEngine engine_;
};

// The runs of each text as the QPainter renderer paints them: each run's outline found among the
// paths painted, in order, and its place read from the transform it was painted with.
std::vector<std::vector<SetRun>> PaintedRuns(const drawing::TDrawingDescription& described) {
  RecordingDevice device;
  {
    QPainter painter(&device);
    graphics::PaintDrawing(painter, described);
  }
  const std::vector<RecordingEngine::Painted>& painted = device.Paths();
  std::vector<std::vector<SetRun>> texts;
  std::size_t next = 0;
  for (const drawing::TText& text : described.Texts) {
    std::vector<SetRun> runs;
    for (const drawing::TRunPlace& run : drawing::RunPlaces(text)) {
      const QFont font = graphics::FaceFont(text.Face, run.Size);
      const QString letters = QString::fromStdString(run.Text);
      QPainterPath outline;
      outline.addText(0, 0, font, letters);
      while (next < painted.size() && !(painted[next].Path == outline))
        ++next;
      if (next == painted.size())
        break;  // not painted: the run is missing from the runs compared
      const QTransform& t = painted[next++].Transform;
      runs.push_back({run.Text, t.dx(), t.dy(), static_cast<double>(font.pixelSize()),
                      t.m11() * QFontMetricsF(font).horizontalAdvance(letters)});
    }
    texts.push_back(std::move(runs));
  }
  return texts;
}

std::string Unescaped(std::string text) {
  for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                          {"&gt;", ">"},
                                          {"&quot;", "\""},
                                          {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size()))
      text.replace(at, entity.size(), character);
  }
  return text;
}

double NumberAttribute(const std::string& attributes, const std::string& name, double fallback) {
  const std::regex attribute("(^|\\s)" + name + "=\"([-0-9.]+)\"");
  std::smatch match;
  return std::regex_search(attributes, match, attribute) ? std::stod(match[2].str()) : fallback;
}

// The runs of each text element of an SVG document, in the order written: the text's own x, y and
// textLength where it is one run, else its tspans', each at the size of the text's group unless it
// gives its own.
std::vector<std::vector<SetRun>> WrittenRuns(const std::string& svg) {
  std::vector<std::vector<SetRun>> texts;
  const std::regex group(R"(<g([^>]*)>(.*?)</g>)");
  const std::regex text(R"(<text([^>]*)>(.*?)</text>)");
  const std::regex tspan(R"(<tspan([^>]*)>(.*?)</tspan>)");
  for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
    const double size = NumberAttribute((*g)[1].str(), "font-size", 0);
    const std::string inside = (*g)[2].str();
    for (std::sregex_iterator i(inside.begin(), inside.end(), text); i != end; ++i) {
      const std::string attributes = (*i)[1].str();
      const std::string content = (*i)[2].str();
      const auto run = [&](const std::string& own, const std::string& letters) {
        return SetRun{Unescaped(letters), NumberAttribute(own, "x", -1),
                      NumberAttribute(own, "y", -1), NumberAttribute(own, "font-size", size),
                      NumberAttribute(own, "textLength", -1)};
      };
      std::vector<SetRun> runs;
      if (content.find("<tspan") == std::string::npos) {
        runs.push_back(run(attributes, content));
      } else {
        for (std::sregex_iterator j(content.begin(), content.end(), tspan); j != end; ++j)
          runs.push_back(run((*j)[1].str(), (*j)[2].str()));
      }
      texts.push_back(std::move(runs));
    }
  }
  return texts;
}

// The box that set runs cover, by the faces' reach above and below each run's baseline.
drawing::TBox SetBox(const drawing::TText& text, const std::vector<SetRun>& runs) {
  const drawing::TFaceExtent extent = drawing::FaceExtent(text.Face);
  drawing::TBox box{runs.front().X, runs.front().Baseline - extent.Above * runs.front().Size,
                    runs.back().X + runs.back().Width,
                    runs.front().Baseline + extent.Below * runs.front().Size};
  for (const SetRun& run : runs)
    box.Bottom = std::max(box.Bottom, run.Baseline + extent.Below * run.Size);
  return box;
}

// Each renderer's texts, run by run and box by box, against the description's, within the
// renderer's precision: the SVG writes two decimals.
void ExpectLabelsWhereDescribed(const drawing::TDrawingDescription& described) {
  struct Renderer {
    const char* Name;
    std::vector<std::vector<SetRun>> Texts;
    double Tolerance;
  };
  for (const Renderer& renderer :
       {Renderer{"QPainter", PaintedRuns(described), 1e-6},
        Renderer{"SVG", WrittenRuns(SvgText(described, "标题")), 0.0051}}) {
    ASSERT_EQ(renderer.Texts.size(), described.Texts.size()) << renderer.Name;
    std::vector<bool> matched(renderer.Texts.size(), false);
    for (std::size_t i = 0; i < described.Texts.size(); ++i) {
      const drawing::TText& text = described.Texts[i];
      const std::vector<drawing::TRunPlace> expected = drawing::RunPlaces(text);
      // The renderer's text of the same runs at the nearest place: the SVG writes its texts
      // grouped by face, not in the description's order.
      std::size_t nearest = renderer.Texts.size();
      for (std::size_t k = 0; k < renderer.Texts.size(); ++k) {
        const std::vector<SetRun>& candidate = renderer.Texts[k];
        if (matched[k] || candidate.size() != expected.size() || candidate.empty() ||
            candidate.front().Text != expected.front().Text)
          continue;
        if (nearest == renderer.Texts.size() ||
            std::hypot(candidate.front().X - expected.front().X,
                       candidate.front().Baseline - expected.front().Baseline) <
                std::hypot(renderer.Texts[nearest].front().X - expected.front().X,
                           renderer.Texts[nearest].front().Baseline - expected.front().Baseline))
          nearest = k;
      }
      ASSERT_LT(nearest, renderer.Texts.size()) << renderer.Name << " lacks " << text.Whole();
      matched[nearest] = true;
      const std::vector<SetRun>& set = renderer.Texts[nearest];
      const std::string name = std::string(renderer.Name) + " " + text.Whole();
      ASSERT_EQ(set.size(), expected.size()) << name;
      ASSERT_FALSE(set.empty()) << name;
      for (std::size_t r = 0; r < set.size(); ++r) {
        EXPECT_EQ(set[r].Text, expected[r].Text) << name;
        EXPECT_NEAR(set[r].X, expected[r].X, renderer.Tolerance) << name << " run " << r;
        EXPECT_NEAR(set[r].Baseline, expected[r].Baseline, renderer.Tolerance) << name;
        EXPECT_NEAR(set[r].Width, expected[r].Width, renderer.Tolerance) << name << " run " << r;
        EXPECT_EQ(set[r].Size, expected[r].Size) << name << " run " << r;
      }
      const drawing::TBox box = SetBox(text, set);
      EXPECT_NEAR(box.Left, text.Box.Left, renderer.Tolerance) << name;
      EXPECT_NEAR(box.Right, text.Box.Right, 2 * renderer.Tolerance) << name;
      EXPECT_NEAR(box.Top, text.Box.Top, renderer.Tolerance) << name;
      EXPECT_NEAR(box.Bottom, text.Box.Bottom, renderer.Tolerance) << name;
    }
  }
}

// Both panels of the slab's drawing: the plan's dimensions (and Al, or the note that the cone
// leaves the base), the section's h, h0, the pressures and a1.
TEST_P(PunchingDrawingTest, LabelsStandWhereDescribedOnDesktopAndPage) {
  const std::optional<TPunchingGeometry> g = PunchingGeometry(SlabCase(GetParam()));
  ASSERT_TRUE(g.has_value());
  ExpectLabelsWhereDescribed(PunchingDrawing(*g));
}

INSTANTIATE_TEST_SUITE_P(
    Slabs, PunchingDrawingTest,
    testing::Values(
        // The published example: ek = 1.321 m, pressed 5.04 m of 6 at 0°.
        Slab{"lifted off beyond the section", "6", "1.4", "3342", "137", false, false, false},
        Slab{"full contact", "6", "1.4", "500", "0", false, true, false},
        // Gk = 25×36×1.4 + 18×(1.5 − 1.4)×36 = 1324.8 kN, ek = 6500/2740.8 = 2.372 m: pressed
        // 3×(3 − 2.372) = 1.885 m, short of a1 = 2.15 m.
        Slab{"lifted off at the section", "6", "1.4", "6500", "0", false, false, true},
        // ab = 1.7 + 2·1.35 = 4.4 m ≥ b.
        Slab{"cone outside the base", "4", "1.4", "2000", "0", true, false, false},
        // Gk = 25×144×0.8 + 18×0.7×144 = 4694.4 kN, ek = 15000/6110.4 = 2.455 m > b/6: pressed
        // 3×(6 − 2.455) = 10.64 m, beyond a1 = 5.15 m.
        Slab{"thin slab wide base", "12", "0.8", "15000", "0", false, false, false},
        // No soil on a base deeper than it is buried: Gk = 25×12.25×2.5 = 765.6 kN,
        // ek = 1200/2181.6 = 0.55 m ≤ b/6 = 0.583 m.
        Slab{"thick slab narrow base in full contact", "3.5", "2.5", "1200", "0", true, true,
             false}),
    testing_support::ByCaseName());

// Every kind of pressure drawing: each plan outline, the whole base pressed, the base lifted off,
// and the line past the centre where equilibrium draws its own line.
enum class Branch { LiftedOff, FullContact, EquilibriumLine };

struct DrawingKind {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
  std::size_t Direction;  // the direction whose drawing the row names
  int Corners;            // of the plan as the type gives it; 0 for the disc
  Branch Kind;
};

class LabelPlaceTest : public testing::TestWithParam<DrawingKind> {};

TEST_P(LabelPlaceTest, LabelsStandWhereDescribedOnDesktopAndPage) {
  const DrawingKind& row = GetParam();
  const TCaseRow result = StormCase(row.Shape, row.B, row.E, row.A);
  ASSERT_TRUE(result.Reported()) << result.ShownMessage;
  ASSERT_LT(row.Direction, result.Directions.size());
  std::vector<TDirectionSection> sections;
  for (std::size_t i = 0; i < result.Directions.size(); ++i)
    sections.push_back(SectionOf(result, i == 1));
  // The row draws the kind it names.
  const TDirectionGeometry& g = sections[row.Direction].Geometry;
  EXPECT_EQ(g.Plan.Kind == TOutlineKind::okCircle ? 0 : g.Plan.VertexCount, row.Corners);
  const Branch kind = g.FullContact   ? Branch::FullContact
                      : g.Equilibrium ? Branch::EquilibriumLine
                                      : Branch::LiftedOff;
  EXPECT_EQ(kind, row.Kind);
  ExpectLabelsWhereDescribed(DirectionsDrawing(sections));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LabelPlaceTest,
    testing::Values(DrawingKind{"square 0 deg lifted off", TFoundationShape::shpSquare, "5", "",
                                "1", 0, 4, Branch::LiftedOff},
                    DrawingKind{"square 0 deg full contact", TFoundationShape::shpSquare, "5", "",
                                "0.5", 0, 4, Branch::FullContact},
                    DrawingKind{"square 45 deg diamond lifted off", TFoundationShape::shpSquare,
                                "5", "", "1", 1, 4, Branch::LiftedOff},
                    DrawingKind{"square 45 deg diamond past the centre with the equilibrium line",
                                TFoundationShape::shpSquare, "5", "", "2", 1, 4,
                                Branch::EquilibriumLine},
                    DrawingKind{"circle lifted off", TFoundationShape::shpCircular, "8", "", "1.2",
                                0, 0, Branch::LiftedOff},
                    DrawingKind{"circle full contact", TFoundationShape::shpCircular, "8", "",
                                "0.5", 0, 0, Branch::FullContact},
                    DrawingKind{"circle past the centre", TFoundationShape::shpCircular, "8", "",
                                "3", 0, 0, Branch::LiftedOff},
                    DrawingKind{"cross lifted off", TFoundationShape::shpCross, "8", "2", "1.2", 0,
                                12, Branch::LiftedOff},
                    DrawingKind{"cross full contact", TFoundationShape::shpCross, "8", "2", "0.6",
                                0, 12, Branch::FullContact},
                    DrawingKind{"cross past the centre with the equilibrium line",
                                TFoundationShape::shpCross, "8", "2", "3", 0, 12,
                                Branch::EquilibriumLine}),
    testing_support::ByCaseName());

// The pile cap's plan with its cones and its section with the bars, each state of the worked
// example (cap 4.8 × 4.8 × 1.3 m, mast 1.6 m, Φ700 piles at 3.0 m): the labels where described,
// clear of each other.
class PileCapDrawingTest : public testing::TestWithParam<TCraneState> {};

TPileCapCase PileCapExample(TCraneState state) {
  TPileCapInput input;
  input.SizeB = 4.8;
  input.SizeH = 1.3;
  input.Mast = 1.6;
  input.Spacing = 3;
  input.Diameter = 0.7;
  input.Length = 18;
  input.Layers = {{6, 40, 0.7}, {12, 60, 0.6}};
  input.Qpk = 1000;
  input.Water = 0;
  input.Working = {.M = 1500, .FH = 40, .F1 = 1200, .F2 = 60};
  input.NonWorking = {.M = 2800, .FH = 110, .F1 = 1200, .F2 = 0};
  return {input, RunPileCapState(input, state)};
}

TEST_P(PileCapDrawingTest, LabelsStandWhereDescribedOnDesktopAndPage) {
  const TPileCapCase run = PileCapExample(GetParam());
  for (const drawing::TDrawingDescription& figure :
       {PileCapPlanDrawing(run, "."), PileCapSectionDrawing(run, ".")}) {
    ExpectLabelsWhereDescribed(figure);
    for (std::size_t i = 0; i < figure.Texts.size(); ++i) {
      for (std::size_t k = 0; k < i; ++k) {
        EXPECT_FALSE(figure.Texts[i].Box.Intersects(figure.Texts[k].Box))
            << figure.Texts[i].Whole() << " over " << figure.Texts[k].Whole();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, PileCapDrawingTest,
                         testing::Values(TCraneState::csWorking, TCraneState::csOutOfService));

// The code sheet's plan and section of the base, for each shape: with both mats (the square of
// the worked example, C22@180 under and C12@200 over, as = 50 mm, so the cover is 50 − 11 = 39 mm),
// and without bars where a shape's design gives none yet. Both renderers set the labels where the
// description puts them, no label over another, and the SVG holds the same texts.
struct TBaseDrawingCase {
  std::string Name;
  TBaseGeometry Geometry;
};

class BaseDrawingTest : public testing::TestWithParam<TBaseDrawingCase> {};

TBaseGeometry SlabOf(TFoundationShape shape, double size, double arm, bool bars) {
  TBaseGeometry g;
  g.Plan = shape == TFoundationShape::shpCircular ? CircleOutline(size)
           : shape == TFoundationShape::shpCross  ? CrossOutline(arm, size)
                                                  : SquareOutline(size);
  g.SizeSymbol = shape == TFoundationShape::shpCircular ? "d" : "b";
  g.Size = size;
  g.Arm = arm;
  g.Depth = 1.4;
  g.Mast = 1.7;
  g.BarDistance = 0.05;
  g.H0 = 1.35;
  g.SizeText = shape == TFoundationShape::shpCircular ? "7" : size == 6 ? "6" : "8";
  g.ArmText = "2";
  g.DepthText = "1.4";
  g.MastText = "1.7";
  g.H0Text = "1.35";
  if (bars) {
    g.Cover = 0.039;
    g.CoverText = "0.039";
    g.BottomBars = "底部双向 C22@180";
    g.TopBars = "顶部双向 C12@200";
    g.BottomSpacing = 0.18;
    g.TopSpacing = 0.2;
  }
  return g;
}

TEST_P(BaseDrawingTest, LabelsStandWhereDescribedOnDesktopAndPage) {
  const drawing::TDrawingDescription figure = BaseDrawing(GetParam().Geometry);
  ExpectLabelsWhereDescribed(figure);
  for (std::size_t i = 0; i < figure.Texts.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      EXPECT_FALSE(figure.Texts[i].Box.Intersects(figure.Texts[k].Box))
          << figure.Texts[i].Whole() << " over " << figure.Texts[k].Whole();
    }
  }
  std::vector<std::string> painted;
  for (const drawing::TText& each : figure.Texts)
    painted.push_back(each.Whole());
  // h and h0 on every shape; the mats' labels, in plan and section, only where there are bars.
  EXPECT_NE(std::find(painted.begin(), painted.end(), "h=1.4 m"), painted.end());
  EXPECT_NE(std::find(painted.begin(), painted.end(), "h0=1.35 m"), painted.end());
  EXPECT_EQ(std::count(painted.begin(), painted.end(), "底部双向 C22@180"),
            GetParam().Geometry.BottomBars.empty() ? 0 : 2);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), "c=0.039 m"),
            GetParam().Geometry.Cover ? 1 : 0);
  const std::string svg = SvgText(figure, "基础平面及剖面图");
  std::vector<std::string> written;
  const std::regex text(R"(<text[^>]*>(.*?)</text>)");
  for (std::sregex_iterator i(svg.begin(), svg.end(), text), end; i != end; ++i)
    written.push_back(std::regex_replace((*i)[1].str(), std::regex("<[^>]*>"), ""));
  std::sort(written.begin(), written.end());
  std::sort(painted.begin(), painted.end());
  EXPECT_EQ(written, painted);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BaseDrawingTest,
    testing::Values(
        TBaseDrawingCase{"square with both mats", SlabOf(TFoundationShape::shpSquare, 6, 0, true)},
        TBaseDrawingCase{"circle without bars yet",
                         SlabOf(TFoundationShape::shpCircular, 7, 0, false)},
        TBaseDrawingCase{"cross without bars yet", SlabOf(TFoundationShape::shpCross, 8, 2, false)},
        TBaseDrawingCase{"cross with both mats", SlabOf(TFoundationShape::shpCross, 8, 2, true)}),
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
