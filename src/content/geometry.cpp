#include "content/geometry.h"

#include <cmath>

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
