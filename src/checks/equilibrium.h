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
// deep along the diagonal, so c45 = w − 2e and q45 = 3·Fv / (4·(w − e)²). w is
// SquareHalfDiagonal(b), as the check has it. e = w leaves nothing pressed: EArithmeticFault.
TEquilibriumLine SquareCornerEquilibrium(double b, double fv, double e);

// Cross, line past the centre (0 < a < b, e < b/2): the pressed part of the loaded arm and,
// while the line lies within a/2 of the centre, of the transverse arm too. From 3e ≥ b + a/2 on
// only a strip of the loaded arm: c = b − 3e, q = 2·Fv / (a·3(b/2 − e)). Before that c is the
// root of CrossCentralResidual on [−a/2, 0] (the halving's, within 1e-5 m), and exactly 0 where
// that residual is zero at the centre.
TEquilibriumLine CrossPastCentreEquilibrium(double a, double b, double fv, double e);

// The equilibrium values of a square and of a cross where their checks' methods do not give the
// real peak pressure, as their types give them (TFoundationType::Equilibrium).
std::optional<TEquilibriumLine> SquareOverturnedEquilibrium(const TFoundationInput& input,
                                                            const TCheckResult& result);
std::optional<TEquilibriumLine> CrossOverturnedEquilibrium(const TFoundationInput& input,
                                                           const TCheckResult& result);

}  // namespace cranebase
