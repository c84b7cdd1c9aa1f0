#include "graphics/drawing_kit.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace cranebase::graphics {
namespace {

// Line weights: outlines of bodies a little heavier than dimension and construction lines.
constexpr double kOutlineWidth = 1.4;
constexpr double kThinWidth = 1.0;

}  // namespace

QPen OutlinePen() {
  // Round joins: mitres would poke out as spikes at the sharp corners of oblique faces.
  QPen pen(Qt::black, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return pen;
}

QPen ThinPen() {
  return QPen(Qt::black, kThinWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPen HiddenPen() {
  QPen pen(Qt::black, kThinWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setDashPattern({3.0, 2.5});
  return pen;
}

QPen CentrePen() {
  QPen pen(Qt::black, kThinWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setDashPattern({9.0, 2.5, 2.0, 2.5});
  return pen;
}

void Line(QPainter& p, const QPen& pen, QPointF a, QPointF b) {
  p.setPen(pen);
  p.drawLine(a, b);
}

void Arrowhead(QPainter& p, QPointF tip, QPointF from, double length, double halfWidth) {
  QLineF axis(tip, from);
  const double reach = axis.length();
  if (reach <= 0.0) {
    return;
  }
  const QPointF unit = (from - tip) / reach;
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip + unit * length;
  QPolygonF head;
  head << tip << base + normal * halfWidth << base - normal * halfWidth;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(head);
  p.setBrush(Qt::NoBrush);
}

void Dimension(QPainter& p, QPointF a, QPointF b, double arrow) {
  Line(p, ThinPen(), a, b);
  Arrowhead(p, a, b, arrow);
  Arrowhead(p, b, a, arrow);
}

void Arrow(QPainter& p, QPointF from, QPointF to, double arrow, double halfWidth) {
  const QLineF shaft(from, to);
  const QPointF stop = to + (from - to) / shaft.length() * (arrow * 0.8);
  Line(p, ThinPen(), from, stop);
  Arrowhead(p, to, from, arrow, halfWidth);
}

QFont LabelFont(double pixelSize) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setItalic(true);
  // Unhinted outlines: the letters come out the same whatever the hinting setup of the machine.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
  font.setKerning(false);
  return font;
}

void Label(QPainter& p, std::initializer_list<TTextRun> runs, QPointF anchor, TAlign align,
           double pixelSize) {
  const QFont mainFont = LabelFont(pixelSize);
  const QFont subFont = LabelFont(std::round(pixelSize * 0.72));
  const QFontMetricsF mainMetrics(mainFont);
  const QFontMetricsF subMetrics(subFont);
  const double subDrop = pixelSize * 0.28;

  QPainterPath path;
  double x = 0.0;
  for (const TTextRun& run : runs) {
    if (run.Subscript) {
      path.addText(QPointF(x, subDrop), subFont, run.Text);
      x += subMetrics.horizontalAdvance(run.Text);
    } else {
      path.addText(QPointF(x, 0.0), mainFont, run.Text);
      x += mainMetrics.horizontalAdvance(run.Text);
    }
  }
  double left = anchor.x();
  if (align == TAlign::alCentre) {
    left -= x / 2.0;
  } else if (align == TAlign::alRight) {
    left -= x;
  }
  const double baseline = anchor.y() + mainMetrics.capHeight() / 2.0;
  p.save();
  p.translate(left - 0.5, baseline - 0.5);  // undo the half-pixel shift: outlines need none
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

void Label(QPainter& p, const QString& text, QPointF anchor, TAlign align, double pixelSize) {
  Label(p, {TTextRun{text, false}}, anchor, align, pixelSize);
}

}  // namespace cranebase::graphics
