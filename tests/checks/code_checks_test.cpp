// The current-code checks, formula by formula, with rows worked out by hand (the pressures from
// the square's closed forms along a side, the integrals by Simpson's rule, which is exact for the
// polynomials that arise), and the verdicts of a whole case.
#include "checks/code_checks.h"
#include "checks/code_result.h"

#include "checks/code_loads.h"
#include "checks/structural_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/arithmetic.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircle = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;

// Hand-worked values carry about twelve digits; the code's rounding is far below.
constexpr double kRelative = 1e-9;

testing::AssertionResult Near(double actual, double expected) {
  if (std::fabs(actual - expected) <= kRelative * (1 + std::fabs(expected)))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " against " << expected;
}

// Out of service with F1 = total − Gk, Fg = Gk and M = total·e, no horizontal load: the standard
// loads are then the total and an eccentricity within a rounding of e.
TFoundationInput Case(TFoundationShape shape, double b, double h, double total, double gk, double e,
                      double a = 0) {
  TFoundationInput input;
  input.Shape = shape;
  input.LoadCase = TLoadCase::lcStormAttack;
  input.SizeB = b;
  input.SizeH = h;
  input.SizeA = a;
  input.SelfWeight = total - gk;
  input.FoundationWeight = gk;
  input.Moment = total * e;
  return input;
}

// The published square, out of service: b = 6.0 m, h = 1.4 m, Fk = 1416 kN, Gk = 1260 kN,
// Mk = 3342 kN·m, FVk = 137 kN.
TFoundationInput PublishedSquare() {
  TFoundationInput input;
  input.Shape = kSquare;
  input.LoadCase = TLoadCase::lcStormAttack;
  input.SizeB = 6;
  input.SizeH = 1.4;
  input.SelfWeight = 1416;
  input.FoundationWeight = 1260;
  input.Moment = 3342;
  input.HorizontalLoad = 137;
  return input;
}

// Clay (ηb 0.3, ηd 1.6) of fak 200 kPa, 1.5 m deep; C35, HRB400, mast 1.7 m: fa = 200 + 0.3·18·3
// + 1.6·18·1 = 245 kPa for the published square.
TCodeInput PublishedCode() {
  TCodeInput code;
  code.Fak = 200;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Depth = 1.5;
  code.Mast = 1.7;
  return code;
}

// The weight as the row types it in Fg: γc = Fg/(A·h) and no soil weighing on the base, so that
// the checks after the loads see the Gk their rows were worked out with by hand (today's Gk from
// the volume has rows of its own, CodeLoadsTest).
TCodeInput TypedWeight(const TFoundationInput& input, TCodeInput code = {}) {
  const double volume = BaseArea(input) * input.SizeH;
  code.Structural.ConcreteGamma = volume > 0 ? input.FoundationWeight / volume : 0;
  code.Structural.FillGamma = 0;
  return code;
}

// ---------------------------------------------------------------------------------------------
// The published example, recomputed.

TEST(CodeChecksPublishedExample, GivesThePublishedValuesAndTheWorstDirection) {
  const TCodeResult result =
      RunCodeChecks(PublishedSquare(), TypedWeight(PublishedSquare(), PublishedCode()));
  // ek = (3342 + 137·1.4)/2676 = 1.321 m, pk = 2676/36 = 74.33 kPa.
  EXPECT_NEAR(result.Loads.Ek, 1.321, 5e-4);
  EXPECT_NEAR(result.Average.Pk, 74.33, 5e-3);
  // Along a side 2·2676/(3·6·(3 − 1.3206)) = 177.0 kPa (the published 174.9 kPa rounded a to
  // 1.7 m); on the diagonal, which the published sheet did not look at, 228.8 kPa.
  EXPECT_NEAR(result.Peak.Pressure.AtZero.Peak, 177.0, 0.05);
  ASSERT_EQ(result.Peak.Outcome, TPressureOutcome::poCarried);
  EXPECT_EQ(result.Peak.Direction, 45);
  EXPECT_NEAR(result.Peak.Pkmax, 228.8, 0.05);
  EXPECT_TRUE(result.Peak.Holds);  // 1.2·245 = 294 kPa
  EXPECT_EQ(result.Bearing.Fa, 245);
  EXPECT_EQ(result.Eccentricity.Limit, 1.5);
  EXPECT_TRUE(result.Eccentricity.Holds);
  EXPECT_EQ(result.Verdict, TCodeVerdict::cvPassed);
}

// ---------------------------------------------------------------------------------------------
// Loads.

struct LoadsRow {
  std::string Name;
  TLoadCase LoadCase;
  double Moment;
  double Fk, FVk, Total, TotalMoment, Ek;
};

class CodeLoadsTest : public testing::TestWithParam<LoadsRow> {};

// A square 4 m wide and 1.5 m high, 2 m deep: Gk = 25·16·1.5 + 18·(2 − 1.5)·16 = 600 + 144 =
// 744 kN.
TEST_P(CodeLoadsTest, TakesTheStandardLoadsOfTheCase) {
  const LoadsRow& row = GetParam();
  TFoundationInput input;
  input.LoadCase = row.LoadCase;
  input.SizeB = 4;
  input.SizeH = 1.5;
  input.SelfWeight = 1000;
  input.MaxLiftLoad = 60;
  input.FoundationWeight = 800;
  input.Moment = row.Moment;
  input.HorizontalLoad = 50;
  TCodeInput code;
  code.Depth = 2;
  const TCodeLoads loads = CodeLoads(input, code);
  EXPECT_EQ(loads.Fk, row.Fk);
  EXPECT_EQ(loads.Gk, 744);
  EXPECT_EQ(loads.Mk, row.Moment);
  EXPECT_EQ(loads.FVk, row.FVk);
  EXPECT_EQ(loads.Total, row.Total);
  EXPECT_EQ(loads.Moment, row.TotalMoment);
  EXPECT_TRUE(Near(loads.Ek, row.Ek));
}

// F1 = 1000, F2 = 60, FH = 50, h = 1.5: the lifting load without its factor where the case has
// it, FH·h = 75 in every state, basic stability included (the design's 1992 method leaves it
// out there, today's codes do not).
INSTANTIATE_TEST_SUITE_P(
    LoadCases, CodeLoadsTest,
    testing::Values(
        LoadsRow{"basic stability", TLoadCase::lcBasicStability, 1500, 1060, 50, 1804, 1575,
                 1575.0 / 1804},
        LoadsRow{"dynamic stability", TLoadCase::lcDynamicStability, 1500, 1060, 50, 1804, 1575,
                 1575.0 / 1804},
        LoadsRow{"storm", TLoadCase::lcStormAttack, 1500, 1000, 50, 1744, 1575, 1575.0 / 1744},
        LoadsRow{"sudden unloading", TLoadCase::lcSuddenUnloading, 1500, 1000, 50, 1744, 1575,
                 1575.0 / 1744},
        LoadsRow{"installation", TLoadCase::lcInstallation, 1500, 1000, 50, 1744, 1575,
                 1575.0 / 1744},
        // The bases are symmetric about their centre: a negative moment is the same distance.
        LoadsRow{"negative moment", TLoadCase::lcStormAttack, -1500, 1000, 50, 1744, -1425,
                 1425.0 / 1744}),
    testing_support::ByCaseName());

struct WeightRow {
  std::string Name;
  TFoundationShape Shape;
  double Depth;
  std::optional<double> Water;
  double ConcreteGamma;
  double Fg;
  double Concrete, Soil, Water_, Gk;
  bool FgDiffers;
};

class CodeLoadsWeightTest : public testing::TestWithParam<WeightRow> {};

TEST_P(CodeLoadsWeightTest, BuildsGkFromTheVolume) {
  const WeightRow& row = GetParam();
  TFoundationInput input;
  input.Shape = row.Shape;
  input.LoadCase = TLoadCase::lcStormAttack;
  input.SizeB = 4;
  input.SizeH = 1.5;
  input.SelfWeight = 1000;
  input.FoundationWeight = row.Fg;
  TCodeInput code;
  code.Depth = row.Depth;
  code.Structural.WaterDepth = row.Water;
  code.Structural.ConcreteGamma = row.ConcreteGamma;
  const TCodeLoads loads = CodeLoads(input, code);
  EXPECT_TRUE(Near(loads.GkConcrete, row.Concrete));
  EXPECT_TRUE(Near(loads.GkSoil, row.Soil));
  EXPECT_TRUE(Near(loads.GkWater, row.Water_));
  EXPECT_TRUE(Near(loads.Gk, row.Gk));
  EXPECT_TRUE(Near(loads.Total, 1000 + row.Gk));
  EXPECT_EQ(loads.Fg, row.Fg);
  EXPECT_EQ(loads.FgDiffers, row.FgDiffers);
  // The slab's design reads the same weight from FoundationWeight: the two agree exactly.
  EXPECT_EQ(FoundationWeight(input, code, code.Structural).Gk, loads.Gk);
}

// b = 4 m (A = 16 m², the circle's π·4²/4 = 4π m²), h = 1.5 m, γm = 18, γw = 10.
INSTANTIATE_TEST_SUITE_P(
    BuildUp, CodeLoadsWeightTest,
    testing::Values(
        // 25·16·1.5 = 600; the top at the ground carries no soil.
        WeightRow{"top at the ground", kSquare, 1.5, std::nullopt, 25, 600, 600, 0, 0, 600, false},
        // 18·(2 − 1.5)·16 = 144.
        WeightRow{"top below the ground carries soil", kSquare, 2, std::nullopt, 25, 744, 600, 144,
                  0, 744, false},
        // A shallow base stands out of the ground: d < h, still no soil.
        WeightRow{"top above the ground", kSquare, 0.3, std::nullopt, 25, 600, 600, 0, 0, 600,
                  false},
        // 10·(2 − 1.2)·16 = 128.
        WeightRow{"water above the underside lifts", kSquare, 2, 1.2, 25, 616, 600, 144, 128, 616,
                  false},
        WeightRow{"water below the underside", kSquare, 2, 2.5, 25, 744, 600, 144, 0, 744, false},
        // 10·2·16 = 320.
        WeightRow{"water at the ground", kSquare, 2, 0.0, 25, 424, 600, 144, 320, 424, false},
        // 24·24 = 576.
        WeightRow{"lighter concrete", kSquare, 1.5, std::nullopt, 24, 576, 576, 0, 0, 576, false},
        // 25·4π·1.5 = 150π.
        WeightRow{"circle", kCircle, 1.5, std::nullopt, 25, 471, 150 * M_PI, 0, 0, 150 * M_PI,
                  false},
        // |800 − 744| = 56 > 5 % of 744 = 37.2.
        WeightRow{"typed Fg more than 5 % off", kSquare, 2, std::nullopt, 25, 800, 600, 144, 0, 744,
                  true},
        // |780 − 744| = 36 ≤ 37.2.
        WeightRow{"typed Fg within 5 %", kSquare, 2, std::nullopt, 25, 780, 600, 144, 0, 744,
                  false}),
    testing_support::ByCaseName());

// The worked example in the working state (basic stability), FH = 40 kN now counted, the top at
// the ground (d = h = 1.4 m, Gk = 25·36·1.4 = 1260 kN = Fg): Mk + Fvk·h = 1650 + 40·1.4 = 1706,
// Fk + Gk = 1416 + 60 + 1260 = 2736, ek = 1706/2736 = 0.6235 m (0.603 m without FH).
TEST(CodeLoadsWorkedExampleTest, CountsTheHorizontalLoadInTheWorkingState) {
  TFoundationInput input;
  input.Shape = kSquare;
  input.LoadCase = TLoadCase::lcBasicStability;
  input.SizeB = 6;
  input.SizeH = 1.4;
  input.SelfWeight = 1416;
  input.MaxLiftLoad = 60;
  input.FoundationWeight = 1260;
  input.Moment = 1650;
  input.HorizontalLoad = 40;
  TCodeInput code;
  code.Depth = 1.4;
  const TCodeLoads loads = CodeLoads(input, code);
  EXPECT_TRUE(Near(loads.Gk, 1260));
  EXPECT_TRUE(Near(loads.Ek, 1706.0 / 2736));
  EXPECT_NEAR(loads.Ek, 0.624, 5e-4);
  // 1.5 m deep, the soil on the top adds 18·0.1·36 = 64.8 kN: ek = 1706/2800.8.
  code.Depth = 1.5;
  EXPECT_TRUE(Near(CodeLoads(input, code).Ek, 1706.0 / 2800.8));
}

TEST(CodeLoadsFaultTest, NoVerticalLoadEndsWithTheDivisionFault) {
  TFoundationInput input;
  input.LoadCase = TLoadCase::lcStormAttack;
  input.SizeB = 2;
  input.SizeH = 1;
  input.SelfWeight = 300;
  input.Moment = 10;
  // A base 10 m deep under water from the ground, no soil weight on it: Gk = 25·4·1 − 10·10·4 =
  // −300 kN, which the crane's 300 kN cancel.
  TCodeInput code;
  code.Depth = 10;
  code.Structural.FillGamma = 0;
  code.Structural.WaterDepth = 0;
  try {
    CodeLoads(input, code);
    FAIL() << "no fault";
  } catch (const EArithmeticFault& fault) {
    EXPECT_EQ(fault.Kind(), TFaultKind::fkDivisionByZero);
  }
}

// ---------------------------------------------------------------------------------------------
// Bearing capacity and the average pressure.

struct BearingRow {
  std::string Name;
  TFoundationShape Shape;
  double B, A, Depth;
  std::string WidthName;
  double Width, WidthUsed, WidthTerm, DepthTerm, Fa;
};

class BearingCapacityTest : public testing::TestWithParam<BearingRow> {};

TEST_P(BearingCapacityTest, CorrectsForWidthAndDepth) {
  const BearingRow& row = GetParam();
  TFoundationInput input;
  input.Shape = row.Shape;
  input.SizeB = row.B;
  input.SizeA = row.A;
  TCodeInput code;
  code.Fak = 150;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Gamma = 18;
  code.GammaM = 19;
  code.Depth = row.Depth;
  const TBearingCapacity result = BearingCapacity(input, code);
  EXPECT_EQ(std::string(result.WidthName), row.WidthName);
  EXPECT_TRUE(Near(result.Width, row.Width));
  EXPECT_TRUE(Near(result.WidthUsed, row.WidthUsed));
  EXPECT_TRUE(Near(result.WidthTerm, row.WidthTerm));
  EXPECT_TRUE(Near(result.DepthTerm, row.DepthTerm));
  EXPECT_GE(result.DepthTerm, 0);
  EXPECT_TRUE(Near(result.Fa, row.Fa));
}

// The numbers read as the formula does: the depth's term with d itself, "(1.5 − 0.5)", unless
// the bound holds, where its 0 stands (the step's text says why); b′ as clipped.
struct BearingNumbersRow {
  std::string Name;
  double B, Depth;
  std::string Numbers;
};

class BearingNumbersTest : public testing::TestWithParam<BearingNumbersRow> {};

TEST_P(BearingNumbersTest, SubstituteAsTheFormulaReads) {
  const BearingNumbersRow& row = GetParam();
  TFoundationInput input;
  input.Shape = kSquare;
  input.SizeB = row.B;
  TCodeInput code;
  code.Fak = 180;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Depth = row.Depth;
  EXPECT_EQ(BearingCapacity(input, code).Steps.Fa.NumbersEquation().Plain(), "fa = " + row.Numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BearingNumbersTest,
    testing::Values(BearingNumbersRow{"deeper than half a metre", 6, 1.5,
                                      "180 + 0.3×18×(6 − 3) + 1.6×18×(1.5 − 0.5)"},
                    BearingNumbersRow{"shallower than half a metre", 6, 0.3,
                                      "180 + 0.3×18×(6 − 3) + 1.6×18×0"},
                    BearingNumbersRow{"narrow base at the bound", 2.5, 1.2,
                                      "180 + 0.3×18×(3 − 3) + 1.6×18×(1.2 − 0.5)"}),
    testing_support::ByCaseName());

// fak 150, ηb 0.3, γ 18, ηd 1.6, γm 19: fa = 150 + 5.4·(b′ − 3) + 30.4·(d − 0.5).
INSTANTIATE_TEST_SUITE_P(
    Widths, BearingCapacityTest,
    testing::Values(
        BearingRow{"square, side between 3 and 6", kSquare, 5, 0, 1.5, "基础边长", 5, 5, 10.8, 30.4,
                   191.2},
        BearingRow{"square, side clipped at 3", kSquare, 2.5, 0, 1.5, "基础边长", 2.5, 3, 0, 30.4,
                   180.4},
        BearingRow{"square, side clipped at 6", kSquare, 7, 0, 1.5, "基础边长", 7, 6, 16.2, 30.4,
                   196.6},
        BearingRow{"cross, arm width", kCross, 9, 4, 1.5, "十字形基础臂宽", 4, 4, 5.4, 30.4, 185.8},
        // d = 5: the square of equal area has the side 5·√π/2 = 4.4311346.
        BearingRow{"circle, side of the square of equal area", kCircle, 5, 0, 1.5,
                   "等面积正方形边长", 4.431134627263791, 4.431134627263791, 7.728126987224471,
                   30.4, 188.12812698722447},
        // d − 0.5 = 0.5 → 30.4·0.5.
        BearingRow{"depth of one metre", kSquare, 5, 0, 1.0, "基础边长", 5, 5, 10.8, 15.2, 176.0},
        BearingRow{"depth below half a metre adds nothing", kSquare, 5, 0, 0.3, "基础边长", 5, 5,
                   10.8, 0, 160.8}),
    testing_support::ByCaseName());

struct AverageRow {
  std::string Name;
  TFoundationShape Shape;
  double B, A, Total, Fa;
  double Area, Pk;
  bool Holds;
};

class AveragePressureTest : public testing::TestWithParam<AverageRow> {};

TEST_P(AveragePressureTest, DividesByTheShapesArea) {
  const AverageRow& row = GetParam();
  const TFoundationInput input = Case(row.Shape, row.B, 1, row.Total, 0, 0, row.A);
  const TAveragePressureCheck result =
      CheckAveragePressure(input, CodeLoads(input, TypedWeight(input)), row.Fa);
  EXPECT_TRUE(Near(result.Area, row.Area));
  EXPECT_TRUE(Near(result.Pk, row.Pk));
  EXPECT_EQ(result.Fa, row.Fa);
  EXPECT_EQ(result.Holds, row.Holds);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AveragePressureTest,
    testing::Values(AverageRow{"square", kSquare, 5, 0, 2500, 120, 25, 100, true},
                    // π·4²/4 = 4π.
                    AverageRow{"circle", kCircle, 4, 0, 1000, 120, 12.566370614359172,
                               79.57747154594767, true},
                    // a(2b − a) = 2·14.
                    AverageRow{"cross", kCross, 8, 2, 2800, 120, 28, 100, true},
                    AverageRow{"equal to fa holds", kSquare, 5, 0, 2500, 100, 25, 100, true},
                    AverageRow{"above fa fails", kSquare, 5, 0, 2500, 99.99, 25, 100, false}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// Peak pressure and eccentricity.

TEST(PeakPressureCheckTest, FailsWithoutAPeakWhereNothingCarriesTheLoad) {
  // e = 3.1 beyond b/2 = 3: along a side nothing can carry it.
  const TFoundationInput input = Case(kSquare, 6, 1.4, 2000, 1000, 3.1);
  const TPeakPressureCheck result =
      CheckPeakPressure(input, CodeLoads(input, TypedWeight(input)), 200);
  EXPECT_EQ(result.Outcome, TPressureOutcome::poBeyondExtent);
  EXPECT_FALSE(result.Holds);
  EXPECT_EQ(result.Pkmax, 0);
  EXPECT_EQ(result.ContactRatio, 0);
  EXPECT_EQ(result.Limit, 240);
}

TEST(PeakPressureCheckTest, ComparesTheWorstPeakWithTheRaisedLimit) {
  // b = 4, total 1600, e = 0.3: full contact everywhere; on the diagonal (w = 2√2)
  // N(w + 6e)/(2w³) = 163.6396 kPa, the worst.
  const TFoundationInput input = Case(kSquare, 4, 1.4, 1600, 800, 0.3);
  const TCodeLoads loads = CodeLoads(input, TypedWeight(input));
  const TPeakPressureCheck holds = CheckPeakPressure(input, loads, 136.4);
  EXPECT_TRUE(Near(holds.Pkmax, 163.6396103067893));
  EXPECT_EQ(holds.Direction, 45);
  EXPECT_EQ(holds.ContactRatio, 1);
  EXPECT_TRUE(holds.Holds);  // 1.2·136.4 = 163.68
  EXPECT_FALSE(CheckPeakPressure(input, loads, 136.3).Holds);
}

struct EccentricityRow {
  std::string Name;
  TFoundationShape Shape;
  double B, A, E, K;
  double Limit;
  bool Holds;
};

class EccentricityTest : public testing::TestWithParam<EccentricityRow> {};

TEST_P(EccentricityTest, ComparesWithTheLengthOverK) {
  const EccentricityRow& row = GetParam();
  const TFoundationInput input = Case(row.Shape, row.B, 1, 1024, 0, row.E, row.A);
  TCodeInput code;
  code.EccentricityDivisor = row.K;
  const TEccentricityCheck result =
      CheckEccentricity(input, CodeLoads(input, TypedWeight(input)), code);
  EXPECT_EQ(result.Length, row.B);
  EXPECT_EQ(result.Divisor, row.K);
  EXPECT_EQ(result.Limit, row.Limit);
  EXPECT_EQ(result.Holds, row.Holds);
}

// A total of 1024 keeps M = 1024·e and M/1024 exact.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EccentricityTest,
    testing::Values(EccentricityRow{"square, side over 4", kSquare, 6, 0, 1.5, 4, 1.5, true},
                    EccentricityRow{"square, beyond the limit", kSquare, 6, 0, 1.625, 4, 1.5,
                                    false},
                    EccentricityRow{"circle, diameter over 4", kCircle, 6, 0, 1.25, 4, 1.5, true},
                    EccentricityRow{"cross, length tip to tip over 4", kCross, 8, 2, 2, 4, 2, true},
                    EccentricityRow{"cross, a stricter k", kCross, 8, 2, 2, 6, 8.0 / 6, false}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// Bending and reinforcement.

struct SectionRow {
  std::string Name;
  double Moment;
  const char* Steel;
  double AlphaS, Xi;
  bool Sufficient;
  double AsCalc;
};

class DesignSectionTest : public testing::TestWithParam<SectionRow> {};

TEST_P(DesignSectionTest, GivesTheBarsOrASectionTooSmall) {
  const SectionRow& row = GetParam();
  // b = 6, h0 = 1.35, C35: α1·fc·b·h0² = 16700·6·1.8225 = 182614.5 kN·m.
  const TSectionDesign result =
      DesignSection(row.Moment, 6, 1.35, *ConcreteGradeByKey("C35"), *SteelGradeByKey(row.Steel));
  EXPECT_TRUE(Near(result.AlphaS, row.AlphaS));
  EXPECT_TRUE(Near(result.Xi, row.Xi));
  EXPECT_EQ(result.Sufficient, row.Sufficient);
  EXPECT_TRUE(Near(result.AsCalc, row.AsCalc));
}

INSTANTIATE_TEST_SUITE_P(
    Sections, DesignSectionTest,
    testing::Values(
        SectionRow{"xi under xi_b", 1721.426, "HRB400", 0.009426557036817995, 0.009471410848548967,
                   true, 3558.882626342274},
        // αs = 0.4: ξ = 1 − √0.2 = 0.5528 > 0.518.
        SectionRow{"xi over xi_b", 73045.8, "HRB400", 0.4, 0.5527864045000421, false, 0},
        // The same ξ is within HPB300's 0.576.
        SectionRow{"xi under a milder steel's xi_b", 73045.8, "HPB300", 0.4, 0.5527864045000421,
                   true, 276945.98865452106},
        // αs = 0.6: 1 − 2αs < 0.
        SectionRow{"compression zone beyond the section", 109568.7, "HRB400", 0.6, 0, false, 0},
        SectionRow{"no moment", 0, "HRB400", 0, 0, true, 0}),
    testing_support::ByCaseName());

struct BarsRow {
  std::string Name;
  double Required;
  std::optional<TBarLayout> Expected;
};

class ProposeBarsTest : public testing::TestWithParam<BarsRow> {};

TEST_P(ProposeBarsTest, TakesTheLeastAreaThatReachesTheRequired) {
  const BarsRow& row = GetParam();
  const std::optional<TBarLayout> result = ProposeBars(row.Required);
  ASSERT_EQ(result.has_value(), row.Expected.has_value());
  if (!result)
    return;
  EXPECT_EQ(result->Diameter, row.Expected->Diameter);
  EXPECT_EQ(result->Spacing, row.Expected->Spacing);
  EXPECT_TRUE(Near(result->AreaPerMetre, row.Expected->AreaPerMetre));
  EXPECT_EQ(result->RequiredPerMetre, row.Required);
}

INSTANTIATE_TEST_SUITE_P(
    Required, ProposeBarsTest,
    testing::Values(
        // π·20²/4·1000/150 = 2094 ≥ 2025; 16@100 = 2011 falls short, 18@120 = 2121 is more.
        BarsRow{"C20 at 150", 2025, TBarLayout{20, 150, 2094.3951023931954, 2025}},
        BarsRow{"C22 at 180", 2100, TBarLayout{22, 180, 2111.8483949131382, 2100}},
        BarsRow{"the least layout", 500, TBarLayout{12, 200, 565.4866776461628, 500}},
        BarsRow{"the greatest layout", 6157, TBarLayout{28, 100, 6157.5216010359945, 6157}},
        BarsRow{"beyond the table", 6158, std::nullopt}),
    testing_support::ByCaseName());

TEST(ProposeBarsBoundaryTest, AnAreaReachedExactlyCounts) {
  // 22@190 gives 2000.7, 16@100 2010.6, 20@150 2094.4 mm²/m.
  const std::optional<TBarLayout> sixteen = ProposeBars(2005);
  ASSERT_TRUE(sixteen.has_value());
  ASSERT_EQ(sixteen->Diameter, 16);
  ASSERT_EQ(sixteen->Spacing, 100);
  const std::optional<TBarLayout> exact = ProposeBars(sixteen->AreaPerMetre);
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->Diameter, 16);
  EXPECT_EQ(exact->Spacing, 100);
  const std::optional<TBarLayout> above = ProposeBars(std::nextafter(sixteen->AreaPerMetre, 1e9));
  ASSERT_TRUE(above.has_value());
  EXPECT_EQ(above->Diameter, 20);
  EXPECT_EQ(above->Spacing, 150);
}

// ---------------------------------------------------------------------------------------------
// Detailing and the verdicts of a case.

TEST(DetailingTest, FailsBelowC30AndWarnsBelowOnePointTwoMetres) {
  TFoundationInput input;
  TCodeInput code;
  input.SizeH = 1.2;
  code.Concrete = *ConcreteGradeByKey("C25");
  EXPECT_FALSE(CheckDetailing(input, code).ConcreteHolds);
  EXPECT_FALSE(CheckDetailing(input, code).ThinSlab);
  code.Concrete = *ConcreteGradeByKey("C30");
  EXPECT_TRUE(CheckDetailing(input, code).ConcreteHolds);
  input.SizeH = 1.19;
  EXPECT_TRUE(CheckDetailing(input, code).ThinSlab);
}

struct VerdictRow {
  std::string Name;
  TFoundationInput Input;
  TCodeInput Code;
  TStructuralChecks Structure;
  TCodeVerdict Verdict;
  bool BearingMax;
  std::optional<bool> Punching, Shear, Reinforcement;
};

class CodeVerdictTest : public testing::TestWithParam<VerdictRow> {};

TEST_P(CodeVerdictTest, GivesTheVerdictsOfTheCase) {
  const VerdictRow& row = GetParam();
  const TCodeResult result = RunCodeChecks(row.Input, TypedWeight(row.Input, row.Code));
  EXPECT_EQ(result.Structure, row.Structure);
  EXPECT_EQ(result.Verdict, row.Verdict);
  EXPECT_EQ(result.Verdicts.BearingMax, row.BearingMax);
  EXPECT_EQ(result.Verdicts.Punching, row.Punching);
  EXPECT_EQ(result.Verdicts.Shear, row.Shear);
  EXPECT_EQ(result.Verdicts.Reinforcement, row.Reinforcement);
  ASSERT_TRUE(result.Structural);
  EXPECT_EQ(result.Structural->Slab.Outcome == TSlabOutcome::soDesigned,
            row.Structure == TStructuralChecks::scDone);
}

TCodeInput Without(TCodeInput code, bool mast, double fak = 200, const char* concrete = "C35") {
  if (!mast)
    code.Mast.reset();
  code.Fak = fak;
  code.Concrete = *ConcreteGradeByKey(concrete);
  return code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeVerdictTest,
    testing::Values(
        VerdictRow{"square passes", PublishedSquare(), PublishedCode(), TStructuralChecks::scDone,
                   TCodeVerdict::cvPassed, true, true, std::nullopt, true},
        // fak 140: fa = 185, 1.2·fa = 222 < 228.8 on the diagonal.
        VerdictRow{"square, peak above 1.2 fa", PublishedSquare(),
                   Without(PublishedCode(), true, 140), TStructuralChecks::scDone,
                   TCodeVerdict::cvFailed, false, true, std::nullopt, true},
        VerdictRow{"square below C30", PublishedSquare(),
                   Without(PublishedCode(), true, 200, "C25"), TStructuralChecks::scDone,
                   TCodeVerdict::cvFailed, true, true, std::nullopt, true},
        VerdictRow{"square without a mast", PublishedSquare(), Without(PublishedCode(), false),
                   TStructuralChecks::scNoMast, TCodeVerdict::cvGroundOnly, true, std::nullopt,
                   std::nullopt, std::nullopt},
        // b = 4: ab = 4.4 ≥ 4, the shear check stands for punching.
        VerdictRow{"small square, shear at the mast face", Case(kSquare, 4, 1.4, 2000, 800, 0.5),
                   PublishedCode(), TStructuralChecks::scDone, TCodeVerdict::cvPassed, true,
                   std::nullopt, true, true},
        // e = 3.1 beyond b/2: no pressure, nothing computed from it.
        VerdictRow{"square overturned", Case(kSquare, 6, 1.4, 2676, 1260, 3.1), PublishedCode(),
                   TStructuralChecks::scNoPressure, TCodeVerdict::cvFailed, false, false,
                   std::nullopt, false},
        VerdictRow{"circle without a mast, ground checks only",
                   Case(kCircle, 7, 1.4, 2676, 1260, 1.0), Without(PublishedCode(), false),
                   TStructuralChecks::scNoMast, TCodeVerdict::cvGroundOnly, true, std::nullopt,
                   std::nullopt, std::nullopt},
        // The circle's slab is designed now. pj ≤ 1.35·(2676/38.48)·(1 + 8·1/7) ≈ 201 kPa over
        // less than the disc's 38.5/4 m² beyond c = 2.2 m: Fl < 2000 kN, far below
        // 0.7·0.95·1570·am·h0 ≈ 4000 kN; K = 3.5/1.0 ≥ 2; pkmax ≤ 69.5·(1 + 8/7) = 149 ≤ 1.2fa.
        VerdictRow{"circle with its mast is designed", Case(kCircle, 7, 1.4, 2676, 1260, 1.0),
                   PublishedCode(), TStructuralChecks::scDone, TCodeVerdict::cvPassed, true, true,
                   std::nullopt, true},
        VerdictRow{"cross without a mast, ground checks fail",
                   Case(kCross, 8, 1.4, 2676, 1260, 2.5, 1.5), Without(PublishedCode(), false),
                   TStructuralChecks::scNoMast, TCodeVerdict::cvFailed, false, std::nullopt,
                   std::nullopt, std::nullopt}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
