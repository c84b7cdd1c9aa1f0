#include "sheet/geometry.h"

#include <cmath>

namespace cranebase::sheet {

double FarEdgePressure(double c, double q, double halfLength) {
  // p(u) = q·(c + u)/(c + L) along the axis, u toward the load; at the far edge u = −L.
  return q * (c - halfLength) / (c + halfLength);
}

TDirectionGeometry DirectionGeometry(const TCaseResult& result, bool diagonal) {
  const TFoundationInput& input = *result.Input;
  const TCheckResult& values = *result.Values;
  TDirectionGeometry g;
  const double b = input.SizeB;
  g.HalfLength = LoadedEdgeDistance(input, diagonal);
  switch (input.Shape) {
    case TFoundationShape::shpCircular:
      g.Outline = TPlanOutline::poCircle;
      g.HalfWidth = g.HalfLength;
      break;
    case TFoundationShape::shpCross:
      g.Outline = TPlanOutline::poCross;
      g.HalfWidth = b / 2;
      g.ArmWidth = input.SizeA;
      break;
    default:
      g.Outline = diagonal ? TPlanOutline::poDiamond : TPlanOutline::poSquare;
      g.HalfWidth = g.HalfLength;
      break;
  }
  g.C = diagonal ? values.C45 : values.C;
  g.Q = diagonal ? values.Q45 : values.Q;
  // The cross's halvings only ever return lines between the centre and the far tip; a negative c
  // is the closed form's mark for a line past the centre.
  g.CIsPosition = !(input.Shape == TFoundationShape::shpCross && g.C < 0);
  g.FullContact = g.C > g.HalfLength;
  if (g.FullContact)
    g.QMin = FarEdgePressure(g.C, g.Q, g.HalfLength);
  // The square's equilibrium line belongs to the 45° direction, the cross's to its only one.
  if (input.Shape != TFoundationShape::shpSquare || diagonal)
    g.Equilibrium = result.Equilibrium;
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
