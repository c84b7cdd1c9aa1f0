#include "compute/all_cases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

using Lines = std::vector<std::string>;
constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCross = TFoundationShape::shpCross;
constexpr auto kBallast = TFoundationShape::shpBallast;
constexpr auto kBasic = TLoadCase::lcBasicStability;
constexpr auto kDynamic = TLoadCase::lcDynamicStability;
constexpr auto kStorm = TLoadCase::lcStormAttack;

// b, h, a, f, [PB], M, FH, F1, F2, Fg.
TFieldTexts Texts(std::string b, std::string pb, std::string m, std::string fh, std::string f1,
                  std::string f2, std::string fg, std::string a = "") {
  return {b, "1", a, "1", pb, m, fh, f1, f2, fg};
}

// The square example: Fv = 1000 kN and e = 1 m under basic stability.
const TFieldTexts kSquareExample = Texts("5", "200", "1000", "", "400", "100", "440");

struct RunCaseExample {
  std::string Name;
  TFoundationShape Shape;
  TLoadCase Case;
  TFieldTexts Texts;
  TCaseOutcome Outcome;
  std::string Message;
  Lines ReportLines;
  bool HasInput;
  bool HasValues;
};

class RunCaseTest : public testing::TestWithParam<RunCaseExample> {};

TEST_P(RunCaseTest, EndsAsTheWindowWouldAndKeepsWhatWasComputed) {
  const RunCaseExample& c = GetParam();
  const TCaseResult result = RunCase(c.Texts, c.Shape, c.Case);
  EXPECT_EQ(result.LoadCase, c.Case);
  EXPECT_EQ(result.Outcome, c.Outcome);
  EXPECT_EQ(result.Message, c.Message);
  EXPECT_EQ(result.Lines, c.ReportLines);
  EXPECT_EQ(result.Input.has_value(), c.HasInput);
  EXPECT_EQ(result.Values.has_value(), c.HasValues);
  if (result.Input) {
    EXPECT_EQ(result.Input->LoadCase, c.Case);
    EXPECT_EQ(result.Input->SizeB, 5.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunCaseTest,
    testing::Values(
        RunCaseExample{
            "report",
            kSquare,
            kBasic,
            kSquareExample,
            TCaseOutcome::ocReport,
            "",
            {"基本稳定性", "e=1 m", "0 度角：c=2 m   q=88 kPa", "45度角：c=1.845 m   q=112 kPa",
             "结论：稳定性校核通过  地面压应力校核通过"},
            true,
            true},
        RunCaseExample{"field not a number",
                       kSquare,
                       kDynamic,
                       kSquareExample,
                       TCaseOutcome::ocMessage,
                       "水平载荷FH输入错误，请重新输入",
                       {},
                       false,
                       false},
        RunCaseExample{"ballast refused",
                       kBallast,
                       kBasic,
                       Texts("5", "200", "1000", "", "400", "100", "440", "1"),
                       TCaseOutcome::ocMessage,
                       "系统目前不支持压重型基础",
                       {},
                       false,
                       false},
        // The values of an implausible check are kept: the sheet and the verdict need them.
        RunCaseExample{"implausible",
                       kSquare,
                       kBasic,
                       Texts("5", "200", "2600", "", "400", "100", "440"),
                       TCaseOutcome::ocMessage,
                       "输入数据不合理，请重新输入",
                       {},
                       true,
                       true},
        // No moment: the 0° full-contact offset b²/(12e) divides by zero before any line.
        RunCaseExample{"fault before the report",
                       kSquare,
                       kBasic,
                       Texts("5", "200", "0", "", "400", "100", "440"),
                       TCaseOutcome::ocFault,
                       "Floating point division by zero",
                       {},
                       true,
                       false},
        // c0 = b²/(12e) = 2·10¹⁷ m leaves the report's 64-bit truncation after two lines.
        RunCaseExample{"fault in the middle of the report",
                       kSquare,
                       kBasic,
                       Texts("5", "200", "1e-14", "", "400", "100", "440"),
                       TCaseOutcome::ocFault,
                       "Invalid floating point operation",
                       {"基本稳定性", "e=0 m"},
                       true,
                       false},
        // The record itself cannot be built: nothing of it is offered.
        RunCaseExample{"field beyond the double range",
                       kSquare,
                       kBasic,
                       Texts("5", "200", "1e400", "", "400", "100", "440"),
                       TCaseOutcome::ocFault,
                       "Floating point overflow",
                       {},
                       false,
                       false}),
    testing_support::ByCaseName());

struct AllCasesExample {
  std::string Name;
  TFoundationShape Shape;
  TFieldTexts Texts;
  std::vector<TCaseOutcome> Outcomes;
  std::optional<TLoadCase> Stability;
  std::optional<TLoadCase> Pressure;
  TOverallVerdict Verdict;
};

class RunAllCasesTest : public testing::TestWithParam<AllCasesExample> {};

TEST_P(RunAllCasesTest, NamesTheGoverningCasesAndTheVerdict) {
  const AllCasesExample& c = GetParam();
  const TAllCasesResult all = RunAllCases(c.Texts, c.Shape);
  ASSERT_EQ(c.Outcomes.size(), all.Cases.size());
  for (std::size_t i = 0; i < all.Cases.size(); ++i) {
    const TCaseResult& result = all.Cases[i].Result;
    EXPECT_EQ(result.LoadCase, static_cast<TLoadCase>(i));
    EXPECT_EQ(result.Outcome, c.Outcomes[i]) << LoadCaseInfo(result.LoadCase).Caption;
  }
  EXPECT_EQ(all.GoverningOf("stability"), c.Stability);
  EXPECT_EQ(all.GoverningOf("pressure"), c.Pressure);
  // Each case row carries its own marks, one case per check.
  for (const TCaseRow& row : all.Cases) {
    EXPECT_EQ(row.Check("stability")->Governing, c.Stability == row.Result.LoadCase);
    EXPECT_EQ(row.Check("pressure")->Governing, c.Pressure == row.Result.LoadCase);
  }
  EXPECT_EQ(all.Verdict, c.Verdict);
}

constexpr auto kReport = TCaseOutcome::ocReport;
constexpr auto kMessage = TCaseOutcome::ocMessage;
constexpr auto kFault = TCaseOutcome::ocFault;
const std::vector<TCaseOutcome> kAllReported(5, kReport);

INSTANTIATE_TEST_SUITE_P(
    Foundations, RunAllCasesTest,
    testing::Values(
        // Storm, unloading and installation share Fv = 2000 kN and the largest e = 1.0375 m, so
        // they have the smallest c; dynamic stability has the highest q (170 kPa against 168).
        AllCasesExample{"cross worked example", kCross,
                        Texts("8", "200", "2000", "50", "500", "60", "1500", "2"), kAllReported,
                        kStorm, kDynamic, TOverallVerdict::ovPassed},
        AllCasesExample{"square example without FH",
                        kSquare,
                        kSquareExample,
                        {kReport, kMessage, kMessage, kMessage, kMessage},
                        kBasic,
                        kBasic,
                        TOverallVerdict::ovIncomplete},
        // Fv = 1000 kN in every case; e = 1.7 m under basic stability (c0 = −0.1, c45 = 0.136)
        // and 2.0 m elsewhere (c0 = −1, c45 ≈ w), dynamic stability first. The 0° offset governs
        // although the 45° one of basic stability is smaller than the 45° ones of the others;
        // likewise q0 = 266.7 kPa beats basic stability's q45 = 222.6 kPa.
        AllCasesExample{"square governed by its 0° direction", kSquare,
                        Texts("5", "1000", "1700", "300", "1000", "0", "0"), kAllReported, kDynamic,
                        kDynamic, TOverallVerdict::ovFailed},
        // Basic stability reports (e = 2.4 m); the others put the resultant outside the base,
        // storm attack and the two after it farthest (e = 2500/840 m).
        AllCasesExample{"resultant outside the base",
                        kSquare,
                        Texts("5", "1000", "2400", "100", "400", "100", "440"),
                        {kReport, kMessage, kMessage, kMessage, kMessage},
                        kStorm,
                        kBasic,
                        TOverallVerdict::ovFailed},
        // Every case reports c = −1 for the cross (b = 8 m, a = 2 m): the marker of a line past
        // the centre, the same for each. The case tipped furthest is the one whose equilibrium
        // line lies furthest past the centre: storm attack, Fv = 2000 kN and e = 2.5375 m.
        AllCasesExample{"cross tipped past the centre in every case", kCross,
                        Texts("8", "400", "5000", "50", "500", "60", "1500", "2"), kAllReported,
                        kStorm, kDynamic, TOverallVerdict::ovFailed},
        AllCasesExample{"ground pressure exceeded", kCross,
                        Texts("8", "150", "2000", "50", "500", "60", "1500", "2"), kAllReported,
                        kStorm, kDynamic, TOverallVerdict::ovFailed},
        // No moment and no horizontal load: every case divides by e = 0.
        AllCasesExample{"every case faults", kSquare,
                        Texts("5", "200", "0", "0", "400", "100", "440"),
                        std::vector<TCaseOutcome>(5, kFault), std::nullopt, std::nullopt,
                        TOverallVerdict::ovIncomplete},
        AllCasesExample{"ballast", kBallast,
                        Texts("5", "200", "1000", "0", "400", "100", "440", "1"),
                        std::vector<TCaseOutcome>(5, kMessage), std::nullopt, std::nullopt,
                        TOverallVerdict::ovIncomplete}),
    testing_support::ByCaseName());

TEST(AllCasesTextTest, ClosingLinesNameTheCases) {
  const TAllCasesResult all =
      RunAllCases(Texts("8", "200", "2000", "50", "500", "60", "1500", "2"), kCross);
  ASSERT_EQ(all.Governing.size(), 2u);
  EXPECT_EQ(GoverningText(all.Governing[0]), "稳定性控制工况：暴风侵袭");
  EXPECT_EQ(GoverningText(all.Governing[1]), "地面压应力控制工况：动态稳定性");
  EXPECT_EQ(OverallVerdictText(all.Verdict), "总结论：各工况稳定性及地面压应力校核均通过");
  const TAllCasesResult none = RunAllCases(Texts("5", "200", "0", "0", "1", "0", "1"), kSquare);
  EXPECT_EQ(GoverningText(none.Governing[0]), "稳定性控制工况：无");
}

struct EdgeExample {
  std::string Name;
  TFoundationShape Shape;
  bool Diagonal;
  double Expected;
};

class LoadedEdgeDistanceTest : public testing::TestWithParam<EdgeExample> {};

// Full contact exactly where c lies beyond the loaded edge: at 6e = b the square's 0° offset is
// b/2 and the base just lifts off.
TEST_P(LoadedEdgeDistanceTest, IsTheHalfExtentAlongTheMoment) {
  const EdgeExample& c = GetParam();
  TFoundationInput input;
  input.Shape = c.Shape;
  input.SizeB = 5;
  input.SizeA = 2;
  EXPECT_EQ(LoadedEdgeDistance(input, c.Diagonal), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LoadedEdgeDistanceTest,
    testing::Values(EdgeExample{"square 0 degrees", kSquare, false, 2.5},
                    EdgeExample{"square 45 degrees", kSquare, true, SquareHalfDiagonal(5)},
                    EdgeExample{"circle radius", TFoundationShape::shpCircular, false, 2.5},
                    EdgeExample{"cross loaded tip", kCross, false, 2.5}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
