#include "content/geometry.h"

#include <cmath>

#include "core/number_text.h"

namespace cranebase::sheet {

TDirectionGeometry DirectionGeometry(const TCaseRow& row, const TDirectionRow& direction) {
  const TFoundationInput& input = *row.Result.Input;
  TDirectionGeometry g;
  g.HalfLength = direction.EdgeDistance;
  switch (row.Shape) {
    case TFoundationShape::shpCircular:
      g.Outline = TPlanOutline::poCircle;
      g.HalfWidth = g.HalfLength;
      break;
    case TFoundationShape::shpCross:
      g.Outline = TPlanOutline::poCross;
      g.HalfWidth = input.SizeB / 2;
      g.ArmWidth = input.SizeA;
      break;
    default:
      // The square's second direction is its diagonal.
      g.Outline = direction.Index == 1 ? TPlanOutline::poDiamond : TPlanOutline::poSquare;
      g.HalfWidth = g.HalfLength;
      break;
  }
  g.C = direction.C;
  g.Q = direction.Q;
  g.CIsPosition = direction.CIsPosition;
  g.FullContact = direction.FullContact;
  g.QMin = direction.QMin.value_or(0);
  g.Equilibrium = direction.Equilibrium;
  g.CText = direction.CText;
  g.QText = direction.QText;
  g.QMinText = direction.QMinText;
  g.EquilibriumCText = direction.EquilibriumCText;
  g.EquilibriumQText = direction.EquilibriumQText;
  return g;
}

std::optional<TPunchingGeometry> PunchingGeometry(const TCaseRow& row) {
  if (!row.CodeResult || !row.CodeResult->Punching || !row.CodeResult->Bending || !row.Code)
    return std::nullopt;
  const TCodeResult& result = *row.CodeResult;
  const TPunchingCheck& punching = *result.Punching;
  const TBendingCheck& bending = *result.Bending;
  const TDirectionalPressure& atZero = result.Peak.Pressure.AtZero;
  const TFoundationInput& input = *row.Result.Input;
  const double factor = row.Code->BasicFactor;
  TPunchingGeometry g;
  g.Side = input.SizeB;
  g.Depth = input.SizeH;
  g.H0 = punching.H0;
  g.Mast = punching.At;
  g.ConeBase = punching.Ab;
  g.ConeOutside = punching.ConeOutside;
  g.Cantilever = bending.A1;
  // Stored under its own name as the bending check stores its pressures.
  g.EdgePressure = bending.EdgePressure;
  g.FarPressure = factor * atZero.FarPressure;
  g.PressedLength = atZero.PressedDepth;
  g.SectionPressure = bending.SectionPressure;
  const std::string& separator = row.DecimalSeparator;
  const auto length = [&](double x) { return RoundedNumberText(x, 3, separator); };
  const auto pressure = [&](double x) { return RoundedNumberText(x, 2, separator); };
  g.SideText = length(g.Side);
  g.DepthText = length(g.Depth);
  g.H0Text = length(g.H0);
  g.MastText = length(g.Mast);
  g.ConeBaseText = length(g.ConeBase);
  g.CantileverText = length(g.Cantilever);
  g.EdgePressureText = pressure(g.EdgePressure);
  g.SectionPressureText = pressure(g.SectionPressure);
  return g;
}

TAxisScale FitAxis(double left, double width, double halfLength) {
  TAxisScale axis;
  axis.CentreX = left + width / 2;
  axis.UnitsPerMetre = halfLength > 0 ? width / (2 * halfLength) : 1;
  return axis;
}

double OffsetToX(const TAxisScale& axis, double offset) {
  return axis.CentreX - offset * axis.UnitsPerMetre;
}

std::optional<double> ZeroLineX(const TAxisScale& axis, const TDirectionGeometry& geometry) {
  if (geometry.FullContact || !geometry.CIsPosition || !std::isfinite(geometry.C))
    return std::nullopt;
  return OffsetToX(axis, geometry.C);
}

}  // namespace cranebase::sheet
