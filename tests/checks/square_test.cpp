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

struct SquareRow {
  std::string Name;
  double E;
  double C0, Q0, C45, Q45;
  TCheckOutcome Outcome;
};

class SquareTableTest : public testing::TestWithParam<SquareRow> {};

// b = 5 m, Fv = 1000 kN: w = 3.535534 m, w/2 = 1.767767 m, b/6 = 0.833333 m.
TEST_P(SquareTableTest, GivesTheOffsetsAndPressures) {
  const SquareRow& row = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  const TCheckResult result =
      CheckSquareFoundation(LoadedInput(TFoundationShape::shpSquare, 1000, row.E, 5), lines);
  EXPECT_NEAR(result.C, row.C0, kLengthTolerance);
  EXPECT_NEAR(result.Q, row.Q0, kPressureTolerance);
  EXPECT_NEAR(result.C45, row.C45, kLengthTolerance);
  EXPECT_NEAR(result.Q45, row.Q45, kPressureTolerance);
  EXPECT_EQ(result.Outcome, row.Outcome);
  EXPECT_EQ(lines.Lines.size(), row.Outcome == TCheckOutcome::coReported ? 5u : 1u);
}

constexpr auto kReported = TCheckOutcome::coReported;

INSTANTIATE_TEST_SUITE_P(
    FiveMetreSide, SquareTableTest,
    testing::Values(
        // Both directions in full contact: c45 equals c0.
        SquareRow{"both in full contact", 0.5, 4.166667, 64.0, 4.166667, 73.941, kReported},
        // The 45° kern w/6 is smaller than b/6: the diagonal lifts off first.
        SquareRow{"diagonal lifts off first", 0.6, 3.472222, 68.8, 3.472206, 80.729, kReported},
        SquareRow{"both lift off", 1.0, 2.0, 88.889, 1.845998, 112.684, kReported},
        SquareRow{"zero line past the centre at 0 degrees", 1.7, -0.1, 166.667, 0.135888, 222.585,
                  kReported},
        // e >= w/2: no sign change on (0, w], the halving runs to just below w.
        SquareRow{"halving runs to the corner", 2.0, -1.0, 266.667, 3.535527, 80.000, kReported},
        SquareRow{"resultant outside the base", 2.6, -2.8, -1333.333, 3.535527, 80.000,
                  TCheckOutcome::coImplausible}),
    testing_support::ByCaseName());

TEST(SquareCheckTest, WorkedExampleReport) {
  TStringReportLines lines;
  CheckSquareFoundation(LoadedInput(TFoundationShape::shpSquare, 1000, 1.0, 5), lines);
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"暴风侵袭", "e=1 m", "0 度角：c=2 m   q=88 kPa",
                                                   "45度角：c=1.845 m   q=112 kPa",
                                                   "结论：稳定性校核通过  地面压应力校核通过"}));
}

struct SquareFaultRow {
  std::string Name;
  double E;
  double B;
  std::optional<std::string> Fault;
  std::size_t LinesAfter;  // of the one previous line
};

class SquareFaultTest : public testing::TestWithParam<SquareFaultRow> {};

TEST_P(SquareFaultTest, RaisesWhereTheArithmeticFails) {
  const SquareFaultRow& row = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  EXPECT_EQ(
      testing_support::FaultOf(CheckSquareFoundation,
                               LoadedInput(TFoundationShape::shpSquare, 1000, row.E, row.B), lines),
      row.Fault);
  EXPECT_EQ(lines.Lines.size(), row.LinesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SquareFaultTest,
    testing::Values(
        SquareFaultRow{"centric load", 0, 5, "Floating point division by zero", 1},
        SquareFaultRow{"no side", 1, 0, "Floating point division by zero", 1},
        // The lift-off pressure divides by b/2 − e = 0 before plausibility is tested.
        SquareFaultRow{"resultant on the edge", 2.5, 5, "Floating point division by zero", 1},
        SquareFaultRow{"negative side is implausible, not a fault", 1, -5, std::nullopt, 1},
        // c0 beyond 9.2e15 m passes plausibility but cannot be truncated to thousandths.
        SquareFaultRow{"eccentricity too small to report", 2e-16, 5,
                       "Invalid floating point operation", 2}),
    testing_support::ByCaseName());

TEST(SquareResidualTest, ValuesAtTheEndsAndMiddleDecideTheHalving) {
  for (double w : {0.5, 3.5355339059327378, 70.0}) {
    for (double e : {0.1, 1.0, 2.5}) {
      const double w3 = w * w * w;
      EXPECT_NEAR(SquareDiagonalResidual(w, e, -w), 2 * w3 * (w - 2 * e), 1e-12 * w3 * w);
      EXPECT_NEAR(SquareDiagonalResidual(w, e, 0), w3 * (w - 2 * e), 1e-12 * w3 * w);
      EXPECT_NEAR(SquareDiagonalResidual(w, e, w), 2 * w3 * (w - 6 * e), 1e-12 * w3 * w);
    }
  }
  // G(w, x) = 2(w + x)³ − 4x³ with integer powers, defined for negative bases.
  EXPECT_EQ(SquareDiagonalCubicTerm(1, -3), 2 * -8.0 - 4 * -27.0);
}

TEST(SquareCheckTest, KernLimitMeetsTheFullContactValues) {
  // At 6e = b the lift-off branch applies and gives c0 = b/2 and q0 = 2Fv/b², where the
  // full-contact formulas arrive too; the diagonal has lifted off already (w/6 < b/6), and its
  // line is the root of the 45° equation, 2.414059 m (solved independently), within the tolerance.
  TStringReportLines lines;
  const TCheckResult result =
      CheckSquareFoundation(LoadedInput(TFoundationShape::shpSquare, 1000, 5.0 / 6, 5), lines);
  EXPECT_EQ(result.C, 2.5);
  EXPECT_NEAR(result.Q, 80, 1e-12);
  EXPECT_NEAR(result.C45, 2.4140590, 1e-5);
  EXPECT_NEAR(result.Q45, 97.820, 1e-2);
}

TEST(SquareCheckTest, TinyEccentricityGivesAFarZeroLine) {
  // b = 5, e = 0.001: c0 = b²/(12e) = 2083.333 m, equal to c45 = w²/(6e); q0 = 5.006 · 8.
  TStringReportLines lines;
  const TCheckResult result =
      CheckSquareFoundation(LoadedInput(TFoundationShape::shpSquare, 1000, 0.001, 5), lines);
  EXPECT_NEAR(result.C, 2083.3333333, 1e-6);
  EXPECT_NEAR(result.C45, result.C, 1e-9);
  EXPECT_NEAR(result.Q, 40.048, 1e-9);
  EXPECT_NEAR(result.Q45, 40.067882, 1e-6);
  EXPECT_EQ(lines.Lines[2], "0 度角：c=2083.333 m   q=40 kPa");
}

// Sizes where neighbouring doubles lie further apart than the halving's tolerance: the check must
// end. Up to about 1e15 m it reports; beyond that 1000·c0 leaves the 64-bit range of the report's
// truncation, and beyond about 1e77 m the fourth powers of the 45° equation leave the double range.
struct AbsurdRow {
  std::string Name;
  double B;
  std::optional<std::string> Fault;
};

class SquareAbsurdSizeTest : public testing::TestWithParam<AbsurdRow> {};

TEST_P(SquareAbsurdSizeTest, EndsWithAReportOrAFault) {
  const AbsurdRow& row = GetParam();
  TStringReportLines lines;
  // e = b/5 lies in the diagonal's lift-off range, so the halving runs on ±w.
  const TFoundationInput input = LoadedInput(TFoundationShape::shpSquare, 1, row.B / 5, row.B);
  std::optional<std::string> fault;
  try {
    const TCheckResult result = CheckSquareFoundation(input, lines);
    const double w = std::sqrt(2.0) * 0.5 * row.B;
    EXPECT_GT(result.C45, 0) << "e = b/5 < w/2: the line lies between the centre and the corner";
    EXPECT_LT(result.C45, w);
    EXPECT_EQ(result.Outcome, TCheckOutcome::coReported);
  } catch (const EArithmeticFault& f) {
    fault = f.what();
  }
  EXPECT_EQ(fault, row.Fault);
}

INSTANTIATE_TEST_SUITE_P(Sides, SquareAbsurdSizeTest,
                         testing::Values(AbsurdRow{"1e11 m", 1e11, std::nullopt},
                                         AbsurdRow{"1e12 m", 1e12, std::nullopt},
                                         AbsurdRow{"1e15 m", 1e15, std::nullopt},
                                         AbsurdRow{"1e60 m", 1e60,
                                                   "Invalid floating point operation"},
                                         AbsurdRow{"1e100 m", 1e100, "Floating point overflow"},
                                         AbsurdRow{"1e300 m", 1e300, "Floating point overflow"}),
                         testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
