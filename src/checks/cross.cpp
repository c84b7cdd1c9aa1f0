// Cross-shaped foundation: two arms b long (tip to tip) and a wide crossing at their midpoints.
// The moment is taken along one arm, the loaded arm; positions x run along it from the centre.
#include "checks/checks.h"
#include "checks/foundation_type.h"
#include "core/arithmetic.h"
#include "core/bisect.h"

namespace cranebase {

// Six times the first moment about the zero-pressure line at x of the pressed area, with the
// line across the transverse arm (−a/2 ≤ x ≤ a/2).
double CrossCentralMomentTerm(double a, double b, double x) {
  const Ext inner = static_cast<Ext>(a) / 2 + x;
  const Ext outer = static_cast<Ext>(b) / 2 + x;
  return StoreDouble(3 * (static_cast<Ext>(b) - a) * (inner * inner) + 3 * a * (outer * outer));
}

double CrossCentralResidual(double a, double b, double x, double e) {
  const Ext inner = static_cast<Ext>(a) / 2 + x;
  const Ext outer = static_cast<Ext>(b) / 2 + x;
  const double momentTerm = CrossCentralMomentTerm(a, b, x);
  return StoreDouble(2 * (static_cast<Ext>(b) - a) * Cube(inner) + 2 * a * Cube(outer) -
                     momentTerm * (static_cast<Ext>(e) + x));
}

// The same with the line in the far half of the loaded arm (a/2 ≤ x ≤ b/2), the transverse arm
// pressed whole.
double CrossOuterMomentTerm(double a, double b, double x) {
  const Ext outer = static_cast<Ext>(b) / 2 + x;
  return StoreDouble(6 * x * a * (static_cast<Ext>(b) - a) + 3 * a * (outer * outer));
}

double CrossOuterResidual(double a, double b, double x, double e) {
  const Ext outer = static_cast<Ext>(b) / 2 + x;
  const Ext halfA = static_cast<Ext>(a) / 2;
  const double momentTerm = CrossOuterMomentTerm(a, b, x);
  return StoreDouble(2 * a * Cube(outer) +
                     2 * (static_cast<Ext>(b) - a) * (Cube(x + halfA) - Cube(x - halfA)) -
                     momentTerm * (static_cast<Ext>(e) + x));
}

TCheckResult CheckCrossFoundation(const TFoundationInput& input, TReportLines& lines) {
  TCheckResult result;
  result.Loads = CombineLoads(input);
  const Ext fv = result.Loads.VerticalLoad;
  const double e = result.Loads.Eccentricity;
  const double a = input.SizeA;
  const double b = input.SizeB;
  const double halfA = StoreDouble(static_cast<Ext>(a) / 2);
  const double halfB = StoreDouble(static_cast<Ext>(b) / 2);

  double c;
  double q;
  const double r0 = CrossCentralResidual(a, b, 0, e);
  const double r1 = CrossCentralResidual(a, b, halfA, e);
  if (static_cast<Ext>(r1) * r0 < 0) {
    // The zero-pressure line crosses the transverse arm.
    c = BisectRoot([a, b, e](double x) { return CrossCentralResidual(a, b, x, e); }, -halfA, halfA);
    const Ext outer = halfB + static_cast<Ext>(c);
    const Ext inner = halfA + static_cast<Ext>(c);
    q = StoreDouble(
        Div(2 * fv * outer, outer * outer * a + (static_cast<Ext>(b) - a) * (inner * inner)));
  } else {
    const double s0 = CrossOuterResidual(a, b, halfA, e);
    const double s1 = CrossOuterResidual(a, b, halfB, e);
    if (static_cast<Ext>(s1) * s0 < 0) {
      // The zero-pressure line lies in the far half of the loaded arm.
      c = BisectRoot([a, b, e](double x) { return CrossOuterResidual(a, b, x, e); }, halfA, halfB);
      const Ext outer = halfB + static_cast<Ext>(c);
      q = StoreDouble(Div(2 * fv * outer, outer * outer * a + 2 * a * static_cast<Ext>(c) *
                                                                  (static_cast<Ext>(b) - a)));
    } else {
      // No sign change in either stretch: the whole base is pressed, or the line has passed the
      // centre. The linear distribution decides which: q_min ≤ 0 at the far tip means the latter.
      const Ext bx = b;
      const Ext ax = a;
      const double momentAboutFarTip = StoreDouble((halfB + static_cast<Ext>(e)) * fv);
      const Ext k = Cube(halfB + static_cast<Ext>(halfA)) - Cube(halfB - static_cast<Ext>(halfA));
      const double p1 = StoreDouble(Div(k * 2 * fv * (bx - ax), 3 * ax * bx * (2 * bx - ax)));
      const double p2 = StoreDouble(Div(2 * fv * bx * bx, (2 * bx - ax) * 3));
      const double n = StoreDouble(static_cast<Ext>(momentAboutFarTip) - p1 - p2);
      const double dn = StoreDouble(ax * bx * bx - Ext(0.5) * ax * ax * bx -
                                    Div(k * (bx - ax) * 2, 3 * bx) - Div(Ext(2), 3) * ax * bx * bx);
      const double qMin = StoreDouble(Div(n, dn));
      q = StoreDouble(Div(2 * fv, (2 * bx - ax) * ax) - qMin);
      // Under a centric load the pressure is uniform: q and q_min are the same Fv/A and only
      // rounding would separate them, so the divisor is taken as the zero it is, as the square
      // and the circle do for e = 0.
      const Ext spread = e == 0 ? Ext{} : static_cast<Ext>(q) - qMin;
      c = StoreDouble(Div((static_cast<Ext>(q) + qMin) * halfB, spread));
      if (!(halfB < c)) {
        c = -1;
      }
    }
  }

  result.C = c;
  result.Q = q;
  if (halfB > e) {
    WriteSingleDirectionReport(lines, input.LoadCaseCaption, e, c, q, input.AllowablePressure);
    result.Outcome = TCheckOutcome::coReported;
  }
  return result;
}

namespace {

double HalfLength(const TFoundationInput& input, int /*direction*/) {
  return StoreDouble(static_cast<Ext>(input.SizeB) / 2);
}

TBaseOutline CrossPlan(const TFoundationInput& input) {
  return CrossOutline(input.SizeA, input.SizeB);
}

double CrossArea(const TFoundationInput& input) {
  const Ext b = input.SizeB;
  return StoreDouble(static_cast<Ext>(input.SizeA) * (2 * b - input.SizeA));
}

TExpression ArmWidth(const TFoundationInput& input) {
  return TExpression::Stored({{"a", ""}, TQuantityKind::qkLength},
                             TExpression::Input({"a", ""}, input.SizeA, TQuantityKind::qkLength));
}

// Punching loads the arm beyond x with, where x lies within the centre square, the triangles of the
// 90° wedge there; bending and shear the arm a wide.
TPlanRegion ArmPart(const TFoundationInput& input, TRegionUse use, double x, bool heel) {
  const double q = HalfLength(input, 0);
  if (!(x < q))
    return PolygonRegion({}, 0, heel);
  const double p = StoreDouble(static_cast<Ext>(input.SizeA) / 2);
  if (use == TRegionUse::ruPunching && x < p)
    return PolygonRegion({{{x, -x}, {p, -p}, {q, -p}, {q, p}, {p, p}, {x, x}}}, 6, heel);
  return PolygonRegion({{{x, -p}, {q, -p}, {q, p}, {x, p}}}, 4, heel);
}

double ArmWidthOf(const TFoundationInput& input) {
  return input.SizeA;
}

// The arm's width, wherever the section lies along it.
double ArmWidthAt(const TFoundationInput& input, double /*x*/) {
  return ArmWidthOf(input);
}

// Between the arms the base turns about the line through two tips' outer corners, (a + b)/2 along
// each axis: nearer the centre than a tip wherever a < (√2 − 1)·b.
TTurningEdge CrossTurningEdge(const TFoundationInput& input) {
  const TTurningEdge tip = {HalfLength(input, 0), 0};
  const double between =
      StoreDouble((static_cast<Ext>(input.SizeA) + input.SizeB) * Sqrt(Ext(0.5)) / 2);
  return between < tip.Distance ? TTurningEdge{between, 45} : tip;
}

// Both arms grown by t beyond every edge, (a + 2t) wide and (b + 2t) long, crossing over a square
// of (a + 2t)²: (a + 2t)·(2b − a + 2t).
TExpression CrossSpreadArea(const TFoundationInput& input, const TExpression& spread) {
  const TExpression a = TExpression::Input({"a", ""}, input.SizeA, TQuantityKind::qkLength);
  const TExpression b = TExpression::Input({"b", ""}, input.SizeB, TQuantityKind::qkLength);
  return TExpression::Stored({{"A", "z"}, TQuantityKind::qkArea},
                             (a + 2 * spread) * (2 * b - a + 2 * spread));
}

// The arms must be narrower than they are long, or it is no cross: its base area a·(2b − a) and
// the pressure under it would mean nothing.
std::optional<TSizeRefusal> RefuseArms(const TFieldTexts& texts, const std::optional<double>& b,
                                       const std::optional<double>& a) {
  if (!a || !b || *a < *b)
    return std::nullopt;
  return TSizeRefusal{"\"code\": the checks need the cross's arm width a (\"" + texts[fiSizeA] +
                          "\") less than b (\"" + texts[fiSizeB] + "\")",
                      "现行规范验算要求十字形基础的臂宽 a 小于 b"};
}

}  // namespace

constinit const TFoundationType kCrossType = {
    .Shape = TFoundationShape::shpCross,
    .Key = "cross",
    .Caption = "十字形",
    .Picture = "shizi.bmp",
    .Description = "two arms b long and a wide crossing at their midpoints",
    .SizeFields = FieldBits({fiSizeB, fiSizeH, fiSizeA}),
    .DirectionTable = {{{"", "", "", "沿受荷臂方向", "b/2", 0}, kNoDirection}},
    .DirectionCount = 1,
    .CheckSets = SetBit(TCheckSet::csDesign) | SetBit(TCheckSet::csCode),
    .Check = CheckCrossFoundation,
    .Equilibrium = CrossOverturnedEquilibrium,
    .EquilibriumDirection = 0,
    .LoadedEdge = HalfLength,
    .MarksPastCentre = true,
    .Outline = CrossPlan,
    .Area = CrossArea,
    .Code = {.BearingWidthName = "十字形基础臂宽",
             .BearingWidthOf = ArmWidth,
             .LengthSymbol = "b",
             .AlongZero = "（沿受荷臂）",
             .AlongRangeEnd = "（两臂之间）",
             .SlabChecks = true,
             .SlabPart = ArmPart,
             .SectionWidth = ArmWidthAt,
             .ArmWidth = ArmWidthOf,
             .TurningEdge = CrossTurningEdge,
             .SpreadWidthOf = ArmWidth,
             .SpreadAreaOf = CrossSpreadArea,
             .RefuseSizes = RefuseArms},
};

}  // namespace cranebase
