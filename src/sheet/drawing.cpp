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

#include "core/arithmetic.h"
#include "core/number_text.h"
#include "core/report.h"
#include "graphics/drawing_kit.h"

namespace cranebase::sheet {
namespace {

using namespace graphics;

constexpr double kPlanHalfSpan = 75;  // drawing units from the centre to the loaded edge
constexpr double kPlanCentreY = 112;
constexpr double kDiagramBaseY = 220;
constexpr double kDiagramDepth = 50;
constexpr double kLabelSize = 12;
constexpr double kCaptionSize = 13;

const QColor kPressedFill(205, 205, 205);

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Chinese captions, filled as outlines like the labels so that a drawing carries no text that a
// PDF reader could mix into the sheet's lines.
void Caption(QPainter& p, const QString& text, QPointF anchor, TAlign align) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(static_cast<int>(kCaptionSize));
  const QFontMetricsF metrics(font);
  QPainterPath path;
  path.addText(0, 0, font, text);
  double left = anchor.x();
  const double width = metrics.horizontalAdvance(text);
  if (align == TAlign::alCentre)
    left -= width / 2;
  else if (align == TAlign::alRight)
    left -= width;
  p.save();
  p.translate(left, anchor.y() + metrics.capHeight() / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

// The plan outline in drawing units, the moment acting toward +x.
QPainterPath PlanPath(const TDirectionGeometry& g, const TDrawingLayout& layout) {
  const double s = layout.Axis.UnitsPerMetre;
  const double cx = layout.Axis.CentreX;
  const double cy = layout.PlanCentreY;
  const double l = g.HalfLength * s;
  const double w = g.HalfWidth * s;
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
      const double a = std::clamp(g.ArmWidth * s / 2, 0.0, l);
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

// The report's number forms. The report itself writes some values only as "c<0", and q_min and
// the equilibrium values not at all, so absurd sizes can bring values here that its truncation
// refuses; those are written in full.
QString LengthText(double x) {
  try {
    return Utf8(FormatLength(x));
  } catch (const EArithmeticFault&) {
    return Utf8(NumberToText(x));
  }
}

QString PressureNumber(double q) {
  try {
    return Utf8(FormatPressure(q));
  } catch (const EArithmeticFault&) {
    return Utf8(NumberToText(q));
  }
}

QString PressureText(double q) {
  return QStringLiteral("q=") + PressureNumber(q) + QStringLiteral(" kPa");
}

}  // namespace

TDrawingLayout DrawingLayout(const TDirectionGeometry& geometry) {
  TDrawingLayout layout;
  layout.Axis = FitAxis(kDrawingWidth / 2 - kPlanHalfSpan, 2 * kPlanHalfSpan, geometry.HalfLength);
  layout.PlanCentreY = kPlanCentreY;
  layout.DiagramBaseY = kDiagramBaseY;
  layout.DiagramDepth = kDiagramDepth;
  layout.DimensionY = kDiagramBaseY + kDiagramDepth + 22;
  return layout;
}

void PaintDirection(QPainter& p, const TDirectionSection& direction) {
  const TDirectionGeometry& g = direction.Geometry;
  const TDrawingLayout layout = DrawingLayout(g);
  const double cx = layout.Axis.CentreX;
  const double cy = layout.PlanCentreY;
  const double edgeX = OffsetToX(layout.Axis, -g.HalfLength);
  const double farX = OffsetToX(layout.Axis, g.HalfLength);
  const double planTop = cy - kPlanHalfSpan;
  const double base = layout.DiagramBaseY;

  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(QRectF(0, 0, kDrawingWidth, kDrawingHeight), Qt::white);
  Caption(p, Utf8(direction.Title), QPointF(kDrawingWidth / 2, 12), TAlign::alCentre);

  // Plan with the pressed area shaded.
  const QPainterPath plan = PlanPath(g, layout);
  const std::optional<double> zeroX = ZeroLineX(layout.Axis, g);
  std::optional<double> equilibriumX;
  if (g.Equilibrium)
    equilibriumX = OffsetToX(layout.Axis, g.Equilibrium->C);
  std::optional<QPainterPath> pressed;
  if (g.FullContact)
    pressed = plan;
  else if (zeroX && !g.Equilibrium)
    pressed = PressedPath(plan, *zeroX);
  else if (equilibriumX)
    pressed = PressedPath(plan, *equilibriumX);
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
  Label(p, QStringLiteral("M"), QPointF(edgeX + 26, planTop - 14), TAlign::alCentre, kLabelSize);

  // Pressure along the axis, drawn downward from the base line.
  double largest = std::max(std::fabs(g.Q), g.FullContact ? std::fabs(g.QMin) : 0.0);
  if (g.Equilibrium)
    largest = std::max(largest, std::fabs(g.Equilibrium->Q));
  const auto depth = [&](double q) {
    return largest > 0 && std::isfinite(q) ? kDiagramDepth * q / largest : 0.0;
  };
  Line(p, ThinPen(), QPointF(farX, base), QPointF(edgeX, base));
  p.setPen(OutlinePen());
  p.setBrush(kPressedFill);
  if (g.FullContact) {
    p.drawPolygon(
        QPolygonF({QPointF(farX, base), QPointF(edgeX, base), QPointF(edgeX, base + depth(g.Q)),
                   QPointF(farX, base + depth(g.QMin))}));
    Label(p, PressureText(g.Q), QPointF(edgeX + 4, base + depth(g.Q) / 2), TAlign::alLeft,
          kLabelSize);
    Label(p,
          {TTextRun{QStringLiteral("q")}, TTextRun{QStringLiteral("min"), true},
           TTextRun{QStringLiteral("=") + PressureNumber(g.QMin) + QStringLiteral(" kPa")}},
          QPointF(farX - 4, base + depth(g.QMin) / 2), TAlign::alRight, kLabelSize);
    Caption(p,
            QStringLiteral("全截面受压，c=") + LengthText(g.C) +
                QStringLiteral(" m（零应力线在基础以外）"),
            QPointF(kDrawingWidth / 2, layout.DimensionY), TAlign::alCentre);
  } else if (zeroX) {
    p.drawPolygon(QPolygonF(
        {QPointF(*zeroX, base), QPointF(edgeX, base), QPointF(edgeX, base + depth(g.Q))}));
    Label(p, PressureText(g.Q), QPointF(edgeX + 4, base + depth(g.Q) / 2), TAlign::alLeft,
          kLabelSize);
    // c from the centre to the line, on the far side when c > 0.
    const double y = layout.DimensionY;
    Line(p, ThinPen(), QPointF(*zeroX, base + 2), QPointF(*zeroX, y + 4));
    Dimension(p, QPointF(*zeroX, y), QPointF(cx, y), 6.0);
    Label(p, QStringLiteral("c=") + LengthText(g.C) + QStringLiteral(" m"),
          QPointF((*zeroX + cx) / 2, y - 9), TAlign::alCentre, kLabelSize);
  }
  p.setBrush(Qt::NoBrush);
  if (zeroX) {
    Line(p, LinePen(kZeroLineColour, false), QPointF(*zeroX, planTop - 6),
         QPointF(*zeroX, base + 2));
  }
  if (equilibriumX) {
    const double qDepth = depth(g.Equilibrium->Q);
    p.setPen(LinePen(kEquilibriumLineColour, true));
    p.drawPolygon(QPolygonF(
        {QPointF(*equilibriumX, base), QPointF(edgeX, base), QPointF(edgeX, base + qDepth)}));
    p.drawLine(QPointF(*equilibriumX, planTop - 6), QPointF(*equilibriumX, base + 2));
    // Between the plan and the diagram, beside the line, clear of the title above the plan.
    Caption(p, QStringLiteral("平衡条件零应力线"),
            QPointF(*equilibriumX + 4, (cy + kPlanHalfSpan + base) / 2), TAlign::alLeft);
    if (!zeroX) {
      // Where the check gives no line, the equilibrium line is the one dimensioned.
      const double y = layout.DimensionY;
      Line(p, ThinPen(), QPointF(*equilibriumX, base + 2), QPointF(*equilibriumX, y + 4));
      Dimension(p, QPointF(*equilibriumX, y), QPointF(cx, y), 6.0);
      Label(p, QStringLiteral("c=") + LengthText(g.Equilibrium->C) + QStringLiteral(" m"),
            QPointF((*equilibriumX + cx) / 2, y - 9), TAlign::alCentre, kLabelSize);
    }
    Label(p, PressureText(g.Equilibrium->Q), QPointF(edgeX + 4, base + qDepth + 10), TAlign::alLeft,
          kLabelSize);
  }
  if (!zeroX && !equilibriumX && !g.FullContact) {
    Caption(p, QStringLiteral("零应力线已越过基础中心"), QPointF(kDrawingWidth / 2, base + 20),
            TAlign::alCentre);
  }
  p.restore();
}

QImage RenderDirection(const TDirectionSection& direction) {
  QImage image(static_cast<int>(kDrawingWidth), static_cast<int>(kDrawingHeight),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintDirection(p, direction);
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

}  // namespace cranebase::sheet
