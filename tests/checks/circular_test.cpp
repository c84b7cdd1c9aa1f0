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

struct CircleRow {
  std::string Name;
  double E;
  double C, Q;
  TCheckOutcome Outcome;
};

class CircleTableTest : public testing::TestWithParam<CircleRow> {};

// d = 8 m, Fv = 1000 kN: r = 4 m, r/4 = 1 m, 3πr/16 = 2.356194 m.
TEST_P(CircleTableTest, GivesTheOffsetAndPressure) {
  const CircleRow& row = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  const TCheckResult result =
      CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, row.E, 8), lines);
  EXPECT_NEAR(result.C, row.C, kLengthTolerance);
  EXPECT_NEAR(result.Q, row.Q, kPressureTolerance);
  EXPECT_EQ(result.Outcome, row.Outcome);
  ASSERT_EQ(lines.Lines.size(), row.Outcome == TCheckOutcome::coReported ? 4u : 1u);
  if (row.Outcome == TCheckOutcome::coReported) {
    EXPECT_EQ(lines.Lines[2].rfind(row.C > 0 ? "c=" : "c<0   q=", 0), 0u) << lines.Lines[2];
    EXPECT_EQ(
        lines.Lines[3].rfind(row.C > 0 ? "结论：稳定性校核通过" : "结论：稳定性校核未通过", 0), 0u);
  }
}

constexpr auto kReported = TCheckOutcome::coReported;

INSTANTIATE_TEST_SUITE_P(
    EightMetreDiameter, CircleTableTest,
    testing::Values(CircleRow{"full contact", 0.5, 8.0, 29.842, kReported},
                    CircleRow{"full contact near the kern", 0.8, 5.0, 35.810, kReported},
                    CircleRow{"first search", 1.2, 3.280678, 43.978, kReported},
                    CircleRow{"first search, middle", 1.5, 2.342583, 51.632, kReported},
                    CircleRow{"first search, near the centre", 2.0, 0.936928, 70.822, kReported},
                    CircleRow{"first search, just short of the centre", 2.3, 0.145287, 89.333,
                              kReported},
                    // Past 3πr/16 the line has passed the centre: the second search finds it.
                    CircleRow{"second search", 2.5, -0.368141, 106.958, kReported},
                    CircleRow{"second search, further", 3.0, -1.614525, 192.812, kReported},
                    CircleRow{"second search, steep pressure", 3.5, -2.821541, 535.450, kReported},
                    CircleRow{"second search, near the edge", 3.9, -3.766228, 5902.092, kReported}),
    testing_support::ByCaseName());

TEST(CircleCheckTest, ResultantOnTheEdgeIsImplausible) {
  TStringReportLines lines;
  const TCheckResult result =
      CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, 4.0, 8), lines);
  EXPECT_EQ(result.Outcome, TCheckOutcome::coImplausible);
  EXPECT_TRUE(lines.Lines.empty());
}

TEST(CircleCheckTest, PressureVerdictAgainstAllowable) {
  // e = 0.5: q = 29.842 kPa passes with [PB] = 30 and fails with [PB] = 29.
  for (const auto& [allowable, verdict] : std::vector<std::pair<double, std::string>>{
           {30, "  地面压应力校核通过"}, {29, "  地面压应力校核未通过"}}) {
    TStringReportLines lines;
    CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, 0.5, 8, 0, allowable),
                            lines);
    EXPECT_EQ(lines.Lines[3], "结论：稳定性校核通过" + verdict);
  }
}

TEST(CircleCheckTest, KernLimitReachesTheFullContactValues) {
  // 4e = r runs the lift-off branch; the line then lies at the far edge (c = r) and the peak is
  // 2Fv/(πr²), as the full-contact formulas give at that point.
  TStringReportLines lines;
  const TCheckResult result =
      CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, 1.0, 8), lines);
  EXPECT_NEAR(result.C, 4.0, 1e-5);
  EXPECT_NEAR(result.Q, 2000 / (M_PI * 16), 1e-3);
}

TEST(CircleCheckTest, TinyEccentricityApproachesTheMeanPressure) {
  TStringReportLines lines;
  const TCheckResult result =
      CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, 0.001, 8), lines);
  EXPECT_NEAR(result.C, 4000, 1e-6);  // r²/(4e)
  EXPECT_NEAR(result.Q, 19.914, kPressureTolerance);
}

// For every e between 3πr/16 and r the zero-pressure line has passed the centre. Whether the
// computed residual at −r is zero, or rounds to either sign, must not matter: the line and its
// peak pressure are always found and reported with a negative c.
class CircleLineBeyondCentreTest : public testing::TestWithParam<double> {};

TEST_P(CircleLineBeyondCentreTest, AlwaysFindsTheLineForEveryEccentricity) {
  const double d = GetParam();
  const double r = d / 2;
  for (int step = 1; step < 100; ++step) {
    const double e = r * (3 * M_PI / 16 + (1 - 3 * M_PI / 16) * step / 100.0);
    TStringReportLines lines;
    const TCheckResult result =
        CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, e, d), lines);
    ASSERT_EQ(result.Outcome, TCheckOutcome::coReported) << "e = " << e;
    EXPECT_LT(result.C, 0) << "e = " << e;
    EXPECT_GT(result.C, -r) << "e = " << e;
    // The residual changes sign within the halving's tolerance of the reported line.
    const double below = CircleResidual(r, result.Loads.Eccentricity, result.C - 2e-5);
    const double above =
        CircleResidual(r, result.Loads.Eccentricity, std::min(result.C + 2e-5, 0.0));
    EXPECT_LE(below, 0) << "e = " << e;
    EXPECT_GE(above, 0) << "e = " << e;
    EXPECT_GT(result.Q, 2 * 1000 / (M_PI * r * r)) << "peak above the value at the kern limit";
    EXPECT_EQ(lines.Lines[2].rfind("c<0   q=", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Diameters, CircleLineBeyondCentreTest,
                         testing::Values(8.0, 5.0, 3.7, 12.34, 0.9, 20.0, 6.3));

struct CircleFaultRow {
  std::string Name;
  double E;
  double D;
  std::optional<std::string> Fault;
  TCheckOutcome Outcome;  // when there is no fault
};

class CircleFaultTest : public testing::TestWithParam<CircleFaultRow> {};

TEST_P(CircleFaultTest, RaisesWhereTheArithmeticFails) {
  const CircleFaultRow& row = GetParam();
  TStringReportLines lines;
  std::optional<TCheckResult> result;
  std::optional<std::string> fault;
  try {
    result = CheckCircularFoundation(LoadedInput(TFoundationShape::shpCircular, 1000, row.E, row.D),
                                     lines);
  } catch (const EArithmeticFault& f) {
    fault = f.what();
  }
  EXPECT_EQ(fault, row.Fault);
  if (result) {
    EXPECT_EQ(result->Outcome, row.Outcome);
  } else {
    EXPECT_TRUE(lines.Lines.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CircleFaultTest,
    testing::Values(
        // Uniform pressure: q − q_min is exactly zero.
        CircleFaultRow{"centric load", 0, 8, "Floating point division by zero",
                       TCheckOutcome::coReported},
        CircleFaultRow{"no diameter", 1, 0, "Invalid floating point operation",
                       TCheckOutcome::coReported},
        CircleFaultRow{"negative diameter", 1, -8, std::nullopt, TCheckOutcome::coImplausible},
        CircleFaultRow{"resultant beyond the edge", 5, 8, std::nullopt,
                       TCheckOutcome::coImplausible},
        // Sizes where neighbouring doubles lie further apart than the halving's tolerance.
        CircleFaultRow{"absurd diameter, first search", 2e11, 1e12, std::nullopt,
                       TCheckOutcome::coReported},
        CircleFaultRow{"absurd diameter, second search", 4e11, 1e12, std::nullopt,
                       TCheckOutcome::coReported},
        // The pressures underflow to zero, which is no fault, and leave 0/0 for the offset.
        CircleFaultRow{"pressures below the double range", 1e80, 1e300,
                       "Invalid floating point operation", TCheckOutcome::coReported},
        // q and q_min differ by 4e·Fv/(Ar), far below their last digit: stored, they are equal.
        CircleFaultRow{"eccentricity below the pressures' resolution", 1e-300, 8,
                       "Floating point division by zero", TCheckOutcome::coReported}),
    testing_support::ByCaseName());

TEST(CircleResidualTest, ValuesAtTheTestedPoints) {
  for (double r : {0.45, 4.0, 10.0}) {
    for (double e : {0.3 * r, 0.7 * r}) {
      const double scale = r * r * r * r;
      EXPECT_NEAR(CircleResidual(r, e, -r), 0, 1e-15 * scale) << "nothing pressed";
      EXPECT_NEAR(CircleResidual(r, e, 0), r * r * r * (e / 3 - M_PI * r / 16), 1e-15 * scale);
      EXPECT_NEAR(CircleResidual(r, e, r), M_PI * r * r * r / 2 * (e - r / 4), 1e-15 * scale);
    }
  }
  // The whole disc pressed at 1 kPa/m from the far edge holds the volume r · πr² = 2S.
  EXPECT_NEAR(CircleSegmentFirstMoment(2, 2), M_PI * 4, 1e-14);
}

}  // namespace
}  // namespace cranebase
