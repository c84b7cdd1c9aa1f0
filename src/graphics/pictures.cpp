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
struct TObliqueView {
  QPointF Origin;
  QPointF operator()(double x, double y, double z) const {
    return QPointF(Origin.x() + x + y * kDepthStep, Origin.y() - z - y * kDepthStep);
  }
};

// Box with its visible faces (front, right, top) drawn over what lies behind it.
void Box(QPainter& p, const TObliqueView& v, double x0, double y0, double z0, double x1, double y1,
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
  const TObliqueView v{QPointF(44.0, 166.0)};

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
  Label(p, QString::fromUtf8("b\u00d7b"), (left + right) / 2.0 - QPointF(0, 11), TAlign::alCentre,
        kFoundationLabelSize);

  // h at the left of the front face.
  const QPointF top = v(0, 0, h);
  const QPointF bottom = v(0, 0, 0);
  const double dimX = top.x() - 19.0;
  Line(p, ThinPen(), top - QPointF(3, 0), QPointF(dimX - 4, top.y()));
  Line(p, ThinPen(), bottom - QPointF(3, 0), QPointF(dimX - 4, bottom.y()));
  Dimension(p, QPointF(dimX, top.y()), QPointF(dimX, bottom.y()));
  Label(p, QStringLiteral("h"), QPointF(dimX - 6, (top.y() + bottom.y()) / 2), TAlign::alRight,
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
  const double topY = 58.0;
  const double bottomY = 142.0;
  const QRectF topEllipse(cx - rx, topY - ry, 2 * rx, 2 * ry);
  const QRectF bottomEllipse(cx - rx, bottomY - ry, 2 * rx, 2 * ry);

  // Back half of the base circle is hidden.
  p.setPen(HiddenPen());
  p.drawArc(bottomEllipse, 0, 180 * 16);
  p.setPen(OutlinePen());
  p.drawArc(bottomEllipse, 180 * 16, 180 * 16);
  p.drawLine(QPointF(cx - rx, topY), QPointF(cx - rx, bottomY));
  p.drawLine(QPointF(cx + rx, topY), QPointF(cx + rx, bottomY));
  p.drawEllipse(topEllipse);

  // Axis of the cylinder.
  Line(p, CentrePen(), QPointF(cx, topY - ry - 8), QPointF(cx, bottomY + ry + 8));

  // d across the top face.
  Dimension(p, QPointF(cx - rx, topY), QPointF(cx + rx, topY));
  Label(p, QStringLiteral("d"), QPointF(cx - 24, topY - 10), TAlign::alCentre,
        kFoundationLabelSize);

  // h at the left side.
  const double dimX = cx - rx - 20.0;
  Line(p, ThinPen(), QPointF(cx - rx - 3, topY), QPointF(dimX - 4, topY));
  Line(p, ThinPen(), QPointF(cx - rx - 3, bottomY), QPointF(dimX - 4, bottomY));
  Dimension(p, QPointF(dimX, topY), QPointF(dimX, bottomY));
  Label(p, QStringLiteral("h"), QPointF(dimX - 6, (topY + bottomY) / 2), TAlign::alRight,
        kFoundationLabelSize);
  return image;
}

// ---------------------------------------------------------------------------------------------
// Cross-shaped base, optionally with ballast blocks on the ends of its arms

struct TCrossGeometry {
  double HalfLength;  // b / 2
  double HalfWidth;   // a / 2
  double Height;      // h
};

// Draws the cross with the centre of its base at the view origin. Faces that face the viewer are
// painted from the back to the front, the top last, so that nearer faces hide farther ones.
void CrossBody(QPainter& p, const TObliqueView& v, const TCrossGeometry& g) {
  const double q = g.HalfLength;
  const double s = g.HalfWidth;
  const double h = g.Height;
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
void CrossDimensions(QPainter& p, const TObliqueView& v, const TCrossGeometry& g,
                     double ballastHeight, QPointF ballastInset = QPointF()) {
  const double q = g.HalfLength;
  const double s = g.HalfWidth;
  const double h = g.Height;

  const QPointF armLeft = v(-s, -q, 0);
  const QPointF armRight = v(s, -q, 0);
  const double aY = armLeft.y() + 17.0;
  Line(p, ThinPen(), armLeft + QPointF(0, 3), QPointF(armLeft.x(), aY + 4));
  Line(p, ThinPen(), armRight + QPointF(0, 3), QPointF(armRight.x(), aY + 4));
  Dimension(p, QPointF(armLeft.x(), aY), QPointF(armRight.x(), aY));
  Label(p, QStringLiteral("a"), QPointF((armLeft.x() + armRight.x()) / 2, aY - 8), TAlign::alCentre,
        kFoundationLabelSize);

  const QPointF tipLeft = v(-q, -s, 0);
  const QPointF tipRight = v(q, -s, 0);
  const double bY = aY + 22.0;
  Line(p, ThinPen(), tipLeft + QPointF(0, 3), QPointF(tipLeft.x(), bY + 4));
  Line(p, ThinPen(), tipRight + QPointF(0, 3), QPointF(tipRight.x(), bY + 4));
  Dimension(p, QPointF(tipLeft.x(), bY), QPointF(tipRight.x(), bY));
  Label(p, QStringLiteral("b"), QPointF((tipLeft.x() + tipRight.x()) / 2, bY - 8), TAlign::alCentre,
        kFoundationLabelSize);

  const QPointF base = v(-q, -s, 0);
  const QPointF top = v(-q, -s, h);
  const double dimX = base.x() - 18.0;
  Line(p, ThinPen(), base - QPointF(3, 0), QPointF(dimX - 4, base.y()));
  Line(p, ThinPen(), top - QPointF(3, 0), QPointF(dimX - 4, top.y()));
  Dimension(p, QPointF(dimX, top.y()), QPointF(dimX, base.y()));
  Label(p, QStringLiteral("h"), QPointF(dimX - 5, (top.y() + base.y()) / 2), TAlign::alRight,
        kFoundationLabelSize);
  if (ballastHeight > 0.0) {
    const QPointF crown = v(-q + ballastInset.x(), -s + ballastInset.y(), h + ballastHeight);
    Line(p, ThinPen(), crown - QPointF(3, 0), QPointF(dimX - 4, crown.y()));
    Dimension(p, QPointF(dimX, crown.y()), QPointF(dimX, top.y()));
    Label(p, QStringLiteral("f"), QPointF(dimX - 5, (crown.y() + top.y()) / 2), TAlign::alRight,
          kFoundationLabelSize);
  }
}

QImage CrossBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const TCrossGeometry g{100.0, 30.0, 44.0};
  const TObliqueView v{QPointF(155.0, 103.0)};
  CrossBody(p, v, g);
  CrossDimensions(p, v, g, 0.0);
  return image;
}

QImage BallastBlock() {
  QImage image = BlankPicture(kFoundationPictureWidth, kFoundationPictureHeight);
  QPainter p(&image);
  PrepareSheet(p);

  const TCrossGeometry g{94.0, 28.0, 32.0};
  const double f = 21.0;       // height of the ballast blocks
  const double length = 30.0;  // length of a ballast block along its arm
  const double inset = 5.0;    // the blocks stand back from the edges of the arms
  const TObliqueView v{QPointF(152.0, 112.0)};
  CrossBody(p, v, g);
  const double q = g.HalfLength - inset;
  const double s = g.HalfWidth - inset;
  const double h = g.Height;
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
  const double apexY = 7.0;
  const double chordTop = 36.0;
  const double chordBottom = 45.0;
  const double jibTip = 265.0;
  const double counterEnd = 36.0;
  const double baseTop = 160.0;  // top of the foundation, also the ground level
  const double baseBottom = 184.0;
  const double halfB = 56.0;

  // Tower head and its ties to the jib and the counter-jib.
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chordTop), QPointF(xc, apexY));
  p.drawLine(QPointF(xc + mast, chordTop), QPointF(xc, apexY));
  p.setPen(ThinPen());
  p.drawLine(QPointF(xc - 3.5, chordTop - 14.5), QPointF(xc + 3.5, chordTop - 14.5));
  p.drawLine(QPointF(xc, apexY), QPointF(xc + 118.0, chordTop));
  p.drawLine(QPointF(xc, apexY), QPointF(counterEnd + 4.0, chordTop));

  // Jib: two chords with a zig-zag lattice, closed at the tip.
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chordTop), QPointF(jibTip, chordTop));
  p.drawLine(QPointF(xc + mast, chordBottom), QPointF(jibTip, chordBottom));
  p.drawLine(QPointF(jibTip, chordTop), QPointF(jibTip, chordBottom));
  Lattice(p, xc + mast, jibTip, chordTop, chordBottom, 9.0);

  // Counter-jib with its counterweight.
  const double counterBottom = 41.0;
  p.setPen(OutlinePen());
  p.drawLine(QPointF(counterEnd, chordTop), QPointF(xc - mast, chordTop));
  p.drawLine(QPointF(counterEnd, counterBottom), QPointF(xc - mast, counterBottom));
  p.drawLine(QPointF(counterEnd, chordTop), QPointF(counterEnd, counterBottom));
  Lattice(p, counterEnd, xc - mast, chordTop, counterBottom, 7.0);
  const QRectF weight(counterEnd + 2.0, counterBottom, 18.0, 20.0);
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
  const double slewingY = 52.0;
  const double mastTop = 60.0;
  const double plateY = baseTop - 3.0;
  p.setPen(OutlinePen());
  p.drawLine(QPointF(xc - mast, chordTop), QPointF(xc - mast, plateY));
  p.drawLine(QPointF(xc + mast, chordBottom), QPointF(xc + mast, plateY));
  p.drawRect(QRectF(xc - 10.0, plateY, 20.0, 3.0));
  p.drawRect(QRectF(xc - 9.5, slewingY, 19.0, 4.0));
  {
    p.setPen(ThinPen());
    const int panels = 7;
    const double step = (plateY - mastTop) / panels;
    for (int i = 0; i <= panels; ++i) {
      const double y = mastTop + i * step;
      p.drawLine(QPointF(xc - mast, y), QPointF(xc + mast, y));
      if (i < panels) {
        const bool rising = i % 2 == 0;
        p.drawLine(QPointF(xc - mast, rising ? y + step : y),
                   QPointF(xc + mast, rising ? y : y + step));
      }
    }
  }

  // Cab beside the top of the mast.
  Face(p, QPolygonF(QRectF(xc + mast, chordBottom + 1.0, 13.0, 13.0)));
  p.setPen(ThinPen());
  p.drawRect(QRectF(xc + mast + 5.0, chordBottom + 3.5, 5.5, 5.0));

  // Trolley, ropes and hook.
  const double trolleyX = 214.0;
  Face(p, QPolygonF(QRectF(trolleyX - 6.0, chordBottom, 12.0, 4.0)));
  p.setPen(ThinPen());
  p.drawLine(QPointF(trolleyX - 3.0, chordBottom + 4.0), QPointF(trolleyX - 3.0, 84.0));
  p.drawLine(QPointF(trolleyX + 3.0, chordBottom + 4.0), QPointF(trolleyX + 3.0, 84.0));
  Face(p, QPolygonF(QRectF(trolleyX - 5.0, 84.0, 10.0, 7.0)));
  p.setPen(OutlinePen());
  QPainterPath hook;
  hook.moveTo(trolleyX, 91.0);
  hook.lineTo(trolleyX, 96.0);
  hook.arcTo(QRectF(trolleyX - 6.0, 93.0, 6.0, 6.0), 0.0, -220.0);
  p.drawPath(hook);

  // Ground at the level of the foundation's top, and the foundation block.
  GroundHatch(p, 4.0, xc - halfB, baseTop);
  GroundHatch(p, xc + halfB, 268.0, baseTop);
  Face(p, QPolygonF(QRectF(xc - halfB, baseTop, 2 * halfB, baseBottom - baseTop)));

  // Loads at the top of the foundation: M, Fh and Fv = F1 + F2; Fg at the block's centre.
  {
    const QRectF circle(xc - 24.0, baseTop - 34.0, 48.0, 48.0);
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
    Label(p, QStringLiteral("M"), QPointF(xc + 21.0, baseTop - 36.0), TAlign::alLeft,
          kCraneLabelSize);
  }
  Arrow(p, QPointF(xc + mast + 3.0, baseTop - 5.0), QPointF(xc + 52.0, baseTop - 5.0), kCraneArrow,
        2.0);
  Label(p, {TTextRun{QStringLiteral("F")}, TTextRun{QStringLiteral("h"), true}},
        QPointF(xc + 44.0, baseTop - 17.0), TAlign::alRight, kCraneLabelSize);
  const double fvX = xc - 36.0;
  Arrow(p, QPointF(fvX, baseTop - 50.0), QPointF(fvX, baseTop - 1.0), kCraneArrow, 2.0);
  Label(p,
        {TTextRun{QStringLiteral("F")}, TTextRun{QStringLiteral("v"), true},
         TTextRun{QStringLiteral("=F")}, TTextRun{QStringLiteral("1"), true},
         TTextRun{QStringLiteral("+F")}, TTextRun{QStringLiteral("2"), true}},
        QPointF(fvX - 4.0, baseTop - 38.0), TAlign::alRight, kCraneLabelSize);
  Arrow(p, QPointF(xc, baseTop + 4.0), QPointF(xc, baseBottom - 2.0), kCraneArrow, 2.0);
  Label(p, {TTextRun{QStringLiteral("F")}, TTextRun{QStringLiteral("g"), true}},
        QPointF(xc + 4.0, (baseTop + baseBottom) / 2.0), TAlign::alLeft, kCraneLabelSize);

  // Ground pressure under the base: a triangle from the zero-pressure line to the peak q at the
  // loaded edge. Its resultant lies at e from the centre, a third of l from the edge.
  const double right = xc + halfB;
  const double e = 24.0;
  const double l = 3.0 * (halfB - e);
  const double zeroX = right - l;
  const double qDepth = 24.0;
  p.setPen(OutlinePen());
  p.drawPolygon(QPolygonF({QPointF(zeroX, baseBottom), QPointF(right, baseBottom),
                           QPointF(right, baseBottom + qDepth)}));
  auto depthAt = [&](double x) { return baseBottom + qDepth * (x - zeroX) / l; };
  const double qxX = xc + 36.0;
  Line(p, ThinPen(), QPointF(qxX, baseBottom), QPointF(qxX, depthAt(qxX)));
  Label(p, {TTextRun{QStringLiteral("q")}, TTextRun{QStringLiteral("x"), true}},
        QPointF(qxX + 1.0, depthAt(qxX) + 8.0), TAlign::alCentre, kCraneLabelSize);
  Label(p, QStringLiteral("q"), QPointF(right + 4.0, baseBottom + qDepth / 2.0), TAlign::alLeft,
        kCraneLabelSize);

  // Centre line, and the dimensions c, e (first row) and l (second row).
  const double row1 = 216.0;
  const double row2 = 231.0;
  Line(p, CentrePen(), QPointF(xc, baseBottom + 2.0), QPointF(xc, row1 + 4.0));
  Line(p, ThinPen(), QPointF(xc + e, depthAt(xc + e) + 2.0), QPointF(xc + e, row1 + 4.0));
  Line(p, ThinPen(), QPointF(zeroX, baseBottom + 2.0), QPointF(zeroX, row2 + 4.0));
  Line(p, ThinPen(), QPointF(right, baseBottom + qDepth + 2.0), QPointF(right, row2 + 4.0));
  Dimension(p, QPointF(zeroX, row1), QPointF(xc, row1), kCraneArrow);
  Dimension(p, QPointF(xc, row1), QPointF(xc + e, row1), kCraneArrow);
  Dimension(p, QPointF(zeroX, row2), QPointF(right, row2), kCraneArrow);
  Label(p, QStringLiteral("c"), QPointF((zeroX + xc) / 2.0, row1 - 6.0), TAlign::alCentre,
        kCraneLabelSize);
  Label(p, QStringLiteral("e"), QPointF(xc + e / 2.0, row1 - 6.0), TAlign::alCentre,
        kCraneLabelSize);
  Label(p, QStringLiteral("l"), QPointF((zeroX + right) / 2.0, row2 - 6.0), TAlign::alCentre,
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
