#include "graphics/pictures.h"

#include "graphics/drawing_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace cranebase::graphics {
namespace {

// 96 dpi. Fixed so that a saved picture does not depend on the screen of the machine that drew it.
constexpr int kDotsPerMeter = 3780;

// Cabinet projection: depth drawn at half length, receding up and to the right at 45 degrees.
const double kDepthStep = 0.5 * std::sqrt(0.5);

QImage BlankPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

void PrepareSheet(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // Integer coordinates then fall on pixel centres, which keeps one-pixel lines sharp.
  p.translate(0.5, 0.5);
  p.setBrush(Qt::NoBrush);
}

// A polygon face of a body, filled white so that it hides whatever was drawn behind it.
void Face(QPainter& p, const QPolygonF& outline) {
  p.setPen(OutlinePen());
  p.setBrush(Qt::white);
  p.drawPolygon(outline);
  p.setBrush(Qt::NoBrush);
}

// Oblique view: x to the right, y away from the viewer, z up; one model unit is one pixel.
struct ObliqueView {
  QPointF origin;
  QPointF operator()(double x, double y, double z) const {
    return QPointF(origin.x() + x + y * kDepthStep, origin.y() - z - y * kDepthStep);
  }
};

// Box with its visible faces (front, right, top) drawn over what lies behind it.
void Box(QPainter& p, const ObliqueView& v, double x0, double y0, double z0, double x1, double y1,
         double z1) {
  Face(p, QPolygonF({v(x0, y0, z0), v(x1, y0, z0), v(x1, y0, z1), v(x0, y0, z1)}));
  Face(p, QPolygonF({v(x1, y0, z0), v(x1, y1, z0), v(x1, y1, z1), v(x1, y0, z1)}));
  Face(p, QPolygonF({v(x0, y0, z1), v(x1, y0, z1), v(x1, y1, z1), v(x0, y1, z1)}));
}

constexpr double kFoundationLabelSize = 15.0;

// ---------------------------------------------------------------------------------------------
// Square block

QImage SquareBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const double b = 164.0;
  const double h = 78.0;
  const ObliqueView v{QPointF(44.0, 166.0)};

  Box(p, v, 0, 0, 0, b, b, h);
  // Edges meeting at the hidden back-left-bottom corner, dashed over the faces that hide them.
  p.setPen(HiddenPen());
  p.drawLine(v(0, b, 0), v(b, b, 0));
  p.drawLine(v(0, b, 0), v(0, 0, 0));
  p.drawLine(v(0, b, 0), v(0, b, h));

  // b×b across the middle of the top face.
  const QPointF left = v(0, b / 2, h);
  const QPointF right = v(b, b / 2, h);
  Dimension(p, left, right);
  Label(p, QString::fromUtf8("b\u00d7b"), (left + right) / 2.0 - QPointF(0, 11), Align::kCentre,
        kFoundationLabelSize);

  // h at the left of the front face.
  const QPointF top = v(0, 0, h);
  const QPointF bottom = v(0, 0, 0);
  const double dim_x = top.x() - 19.0;
  Line(p, ThinPen(), top - QPointF(3, 0), QPointF(dim_x - 4, top.y()));
  Line(p, ThinPen(), bottom - QPointF(3, 0), QPointF(dim_x - 4, bottom.y()));
  Dimension(p, QPointF(dim_x, top.y()), QPointF(dim_x, bottom.y()));
  Label(p, QStringLiteral("h"), QPointF(dim_x - 6, (top.y() + bottom.y()) / 2), Align::kRight,
        kFoundationLabelSize);
  return image;
}

// ---------------------------------------------------------------------------------------------
// Circular block

QImage CircularBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const double cx = 152.0;
  const double rx = 94.0;
  const double ry = 31.0;
  const double top_y = 58.0;
  const double bottom_y = 142.0;
  const QRectF top_ellipse(cx - rx, top_y - ry, 2 * rx, 2 * ry);
  const QRectF bottom_ellipse(cx - rx, bottom_y - ry, 2 * rx, 2 * ry);

  // Back half of the base circle is hidden.
  p.setPen(HiddenPen());
  p.drawArc(bottom_ellipse, 0, 180 * 16);
  p.setPen(OutlinePen());
  p.drawArc(bottom_ellipse, 180 * 16, 180 * 16);
  p.drawLine(QPointF(cx - rx, top_y), QPointF(cx - rx, bottom_y));
  p.drawLine(QPointF(cx + rx, top_y), QPointF(cx + rx, bottom_y));
  p.drawEllipse(top_ellipse);

  // Axis of the cylinder.
  Line(p, CentrePen(), QPointF(cx, top_y - ry - 8), QPointF(cx, bottom_y + ry + 8));

  // d across the top face.
  Dimension(p, QPointF(cx - rx, top_y), QPointF(cx + rx, top_y));
  Label(p, QStringLiteral("d"), QPointF(cx - 24, top_y - 10), Align::kCentre, kFoundationLabelSize);

  // h at the left side.
  const double dim_x = cx - rx - 20.0;
  Line(p, ThinPen(), QPointF(cx - rx - 3, top_y), QPointF(dim_x - 4, top_y));
  Line(p, ThinPen(), QPointF(cx - rx - 3, bottom_y), QPointF(dim_x - 4, bottom_y));
  Dimension(p, QPointF(dim_x, top_y), QPointF(dim_x, bottom_y));
  Label(p, QStringLiteral("h"), QPointF(dim_x - 6, (top_y + bottom_y) / 2), Align::kRight,
        kFoundationLabelSize);
  return image;
}

// ---------------------------------------------------------------------------------------------
// Cross-shaped base, optionally with ballast blocks on the ends of its arms

struct CrossGeometry {
  double half_length;  // b / 2
  double half_width;   // a / 2
  double height;       // h
};

// Draws the cross with the centre of its base at the view origin. Faces that face the viewer are
// painted from the back to the front, the top last, so that nearer faces hide farther ones.
void CrossBody(QPainter& p, const ObliqueView& v, const CrossGeometry& g) {
  const double q = g.half_length;
  const double s = g.half_width;
  const double h = g.height;
  auto side = [&](double x0, double y0, double x1, double y1) {
    Face(p, QPolygonF({v(x0, y0, 0), v(x1, y1, 0), v(x1, y1, h), v(x0, y0, h)}));
  };
  side(s, s, s, q);      // right side of the back arm
  side(-q, -s, -s, -s);  // front of the left arm
  side(q, -s, q, s);     // end of the right arm
  side(s, -s, q, -s);    // front of the right arm
  side(s, -q, s, -s);    // right side of the front arm
  side(-s, -q, s, -q);   // end of the front arm
  Face(p, QPolygonF({v(q, -s, h), v(q, s, h), v(s, s, h), v(s, q, h), v(-s, q, h), v(-s, s, h),
                     v(-q, s, h), v(-q, -s, h), v(-s, -s, h), v(-s, -q, h), v(s, -q, h),
                     v(s, -s, h)}));
}

// Dimensions a (front arm) and b (tip to tip) below the cross, h (and f) at its left end.
void CrossDimensions(QPainter& p, const ObliqueView& v, const CrossGeometry& g,
                     double ballast_height, QPointF ballast_inset = QPointF()) {
  const double q = g.half_length;
  const double s = g.half_width;
  const double h = g.height;

  const QPointF arm_left = v(-s, -q, 0);
  const QPointF arm_right = v(s, -q, 0);
  const double a_y = arm_left.y() + 17.0;
  Line(p, ThinPen(), arm_left + QPointF(0, 3), QPointF(arm_left.x(), a_y + 4));
  Line(p, ThinPen(), arm_right + QPointF(0, 3), QPointF(arm_right.x(), a_y + 4));
  Dimension(p, QPointF(arm_left.x(), a_y), QPointF(arm_right.x(), a_y));
  Label(p, QStringLiteral("a"), QPointF((arm_left.x() + arm_right.x()) / 2, a_y - 8),
        Align::kCentre, kFoundationLabelSize);

  const QPointF tip_left = v(-q, -s, 0);
  const QPointF tip_right = v(q, -s, 0);
  const double b_y = a_y + 22.0;
  Line(p, ThinPen(), tip_left + QPointF(0, 3), QPointF(tip_left.x(), b_y + 4));
  Line(p, ThinPen(), tip_right + QPointF(0, 3), QPointF(tip_right.x(), b_y + 4));
  Dimension(p, QPointF(tip_left.x(), b_y), QPointF(tip_right.x(), b_y));
  Label(p, QStringLiteral("b"), QPointF((tip_left.x() + tip_right.x()) / 2, b_y - 8),
        Align::kCentre, kFoundationLabelSize);

  const QPointF base = v(-q, -s, 0);
  const QPointF top = v(-q, -s, h);
  const double dim_x = base.x() - 18.0;
  Line(p, ThinPen(), base - QPointF(3, 0), QPointF(dim_x - 4, base.y()));
  Line(p, ThinPen(), top - QPointF(3, 0), QPointF(dim_x - 4, top.y()));
  Dimension(p, QPointF(dim_x, top.y()), QPointF(dim_x, base.y()));
  Label(p, QStringLiteral("h"), QPointF(dim_x - 5, (top.y() + base.y()) / 2), Align::kRight,
        kFoundationLabelSize);
  if (ballast_height > 0.0) {
    const QPointF crown = v(-q + ballast_inset.x(), -s + ballast_inset.y(), h + ballast_height);
    Line(p, ThinPen(), crown - QPointF(3, 0), QPointF(dim_x - 4, crown.y()));
    Dimension(p, QPointF(dim_x, crown.y()), QPointF(dim_x, top.y()));
    Label(p, QStringLiteral("f"), QPointF(dim_x - 5, (crown.y() + top.y()) / 2), Align::kRight,
          kFoundationLabelSize);
  }
}

QImage CrossBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const CrossGeometry g{100.0, 30.0, 44.0};
  const ObliqueView v{QPointF(155.0, 103.0)};
  CrossBody(p, v, g);
  CrossDimensions(p, v, g, 0.0);
  return image;
}

QImage BallastBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const CrossGeometry g{94.0, 28.0, 32.0};
  const double f = 21.0;       // height of the ballast blocks
  const double length = 30.0;  // length of a ballast block along its arm
  const double inset = 5.0;    // the blocks stand back from the edges of the arms
  const ObliqueView v{QPointF(152.0, 112.0)};
  CrossBody(p, v, g);
  const double q = g.half_length - inset;
  const double s = g.half_width - inset;
  const double h = g.height;
  // Back, left, right, front: each block may hide parts of the ones drawn before it.
  Box(p, v, -s, q - length, h, s, q, h + f);
  Box(p, v, -q, -s, h, -q + length, s, h + f);
  Box(p, v, q - length, -s, h, q, s, h + f);
  Box(p, v, -s, -q, h, s, -q + length, h + f);
  CrossDimensions(p, v, g, f, QPointF(inset, inset));
  return image;
}

// ---------------------------------------------------------------------------------------------
// Tower crane on its foundation, with the loads and the ground-pressure diagram

constexpr double kCraneLabelSize = 12.0;
constexpr double kCraneArrow = 5.5;

// Zig-zag lattice between two horizontal chords, from x0 to x1.
void Lattice(QPainter& p, double x0, double x1, double top, double bottom, double pitch) {
  p.setPen(ThinPen());
  const int panels = static_cast<int>(std::lround((x1 - x0) / pitch));
  const double step = (x1 - x0) / panels;
  for (int i = 0; i < panels; ++i) {
    const double xa = x0 + i * step;
    const bool down = i % 2 == 0;
    p.drawLine(QPointF(xa, down ? top : bottom), QPointF(xa + step, down ? bottom : top));
  }
}

// Short strokes under a ground line from x0 to x1.
void GroundHatch(QPainter& p, double x0, double x1, double y) {
  Line(p, OutlinePen(), QPointF(x0, y), QPointF(x1, y));
  p.setPen(ThinPen());
  for (double x = x0 + 2.0; x + 5.0 <= x1; x += 6.0) {
    p.drawLine(QPointF(x + 5.0, y + 1.0), QPointF(x, y + 6.0));
  }
}

QImage Crane() {
  QImage image = BlankPicture(kCranePictureWidth, kCranePictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const double xc = 112.0;  // axis of the mast
  const double mast = 7.0;  // half width of the mast
  const double apex_y = 7.0;
  const double chord_top = 36.0;
  const double chord_bottom = 45.0;
  const double jib_tip = 265.0;
  const double counter_end = 36.0;
  const double base_top = 160.0;  // top of the foundation, also the ground level
  const double base_bottom = 184.0;
  const double half_b = 56.0;

  // Tower head and its ties to the jib and the counter-jib.
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chord_top), QPointF(xc, apex_y));
  p.drawLine(QPointF(xc + mast, chord_top), QPointF(xc, apex_y));
  p.setPen(ThinPen());
  p.drawLine(QPointF(xc - 3.5, chord_top - 14.5), QPointF(xc + 3.5, chord_top - 14.5));
  p.drawLine(QPointF(xc, apex_y), QPointF(xc + 118.0, chord_top));
  p.drawLine(QPointF(xc, apex_y), QPointF(counter_end + 4.0, chord_top));

  // Jib: two chords with a zig-zag lattice, closed at the tip.
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chord_top), QPointF(jib_tip, chord_top));
  p.drawLine(QPointF(xc + mast, chord_bottom), QPointF(jib_tip, chord_bottom));
  p.drawLine(QPointF(jib_tip, chord_top), QPointF(jib_tip, chord_bottom));
  Lattice(p, xc + mast, jib_tip, chord_top, chord_bottom, 9.0);

  // Counter-jib with its counterweight.
  const double counter_bottom = 41.0;
  p.setPen(OutlinePen());
  p.drawLine(QPointF(counter_end, chord_top), QPointF(xc - mast, chord_top));
  p.drawLine(QPointF(counter_end, counter_bottom), QPointF(xc - mast, counter_bottom));
  p.drawLine(QPointF(counter_end, chord_top), QPointF(counter_end, counter_bottom));
  Lattice(p, counter_end, xc - mast, chord_top, counter_bottom, 7.0);
  const QRectF weight(counter_end + 2.0, counter_bottom, 18.0, 20.0);
  Face(p, QPolygonF(weight));
  p.setPen(ThinPen());
  for (double d = 4.0; d < weight.width() + weight.height(); d += 4.0) {
    QLineF stroke(weight.left() + std::max(0.0, d - weight.height()),
                  weight.top() + std::min(d, weight.height()),
                  weight.left() + std::min(d, weight.width()),
                  weight.top() + std::max(0.0, d - weight.width()));
    p.drawLine(stroke);
  }

  // Mast with its lattice, standing on a base plate.
  const double slewing_y = 52.0;
  const double mast_top = 60.0;
  const double plate_y = base_top - 3.0;
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chord_top), QPointF(xc - mast, plate_y));
  p.drawLine(QPointF(xc + mast, chord_bottom), QPointF(xc + mast, plate_y));
  p.drawRect(QRectF(xc - 10.0, plate_y, 20.0, 3.0));
  p.drawRect(QRectF(xc - 9.5, slewing_y, 19.0, 4.0));
  {
    p.setPen(ThinPen());
    const int panels = 7;
    const double step = (plate_y - mast_top) / panels;
    for (int i = 0; i <= panels; ++i) {
      const double y = mast_top + i * step;
      p.drawLine(QPointF(xc - mast, y), QPointF(xc + mast, y));
      if (i < panels) {
        const bool rising = i % 2 == 0;
        p.drawLine(QPointF(xc - mast, rising ? y + step : y),
                   QPointF(xc + mast, rising ? y : y + step));
      }
    }
  }

  // Cab beside the top of the mast.
  Face(p, QPolygonF(QRectF(xc + mast, chord_bottom + 1.0, 13.0, 13.0)));
  p.setPen(ThinPen());
  p.drawRect(QRectF(xc + mast + 5.0, chord_bottom + 3.5, 5.5, 5.0));

  // Trolley, ropes and hook.
  const double trolley_x = 214.0;
  Face(p, QPolygonF(QRectF(trolley_x - 6.0, chord_bottom, 12.0, 4.0)));
  p.setPen(ThinPen());
  p.drawLine(QPointF(trolley_x - 3.0, chord_bottom + 4.0), QPointF(trolley_x - 3.0, 84.0));
  p.drawLine(QPointF(trolley_x + 3.0, chord_bottom + 4.0), QPointF(trolley_x + 3.0, 84.0));
  Face(p, QPolygonF(QRectF(trolley_x - 5.0, 84.0, 10.0, 7.0)));
  p.setPen(OutlinePen());
  QPainterPath hook;
  hook.moveTo(trolley_x, 91.0);
  hook.lineTo(trolley_x, 96.0);
  hook.arcTo(QRectF(trolley_x - 6.0, 93.0, 6.0, 6.0), 0.0, -220.0);
  p.drawPath(hook);

  // Ground at the level of the foundation's top, and the foundation block.
  GroundHatch(p, 4.0, xc - half_b, base_top);
  GroundHatch(p, xc + half_b, 268.0, base_top);
  Face(p, QPolygonF(QRectF(xc - half_b, base_top, 2 * half_b, base_bottom - base_top)));

  // Loads at the top of the foundation: M, Fh and Fv = F1 + F2; Fg at the block's centre.
  {
    const QRectF circle(xc - 24.0, base_top - 34.0, 48.0, 48.0);
    QPainterPath arc;
    arc.arcMoveTo(circle, 160.0);
    arc.arcTo(circle, 160.0, -138.0);
    p.setPen(ThinPen());
    p.drawPath(arc);
    const QPointF end = arc.currentPosition();
    QPointF before;
    {
      QPainterPath probe;
      probe.arcMoveTo(circle, 32.0);
      before = probe.currentPosition();
    }
    Arrowhead(p, end + (end - before) * 0.35, before, kCraneArrow, 2.0);
    Label(p, QStringLiteral("M"), QPointF(xc + 21.0, base_top - 36.0), Align::kLeft,
          kCraneLabelSize);
  }
  Arrow(p, QPointF(xc + mast + 3.0, base_top - 5.0), QPointF(xc + 52.0, base_top - 5.0),
        kCraneArrow, 2.0);
  Label(p, {TextRun{QStringLiteral("F")}, TextRun{QStringLiteral("h"), true}},
        QPointF(xc + 44.0, base_top - 17.0), Align::kRight, kCraneLabelSize);
  const double fv_x = xc - 36.0;
  Arrow(p, QPointF(fv_x, base_top - 50.0), QPointF(fv_x, base_top - 1.0), kCraneArrow, 2.0);
  Label(p,
        {TextRun{QStringLiteral("F")}, TextRun{QStringLiteral("v"), true},
         TextRun{QStringLiteral("=F")}, TextRun{QStringLiteral("1"), true},
         TextRun{QStringLiteral("+F")}, TextRun{QStringLiteral("2"), true}},
        QPointF(fv_x - 4.0, base_top - 38.0), Align::kRight, kCraneLabelSize);
  Arrow(p, QPointF(xc, base_top + 4.0), QPointF(xc, base_bottom - 2.0), kCraneArrow, 2.0);
  Label(p, {TextRun{QStringLiteral("F")}, TextRun{QStringLiteral("g"), true}},
        QPointF(xc + 4.0, (base_top + base_bottom) / 2.0), Align::kLeft, kCraneLabelSize);

  // Ground pressure under the base: a triangle from the zero-pressure line to the peak q at the
  // loaded edge. Its resultant lies at e from the centre, a third of l from the edge.
  const double right = xc + half_b;
  const double e = 24.0;
  const double l = 3.0 * (half_b - e);
  const double zero_x = right - l;
  const double q_depth = 24.0;
  p.setPen(OutlinePen());
  p.drawPolygon(QPolygonF({QPointF(zero_x, base_bottom), QPointF(right, base_bottom),
                           QPointF(right, base_bottom + q_depth)}));
  auto depth_at = [&](double x) { return base_bottom + q_depth * (x - zero_x) / l; };
  const double qx_x = xc + 36.0;
  Line(p, ThinPen(), QPointF(qx_x, base_bottom), QPointF(qx_x, depth_at(qx_x)));
  Label(p, {TextRun{QStringLiteral("q")}, TextRun{QStringLiteral("x"), true}},
        QPointF(qx_x + 1.0, depth_at(qx_x) + 8.0), Align::kCentre, kCraneLabelSize);
  Label(p, QStringLiteral("q"), QPointF(right + 4.0, base_bottom + q_depth / 2.0), Align::kLeft,
        kCraneLabelSize);

  // Centre line, and the dimensions c, e (first row) and l (second row).
  const double row1 = 216.0;
  const double row2 = 231.0;
  Line(p, CentrePen(), QPointF(xc, base_bottom + 2.0), QPointF(xc, row1 + 4.0));
  Line(p, ThinPen(), QPointF(xc + e, depth_at(xc + e) + 2.0), QPointF(xc + e, row1 + 4.0));
  Line(p, ThinPen(), QPointF(zero_x, base_bottom + 2.0), QPointF(zero_x, row2 + 4.0));
  Line(p, ThinPen(), QPointF(right, base_bottom + q_depth + 2.0), QPointF(right, row2 + 4.0));
  Dimension(p, QPointF(zero_x, row1), QPointF(xc, row1), kCraneArrow);
  Dimension(p, QPointF(xc, row1), QPointF(xc + e, row1), kCraneArrow);
  Dimension(p, QPointF(zero_x, row2), QPointF(right, row2), kCraneArrow);
  Label(p, QStringLiteral("c"), QPointF((zero_x + xc) / 2.0, row1 - 6.0), Align::kCentre,
        kCraneLabelSize);
  Label(p, QStringLiteral("e"), QPointF(xc + e / 2.0, row1 - 6.0), Align::kCentre, kCraneLabelSize);
  Label(p, QStringLiteral("l"), QPointF((zero_x + right) / 2.0, row2 - 6.0), Align::kCentre,
        kCraneLabelSize);
  return image;
}

}  // namespace

QImage DrawSquareBlockPicture() {
  return SquareBlock();
}
QImage DrawCranePicture() {
  return Crane();
}
QImage DrawSquareFoundationPicture() {
  return SquareBlock();
}
QImage DrawCircularFoundationPicture() {
  return CircularBlock();
}
QImage DrawCrossFoundationPicture() {
  return CrossBlock();
}
QImage DrawBallastFoundationPicture() {
  return BallastBlock();
}
QImage DrawCraneFilePicture() {
  return Crane();
}

}  // namespace cranebase::graphics
