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

void Arrowhead(QPainter& p, QPointF tip, QPointF from, double length, double half_width) {
  QLineF axis(tip, from);
  const double reach = axis.length();
  if (reach <= 0.0) {
    return;
  }
  const QPointF unit = (from - tip) / reach;
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip + unit * length;
  QPolygonF head;
  head << tip << base + normal * half_width << base - normal * half_width;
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

void Arrow(QPainter& p, QPointF from, QPointF to, double arrow, double half_width) {
  const QLineF shaft(from, to);
  const QPointF stop = to + (from - to) / shaft.length() * (arrow * 0.8);
  Line(p, ThinPen(), from, stop);
  Arrowhead(p, to, from, arrow, half_width);
}

QFont LabelFont(double pixel_size) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(static_cast<int>(pixel_size));
  font.setItalic(true);
  // Unhinted outlines: the letters come out the same whatever the hinting setup of the machine.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
  font.setKerning(false);
  return font;
}

void Label(QPainter& p, std::initializer_list<TextRun> runs, QPointF anchor, Align align,
           double pixel_size) {
  const QFont main_font = LabelFont(pixel_size);
  const QFont sub_font = LabelFont(std::round(pixel_size * 0.72));
  const QFontMetricsF main_metrics(main_font);
  const QFontMetricsF sub_metrics(sub_font);
  const double sub_drop = pixel_size * 0.28;

  QPainterPath path;
  double x = 0.0;
  for (const TextRun& run : runs) {
    if (run.subscript) {
      path.addText(QPointF(x, sub_drop), sub_font, run.text);
      x += sub_metrics.horizontalAdvance(run.text);
    } else {
      path.addText(QPointF(x, 0.0), main_font, run.text);
      x += main_metrics.horizontalAdvance(run.text);
    }
  }
  double left = anchor.x();
  if (align == Align::kCentre) {
    left -= x / 2.0;
  } else if (align == Align::kRight) {
    left -= x;
  }
  const double baseline = anchor.y() + main_metrics.capHeight() / 2.0;
  p.save();
  p.translate(left - 0.5, baseline - 0.5);  // undo the half-pixel shift: outlines need none
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

void Label(QPainter& p, const QString& text, QPointF anchor, Align align, double pixel_size) {
  Label(p, {TextRun{text, false}}, anchor, align, pixel_size);
}

}  // namespace cranebase::graphics
