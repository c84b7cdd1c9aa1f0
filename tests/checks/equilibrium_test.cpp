// Equilibrium of the ground pressure with the load, checked by quadrature over the actual plan:
// whatever formulas a check uses, the linear pressure it reports must carry Fv with its resultant
// on the load. Where a check's reported values are known not to be such an equilibrium, the
// equilibrium line of the overturned base stands in for them.
#include "checks/equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "checks/foundation_type.h"
#include "support/case_name.h"
#include "support/plan_integration.h"

namespace cranebase {
namespace {

using testing_support::LoadedInput;
using testing_support::PrintTo;
using testing_support::Real;
using testing_support::TPlanSection;

// Tolerances, relative to Fv for the total and to Fv·L for the moment about the centre (L the
// distance from the centre to the loaded edge).
//
// Every check derives q from its c through the total load, so the total matches Fv whatever c
// is, the halving's 1e-5 m included; only rounding separates them. Its largest share arises where
// the disc is pressed on a thin sliver at its edge: the segment's first moment is then a
// difference of terms of size r³ that leaves a volume of the order of √r·(r + c)^(5/2), and at
// e = 0.999·r that costs a few 1e-12 of the total. Elsewhere the error stays below 1e-13.
constexpr double kForceTolerance = 1e-10;
// Closed forms put the resultant on the load up to the same rounding.
constexpr double kClosedFormMomentTolerance = 1e-12;
// The halving leaves c within ε = 1e-5 m of the root. Moving the zero-pressure line by δ moves
// the resultant of a linear pressure from it by δ·(∫s²dA·∫dA / (∫s dA)² − 1), s the distance
// from the line: a third of δ over a rectangle, up to a half over the square's diagonal and the
// disc, and about 1.23·δ at most over a cross of arms a tenth as wide as long, with the line
// across the transverse arm. So the moment is within 1.25·ε·Fv of Fv·e, that is within
// 1.25·ε/L relative to Fv·L; 2·ε leaves room for the rounding on top.
constexpr double kSearchPositionTolerance = 2e-5;  // m

// Whether a linear pressure, zero on the line at c and q at the loaded edge, carries Fv with its
// resultant at e from the centre.
testing::AssertionResult CarriesTheLoad(const TPlanSection& plan, double c, double q, double fv,
                                        double e, double momentTolerance) {
  const testing_support::TResultant resultant =
      testing_support::LinearPressureResultant(plan, c, q);
  const Real lever = plan.LoadedEdge;
  const Real forceError = std::fabs(resultant.Force - fv) / std::fabs(fv);
  const Real momentError =
      std::fabs(resultant.Moment - static_cast<Real>(fv) * e) / std::fabs(fv * lever);
  if (forceError <= kForceTolerance && momentError <= momentTolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "c = " << c << ", q = " << q << " over L = " << static_cast<double>(lever) << ": total "
         << static_cast<double>(resultant.Force) << " for Fv = " << fv << " (relative error "
         << static_cast<double>(forceError) << "), resultant at "
         << static_cast<double>(resultant.Moment / resultant.Force) << " for e = " << e
         << " (moment error " << static_cast<double>(momentError) << " of Fv·L, allowed "
         << momentTolerance << ")";
}

double MomentToleranceFor(const TPlanSection& plan, bool searched) {
  return searched ? kSearchPositionTolerance / static_cast<double>(plan.LoadedEdge)
                  : kClosedFormMomentTolerance;
}

// ---------------------------------------------------------------------------------------------
// The equilibrium line of an overturned base: table cases worked out by hand.

struct OverturnedRow {
  std::string Name;
  TFoundationShape Shape;
  double B, A, E;
  std::optional<TEquilibriumLine> Expected;
  double CTolerance = 5e-8;  // the expected values are given to this many decimals
  double QTolerance = 5e-5;
};

class OverturnedEquilibriumTest : public testing::TestWithParam<OverturnedRow> {};

TCheckResult RunCheck(const TFoundationInput& input) {
  TStringReportLines lines;
  switch (input.Shape) {
    case TFoundationShape::shpSquare:
      return CheckSquareFoundation(input, lines);
    case TFoundationShape::shpCircular:
      return CheckCircularFoundation(input, lines);
    default:
      return CheckCrossFoundation(input, lines);
  }
}

TPlanSection OverturnedPlan(const TFoundationInput& input) {
  return input.Shape == TFoundationShape::shpSquare
             ? testing_support::SquareAlongDiagonal(input.SizeB)
             : testing_support::CrossAlongArm(input.SizeA, input.SizeB);
}

TEST_P(OverturnedEquilibriumTest, GivesTheLineAndPeakOfTheRemainingPressedPart) {
  const OverturnedRow& row = GetParam();
  const TFoundationInput input = LoadedInput(row.Shape, 1000, row.E, row.B, row.A);
  const TCheckResult result = RunCheck(input);
  const std::optional<TEquilibriumLine> line = OverturnedEquilibrium(input, result);
  ASSERT_EQ(line.has_value(), row.Expected.has_value());
  if (!line) {
    return;
  }
  EXPECT_NEAR(line->C, row.Expected->C, row.CTolerance);
  EXPECT_NEAR(line->Q, row.Expected->Q, row.QTolerance);
  EXPECT_TRUE(CarriesTheLoad(OverturnedPlan(input), line->C, line->Q, result.Loads.VerticalLoad,
                             result.Loads.Eccentricity,
                             MomentToleranceFor(OverturnedPlan(input), true)));
}

constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircle = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;

INSTANTIATE_TEST_SUITE_P(
    HandWorked, OverturnedEquilibriumTest,
    testing::Values(
        // b = 5: w = 3.5355339, w/2 = 1.7677670. At e = 2 the corner triangle is
        // L = 2(w − e) = 3.0710678 deep: c45 = w − 4, q45 = 3000/(4·1.5355339²).
        OverturnedRow{"square, corner triangle", kSquare, 5, 0, 2.0,
                      TEquilibriumLine{-0.4644661, 318.0845}},
        OverturnedRow{"square, corner triangle near the plausibility limit", kSquare, 5, 0, 2.45,
                      TEquilibriumLine{-1.3644661, 636.4649}},
        // b = 8, a = 2: 3e = 9 = b + a/2 puts the line on the transverse arm's edge; a strip 2
        // wide and L = 3(4 − 3) = 3 long is pressed: c = 8 − 9, q = 2000/(2·3).
        OverturnedRow{"cross, line on the transverse arm's edge", kCross, 8, 2, 3.0,
                      TEquilibriumLine{-1, 333.33333}},
        // e = 3.5: L = 1.5, c = 8 − 10.5, q = 2000/(2·1.5).
        OverturnedRow{"cross, strip of the loaded arm", kCross, 8, 2, 3.5,
                      TEquilibriumLine{-2.5, 666.66667}},
        // e = 2.36 lies just past the centre limit 2.350877: the cubic of the pressed part,
        // solved to full precision, has its root at −0.01244971; q from the total with the
        // transverse arm pressed over 0.98755. c is the halving's, within 1e-5 m; q moves
        // by about 110 kPa per metre of c there.
        OverturnedRow{"cross, line across the transverse arm", kCross, 8, 2, 2.36,
                      TEquilibriumLine{-0.01244971, 211.80716}, 1e-5, 2e-3},
        OverturnedRow{"cross, line across the transverse arm near its edge", kCross, 8, 2, 2.9999,
                      TEquilibriumLine{-0.99970018, 333.30001}, 1e-5, 2e-3},
        // b = 5, a = 2.5, e = 1.5: the residual at the centre is exactly zero, the check ends
        // with c = −1, and the line stands at the centre: c = 0,
        // q = 2·1000·2.5 / (2.5²·2.5 + 2.5·1.25²) = 256.
        OverturnedRow{"cross, line exactly at the centre", kCross, 5, 2.5, 1.5,
                      TEquilibriumLine{0, 256}, 0, 1e-9},
        // Where the reported values already are the equilibrium, or no report was written.
        OverturnedRow{"square, line short of the centre", kSquare, 5, 0, 1.7, std::nullopt},
        OverturnedRow{"square, resultant outside the base", kSquare, 5, 0, 2.6, std::nullopt},
        OverturnedRow{"circle, line past the centre", kCircle, 8, 0, 3.0, std::nullopt},
        OverturnedRow{"cross, line short of the centre", kCross, 8, 2, 2.34, std::nullopt},
        OverturnedRow{"cross, full contact", kCross, 8, 2, 0.6, std::nullopt},
        OverturnedRow{"cross, resultant outside the base", kCross, 8, 2, 4.0, std::nullopt},
        // a = b is a square; its check also ends with c = −1 past the centre, but that is the
        // square's 0° geometry, not a cross.
        OverturnedRow{"cross of arms as wide as long", kCross, 5, 5, 2.0, std::nullopt}),
    testing_support::ByCaseName());

// The check's c = −1 for the cross; should it appear where the line has not reached the centre
// (rounding at one of the check's routing limits), the base has not tipped.
TEST(OverturnedEquilibrium, OffersNothingForACrossThatHasNotTipped) {
  const TFoundationInput input = LoadedInput(kCross, 1000, 1.2, 8, 2);
  TCheckResult result = RunCheck(input);
  ASSERT_EQ(result.Outcome, TCheckOutcome::coReported);
  result.C = -1;
  EXPECT_FALSE(OverturnedEquilibrium(input, result).has_value());
}

// At e = w/2 exactly the corner triangle reaches the centre: c45 = 0 and q45 = 3·Fv/w², the
// limit of the check's own root as e rises to w/2.
TEST(OverturnedEquilibrium, MeetsTheSquaresOwnLineAtHalfTheHalfDiagonal) {
  const double b = 5;
  const double w = SquareHalfDiagonal(b);
  // Fv = 1024 keeps M = Fv·w/2 and M/Fv exact, so e is w/2 to the last bit.
  const TFoundationInput atHalf = LoadedInput(kSquare, 1024, w / 2, b);
  const TCheckResult result = RunCheck(atHalf);
  ASSERT_EQ(result.Loads.Eccentricity, w / 2);
  const std::optional<TEquilibriumLine> line = OverturnedEquilibrium(atHalf, result);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->C, 0);
  EXPECT_NEAR(line->Q, 3 * 1024 / (static_cast<Real>(w) * w), 1e-12);

  const TFoundationInput justBelow = LoadedInput(kSquare, 1024, std::nextafter(w / 2, 0.0), b);
  const TCheckResult below = RunCheck(justBelow);
  ASSERT_LT(below.Loads.Eccentricity, w / 2);
  EXPECT_FALSE(OverturnedEquilibrium(justBelow, below).has_value());
  EXPECT_NEAR(below.C45, line->C, 1e-5);
  // Near the centre q45 falls by 2·q45/w per metre of c45, and c45 is the halving's.
  EXPECT_NEAR(below.Q45, line->Q, 1e-5 * 3 * line->Q / w);
}

// ---------------------------------------------------------------------------------------------
// Random foundations.

// Sizes and loads over the range of real foundations: b from 2 to 20 m, arms from a tenth to
// nine tenths of b wide, Fv from 10 kN to 100 MN.
struct TDrawnFoundation {
  double B, A, Fv;
};

TDrawnFoundation Draw(std::mt19937_64& random) {
  std::uniform_real_distribution<double> side(2, 20);
  std::uniform_real_distribution<double> widthRatio(0.1, 0.9);
  std::uniform_real_distribution<double> logLoad(1, 5);
  TDrawnFoundation drawn;
  drawn.B = side(random);
  drawn.A = drawn.B * widthRatio(random);
  drawn.Fv = std::pow(10.0, logLoad(random));
  return drawn;
}

constexpr int kCasesPerFamily = 3000;

// The pressure of one reported case that must carry the load.
struct TPressureUnderTest {
  TPlanSection Plan;
  double C, Q;
  bool Searched;       // c came from the halving
  std::string Region;  // for the count of cases per region
};

// Region of a line by where it stands: beyond the far edge, between the far edge and the
// centre, or past the centre.
std::string RegionOf(double c, Real lever) {
  return c > lever ? "full contact" : c >= 0 ? "lifted off" : "line past the centre";
}

struct FamilyRow {
  std::string Name;
  TFoundationShape Shape;
  std::uint64_t Seed;
  // From a reported case to the pressure to integrate: the check's own values, or the
  // equilibrium line where those are known not to be an equilibrium.
  TPressureUnderTest (*Pressure)(const TFoundationInput&, const TCheckResult&);
  std::vector<std::string> Regions;  // each must be met by a good share of the cases
};

TPressureUnderTest SquareAlongSidePressure(const TFoundationInput& input,
                                           const TCheckResult& result) {
  TPlanSection plan = testing_support::SquareAlongSide(input.SizeB);
  const std::string region = RegionOf(result.C, plan.LoadedEdge);
  return {std::move(plan), result.C, result.Q, false, region};
}

TPressureUnderTest SquareAlongDiagonalPressure(const TFoundationInput& input,
                                               const TCheckResult& result) {
  TPlanSection plan = testing_support::SquareAlongDiagonal(input.SizeB);
  const std::optional<TEquilibriumLine> line = OverturnedEquilibrium(input, result);
  // From e = w/2 on, the halving runs to the far corner: not an equilibrium.
  const bool overturned = result.Loads.Eccentricity >= plan.LoadedEdge / 2;
  EXPECT_EQ(line.has_value(), overturned) << "e = " << result.Loads.Eccentricity;
  if (overturned && line) {
    return {std::move(plan), line->C, line->Q, false, "corner triangle"};
  }
  const std::string region = RegionOf(result.C45, plan.LoadedEdge);
  const bool searched = result.C45 <= plan.LoadedEdge;
  return {std::move(plan), result.C45, result.Q45, searched, region};
}

TPressureUnderTest DiscPressure(const TFoundationInput& input, const TCheckResult& result) {
  TPlanSection plan = testing_support::Disc(input.SizeB / 2);
  EXPECT_FALSE(OverturnedEquilibrium(input, result).has_value());
  const std::string region = RegionOf(result.C, plan.LoadedEdge);
  const bool searched = result.C <= plan.LoadedEdge;
  return {std::move(plan), result.C, result.Q, searched, region};
}

TPressureUnderTest CrossPressure(const TFoundationInput& input, const TCheckResult& result) {
  TPlanSection plan = testing_support::CrossAlongArm(input.SizeA, input.SizeB);
  const std::optional<TEquilibriumLine> line = OverturnedEquilibrium(input, result);
  // c = −1 with the full-contact peak: not an equilibrium.
  EXPECT_EQ(line.has_value(), result.C == -1) << "e = " << result.Loads.Eccentricity;
  if (line) {
    const std::string region =
        line->C < -input.SizeA / 2 ? "strip of the loaded arm" : "line across the transverse arm";
    return {std::move(plan), line->C, line->Q, true, region};
  }
  const std::string region = RegionOf(result.C, plan.LoadedEdge);
  const bool searched = result.C <= plan.LoadedEdge;
  return {std::move(plan), result.C, result.Q, searched, region};
}

class RandomEquilibriumTest : public testing::TestWithParam<FamilyRow> {};

TEST_P(RandomEquilibriumTest, ReportedPressureCarriesTheLoad) {
  const FamilyRow& row = GetParam();
  std::mt19937_64 random(row.Seed);
  // e from a thousandth of the plausibility limit (b/2, or the radius d/2) to just below it.
  std::uniform_real_distribution<double> eccentricityRatio(0.001, 0.999);
  std::map<std::string, int> casesPerRegion;
  int failures = 0;
  for (int i = 0; i < kCasesPerFamily && failures < 5; ++i) {
    const TDrawnFoundation drawn = Draw(random);
    const double e = drawn.B / 2 * eccentricityRatio(random);
    const TFoundationInput input = LoadedInput(row.Shape, drawn.Fv, e, drawn.B, drawn.A);
    const TCheckResult result = RunCheck(input);
    if (result.Outcome != TCheckOutcome::coReported) {
      continue;
    }
    const TPressureUnderTest pressure = row.Pressure(input, result);
    ++casesPerRegion[pressure.Region];
    const testing::AssertionResult carried = CarriesTheLoad(
        pressure.Plan, pressure.C, pressure.Q, result.Loads.VerticalLoad, result.Loads.Eccentricity,
        MomentToleranceFor(pressure.Plan, pressure.Searched));
    if (!carried) {
      ++failures;
      ADD_FAILURE() << pressure.Region << ", b = " << drawn.B << ", a = " << drawn.A
                    << ", Fv = " << drawn.Fv << ", e = " << result.Loads.Eccentricity << ": "
                    << carried.message();
    }
  }
  for (const std::string& region : row.Regions) {
    EXPECT_GE(casesPerRegion[region], kCasesPerFamily / 20) << region;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RandomEquilibriumTest,
    testing::Values(FamilyRow{"square along a side",
                              kSquare,
                              0x5eed0001,
                              SquareAlongSidePressure,
                              {"full contact", "lifted off", "line past the centre"}},
                    FamilyRow{"square along a diagonal",
                              kSquare,
                              0x5eed0002,
                              SquareAlongDiagonalPressure,
                              {"full contact", "lifted off", "corner triangle"}},
                    FamilyRow{"disc",
                              kCircle,
                              0x5eed0003,
                              DiscPressure,
                              {"full contact", "lifted off", "line past the centre"}},
                    FamilyRow{"cross along an arm",
                              kCross,
                              0x5eed0004,
                              CrossPressure,
                              {"full contact", "lifted off", "line across the transverse arm",
                               "strip of the loaded arm"}}),
    testing_support::ByCaseName());

// The two equilibrium lines on their own, over their whole regions.
TEST(OverturnedEquilibrium, SquareCornerTriangleCarriesTheLoad) {
  std::mt19937_64 random(0x5eed0005);
  std::uniform_real_distribution<double> position(0, 1);
  for (int i = 0; i < kCasesPerFamily; ++i) {
    const TDrawnFoundation drawn = Draw(random);
    const TPlanSection plan = testing_support::SquareAlongDiagonal(drawn.B);
    // From w/2 to just below the plausibility limit b/2.
    const double e = plan.LoadedEdge / 2 + (drawn.B / 2 - plan.LoadedEdge / 2) * position(random);
    const TEquilibriumLine line = SquareCornerEquilibrium(drawn.B, drawn.Fv, e);
    ASSERT_TRUE(CarriesTheLoad(plan, line.C, line.Q, drawn.Fv, e, kClosedFormMomentTolerance))
        << "b = " << drawn.B << ", Fv = " << drawn.Fv << ", e = " << e;
  }
}

TEST(OverturnedEquilibrium, CrossPastTheCentreCarriesTheLoad) {
  std::mt19937_64 random(0x5eed0006);
  std::uniform_real_distribution<double> position(0, 1);
  int acrossTheArm = 0;
  for (int i = 0; i < kCasesPerFamily; ++i) {
    const TDrawnFoundation drawn = Draw(random);
    const TPlanSection plan = testing_support::CrossAlongArm(drawn.A, drawn.B);
    // The line is at the centre where the resultant of a pressure rising from the centre
    // stands; e from there to the plausibility limit b/2.
    const testing_support::TResultant atCentre =
        testing_support::LinearPressureResultant(plan, 0, 1);
    const double eAtCentre = static_cast<double>(atCentre.Moment / atCentre.Force);
    const double e = eAtCentre + (drawn.B / 2 - eAtCentre) * position(random);
    const TEquilibriumLine line = CrossPastCentreEquilibrium(drawn.A, drawn.B, drawn.Fv, e);
    const bool across = 3 * e < drawn.B + drawn.A / 2;
    acrossTheArm += across;
    ASSERT_TRUE(
        CarriesTheLoad(plan, line.C, line.Q, drawn.Fv, e,
                       across ? MomentToleranceFor(plan, true) : kClosedFormMomentTolerance))
        << "b = " << drawn.B << ", a = " << drawn.A << ", Fv = " << drawn.Fv << ", e = " << e;
    EXPECT_LE(line.C, 0);
  }
  // Both the line across the transverse arm and the strip beyond it are met often.
  EXPECT_GE(acrossTheArm, kCasesPerFamily / 10);
  EXPECT_LE(acrossTheArm, kCasesPerFamily * 9 / 10);
}

}  // namespace
}  // namespace cranebase
