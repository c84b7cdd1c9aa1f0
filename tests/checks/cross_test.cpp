#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

using testing_support::kLengthTolerance;
using testing_support::kPressureTolerance;
using testing_support::LoadedInput;

struct CrossRow {
  std::string Name;
  double E;
  double C, Q;
  TCheckOutcome Outcome;
};

class CrossTableTest : public testing::TestWithParam<CrossRow> {};

// b = 8 m, a = 2 m, Fv = 1000 kN: the routing changes at e = 0.797619 m (line at b/2),
// 1.684685 m (line at a/2) and 2.350877 m (line at the centre).
TEST_P(CrossTableTest, GivesTheOffsetAndPressure) {
  const CrossRow& row = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  const TCheckResult result =
      CheckCrossFoundation(LoadedInput(TFoundationShape::shpCross, 1000, row.E, 8, 2), lines);
  EXPECT_NEAR(result.C, row.C, kLengthTolerance);
  EXPECT_NEAR(result.Q, row.Q, kPressureTolerance);
  EXPECT_EQ(result.Outcome, row.Outcome);
  ASSERT_EQ(lines.Lines.size(), row.Outcome == TCheckOutcome::coReported ? 4u : 1u);
  if (row.Outcome == TCheckOutcome::coReported && row.C < 0) {
    EXPECT_EQ(lines.Lines[2].rfind("c<0   q=", 0), 0u);
    EXPECT_EQ(lines.Lines[3].rfind("结论：稳定性校核未通过", 0), 0u);
  }
}

constexpr auto kReported = TCheckOutcome::coReported;

INSTANTIATE_TEST_SUITE_P(
    EightByTwo, CrossTableTest,
    testing::Values(
        CrossRow{"full contact", 0.3, 10.634921, 49.147, kReported},
        CrossRow{"full contact, closer", 0.6, 5.317460, 62.580, kReported},
        CrossRow{"full contact at the limit", 0.79, 4.038577, 71.087, kReported},
        CrossRow{"line in the far arm", 0.8, 3.988070, 71.535, kReported},
        CrossRow{"line in the far arm, middle", 1.2, 2.227957, 95.050, kReported},
        CrossRow{"line in the far arm, near the transverse arm", 1.68, 1.007891, 134.716,
                 kReported},
        CrossRow{"line across the transverse arm", 1.69, 0.991096, 135.611, kReported},
        CrossRow{"line across the transverse arm, middle", 2.2, 0.209251, 190.424, kReported},
        CrossRow{"line just short of the centre", 2.34, 0.014870, 209.009, kReported},
        // Past the centre: no sign change, the closed form marks it with c = −1 and
        // q drops to the full-contact value.
        CrossRow{"line past the centre", 2.36, -1, 141.386, kReported},
        CrossRow{"line past the centre, further", 3.0, -1, 170.043, kReported},
        CrossRow{"resultant at the tip", 4.0, -1, 214.819, TCheckOutcome::coImplausible},
        // The root 0.5 m is the halving's second midpoint: the lower end moves past it.
        CrossRow{"root at a midpoint", 2.0, 0.999992, 135.136, kReported}),
    testing_support::ByCaseName());

struct SquareCrossRow {
  std::string Name;
  double E;
  double C, Q;
};

class CrossAsSquareTest : public testing::TestWithParam<SquareCrossRow> {};

// a = b is a b × b square: the 0° values of the square, up to the halving's tolerance.
TEST_P(CrossAsSquareTest, MatchesTheSquare) {
  const SquareCrossRow& row = GetParam();
  TStringReportLines lines;
  const TCheckResult result =
      CheckCrossFoundation(LoadedInput(TFoundationShape::shpCross, 1000, row.E, 5, 5), lines);
  EXPECT_NEAR(result.C, row.C, kLengthTolerance);
  EXPECT_NEAR(result.Q, row.Q, kPressureTolerance);
  TStringReportLines squareLines;
  const TCheckResult square =
      CheckSquareFoundation(LoadedInput(TFoundationShape::shpSquare, 1000, row.E, 5), squareLines);
  EXPECT_NEAR(result.C, square.C, 1e-5);
  EXPECT_NEAR(result.Q, square.Q, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FiveMetres, CrossAsSquareTest,
                         testing::Values(SquareCrossRow{"full contact", 0.5, 4.166667, 64.0},
                                         SquareCrossRow{"lift-off", 1.0, 1.999998, 88.889}),
                         testing_support::ByCaseName());

TEST(CrossCheckTest, TinyEccentricityGivesAFarZeroLine) {
  TStringReportLines lines;
  const TCheckResult result =
      CheckCrossFoundation(LoadedInput(TFoundationShape::shpCross, 1000, 0.001, 8, 2), lines);
  EXPECT_NEAR(result.C, 268.0 / 3 / (28 * 0.001), 1e-3);  // I / (A e)
  EXPECT_NEAR(result.Q, 35.759, kPressureTolerance);
}

// Under a centric load the pressure is uniform and the zero line lies nowhere: the check must
// say so the same way for every size and load, as the square and the circle do.
struct CentricRow {
  std::string Name;
  double Fv, B, A;
};

class CrossCentricLoadTest : public testing::TestWithParam<CentricRow> {};

TEST_P(CrossCentricLoadTest, IsAlwaysADivisionByZero) {
  const CentricRow& row = GetParam();
  TStringReportLines lines;
  EXPECT_EQ(testing_support::FaultOf(
                CheckCrossFoundation,
                LoadedInput(TFoundationShape::shpCross, row.Fv, 0, row.B, row.A), lines),
            "Floating point division by zero");
  EXPECT_TRUE(lines.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrossCentricLoadTest,
                         testing::Values(CentricRow{"eight by two", 1000, 8, 2},
                                         CentricRow{"odd sizes", 1234.5, 7.3, 1.9},
                                         CentricRow{"heavy", 98765.4321, 12.7, 3.3},
                                         CentricRow{"light", 0.37, 6.1, 0.7},
                                         CentricRow{"square cross", 1000, 5, 5},
                                         CentricRow{"narrow arms", 555.5, 9.9, 0.1}),
                         testing_support::ByCaseName());

struct CrossFaultRow {
  std::string Name;
  double E, B, A;
  std::optional<std::string> Fault;
};

class CrossFaultTest : public testing::TestWithParam<CrossFaultRow> {};

TEST_P(CrossFaultTest, RaisesWhereTheArithmeticFails) {
  const CrossFaultRow& row = GetParam();
  TStringReportLines lines;
  EXPECT_EQ(testing_support::FaultOf(
                CheckCrossFoundation,
                LoadedInput(TFoundationShape::shpCross, 1000, row.E, row.B, row.A), lines),
            row.Fault);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CrossFaultTest,
    testing::Values(CrossFaultRow{"no arm width", 1, 8, 0, "Invalid floating point operation"},
                    CrossFaultRow{"arm width twice the length", 1, 4, 8,
                                  "Floating point division by zero"},
                    CrossFaultRow{"resultant on the tip runs without fault", 4, 8, 2, std::nullopt},
                    CrossFaultRow{"absurd size, far arm", 1.2e11, 8e11, 2e11, std::nullopt},
                    CrossFaultRow{"absurd size, transverse arm", 2.2e11, 8e11, 2e11, std::nullopt}),
    testing_support::ByCaseName());

TEST(CrossResidualTest, TheTwoResidualsMeetAtTheEdgeOfTheTransverseArm) {
  for (double e : {0.5, 1.7, 3.0}) {
    EXPECT_NEAR(CrossCentralResidual(2, 8, 1, e), CrossOuterResidual(2, 8, 1, e), 1e-9);
    // Rc at −a/2 = a((b − a)/2)²(b + a/2 − 3e).
    EXPECT_NEAR(CrossCentralResidual(2, 8, -1, e), 2 * 9 * (9 - 3 * e), 1e-9);
  }
}

}  // namespace
}  // namespace cranebase
