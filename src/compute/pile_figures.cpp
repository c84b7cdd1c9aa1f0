// The four-pile cap's drawings on its sheet, described once for every renderer: the plan with
// the piles, the mast and the punching cones, and the section with the bottom bars.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "compute/pile_entries.h"
#include "core/number_text.h"

namespace cranebase {

namespace {

// The cap's drawings are written in the description's own terms throughout.
using namespace drawing;  // NOLINT(google-build-using-namespace)

// How far a text stands off the line it names: the line's clearance, so that its box touches it.
constexpr double kOff = drawing::kLineClearance;

// The cap's side takes this many units in both drawings, whatever its size.
constexpr double kCapSpan = 200;

// The round pile as the square of side 0.8d (JGJ 94-2008 5.9.7): half its side over d.
constexpr double kHalfSquarePile = 0.4;

std::string Metres(double value, std::string_view separator) {
  return "=" + RoundedNumberText(value, 3, separator) + " m";
}

// A horizontal dimension from x1 to x2 at y, with extension lines from `from` (a y) and its value
// above it, or beside it where it does not fit between the lines.
void AddWidth(TDrawingDescription& d, double x1, double x2, double y, double from,
              drawing::TText label) {
  for (const double x : {x1, x2})
    d.AddLine({x, from}, {x, y + (y > from ? 4 : -4)}, TPen::pnThin, true);
  d.AddDimension({x1, y}, {x2, y});
  label.Candidates = {At((x1 + x2) / 2, y - kOff, kCentre, kBottom),
                      At(std::max(x1, x2) + 4, y - kOff, kLeft, kBottom),
                      At(std::min(x1, x2) - 4, y - kOff, kRight, kBottom),
                      At((x1 + x2) / 2, y + kOff, kCentre, kTop)};
  d.AddText(std::move(label));
}

// A vertical dimension from y1 to y2 at x, with extension lines from `from` (an x), its value
// beside it.
void AddHeight(TDrawingDescription& d, double y1, double y2, double x, double from,
               drawing::TText label) {
  for (const double y : {y1, y2})
    d.AddLine({from, y}, {x + (x > from ? 4 : -4), y}, TPen::pnThin, true);
  d.AddDimension({x, y1}, {x, y2});
  label.Candidates = {At(x + (x > from ? 6 : -6), (y1 + y2) / 2, x > from ? kLeft : kRight),
                      At(x, std::min(y1, y2) - kOff, kCentre, kBottom),
                      At(x, std::max(y1, y2) + kOff, kCentre, kTop)};
  d.AddText(std::move(label));
}

}  // namespace

TPilePlanScale PileCapPlanScale(const TPileCapInput& input) {
  // The cap in the left part of the panel, room for the dimensions below and above it.
  return {kPileFigureWidth / 2 - 10, 180, kCapSpan / input.SizeB};
}

TDrawingDescription PileCapPlanDrawing(const TPileCapCase& run, std::string_view separator) {
  const TPileCapInput& input = run.Input;
  const TMastPunchingCheck& mast = run.Result.PunchingMast;
  const TCornerPunchingCheck& corner = run.Result.PunchingCorner;
  const TPilePlanScale p = PileCapPlanScale(input);
  const double half = input.SizeB / 2;
  const double pileAxis = input.Spacing / 2;
  const double pileHalf = kHalfSquarePile * input.Diameter;
  const double mastHalf = input.Mast / 2;
  // The mast's cone meets the top of the bars a0 beyond the mast's faces (h0 where a0 > h0);
  // the corner pile's cone reaches a1 from the pile's inner edges toward the mast.
  const double coneHalf = mastHalf + mast.A0Used;
  const double cornerFrom = pileAxis - pileHalf - corner.A1;

  TDrawingDescription d;
  d.Width = kPileFigureWidth;
  d.Height = kPileFigureHeight;
  d.AddText(drawing::Caption("承台平面及冲切锥体", {At(kPileFigureWidth / 2, 12, kCentre)}));

  // The corner pile's punching block at the top right, shaded; the cap over it.
  const TPoint cornerInner = p.At(cornerFrom, cornerFrom);
  const TPoint capCorner = p.At(half, half);
  d.AddHatch(TShape::Rectangle({cornerInner.X, capCorner.Y, capCorner.X, cornerInner.Y}),
             std::nullopt);
  const TPoint topLeft = p.At(-half, half);
  const TPoint bottomRight = p.At(half, -half);
  d.AddShape(TShape::Rectangle({topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y}),
             TPen::pnOutline);
  d.AddLine({topLeft.X - 10, p.CentreY}, {bottomRight.X + 10, p.CentreY}, TPen::pnCentre);
  d.AddLine({p.CentreX, topLeft.Y - 10}, {p.CentreX, bottomRight.Y + 10}, TPen::pnCentre);

  // The piles: their circles, and the 0.8d squares that the punching checks take for them.
  for (const double sx : {-1.0, 1.0}) {
    for (const double sy : {-1.0, 1.0}) {
      const TPoint centre = p.At(sx * pileAxis, sy * pileAxis);
      const double radius = input.Diameter / 2 * p.UnitsPerMetre;
      d.AddShape(TShape::Ellipse(centre, radius, radius), TPen::pnOutline);
      const double square = pileHalf * p.UnitsPerMetre;
      d.AddShape(TShape::Rectangle(
                     {centre.X - square, centre.Y - square, centre.X + square, centre.Y + square}),
                 TPen::pnHidden);
    }
  }
  // The mast and the base of its cone.
  const TPoint mastTopLeft = p.At(-mastHalf, mastHalf);
  const TPoint mastBottomRight = p.At(mastHalf, -mastHalf);
  d.AddShape(
      TShape::Rectangle({mastTopLeft.X, mastTopLeft.Y, mastBottomRight.X, mastBottomRight.Y}),
      TPen::pnOutline, TFill::flMast);
  const TPoint coneTopLeft = p.At(-coneHalf, coneHalf);
  const TPoint coneBottomRight = p.At(coneHalf, -coneHalf);
  d.AddShape(
      TShape::Rectangle({coneTopLeft.X, coneTopLeft.Y, coneBottomRight.X, coneBottomRight.Y}),
      TPen::pnHidden);
  // The corner pile's cone where it meets the cap's top, toward the mast.
  d.AddShape(TShape::Polyline({p.At(cornerFrom, half), cornerInner, p.At(half, cornerFrom)}),
             TPen::pnHidden);

  d.AddText(drawing::Caption("塔身", {At(p.CentreX, p.CentreY - 8, kCentre)}));
  // a0 from the mast's face to the cone's base, on the centre line's right below it.
  const double a0Y = p.CentreY + 10;
  d.AddDimension({mastBottomRight.X, a0Y}, {coneBottomRight.X, a0Y});
  d.AddText(drawing::Subscripted("a", "0", Metres(mast.A0Used, separator),
                                 {At(bottomRight.X + 6, a0Y), At(coneBottomRight.X + 4, a0Y)}));

  // Above the cap: a1 and c1 of the corner pile at the top right.
  const double above = topLeft.Y - 16;
  const TPoint pileInner = p.At(pileAxis - pileHalf, half);
  AddWidth(d, pileInner.X, capCorner.X, above, capCorner.Y,
           drawing::Subscripted("c", "1", Metres(corner.C1, separator), {}));
  AddWidth(d, cornerInner.X, pileInner.X, above - 22, capCorner.Y,
           drawing::Subscripted("a", "1", Metres(corner.A1, separator), {}));

  // Below the cap: the piles' spacing, then the side.
  const TPoint leftPile = p.At(-pileAxis, -pileAxis);
  const TPoint rightPile = p.At(pileAxis, -pileAxis);
  AddWidth(d, leftPile.X, rightPile.X, bottomRight.Y + 22, leftPile.Y,
           drawing::Label("s" + Metres(input.Spacing, separator), {}));
  AddWidth(d, topLeft.X, bottomRight.X, bottomRight.Y + 46, bottomRight.Y,
           drawing::Label("b" + Metres(input.SizeB, separator), {}));
  const double radius = input.Diameter / 2 * p.UnitsPerMetre;
  d.AddText(drawing::Label("d" + Metres(input.Diameter, separator),
                           {At(leftPile.X + radius + 4, leftPile.Y),
                            At(leftPile.X, leftPile.Y - radius - 4, kCentre, kBottom),
                            At(topLeft.X - 4, leftPile.Y, kRight)}));
  d.AddText(drawing::Caption("虚线：冲切锥体底边及桩的 0.8d 方形；阴影：角桩冲切块",
                             {At(kPileFigureWidth / 2, kPileFigureHeight - 12, kCentre)}));
  drawing::PlaceTexts(d);
  return d;
}

TDrawingDescription PileCapSectionDrawing(const TPileCapCase& run, std::string_view separator) {
  const TPileCapInput& input = run.Input;
  const TCapBendingCheck& bending = run.Result.Bending;
  const TMastPunchingCheck& mast = run.Result.PunchingMast;
  const double scale = kCapSpan / input.SizeB;
  // Left of the middle: the bars' mark stands right of the cap.
  const double cx = kPileFigureWidth / 2 - 30;
  // The cap's depth at the scale of its side, within a depth that leaves room for the mast above
  // and the piles below.
  const double depth = std::min(input.SizeH * scale, 110.0);
  const double unitsDown = depth / input.SizeH;
  const double top = 120;
  const double bottom = top + depth;
  const double bars = bottom - input.BarDistance * unitsDown;
  const double half = kCapSpan / 2;
  const double mastHalf = input.Mast / 2 * scale;
  const double pileHalf = input.Diameter / 2 * scale;
  const double embedment = run.Result.Detailing.Embedment * unitsDown;

  TDrawingDescription d;
  d.Width = kPileFigureWidth;
  d.Height = kPileFigureHeight;
  d.AddText(
      drawing::Caption("承台剖面（沿边长，过塔身中心）", {At(kPileFigureWidth / 2, 12, kCentre)}));

  // The piles below, their heads in the cap, cut off below by a break.
  const double pilesEnd = std::min(bottom + 80, kPileFigureHeight - 70);
  for (const double sx : {-1.0, 1.0}) {
    const double x = cx + sx * input.Spacing / 2 * scale;
    d.AddShape(TShape::Polyline({{x - pileHalf, pilesEnd},
                                 {x - pileHalf, bottom - embedment},
                                 {x + pileHalf, bottom - embedment},
                                 {x + pileHalf, pilesEnd}}),
               TPen::pnOutline);
    d.AddShape(TShape::Polyline({{x - pileHalf - 3, pilesEnd + 3},
                                 {x - pileHalf / 3, pilesEnd - 3},
                                 {x + pileHalf / 3, pilesEnd + 3},
                                 {x + pileHalf + 3, pilesEnd - 3}}),
               TPen::pnThin);
    d.AddLine({x, bottom - embedment}, {x, pilesEnd + 8}, TPen::pnCentre);
  }
  d.AddShape(TShape::Rectangle({cx - half, top, cx + half, bottom}), TPen::pnOutline);
  d.AddShape(TShape::Rectangle({cx - mastHalf, top - 40, cx + mastHalf, top}), TPen::pnOutline,
             TFill::flMast);
  d.AddLine({cx, top - 48}, {cx, bottom + 10}, TPen::pnCentre);

  // The bottom bars both ways: those along the section as a line, those across it as dots.
  d.AddLine({cx - half + 4, bars}, {cx + half - 4, bars}, TPen::pnOutline);
  for (double x = cx - half + 8; x <= cx + half - 8; x += 12)
    d.AddShape(TShape::Ellipse({x, bars - 2.2}, 1.6, 1.6), TPen::pnThin, TFill::flInk);
  if (bending.Bars) {
    // Below the cap's right corner, led to the bars.
    const std::string mark = std::string(1, bending.BarLetter) +
                             std::to_string(bending.Bars->Diameter) + "@" +
                             std::to_string(bending.Bars->Spacing) + "（双向）";
    const TPoint at{cx + half + 8, bottom + 18};
    d.AddLine({cx + half - 10, bars}, {at.X - 2, at.Y}, TPen::pnThin);
    d.AddText(drawing::Caption(mark, {At(at.X, at.Y), At(cx + half - 10, bottom + 30, kLeft)}));
  }

  // The faces of the mast's cone, from the mast's edges to the bars' level at a0 beyond them.
  const double run0 = mast.A0Used * scale;
  d.AddLine({cx - mastHalf, top}, {cx - mastHalf - run0, bars}, TPen::pnThin);
  d.AddLine({cx + mastHalf, top}, {cx + mastHalf + run0, bars}, TPen::pnThin);
  // The section at the mast face where the moment and the shear are taken.
  d.AddLine({cx + mastHalf, top - 48}, {cx + mastHalf, bottom + 10}, TPen::pnSection, true);
  d.AddText(drawing::Label("I", {At(cx + mastHalf, top - 48 - kOff, kCentre, kBottom)}));

  // h on the left, h0 on the right, and the piles' spacing and the side below.
  AddHeight(d, top, bottom, cx - half - 18, cx - half,
            drawing::Label("h" + Metres(input.SizeH, separator), {}));
  AddHeight(d, top, bars, cx + half + 18, cx + half,
            drawing::Subscripted("h", "0", Metres(bending.H0, separator), {}));
  const double left = cx - input.Spacing / 2 * scale;
  const double right = cx + input.Spacing / 2 * scale;
  AddWidth(d, left, right, pilesEnd + 24, pilesEnd + 8,
           drawing::Label("s" + Metres(input.Spacing, separator), {}));
  AddWidth(d, cx - half, cx + half, pilesEnd + 48, bottom,
           drawing::Label("b" + Metres(input.SizeB, separator), {}));
  d.AddText(drawing::Subscripted(
      "a", "t", Metres(input.Mast, separator),
      {At(cx - mastHalf - 4, top - 20, kRight), At(cx + mastHalf + 4, top - 28)}));
  drawing::PlaceTexts(d);
  return d;
}

}  // namespace cranebase
