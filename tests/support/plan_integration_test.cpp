#include "support/plan_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/case_name.h"

namespace cranebase::testing_support {
namespace {

using ::cranebase::testing_support::PrintTo;

constexpr Real kPi = 3.141592653589793238462643383279502884L;
const Real kRoot3 = std::sqrt(3.0L);

TEST(GaussLegendreTest, IsExactForPolynomialsUpToItsDegree) {
  // ∫₀² x^k dx = 2^(k+1)/(k+1) for every degree the rule claims.
  for (int degree = 0; degree < 2 * kGaussPoints; ++degree) {
    const Real integral = GaussLegendre([degree](Real x) { return std::pow(x, degree); }, 0, 2);
    const Real exact = std::pow(2.0L, degree + 1) / (degree + 1);
    EXPECT_NEAR(integral / exact, 1, 1e-17L) << "degree " << degree;
  }
}

struct ResultantRow {
  std::string Name;
  TPlanSection Plan;
  Real C, Q;
  Real Force, Moment;  // worked out by hand
};

class ResultantTest : public testing::TestWithParam<ResultantRow> {};

TEST_P(ResultantTest, MatchesTheHandWorkedValues) {
  const ResultantRow& row = GetParam();
  const TResultant resultant = LinearPressureResultant(row.Plan, row.C, row.Q);
  // Near the long double's own rounding: the rule is exact or converged on every piece.
  EXPECT_NEAR(resultant.Force, row.Force, 1e-16L * (1 + std::fabs(row.Force)));
  EXPECT_NEAR(resultant.Moment, row.Moment, 1e-16L * (1 + std::fabs(row.Moment)));
}

// q = 3 throughout, so that no value comes out exact by accident of a unit peak.
INSTANTIATE_TEST_SUITE_P(
    Plans, ResultantTest,
    testing::Values(
        // Side 4, line at the centre: a triangle of pressure over half the square,
        // F = q·b·(b/2)/2, resultant 2/3 of b/2 from the centre.
        ResultantRow{"square along a side, line at the centre", SquareAlongSide(4), 0, 3, 12, 16},
        // Line at the far edge: the triangle spans the side, resultant b/6 from the centre.
        ResultantRow{"square along a side, line at the far edge", SquareAlongSide(4), 2, 3, 24, 16},
        // Line 6 beyond the centre (L = 2): p = q(u + 6)/8, F = q·6/8·b², M = q/8·b·b³/12.
        ResultantRow{"square along a side, full contact", SquareAlongSide(4), 6, 3, 36, 8},
        // Diagonal half-length w = 3 (side 3√2), line at the centre: chord 2(w − u),
        // F = (2q/w)(w³/2 − w³/3) = q·w²/3, M = (2q/w)(w⁴/3 − w⁴/4) = q·w³/6.
        ResultantRow{"square along a diagonal, line at the centre",
                     SquareAlongDiagonal(3 * std::sqrt(2.0L)), 0, 3, 9, 13.5L},
        // Radius 2, line at the centre: F = (2q/r)·r³/3, M = (2q/r)·π·r⁴/16.
        ResultantRow{"disc, line at the centre", Disc(2), 0, 3, 8, 3 * kPi},
        // Line at the far edge: p = q(u + r)/(2r), F = q·π·r²/2, M = q·π·r³/8.
        ResultantRow{"disc, line at the far edge", Disc(2), 2, 3, 6 * kPi, 3 * kPi},
        // Unit radius, line half way to the loaded edge: p = 2q(u − 1/2) on the segment,
        // F = q(3√3/4 − π/3), M = q(π/6 − 3√3/16).
        ResultantRow{"disc, segment beyond the centre", Disc(1), -0.5L, 3,
                     3 * (3 * kRoot3 / 4 - kPi / 3), 3 * (kPi / 6 - 3 * kRoot3 / 16)},
        // Arms 8 long and 2 wide, line at the centre: F = (2q/b)(b·a²/8 + a(b² − a²)/8),
        // M = (2q/b)(b·a³/24 + a(b³ − a³)/24).
        ResultantRow{"cross, line at the centre", CrossAlongArm(2, 8), 0, 3, 14.25L, 33.5L},
        // Line at u = 3, beyond the transverse arm: a triangle over the last metre of an arm
        // 2 wide, F = q·2·1/2, M = F·(3 + 2/3).
        ResultantRow{"cross, strip of the loaded arm", CrossAlongArm(2, 8), -3, 3, 3, 11},
        // Nothing left pressed.
        ResultantRow{"cross, line at the loaded tip", CrossAlongArm(2, 8), -4, 3, 0, 0}),
    ByCaseName());

}  // namespace
}  // namespace cranebase::testing_support
