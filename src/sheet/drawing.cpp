#include "sheet/drawing.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "graphics/drawing_kit.h"

namespace cranebase::sheet {
namespace {

using namespace graphics;

constexpr double kLabelSize = 12;
constexpr double kCaptionSize = 13;

const QColor kPressedFill(205, 205, 205);

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// A text of the drawing, placed before anything is painted so that it can be kept clear of the
// lines: the labels (DejaVu Serif Italic, with subscripts) and the Chinese captions. Captions are
// filled as outlines like the labels, so that a drawing carries no text that a PDF reader could
// mix into the sheet's lines.
struct TPlacedText {
  std::vector<TTextRun> Runs;
  QPointF Anchor;
  TAlign Align = TAlign::alLeft;
  bool Caption = false;
  QRectF Box;  // the ink's bounds
};

QFont CaptionFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(static_cast<int>(kCaptionSize));
  return font;
}

// The outline of a text with its left end at x = 0 on its baseline, and that baseline's offset
// from the anchor's y.
QPainterPath TextPath(const TPlacedText& text, double& baselineOffset) {
  QPainterPath path;
  if (text.Caption) {
    const QFont font = CaptionFont();
    path.addText(0, 0, font, text.Runs.front().Text);
    baselineOffset = QFontMetricsF(font).capHeight() / 2;
    return path;
  }
  // As graphics::Label sets it.
  const QFont mainFont = LabelFont(kLabelSize);
  const QFont subFont = LabelFont(std::round(kLabelSize * 0.72));
  double x = 0;
  for (const TTextRun& run : text.Runs) {
    const QFont& font = run.Subscript ? subFont : mainFont;
    path.addText(QPointF(x, run.Subscript ? kLabelSize * 0.28 : 0.0), font, run.Text);
    x += QFontMetricsF(font).horizontalAdvance(run.Text);
  }
  baselineOffset = QFontMetricsF(mainFont).capHeight() / 2;
  return path;
}

double TextAdvance(const TPlacedText& text) {
  if (text.Caption)
    return QFontMetricsF(CaptionFont()).horizontalAdvance(text.Runs.front().Text);
  double x = 0;
  for (const TTextRun& run : text.Runs) {
    const QFont font =
        run.Subscript ? LabelFont(std::round(kLabelSize * 0.72)) : LabelFont(kLabelSize);
    x += QFontMetricsF(font).horizontalAdvance(run.Text);
  }
  return x;
}

TPlacedText Place(std::vector<TTextRun> runs, QPointF anchor, TAlign align, bool caption) {
  TPlacedText text{std::move(runs), anchor, align, caption, {}};
  double baseline = 0;
  const QPainterPath path = TextPath(text, baseline);
  double left = anchor.x();
  const double width = TextAdvance(text);
  if (align == TAlign::alCentre)
    left -= width / 2;
  else if (align == TAlign::alRight)
    left -= width;
  text.Box = path.boundingRect().translated(left, anchor.y() + baseline);
  return text;
}

TPlacedText PlaceLabel(const QString& text, QPointF anchor, TAlign align) {
  return Place({TTextRun{text}}, anchor, align, false);
}

TPlacedText PlaceCaption(const QString& text, QPointF anchor, TAlign align) {
  return Place({TTextRun{text}}, anchor, align, true);
}

void PaintText(QPainter& p, const TPlacedText& text) {
  if (!text.Caption) {
    if (text.Runs.size() == 1) {
      Label(p, text.Runs.front().Text, text.Anchor, text.Align, kLabelSize);
    } else {
      // Subscripted labels have two or three runs.
      const TTextRun empty;
      Label(p,
            {text.Runs[0], text.Runs.size() > 1 ? text.Runs[1] : empty,
             text.Runs.size() > 2 ? text.Runs[2] : empty},
            text.Anchor, text.Align, kLabelSize);
    }
    return;
  }
  double baseline = 0;
  const QPainterPath path = TextPath(text, baseline);
  p.save();
  p.translate(text.Box.left() - path.boundingRect().left(), text.Anchor.y() + baseline);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

// The first of the candidate places whose box keeps clear of the obstacles and of the texts
// placed before, inside the drawing; the first candidate where none does.
TPlacedText FirstClear(const std::vector<TPlacedText>& candidates,
                       const std::vector<QRectF>& obstacles,
                       const std::vector<TPlacedText>& placed) {
  const QRectF drawing(0, 0, kDrawingWidth, kDrawingHeight);
  for (const TPlacedText& candidate : candidates) {
    bool clear = drawing.contains(candidate.Box);
    for (const QRectF& obstacle : obstacles)
      clear = clear && !candidate.Box.intersects(obstacle);
    for (const TPlacedText& other : placed)
      clear = clear && !candidate.Box.intersects(other.Box);
    if (clear)
      return candidate;
  }
  return candidates.front();
}

// A vertical line as an obstacle, with room for its pen and a small gap.
QRectF VerticalLine(double x, double top, double bottom) {
  return QRectF(QPointF(x - 3, top), QPointF(x + 3, bottom));
}

// The plan outline in drawing units, the moment acting toward +x.
QPainterPath PlanPath(const TDirectionGeometry& g, const TDrawingFigure& figure) {
  const double cx = figure.CentreX;
  const double cy = figure.CentreY;
  const double l = figure.HalfLength;
  const double w = figure.HalfWidth;
  QPainterPath path;
  switch (g.Outline) {
    case TPlanOutline::poSquare:
      path.addRect(QRectF(cx - l, cy - w, 2 * l, 2 * w));
      break;
    case TPlanOutline::poDiamond:
      path.addPolygon(QPolygonF({QPointF(cx - l, cy), QPointF(cx, cy - w), QPointF(cx + l, cy),
                                 QPointF(cx, cy + w), QPointF(cx - l, cy)}));
      break;
    case TPlanOutline::poCircle:
      path.addEllipse(QPointF(cx, cy), l, w);
      break;
    case TPlanOutline::poCross: {
      const double a = figure.HalfArm;
      QPainterPath along;
      along.addRect(QRectF(cx - l, cy - a, 2 * l, 2 * a));
      QPainterPath across;
      across.addRect(QRectF(cx - a, cy - w, 2 * a, 2 * w));
      path = along.united(across);
      break;
    }
  }
  return path;
}

// The pressed part of the plan: everything on the loaded side of the line at x.
QPainterPath PressedPath(const QPainterPath& plan, double x) {
  const QRectF bounds = plan.boundingRect().adjusted(-2, -2, 2, 2);
  QPainterPath side;
  side.addRect(
      QRectF(QPointF(x, bounds.top()), QPointF(std::max(x, bounds.right()), bounds.bottom())));
  return plan.intersected(side);
}

QPen LinePen(QRgb colour, bool dashed) {
  QPen pen(QColor::fromRgba(colour), 1.6, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
  return pen;
}

QString PressureText(const std::string& q) {
  return Utf8(PressureLabel(q));
}

// The drawing's figure, painted where a painter is given, and its texts, placed clear of the
// figure's lines and of each other.
std::vector<TPlacedText> Compose(const TDirectionSection& direction, QPainter* painter) {
  const TDirectionGeometry& g = direction.Geometry;
  const TDrawingFigure figure = DrawingFigure(g);
  const TDrawingLayout& layout = figure.Layout;
  const double cx = figure.CentreX;
  const double cy = figure.CentreY;
  const double edgeX = figure.EdgeX;
  const double farX = figure.FarX;
  const double planTop = figure.PlanTop;
  const double base = figure.Base;
  std::vector<TPlacedText> texts;
  std::vector<QRectF> lines;  // the vertical lines that texts keep clear of

  QPainter dummy;
  QPainter& p = painter != nullptr ? *painter : dummy;
  const bool paint = painter != nullptr;
  if (paint) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(0, 0, kDrawingWidth, kDrawingHeight), Qt::white);
  }
  texts.push_back(
      PlaceCaption(Utf8(direction.Title), QPointF(kDrawingWidth / 2, 12), TAlign::alCentre));

  // Plan with the pressed area shaded.
  const QPainterPath plan = PlanPath(g, figure);
  const std::optional<double> zeroX = figure.ZeroX;
  const std::optional<double> equilibriumX = figure.EquilibriumX;
  std::optional<QPainterPath> pressed;
  if (figure.PressedWhole)
    pressed = plan;
  else if (figure.PressedFromX)
    pressed = PressedPath(plan, *figure.PressedFromX);
  if (paint) {
    if (pressed) {
      p.setPen(Qt::NoPen);
      p.setBrush(kPressedFill);
      p.drawPath(*pressed);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(OutlinePen());
    p.drawPath(plan);
    Line(p, CentrePen(), QPointF(farX - 12, cy), QPointF(edgeX + 12, cy));
    Line(p, CentrePen(), QPointF(cx, planTop - 8), QPointF(cx, base + 4));
    // The moment acts toward the loaded edge on the right.
    Arrow(p, QPointF(edgeX + 8, planTop - 4), QPointF(edgeX + 44, planTop - 4));
  }
  lines.push_back(VerticalLine(cx, planTop - 8, base + 4));
  texts.push_back(
      PlaceLabel(QStringLiteral("M"), QPointF(edgeX + 26, planTop - 14), TAlign::alCentre));

  // Pressure along the axis, drawn downward from the base line.
  const auto depth = [&](double q) { return figure.Depth(q); };
  if (paint) {
    Line(p, ThinPen(), QPointF(farX, base), QPointF(edgeX, base));
    p.setPen(OutlinePen());
    p.setBrush(kPressedFill);
  }
  // The dimension c: from the centre to the line, its value above the dimension line between
  // them where it fits, otherwise beside it, clear of the extension line.
  const auto dimension = [&](double lineX, const std::string& c) {
    const double y = layout.DimensionY;
    if (paint) {
      Line(p, ThinPen(), QPointF(lineX, base + 2), QPointF(lineX, y + 4));
      Dimension(p, QPointF(lineX, y), QPointF(cx, y), 6.0);
    }
    lines.push_back(VerticalLine(lineX, base + 2, y + 4));
    // As the report writes it: "c=2.5 m", or "c<0" for a line that does not cover the centre.
    const QString text = Utf8(DimensionLabel(c));
    const double right = std::max(lineX, cx);
    const double left = std::min(lineX, cx);
    texts.push_back(
        FirstClear({PlaceLabel(text, QPointF((lineX + cx) / 2, y - 9), TAlign::alCentre),
                    PlaceLabel(text, QPointF(right + 4, y - 9), TAlign::alLeft),
                    PlaceLabel(text, QPointF(left - 4, y - 9), TAlign::alRight),
                    PlaceLabel(text, QPointF(right + 4, y + 9), TAlign::alLeft)},
                   lines, texts));
  };
  if (g.FullContact) {
    if (paint) {
      p.drawPolygon(
          QPolygonF({QPointF(farX, base), QPointF(edgeX, base), QPointF(edgeX, base + depth(g.Q)),
                     QPointF(farX, base + depth(g.QMin))}));
    }
    texts.push_back(PlaceLabel(PressureText(g.QText), QPointF(edgeX + 4, base + depth(g.Q) / 2),
                               TAlign::alLeft));
    texts.push_back(
        Place({TTextRun{QStringLiteral("q")}, TTextRun{QStringLiteral("min"), true},
               TTextRun{QStringLiteral("=") + Utf8(g.QMinText) + QStringLiteral(" kPa")}},
              QPointF(farX - 4, base + depth(g.QMin) / 2), TAlign::alRight, false));
    texts.push_back(PlaceCaption(Utf8(FullContactCaption(g)),
                                 QPointF(kDrawingWidth / 2, layout.DimensionY), TAlign::alCentre));
  } else if (zeroX) {
    if (paint) {
      p.drawPolygon(QPolygonF(
          {QPointF(*zeroX, base), QPointF(edgeX, base), QPointF(edgeX, base + depth(g.Q))}));
    }
    texts.push_back(PlaceLabel(PressureText(g.QText), QPointF(edgeX + 4, base + depth(g.Q) / 2),
                               TAlign::alLeft));
    // c from the centre to the line, on the far side when c > 0.
    dimension(*zeroX, g.CText);
  }
  if (paint)
    p.setBrush(Qt::NoBrush);
  if (zeroX) {
    if (paint) {
      Line(p, LinePen(kZeroLineColour, false), QPointF(*zeroX, planTop - 6),
           QPointF(*zeroX, base + 2));
    }
    lines.push_back(VerticalLine(*zeroX, planTop - 6, base + 2));
  }
  if (equilibriumX) {
    const double qDepth = depth(g.Equilibrium->Q);
    if (paint) {
      p.setPen(LinePen(kEquilibriumLineColour, true));
      p.drawPolygon(QPolygonF(
          {QPointF(*equilibriumX, base), QPointF(edgeX, base), QPointF(edgeX, base + qDepth)}));
      p.drawLine(QPointF(*equilibriumX, planTop - 6), QPointF(*equilibriumX, base + 2));
    }
    lines.push_back(VerticalLine(*equilibriumX, planTop - 6, base + 2));
    if (!zeroX) {
      // Where the check gives no line, the equilibrium line is the one dimensioned.
      dimension(*equilibriumX, g.EquilibriumCText);
    }
    // Between the plan and the diagram beside the line, clear of the centre line and the
    // check's line.
    const QString caption = QString::fromUtf8(kEquilibriumLineCaption);
    const double y = (cy + kPlanHalfSpan + base) / 2;
    std::vector<TPlacedText> candidates = {
        PlaceCaption(caption, QPointF(*equilibriumX + 4, y), TAlign::alLeft),
        PlaceCaption(caption, QPointF(*equilibriumX - 4, y), TAlign::alRight)};
    for (const QRectF& line : lines) {
      candidates.push_back(PlaceCaption(caption, QPointF(line.right() + 1, y), TAlign::alLeft));
      candidates.push_back(PlaceCaption(caption, QPointF(line.left() - 1, y), TAlign::alRight));
    }
    texts.push_back(FirstClear(candidates, lines, texts));
    // The equilibrium's q below its own diagram, and below the check's q where they would meet.
    const QString text = PressureText(g.EquilibriumQText);
    std::vector<TPlacedText> places;
    for (double below = qDepth + 10; below < kDiagramDepth + 60; below += 6)
      places.push_back(PlaceLabel(text, QPointF(edgeX + 4, base + below), TAlign::alLeft));
    texts.push_back(FirstClear(places, lines, texts));
  }
  if (!zeroX && !equilibriumX && !g.FullContact) {
    texts.push_back(PlaceCaption(QString::fromUtf8(kPastCentreCaption),
                                 QPointF(kDrawingWidth / 2, base + 20), TAlign::alCentre));
  }
  if (paint)
    p.restore();
  return texts;
}

}  // namespace

void PaintFigure(QPainter& p, const TDirectionSection& direction) {
  Compose(direction, &p);
}

void PaintDirection(QPainter& p, const TDirectionSection& direction) {
  const std::vector<TPlacedText> texts = Compose(direction, &p);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const TPlacedText& text : texts)
    PaintText(p, text);
  p.restore();
}

std::vector<TDrawingText> DirectionTexts(const TDirectionSection& direction) {
  std::vector<TDrawingText> texts;
  for (const TPlacedText& text : Compose(direction, nullptr)) {
    QString whole;
    for (const TTextRun& run : text.Runs)
      whole += run.Text;
    texts.push_back({whole, text.Box});
  }
  return texts;
}

QImage RenderDirection(const TDirectionSection& direction) {
  QImage image(static_cast<int>(kDrawingWidth), static_cast<int>(kDrawingHeight),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintDirection(p, direction);
  return image;
}

QImage RenderDirections(const std::vector<TDirectionSection>& directions, double scale) {
  const double width =
      kDrawingWidth * static_cast<double>(std::max<std::size_t>(1, directions.size()));
  QImage image(static_cast<int>(std::ceil(width * scale)),
               static_cast<int>(std::ceil(kDrawingHeight * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale, scale);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    p.save();
    p.translate(kDrawingWidth * static_cast<double>(i), 0);
    PaintDirection(p, directions[i]);
    p.restore();
  }
  return image;
}

QByteArray DirectionsSvg(const std::vector<TDirectionSection>& directions, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  const double width =
      kDrawingWidth * static_cast<double>(std::max<std::size_t>(1, directions.size()));
  svg.setSize(QSize(static_cast<int>(width), static_cast<int>(kDrawingHeight)));
  svg.setViewBox(QRectF(0, 0, width, kDrawingHeight));
  svg.setTitle(title);
  svg.setResolution(96);
  QPainter p(&svg);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    p.save();
    p.translate(kDrawingWidth * static_cast<double>(i), 0);
    PaintDirection(p, directions[i]);
    p.restore();
  }
  p.end();
  return bytes;
}

namespace {

const QColor kMastFill(150, 150, 150);

TPlacedText PlaceSubscripted(const QString& symbol, const QString& subscript, const QString& rest,
                             QPointF anchor, TAlign align) {
  return Place({TTextRun{symbol}, TTextRun{subscript, true}, TTextRun{rest}}, anchor, align, false);
}

QString Metres(const std::string& text) {
  return Utf8(MetresLabel(text));
}

QPen SectionPen() {
  QPen section = OutlinePen();
  section.setStyle(Qt::DashDotLine);
  return section;
}

// The plan: the base, the mast, the cone's base at the bars' level (8.2.8) and the trapezoid Al
// whose ground pressure punches; or, where the cone leaves the base, the strip from the mast face
// to the loaded edge that the shear check of 8.2.9 takes.
std::vector<TPlacedText> ComposePunchingPlan(const TPunchingGeometry& g, const TPunchingFigure& f,
                                             QPainter* p) {
  std::vector<TPlacedText> texts;
  std::vector<QRectF> lines;
  const double cx = f.PlanX;
  const double cy = f.PlanY;
  const double r = f.PlanHalf;
  const double mast = f.PlanMastHalf;
  const double cone = f.PlanConeHalf;
  const double faceX = f.PlanFaceX;
  texts.push_back(PlaceCaption(Utf8(g.ConeOutside ? kShearPlanCaption : kPunchingPlanCaption),
                               QPointF(cx, 12), TAlign::alCentre));
  if (p != nullptr) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->fillRect(QRectF(0, 0, kDrawingWidth, kDrawingHeight), Qt::white);
    p->setPen(Qt::NoPen);
    p->setBrush(kPressedFill);
    if (g.ConeOutside) {
      p->drawRect(QRectF(QPointF(faceX, cy - r), QPointF(cx + r, cy + r)));
    } else {
      p->drawPolygon(QPolygonF({QPointF(cx + r, cy - r), QPointF(cx + r, cy + r),
                                QPointF(cx + cone, cy + cone), QPointF(cx + cone, cy - cone)}));
    }
    p->setBrush(Qt::NoBrush);
    p->setPen(OutlinePen());
    p->drawRect(QRectF(cx - r, cy - r, 2 * r, 2 * r));
    if (!g.ConeOutside) {
      p->setPen(HiddenPen());
      p->drawRect(QRectF(cx - cone, cy - cone, 2 * cone, 2 * cone));
    }
    p->setPen(OutlinePen());
    p->setBrush(kMastFill);
    p->drawRect(QRectF(cx - mast, cy - mast, 2 * mast, 2 * mast));
    p->setBrush(Qt::NoBrush);
    Line(*p, CentrePen(), QPointF(cx - r - 10, cy), QPointF(cx + r + 10, cy));
    Line(*p, CentrePen(), QPointF(cx, cy - r - 10), QPointF(cx, cy + r + 10));
    // The section I–I at the mast face on the loaded side, where 8.2.11 takes the moment.
    Line(*p, SectionPen(), QPointF(faceX, cy - r - 16), QPointF(faceX, cy + r + 8));
    Arrow(*p, QPointF(cx + r + 8, cy - r - 4), QPointF(cx + r + 44, cy - r - 4));
  }
  lines.push_back(VerticalLine(faceX, cy - r - 16, cy + r + 8));
  texts.push_back(
      PlaceLabel(QStringLiteral("M"), QPointF(cx + r + 26, cy - r - 14), TAlign::alCentre));
  texts.push_back(PlaceLabel(QStringLiteral("I"), QPointF(faceX, cy - r - 24), TAlign::alCentre));
  if (!g.ConeOutside && cone < r) {
    // Beside the plan, with a leader into the trapezoid, which may be too narrow for a letter.
    const QPointF inside(cx + (r + cone) / 2, cy - (r + cone) / 4);
    const QPointF label(cx + r + 14, cy - r / 2 - 6);
    if (p != nullptr)
      Line(*p, ThinPen(), inside, label - QPointF(2, -2));
    texts.push_back(PlaceSubscripted(QStringLiteral("A"), QStringLiteral("l"), QString(), label,
                                     TAlign::alLeft));
  }

  // The dimensions under the plan: the mast, the cone's base, the side.
  double lane = cy + r + 24;
  const auto extension = [&](double x, double from) {
    if (p != nullptr)
      Line(*p, ThinPen(), QPointF(x, from + 2), QPointF(x, lane + 4));
    lines.push_back(VerticalLine(x, from + 2, lane + 4));
  };
  const auto dimension = [&](double half, const QString& symbol, const QString& subscript,
                             const std::string& value, double from) {
    extension(cx - half, from);
    extension(cx + half, from);
    const QString rest = Metres(value);
    const double y = lane - 9;
    if (p != nullptr)
      Dimension(*p, QPointF(cx - half, lane), QPointF(cx + half, lane), 6.0);
    // Between the extension lines where it fits, else beyond the plan's side.
    texts.push_back(FirstClear(
        {PlaceSubscripted(symbol, subscript, rest, QPointF(cx, y), TAlign::alCentre),
         PlaceSubscripted(symbol, subscript, rest, QPointF(cx + r + 6, y), TAlign::alLeft),
         PlaceSubscripted(symbol, subscript, rest, QPointF(cx - r - 6, y), TAlign::alRight)},
        lines, texts));
    lane += 24;
  };
  dimension(mast, QStringLiteral("a"), QStringLiteral("t"), g.MastText, cy + mast);
  if (!g.ConeOutside)
    dimension(cone, QStringLiteral("a"), QStringLiteral("b"), g.ConeBaseText, cy + cone);
  dimension(r, QStringLiteral("b"), QString(), g.SideText, cy + r);
  // Below the dimensions, where no extension line runs.
  if (g.ConeOutside) {
    texts.push_back(
        PlaceCaption(Utf8(ConeOutsideCaption(g)), QPointF(cx, lane - 9), TAlign::alCentre));
  }
  if (p != nullptr)
    p->restore();
  return texts;
}

// The section along the moment: the slab with the mast on it, the bars' level, the cone's 45°
// faces from the mast's edges down to the bars, the section I–I at the mast face with the
// cantilever a1, and under the base the basic combination's pressure along a side, zero where the
// base has lifted off.
std::vector<TPlacedText> ComposePunchingSection(const TPunchingGeometry& g,
                                                const TPunchingFigure& f, QPainter* p) {
  std::vector<TPlacedText> texts;
  std::vector<QRectF> lines;
  // In the panel's own units: the whole drawing's less the plan's panel.
  const double cx = f.SectionX;
  const double half = f.SectionHalf;
  const double top = f.Top;
  const double bottom = f.Bottom;
  const double bars = f.Bars;
  const double mast = f.SectionMastHalf;
  const double edgeX = f.EdgeX;
  const double faceX = f.FaceX;
  const double base = f.PressureBase;
  const double diagram = f.Layout.PressureDepth;
  texts.push_back(PlaceCaption(Utf8(kPunchingSectionCaption), QPointF(cx, 12), TAlign::alCentre));

  const double run = f.ConeRun;
  const double endX = f.PressedEndX;
  if (p != nullptr) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->fillRect(QRectF(0, 0, kDrawingWidth, kDrawingHeight), Qt::white);
    p->setPen(OutlinePen());
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRectF(QPointF(cx - half, top), QPointF(edgeX, bottom)));
    p->setBrush(kMastFill);
    p->drawRect(QRectF(QPointF(cx - mast, top - 32), QPointF(faceX, top)));
    p->setBrush(Qt::NoBrush);
    Line(*p, HiddenPen(), QPointF(cx - half + 3, bars), QPointF(edgeX - 3, bars));
    Line(*p, ThinPen(), QPointF(cx - mast, top), QPointF(cx - mast - run, top + run));
    Line(*p, ThinPen(), QPointF(faceX, top), QPointF(faceX + run, top + run));
    Line(*p, CentrePen(), QPointF(cx, top - 40), QPointF(cx, base + 4));
    Line(*p, SectionPen(), QPointF(faceX, top - 40), QPointF(faceX, base + diagram + 8));
    Arrow(*p, QPointF(edgeX + 8, top - 36), QPointF(edgeX + 44, top - 36));
    // The pressure, drawn downward from the base line.
    Line(*p, ThinPen(), QPointF(cx - half, base), QPointF(edgeX, base));
    p->setPen(OutlinePen());
    p->setBrush(kPressedFill);
    p->drawPolygon(
        QPolygonF({QPointF(endX, base), QPointF(edgeX, base), QPointF(edgeX, base + f.EdgeDepth),
                   QPointF(endX, base + f.EndDepth)}));
    p->setBrush(Qt::NoBrush);
    Line(*p, ThinPen(), QPointF(faceX, base), QPointF(faceX, base + f.SectionDepth));
  }
  lines.push_back(VerticalLine(cx, top - 40, base + 4));
  lines.push_back(VerticalLine(faceX, top - 40, base + diagram + 8));
  texts.push_back(PlaceLabel(QStringLiteral("M"), QPointF(edgeX + 26, top - 46), TAlign::alCentre));
  texts.push_back(PlaceLabel(QStringLiteral("I"), QPointF(faceX, top - 48), TAlign::alCentre));

  // h on the far side, h0 on the loaded side.
  const double hX = f.HX;
  const double h0X = f.H0X;
  if (p != nullptr) {
    Line(*p, ThinPen(), QPointF(cx - half - 2, top), QPointF(hX - 4, top));
    Line(*p, ThinPen(), QPointF(cx - half - 2, bottom), QPointF(hX - 4, bottom));
    Dimension(*p, QPointF(hX, top), QPointF(hX, bottom), 6.0);
    Line(*p, ThinPen(), QPointF(edgeX + 2, top), QPointF(h0X + 4, top));
    Line(*p, ThinPen(), QPointF(edgeX + 2, bars), QPointF(h0X + 4, bars));
    Dimension(*p, QPointF(h0X, top), QPointF(h0X, bars), 6.0);
  }
  lines.push_back(VerticalLine(hX, top, bottom));
  lines.push_back(VerticalLine(h0X, top, bars));
  texts.push_back(FirstClear({PlaceLabel(QStringLiteral("h") + Metres(g.DepthText),
                                         QPointF(hX - 6, (top + bottom) / 2), TAlign::alRight),
                              PlaceLabel(QStringLiteral("h") + Metres(g.DepthText),
                                         QPointF(cx - half, top - 12), TAlign::alLeft)},
                             lines, texts));
  texts.push_back(
      FirstClear({PlaceSubscripted(QStringLiteral("h"), QStringLiteral("0"), Metres(g.H0Text),
                                   QPointF(h0X + 6, (top + bars) / 2), TAlign::alLeft),
                  PlaceSubscripted(QStringLiteral("h"), QStringLiteral("0"), Metres(g.H0Text),
                                   QPointF(edgeX - 4, bottom + 2 - (bottom - bars) / 2 - 14),
                                   TAlign::alRight)},
                 lines, texts));

  // The pressures: at the loaded edge, and at the section.
  const QString edgeText = Utf8(KilopascalLabel(g.EdgePressureText));
  const double edgeDepth = f.EdgeDepth;
  std::vector<TPlacedText> edgePlaces = {
      PlaceSubscripted(QStringLiteral("p"), QStringLiteral("max"), edgeText,
                       QPointF(edgeX + 4, base + edgeDepth / 2), TAlign::alLeft)};
  for (double below = edgeDepth + 10; below < diagram + 30; below += 6) {
    edgePlaces.push_back(PlaceSubscripted(QStringLiteral("p"), QStringLiteral("max"), edgeText,
                                          QPointF(edgeX + 4, base + below), TAlign::alRight));
  }
  texts.push_back(FirstClear(edgePlaces, lines, texts));
  const QString sectionText = QStringLiteral("p") + Utf8(KilopascalLabel(g.SectionPressureText));
  const double sectionDepth = f.SectionDepth;
  std::vector<TPlacedText> places;
  for (double below = sectionDepth + 10; below < diagram + 40; below += 6) {
    places.push_back(PlaceLabel(sectionText, QPointF(faceX - 4, base + below), TAlign::alRight));
    places.push_back(PlaceLabel(sectionText, QPointF(faceX + 4, base + below), TAlign::alLeft));
  }
  texts.push_back(FirstClear(places, lines, texts));

  // The cantilever a1 from the section to the loaded edge.
  const double lane = f.CantileverY;
  if (p != nullptr) {
    Line(*p, ThinPen(), QPointF(edgeX, base + edgeDepth + 2), QPointF(edgeX, lane + 4));
    Line(*p, ThinPen(), QPointF(faceX, base + diagram + 8), QPointF(faceX, lane + 4));
    Dimension(*p, QPointF(faceX, lane), QPointF(edgeX, lane), 6.0);
  }
  lines.push_back(VerticalLine(edgeX, base + edgeDepth + 2, lane + 4));
  lines.push_back(VerticalLine(faceX, base + diagram + 8, lane + 4));
  const QString a1 = Metres(g.CantileverText);
  texts.push_back(
      FirstClear({PlaceSubscripted(QStringLiteral("a"), QStringLiteral("1"), a1,
                                   QPointF((faceX + edgeX) / 2, lane - 9), TAlign::alCentre),
                  PlaceSubscripted(QStringLiteral("a"), QStringLiteral("1"), a1,
                                   QPointF(edgeX + 6, lane), TAlign::alLeft),
                  PlaceSubscripted(QStringLiteral("a"), QStringLiteral("1"), a1,
                                   QPointF(faceX - 6, lane), TAlign::alRight)},
                 lines, texts));
  if (p != nullptr)
    p->restore();
  return texts;
}

}  // namespace

namespace {

// Both panels, the section to the right of the plan; the texts in the whole drawing's units.
std::vector<TPlacedText> ComposePunching(const TPunchingGeometry& g, QPainter* p) {
  const TPunchingFigure figure = PunchingFigure(g);
  std::vector<TPlacedText> texts = ComposePunchingPlan(g, figure, p);
  if (p != nullptr) {
    p->save();
    p->translate(kDrawingWidth, 0);
  }
  for (TPlacedText text : ComposePunchingSection(g, figure, p)) {
    text.Anchor.rx() += kDrawingWidth;
    text.Box.translate(kDrawingWidth, 0);
    texts.push_back(std::move(text));
  }
  if (p != nullptr)
    p->restore();
  return texts;
}

}  // namespace

void PaintPunching(QPainter& p, const TPunchingGeometry& geometry) {
  const std::vector<TPlacedText> texts = ComposePunching(geometry, &p);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const TPlacedText& text : texts)
    PaintText(p, text);
  p.restore();
}

void PaintPunchingFigure(QPainter& p, const TPunchingGeometry& geometry) {
  ComposePunching(geometry, &p);
}

std::vector<TDrawingText> PunchingTexts(const TPunchingGeometry& geometry) {
  std::vector<TDrawingText> texts;
  for (const TPlacedText& text : ComposePunching(geometry, nullptr)) {
    QString whole;
    for (const TTextRun& run : text.Runs)
      whole += run.Text;
    texts.push_back({whole, text.Box});
  }
  return texts;
}

QImage RenderPunching(const TPunchingGeometry& geometry, double scale) {
  QImage image(static_cast<int>(std::ceil(kPunchingWidth * scale)),
               static_cast<int>(std::ceil(kPunchingHeight * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(scale, scale);
  PaintPunching(p, geometry);
  return image;
}

QByteArray PunchingSvg(const TPunchingGeometry& geometry, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(static_cast<int>(kPunchingWidth), static_cast<int>(kPunchingHeight)));
  svg.setViewBox(QRectF(0, 0, kPunchingWidth, kPunchingHeight));
  svg.setTitle(title);
  svg.setResolution(96);
  QPainter p(&svg);
  PaintPunching(p, geometry);
  p.end();
  return bytes;
}

}  // namespace cranebase::sheet
