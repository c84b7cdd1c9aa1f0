// Circular block of diameter d under a tower crane. The disc looks the same from every direction,
// so one direction is examined.
#include <limits>

#include "checks/checks.h"
#include "checks/foundation_type.h"
#include "core/arithmetic.h"
#include "core/bisect.h"

namespace cranebase {

// Half the first moment about the chord u = −x of the segment pressed between that chord and the
// loaded edge u = r: the volume of a pressure rising at 1 kPa/m from the chord.
double CircleSegmentFirstMoment(double r, double x) {
  const Ext rr = static_cast<Ext>(r) * r;
  const Ext xx = static_cast<Ext>(x) * x;
  const Ext arc = ArcSin(Div(x, r));
  const Ext root = Sqrt(rr - xx);
  return StoreDouble(x * rr / 2 * arc + root * (rr / 3 + xx / 6) + kPi * rr * x / 4);
}

// Half the second moment of the same segment about the chord.
double CircleSegmentSecondMoment(double r, double x) {
  const Ext rr = static_cast<Ext>(r) * r;
  const Ext xx = static_cast<Ext>(x) * x;
  const Ext root = Sqrt(rr - xx);
  const Ext arc = ArcSin(Div(x, r));
  return StoreDouble((Cube(static_cast<Ext>(x)) / 12 + 13 * x * rr / 24) * root +
                     arc * (Fourth(static_cast<Ext>(r)) / 8 + xx * rr / 2) + kPi * xx * rr / 4 +
                     kPi * Fourth(static_cast<Ext>(r)) / 16);
}

// Zero where the resultant of the segment's linear pressure lies at e, on the load.
double CircleResidual(double r, double e, double x) {
  const double first = CircleSegmentFirstMoment(r, x);
  const double second = CircleSegmentSecondMoment(r, x);
  return StoreDouble(first * (static_cast<Ext>(x) + e) - second);
}

namespace {

// At x = −r nothing is pressed, so the residual vanishes there only in the limit. Just inside the
// far edge the pressed sliver hugs the loaded edge, its centroid lies beyond any e < r, and the
// residual is negative: that one-sided sign is what tells the lift-off search that the line has
// passed the centre. Rounding leaves the computed value zero or of either sign, so where it is
// not negative the smallest negative double stands for the limit.
double TowardFarEdge(double residual) {
  return residual < 0 ? residual : -std::numeric_limits<double>::denorm_min();
}

}  // namespace

TCheckResult CheckCircularFoundation(const TFoundationInput& input, TReportLines& lines) {
  TCheckResult result;
  result.Loads = CombineLoads(input);
  const Ext fv = result.Loads.VerticalLoad;
  const double e = result.Loads.Eccentricity;
  const double r = StoreDouble(static_cast<Ext>(input.SizeB) / 2);

  double c;
  double q;
  if (4 * static_cast<Ext>(e) < r) {
    // Inside the kern r/4 the whole disc is pressed: Fv/A ± Fv·e/W at the two edges.
    const double qMin = StoreDouble(Div(fv, kPi * r * r) * (1 - Div(4 * static_cast<Ext>(e), r)));
    q = StoreDouble(Div(fv, kPi * r * r) * (Div(4 * static_cast<Ext>(e), r) + 1));
    c = StoreDouble(Div(r * (static_cast<Ext>(qMin) + q), static_cast<Ext>(q) - qMin));
  } else {
    const auto residual = [r, e](double x) { return CircleResidual(r, e, x); };
    double f0 = residual(0);
    const double fr = residual(r);
    if (static_cast<Ext>(fr) * f0 < 0) {
      // The line lies between the centre and the far edge.
      c = BisectRoot(residual, 0, r);
    } else {
      const double g = TowardFarEdge(residual(-r));
      f0 = residual(0);
      if (static_cast<Ext>(f0) * g < 0) {
        // The line has passed the centre toward the load.
        const double farEdge = -r;
        c = BisectRoot(
            [&residual, farEdge](double x) {
              const double value = residual(x);
              return x == farEdge ? TowardFarEdge(value) : value;
            },
            farEdge, 0);
      } else if (f0 == 0) {
        // The residual vanishes exactly at the centre: that is the line.
        c = 0;
      } else {
        // F(0) < 0 and F(r) not above zero: only where 4e = r up to rounding, when the line lies
        // on the far edge and the disc is just pressed whole.
        c = r;
      }
    }
    q = StoreDouble(Div((static_cast<Ext>(c) + r) * fv, CircleSegmentFirstMoment(r, c)) / 2);
  }

  result.C = c;
  result.Q = q;
  if (e < r) {
    WriteSingleDirectionReport(lines, input.LoadCaseCaption, e, c, q, input.AllowablePressure);
    result.Outcome = TCheckOutcome::coReported;
  }
  return result;
}

namespace {

constexpr TFieldRenaming kDiameter[] = {{fiSizeB, {"d", "直径", "外形尺寸d输入错误，请重新输入"}}};

double HalfDiameter(const TFoundationInput& input, int /*direction*/) {
  return StoreDouble(static_cast<Ext>(input.SizeB) / 2);
}

TBaseOutline CirclePlan(const TFoundationInput& input) {
  return CircleOutline(input.SizeB);
}

double CircleArea(const TFoundationInput& input) {
  const Ext d = input.SizeB;
  return StoreDouble(kPi * d * d / 4);
}

// The side of the square of the same area: side² = π·d²/4. Read by its formula on the sheet, for
// it is no size of the base.
TExpression EqualSquareSide(const TFoundationInput& input) {
  const TExpression d = TExpression::Input({"d", ""}, input.SizeB, TQuantityKind::qkLength);
  return TExpression::Stored({{}, TQuantityKind::qkLength},
                             d * SquareRoot(TExpression::Constant("π", kPi)) / 2,
                             TShownAs::saDefinition);
}

// Punching loads the disc's part within the 90° wedge beyond x, bending and shear its segment.
TPlanRegion DiscPart(const TFoundationInput& input, TRegionUse use, double x, bool heel) {
  TPlanRegion region;
  region.Kind = TRegionKind::rkDiscPart;
  region.Heel = heel;
  region.Radius = HalfDiameter(input, 0);
  region.Wedge = use == TRegionUse::ruPunching;
  const double inner = x < region.Radius ? x : region.Radius;
  region.From = heel ? -region.Radius : inner;
  region.To = heel ? -inner : region.Radius;
  return region;
}

// The chord 2√(r² − x²).
double ChordAt(const TFoundationInput& input, double x) {
  const Ext r = HalfDiameter(input, 0);
  const Ext radicand = r * r - static_cast<Ext>(x) * x;
  return radicand > 0 ? StoreDouble(2 * Sqrt(radicand)) : 0.0;
}

// Every edge lies at the radius.
TTurningEdge DiscTurningEdge(const TFoundationInput& input) {
  return {HalfDiameter(input, 0), 0};
}

TExpression Diameter(const TFoundationInput& input) {
  return TExpression::Stored({{"d", ""}, TQuantityKind::qkLength},
                             TExpression::Input({"d", ""}, input.SizeB, TQuantityKind::qkLength));
}

// The disc grown by t all round: π(d + 2t)²/4.
TExpression DiscSpreadArea(const TFoundationInput& input, const TExpression& spread) {
  return TExpression::Stored(
      {{"A", "z"}, TQuantityKind::qkArea},
      TExpression::Constant("π", kPi) *
          Square(TExpression::Input({"d", ""}, input.SizeB, TQuantityKind::qkLength) + 2 * spread) /
          4);
}

}  // namespace

constinit const TFoundationType kCircularType = {
    .Shape = TFoundationShape::shpCircular,
    .Key = "circular",
    .Caption = "圆形",
    .Picture = "yuan.bmp",
    .Description = "disc of diameter d (the field b) and height h",
    .SizeFields = FieldBits({fiSizeB, fiSizeH}),
    .Renamings = kDiameter,
    .DirectionTable = {{{"", "", "", "沿弯矩方向", "r", 0}, kNoDirection}},
    .DirectionCount = 1,
    .CheckSets = SetBit(TCheckSet::csDesign) | SetBit(TCheckSet::csCode),
    .Check = CheckCircularFoundation,
    .LoadedEdge = HalfDiameter,
    .Outline = CirclePlan,
    .Area = CircleArea,
    .Code = {.BearingWidthName = "等面积正方形边长",
             .BearingWidthOf = EqualSquareSide,
             .LengthSymbol = "d",
             .DirectionsAlike = true,
             .SlabChecks = true,
             .SlabPart = DiscPart,
             .SectionWidth = ChordAt,
             .TurningEdge = DiscTurningEdge,
             .SpreadWidthOf = Diameter,
             .SpreadAreaOf = DiscSpreadArea},
};

}  // namespace cranebase
