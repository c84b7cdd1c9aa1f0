// The real zero-pressure line of a base that has tipped past what its check's method follows.
//
// Two reported results are not an equilibrium of the ground pressure with the load:
// - the square's 45° direction once e ≥ w/2: the residual has no root between the centre and the
//   far corner, so the halving runs to that corner and q45 comes out near Fv/w², while in truth
//   only a corner triangle is still pressed;
// - the cross once its line has passed the centre: neither sign test finds a root, and the
//   full-contact closed form gives c = −1 with the full-contact peak, which falls as e grows.
// Here the line and peak follow from the pressed part that remains, in the same checked
// arithmetic as the checks, so that no input can crash or hang.
#include "checks/equilibrium.h"

#include "core/arithmetic.h"
#include "core/bisect.h"

namespace cranebase {

TEquilibriumLine SquareCornerEquilibrium(double b, double fv, double e) {
  const Ext w = SquareHalfDiagonal(b);
  const Ext ex = e;
  // The pressed corner triangle, L deep along the diagonal with a chord twice its distance from
  // the corner, carries q·L²/3 with its resultant L/2 from the corner. The resultant on the load
  // makes L = 2(w − e), and the total Fv gives q. At e = w nothing is left pressed: division by
  // zero.
  TEquilibriumLine line;
  line.C = StoreDouble(w - 2 * ex);
  line.Q = StoreDouble(Div(3 * static_cast<Ext>(fv), 4 * (w - ex) * (w - ex)));
  return line;
}

TEquilibriumLine CrossPastCentreEquilibrium(double a, double b, double fv, double e) {
  const Ext ax = a;
  const Ext bx = b;
  const Ext ex = e;
  const Ext fvx = fv;
  const double halfA = StoreDouble(ax / 2);
  const auto residual = [a, b, e](double x) { return CrossCentralResidual(a, b, x, e); };

  TEquilibriumLine line;
  // Beyond the transverse arm only a strip of the loaded arm, a wide, is pressed: a triangle of
  // pressure over L = 3(b/2 − e) from the tip, like the square's 0° direction. At 3e = b + a/2 the
  // residual at the arm's edge −a/2 is zero; just short of it, where rounding has taken its sign,
  // the line lies on that edge to within rounding, and the strip's values are the limit of those
  // across the arm.
  if (3 * ex >= bx + ax / 2 || !(residual(-halfA) > 0)) {
    const Ext length = 3 * (bx / 2 - ex);
    line.C = StoreDouble(bx - 3 * ex);
    line.Q = StoreDouble(Div(2 * fvx, ax * length));
    return line;
  }

  // The line crosses the transverse arm on the loaded side of the centre: the residual is
  // positive at the arm's edge −a/2 and negative at the centre, with one root between. Where it
  // is zero at the centre, the line stands exactly there, which a halving from −a/2 would only
  // approach from below, so the centre is taken as it is (so too, outside this function's use,
  // for a line that has not reached the centre).
  const double atCentre = residual(0);
  line.C = atCentre < 0 ? BisectRoot(residual, -halfA, 0) : 0;
  const Ext outer = bx / 2 + line.C;
  const Ext inner = static_cast<Ext>(halfA) + line.C;
  line.Q = StoreDouble(Div(2 * fvx * outer, outer * outer * ax + (bx - ax) * (inner * inner)));
  return line;
}

std::optional<TEquilibriumLine> SquareOverturnedEquilibrium(const TFoundationInput& input,
                                                            const TCheckResult& result) {
  // From e = w/2 on (exactly there too: the corner triangle then reaches the centre, c45 = 0, the
  // limit of the check's own root from below) the 45° values need the corner triangle.
  const double fv = result.Loads.VerticalLoad;
  const double e = result.Loads.Eccentricity;
  const double w = SquareHalfDiagonal(input.SizeB);
  if (2 * static_cast<Ext>(e) >= w)
    return SquareCornerEquilibrium(input.SizeB, fv, e);
  return std::nullopt;
}

std::optional<TEquilibriumLine> CrossOverturnedEquilibrium(const TFoundationInput& input,
                                                           const TCheckResult& result) {
  const double a = input.SizeA;
  const double b = input.SizeB;
  const double e = result.Loads.Eccentricity;
  if (result.C == -1 && 0 < a && a < b) {
    // c = −1 stands for a line past the centre, or exactly at it (the residual at the centre is
    // zero, no sign change either: then c = 0). Should rounding at one of the check's own routing
    // limits (line at a/2 or at b/2) have led to c = −1, the residual is still positive at the
    // centre: the base has not tipped and there is no line past the centre to offer.
    if (CrossCentralResidual(a, b, 0, e) > 0)
      return std::nullopt;
    return CrossPastCentreEquilibrium(a, b, result.Loads.VerticalLoad, e);
  }
  return std::nullopt;
}

}  // namespace cranebase
