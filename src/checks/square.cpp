// Square block of side b under a tower crane, checked for the moment parallel to a side (0°) and
// along a diagonal (45°).
#include "checks/checks.h"
#include "checks/foundation_type.h"
#include "core/arithmetic.h"
#include "core/bisect.h"

namespace cranebase {

double SquareDiagonalCubicTerm(double w, double x) {
  const Ext span = static_cast<Ext>(w) + x;
  return StoreDouble(2 * Cube(span) - 4 * Cube(static_cast<Ext>(x)));
}

// Zero when a pressure rising linearly from the line at x (beyond the centre on the far side) to
// the loaded corner has its resultant at e: the 45° lift-off equilibrium.
double SquareDiagonalResidual(double w, double e, double x) {
  const Ext span = static_cast<Ext>(w) + x;
  const double cubicTerm = SquareDiagonalCubicTerm(w, x);
  return StoreDouble(Fourth(span) - 2 * Fourth(static_cast<Ext>(x)) -
                     cubicTerm * (static_cast<Ext>(e) + x));
}

double SquareHalfDiagonal(double b) {
  return StoreDouble(Sqrt(2) * Ext(0.5) * b);
}

TCheckResult CheckSquareFoundation(const TFoundationInput& input, TReportLines& lines) {
  TCheckResult result;
  result.Loads = CombineLoads(input);
  const Ext fv = result.Loads.VerticalLoad;
  const Ext e = result.Loads.Eccentricity;
  const Ext b = input.SizeB;

  const double w = SquareHalfDiagonal(input.SizeB);

  // 0°: full contact while the resultant stays inside the kern b/6; beyond it the pressure is a
  // triangle over the contact length 3(b/2 − e) from the loaded edge.
  double c0;
  double q0;
  if (6 * e < b) {
    c0 = StoreDouble(Div(b * b, 12 * e));
    q0 = StoreDouble(Div((6 * e + b) * fv, b * b * b));
  } else {
    c0 = StoreDouble(b - 3 * e);
    q0 = StoreDouble(Div(2 * fv, (b / 2 - e) * (3 * b)));
  }

  // 45°: the kern along the diagonal is w/6; beyond it the zero-pressure line has no closed form.
  double c45;
  double q45;
  if (6 * e < w) {
    c45 = StoreDouble(Div(static_cast<Ext>(w) * w, 6 * e));
    q45 = StoreDouble(Div((6 * e + w) * fv, 2 * Cube(static_cast<Ext>(w))));
  } else {
    const double eccentricity = result.Loads.Eccentricity;
    c45 = BisectRoot(
        [w, eccentricity](double x) { return SquareDiagonalResidual(w, eccentricity, x); }, -w, w);
    const Ext span = static_cast<Ext>(w) + c45;
    q45 =
        StoreDouble(Div(fv, Div(span * span, 3) - Div(2 * Cube(static_cast<Ext>(c45)), 3 * span)));
  }

  result.C = c0;
  result.Q = q0;
  result.HasDiagonal = true;
  result.C45 = c45;
  result.Q45 = q45;

  // The resultant must fall inside the base; both directions are computed first all the same.
  if (e < b / 2) {
    WriteTwoDirectionReport(lines, input.LoadCaseCaption, result.Loads.Eccentricity, c0, q0, c45,
                            q45, input.AllowablePressure);
    result.Outcome = TCheckOutcome::coReported;
  }
  return result;
}

namespace {

double SquareLoadedEdge(const TFoundationInput& input, int direction) {
  // Along the diagonal the loaded corner lies at the half-diagonal w, as the check has it.
  if (direction == 1)
    return SquareHalfDiagonal(input.SizeB);
  return StoreDouble(static_cast<Ext>(input.SizeB) / 2);
}

TBaseOutline SquarePlan(const TFoundationInput& input) {
  return SquareOutline(input.SizeB);
}

double SquareArea(const TFoundationInput& input) {
  const Ext b = input.SizeB;
  return StoreDouble(b * b);
}

TExpression SquareSide(const TFoundationInput& input) {
  return TExpression::Stored({{"b", ""}, TQuantityKind::qkLength},
                             TExpression::Input({"b", ""}, input.SizeB, TQuantityKind::qkLength));
}

// Punching and bending load the 90° wedge beyond x (the trapezoid of 8.2.8 and 8.2.11), shear the
// whole strip b wide.
TPlanRegion SquarePart(const TFoundationInput& input, TRegionUse use, double x, bool heel) {
  const double q = SquareLoadedEdge(input, 0);
  if (!(x < q))
    return PolygonRegion({}, 0, heel);
  if (use == TRegionUse::ruShear)
    return PolygonRegion({{{x, -q}, {q, -q}, {q, q}, {x, q}}}, 4, heel);
  return PolygonRegion({{{x, -x}, {q, -q}, {q, q}, {x, x}}}, 4, heel);
}

double SquareWidth(const TFoundationInput& input, double /*x*/) {
  return input.SizeB;
}

// A side lies nearer the centre than a corner.
TTurningEdge SquareTurningEdge(const TFoundationInput& input) {
  return {SquareLoadedEdge(input, 0), 0};
}

// The load spreads beyond every side: the square (b + 2t)² of the code's own rectangle.
TExpression SquareSpreadArea(const TFoundationInput& input, const TExpression& spread) {
  return TExpression::Stored(
      {{"A", "z"}, TQuantityKind::qkArea},
      Square(TExpression::Input({"b", ""}, input.SizeB, TQuantityKind::qkLength) + 2 * spread));
}

}  // namespace

constinit const TFoundationType kSquareType = {
    .Shape = TFoundationShape::shpSquare,
    .Key = "square",
    .Caption = "方形",
    .Picture = "fangxing.bmp",
    .Description = "b × b block of height h: 0° and 45° directions",
    .SizeFields = FieldBits({fiSizeB, fiSizeH}),
    .DirectionTable = {{{"0 度角", "0", "0°", "0°方向（平行于边）", "b/2", 0},
                        {"45度角", "45", "45°", "45°方向（沿对角线）", "w", 45}}},
    .DirectionCount = 2,
    .CheckSets = SetBit(TCheckSet::csDesign) | SetBit(TCheckSet::csCode),
    .Check = CheckSquareFoundation,
    .Equilibrium = SquareOverturnedEquilibrium,
    // The corner triangle that equilibrium gives belongs to the diagonal.
    .EquilibriumDirection = 1,
    .LoadedEdge = SquareLoadedEdge,
    .Outline = SquarePlan,
    .Area = SquareArea,
    .Code = {.BearingWidthName = "基础边长",
             .BearingWidthOf = SquareSide,
             .LengthSymbol = "b",
             .AlongZero = "（平行于边）",
             .AlongRangeEnd = "（沿对角线）",
             .SlabChecks = true,
             .SlabPart = SquarePart,
             .SectionWidth = SquareWidth,
             .TurningEdge = SquareTurningEdge,
             .SpreadWidthOf = SquareSide,
             .SpreadAreaOf = SquareSpreadArea,
             .SquareSlabDrawing = true},
};

}  // namespace cranebase
