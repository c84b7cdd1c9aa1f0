// The zero-pressure line and peak pressure that equilibrium gives where the reported values do
// not: once the square's 45° resultant reaches w/2, and once the cross's line passes the centre.
#pragma once

#include <optional>

#include "checks/checks.h"
#include "core/foundation_input.h"

namespace cranebase {

// A linear pressure from zero on the line at offset C (same sign convention as the checks'
// c) to Q at the loaded edge, corner or tip, in equilibrium with Fv at eccentricity e.
struct TEquilibriumLine {
  double C = 0;
  double Q = 0;
};

// Square, 45° direction, w/2 ≤ e < w: only the loaded corner triangle is pressed, 2(w − e)
// deep along the diagonal, so c45 = w − 2e and q45 = 3·Fv / (4·(w − e)²).
TEquilibriumLine SquareCornerEquilibrium(double b, double fv, double e);

// Cross, line past the centre (0 < a < b, e < b/2): the pressed part of the loaded arm and,
// while the line lies within a/2 of the centre, of the transverse arm too.
TEquilibriumLine CrossPastCentreEquilibrium(double a, double b, double fv, double e);

// The equilibrium values for a reported result where the check's method does not give the real
// peak pressure (the square's 45° direction with e ≥ w/2; the cross with c = −1 and 0 < a < b);
// none elsewhere.
std::optional<TEquilibriumLine> OverturnedEquilibrium(const TFoundationInput& input,
                                                      const TCheckResult& result);

}  // namespace cranebase
