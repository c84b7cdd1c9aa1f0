// What a sheet says: inputs, load combination, branches, report lines, and what the window would
// have shown instead of a report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "sheet/content.h"
#include "sheet_test_support.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using sheet_testing::LoadedTexts;
using sheet_testing::SquareExampleTexts;
using sheet_testing::StormCase;
using testing_support::PrintTo;

// Matches a whole line, so a wanted text must carry its unit and its full-width punctuation
// exactly as the sheet writes them.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Matches by the beginning, for lines whose tail a test leaves open. Negated, it also proves
// absence: no input may begin with "a=", whatever value would follow.
bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

// Follows one case from typed texts through RunCase to SheetOfCase. RunCase and SheetOfCase must
// get the same texts and shape, because the sheet is built from the texts and the result together.
TEST(SheetContentTest, SquareExampleInputsBranchesAndReport) {
  const TFieldTexts texts = SquareExampleTexts();
  const TCaseResult result =
      RunCase(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  const TSheetContent sheet = SheetOfCase(texts, TFoundationShape::shpSquare, result);

  // Each input row is flattened to "symbol=value unit", so one comparison covers three columns.
  // The unit stays even where the value is words, which is why FH reads "FH=不计（基本稳定性） kN".
  std::vector<std::string> inputs;
  for (const TInputRow& row : sheet.Inputs)
    inputs.push_back(row.Symbol + "=" + row.Value + " " + row.Unit);
  // The first row holds the name of the shape, not a dimension; the dimensions follow it.
  EXPECT_EQ(sheet.Inputs.front().Value, "方形");
  for (const char* wanted : {"b=5 m", "h=1.5 m", "[PB]=200 kPa", "M=1000 kN·m",
                             "FH=不计（基本稳定性） kN", "F1=400 kN", "F2=100 kN", "Fg=440 kN"}) {
    EXPECT_TRUE(Contains(inputs, wanted)) << wanted;
  }
  EXPECT_FALSE(AnyStartsWith(inputs, "a=")) << "the square has no arm width";

  // An ASSERT rather than an EXPECT, since front() on an empty vector is undefined. The same goes
  // for the size check on Directions before it is indexed.
  ASSERT_EQ(sheet.Cases.size(), 1u);
  const TCaseSection& section = sheet.Cases.front();
  EXPECT_EQ(section.Heading, "基本稳定性");
  EXPECT_TRUE(AnyStartsWith(section.Loads, "荷载组合：Fv = 1.6·F2 + F1 + Fg"));
  // With FH left out in basic stability, e = M / Fv = 1000 / 1000 = 1 m.
  EXPECT_TRUE(Contains(section.Loads, "Fv = 1000 kN，e = 1 m"));
  EXPECT_EQ(section.ReportLines, result.Lines);
  ASSERT_EQ(section.Directions.size(), 2u);
  // Index 0 is the 0° direction and index 1 the 45° one. At e = 1 m both have lifted off: 6e = 6 m
  // exceeds b = 5 m as well as w = 3.536 m.
  EXPECT_TRUE(section.Directions[0].Branch.starts_with("部分脱开"));
  EXPECT_TRUE(section.Directions[1].Branch.starts_with("部分脱开"));
  // Rounded as by hand: q = 88.888… kPa to 0.01 kPa, w = 3.5355… m and c45 = 1.84599… m to 1 mm.
  EXPECT_EQ(section.Directions[0].Values, "c = 2 m，q = 88.89 kPa");
  // The w quoted for 45° is half the diagonal: 5 / √2 = 3.5355… m, written as 3.536.
  EXPECT_EQ(section.Directions[1].Branch, "部分脱开（c ≤ w = 3.536 m）");
  EXPECT_EQ(section.Directions[1].Values, "c = 1.846 m，q = 112.68 kPa");
  // A plain report leaves these empty: there is no overturning to note, no message box to quote,
  // and a single case gets no summary table.
  EXPECT_TRUE(section.Notes.empty());
  EXPECT_TRUE(section.WindowBox.empty());
  EXPECT_TRUE(sheet.Summary.empty());
}

// Dimensions are kept as strings because they go in as typed field texts. The members run B, A, E,
// but StormCase and LoadedTexts take B, E, A, so the tests pass them in a different order from the
// rows below. A is empty for the shapes without an arm width.
struct Rounding {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
};

class DerivationRoundingTest : public testing::TestWithParam<Rounding> {};

// Lengths to 0.001 m, pressures to 0.01 kPa, forces to 0.01 kN; the report lines unchanged.
TEST_P(DerivationRoundingTest, NumbersAsAHandCalculationWritesThem) {
  // The expected texts are built from the unrounded values of the result with RoundedNumberText,
  // so this test checks which value is shown with how many decimals. The literal numbers worked by
  // hand are in the square example tests.
  const Rounding& row = GetParam();
  const TCaseResult result = StormCase(row.Shape, row.B, row.E, row.A);
  // Stops here on a case without a report, because result.Values is dereferenced below. The
  // message is printed to show why the case failed.
  ASSERT_EQ(result.Outcome, TCaseOutcome::ocReport) << result.Message;
  const TSheetContent sheet = SheetOfCase(LoadedTexts(row.B, row.E, row.A), row.Shape, result);
  const TCaseSection& section = sheet.Cases.front();
  EXPECT_EQ(section.ReportLines, result.Lines);
  const TDesignLoads& loads = result.Values->Loads;
  EXPECT_TRUE(Contains(section.Loads, "Fv = " + RoundedNumberText(loads.VerticalLoad, 2) +
                                          " kN，e = " + RoundedNumberText(loads.Eccentricity, 3) +
                                          " m"));
  // Without this an empty list would skip the loop and the test would pass having checked nothing.
  ASSERT_FALSE(section.Directions.empty());
  for (const TDirectionSection& direction : section.Directions) {
    const TDirectionGeometry& g = direction.Geometry;
    // Compared by its beginning, because a direction in full contact has q_min after q.
    EXPECT_TRUE(direction.Values.starts_with("c = " + RoundedNumberText(g.C, 3) +
                                             " m，q = " + RoundedNumberText(g.Q, 2) + " kPa"))
        << direction.Values;
    // The half length closes the condition quoted in the branch text, as in "（c ≤ w = 3.536 m）".
    // The search begins at " = " and so holds whichever symbol or comparison stands before it.
    EXPECT_NE(direction.Branch.find(" = " + RoundedNumberText(g.HalfLength, 3) + " m）"),
              std::string::npos)
        << direction.Branch;
    // Under full contact the pressure has a smallest value too, and it must be the last number of
    // the line.
    if (g.FullContact) {
      EXPECT_TRUE(direction.Values.ends_with("q_min = " + RoundedNumberText(g.QMin, 2) + " kPa"))
          << direction.Values;
    }
    // Reached when the direction carries a separate equilibrium solution. Its c and q go into the
    // section's notes under the direction's title, while direction.Values keeps the c and q of the
    // report. The square at e = 2 and the cross at e = 3 come back in OverturnedSheetTest, which
    // expects such a note for both.
    if (g.Equilibrium) {
      EXPECT_TRUE(AnyStartsWith(section.Notes,
                                std::string(kEquilibriumHeading) + direction.Title +
                                    " c = " + RoundedNumberText(g.Equilibrium->C, 3) +
                                    " m，q = " + RoundedNumberText(g.Equilibrium->Q, 2) + " kPa"));
    }
    // No number of the derivation carries more decimals than its rounding.
    for (const std::string* text : {&direction.Branch, &direction.Values}) {
      // Counts the digits after each point. In "3.536 m" the point starts the count, the digits
      // bring it to 3 and the space ends the fraction; a fourth decimal would make it 4 and fail.
      // Going byte by byte is fine with the Chinese text, since no byte of a multi-byte UTF-8
      // character equals an ASCII digit or point.
      std::size_t digits = 0;
      bool fraction = false;
      for (char ch : *text) {
        if (ch == '.') {
          fraction = true;
          digits = 0;
        } else if (fraction && ch >= '0' && ch <= '9') {
          ++digits;
        } else {
          fraction = false;
        }
        // Three is the limit for lengths, the finest rounding in these texts. The two decimals of
        // pressures are held by the comparisons above, not by this count.
        EXPECT_LE(digits, 3u) << *text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DerivationRoundingTest,
    testing::Values(Rounding{"square lifted off", TFoundationShape::shpSquare, "5", "", "1.3"},
                    Rounding{"square full contact", TFoundationShape::shpSquare, "5", "", "0.37"},
                    Rounding{"square corner past the centre", TFoundationShape::shpSquare, "5", "",
                             "2"},
                    Rounding{"circle lifted off", TFoundationShape::shpCircular, "7", "", "1.7"},
                    Rounding{"circle full contact", TFoundationShape::shpCircular, "7", "", "0.3"},
                    Rounding{"cross lifted off", TFoundationShape::shpCross, "8", "2", "1.23"},
                    Rounding{"cross past the centre", TFoundationShape::shpCross, "8", "2", "3"}),
    testing_support::ByCaseName());

// Pairs a load case with the combination formula that the sheet must quote for it.
struct Combination {
  std::string Name;
  TLoadCase LoadCase;
  std::string Text;
};

class CombinationTest : public testing::TestWithParam<Combination> {};

// The formula is checked twice, as CombinationText returns it and as the sheet's loads quote it
// after their label, so the two can't drift apart.
TEST_P(CombinationTest, SheetQuotesTheCombinationOfItsCase) {
  EXPECT_EQ(CombinationText(GetParam().LoadCase), GetParam().Text);
  TFieldTexts texts = SquareExampleTexts();
  // The cases other than basic stability read FH and stop at a bad value, so it needs a valid
  // number for them to get as far as the load lines.
  texts[fiHorizontalLoad] = "20";
  const TSheetContent sheet =
      SheetOfCase(texts, TFoundationShape::shpSquare,
                  RunCase(texts, TFoundationShape::shpSquare, GetParam().LoadCase));
  EXPECT_TRUE(AnyStartsWith(sheet.Cases.front().Loads, "荷载组合：" + GetParam().Text));
}

// Three cases share "Fv = F1 + Fg", without the lifted load F2. A prefix match still tells them
// from the factored ones, since "Fv = F1" is no beginning of "Fv = 1.6·F2" or "Fv = 1.35·F2".
INSTANTIATE_TEST_SUITE_P(
    FiveCases, CombinationTest,
    testing::Values(Combination{"basic", TLoadCase::lcBasicStability, "Fv = 1.6·F2 + F1 + Fg"},
                    Combination{"dynamic", TLoadCase::lcDynamicStability, "Fv = 1.35·F2 + F1 + Fg"},
                    Combination{"storm", TLoadCase::lcStormAttack, "Fv = F1 + Fg"},
                    Combination{"unloading", TLoadCase::lcSuddenUnloading, "Fv = F1 + Fg"},
                    Combination{"installation", TLoadCase::lcInstallation, "Fv = F1 + Fg"}),
    testing_support::ByCaseName());

// Each direction is judged on its own. The two differ just for e between w / 6 = 0.589 m and b / 6
// = 0.833 m, so a changed e has to stay inside that range for this test to keep its meaning.
TEST(SheetContentTest, FullContactAndLiftOffBranchesPerDirection) {
  // e = 0.6: 0° still in full contact (6e < b), 45° lifted off (w ≤ 6e).
  const TSheetContent sheet = SheetOfCase(LoadedTexts("5", "0.6"), TFoundationShape::shpSquare,
                                          StormCase(TFoundationShape::shpSquare, "5", "0.6"));
  const auto& directions = sheet.Cases.front().Directions;
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_TRUE(directions[0].Branch.starts_with("全截面受压"));
  EXPECT_TRUE(directions[0].Geometry.FullContact);
  EXPECT_TRUE(directions[1].Branch.starts_with("部分脱开"));
  EXPECT_FALSE(directions[1].Geometry.FullContact);
}

struct Overturned {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
  bool Equilibrium;  // whether an equilibrium check belongs beside the report
};

class OverturnedSheetTest : public testing::TestWithParam<Overturned> {};

// A base that overturns still gives a report, not a message box. The overturning is therefore said
// in the notes, and the report lines must stay exactly those of the result.
TEST_P(OverturnedSheetTest, SaysTheBaseOverturnsBesideUnchangedReportLines) {
  const Overturned& row = GetParam();
  const TCaseResult result = StormCase(row.Shape, row.B, row.E, row.A);
  ASSERT_EQ(result.Outcome, TCaseOutcome::ocReport);
  const TSheetContent sheet = SheetOfCase(LoadedTexts(row.B, row.E, row.A), row.Shape, result);
  const TCaseSection& section = sheet.Cases.front();
  EXPECT_EQ(section.ReportLines, result.Lines);
  EXPECT_TRUE(Contains(section.Notes, kOverturnStatement));
  EXPECT_EQ(AnyStartsWith(section.Notes, kEquilibriumHeading), row.Equilibrium);
}

INSTANTIATE_TEST_SUITE_P(
    PastTheCentre, OverturnedSheetTest,
    testing::Values(
        Overturned{"square 0 deg e 1.7", TFoundationShape::shpSquare, "5", "", "1.7", false},
        Overturned{"square corner e 2", TFoundationShape::shpSquare, "5", "", "2", true},
        Overturned{"circle e 2.5", TFoundationShape::shpCircular, "8", "", "2.5", false},
        Overturned{"cross e 3", TFoundationShape::shpCross, "8", "2", "3", true}),
    testing_support::ByCaseName());

// Covers three ways to end without a normal report: a field that can't be read, a division by
// zero, and data rejected as implausible. The box title tells a message from an error.
TEST(SheetContentTest, MessageAndFaultAsTheWindowShowsThem) {
  TFieldTexts texts = LoadedTexts("5", "1");
  texts[fiSizeH] = "1,5x";
  const TSheetContent message =
      SheetOfCase(texts, TFoundationShape::shpSquare,
                  RunCase(texts, TFoundationShape::shpSquare, TLoadCase::lcStormAttack));
  EXPECT_EQ(message.Cases.front().WindowBox, "提示框");
  EXPECT_EQ(message.Cases.front().WindowText, "外形尺寸h输入错误，请重新输入");
  EXPECT_TRUE(message.Cases.front().Directions.empty());
  // Validation stopped, so the inputs are the texts as typed.
  EXPECT_EQ(message.Inputs[2].Value, "“1,5x”");

  // An eccentricity of zero ends in the error box, and the sheet quotes the text of the
  // floating-point error as it is.
  const TSheetContent fault = SheetOfCase(LoadedTexts("5", "0"), TFoundationShape::shpSquare,
                                          StormCase(TFoundationShape::shpSquare, "5", "0"));
  EXPECT_EQ(fault.Cases.front().WindowBox, "错误框");
  EXPECT_EQ(fault.Cases.front().WindowText, "Floating point division by zero.");

  // e = 2.6 m is more than b / 2 = 2.5 m, so the resultant would fall outside the base.
  const TSheetContent implausible =
      SheetOfCase(LoadedTexts("5", "2.6"), TFoundationShape::shpSquare,
                  StormCase(TFoundationShape::shpSquare, "5", "2.6"));
  EXPECT_EQ(implausible.Cases.front().WindowText, kImplausibleData);
  EXPECT_TRUE(implausible.Cases.front().ReportLines.empty());
}

// The tables run parallel: row i of Cases, Summary and Loads belongs to case i of the result, with
// basic stability at index 0.
TEST(SheetContentTest, AllCasesSummaryNamesGoverningCasesAndVerdict) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20";
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  const TSheetContent sheet = SheetOfAllCases(texts, TFoundationShape::shpSquare, all);
  ASSERT_EQ(sheet.Cases.size(), 5u);
  ASSERT_EQ(sheet.Summary.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sheet.Cases[i].ReportLines, all.Cases[i].Lines);
    EXPECT_EQ(sheet.Summary[i].Case, LoadCaseInfo(all.Cases[i].LoadCase).Caption);
  }
  // FH is read by the other four cases, so the loads table shows its value there.
  ASSERT_EQ(sheet.Loads.size(), 5u);
  EXPECT_EQ(sheet.Loads[0].HorizontalLoad, "不计");
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(sheet.Loads[i].HorizontalLoad, "20") << sheet.Loads[i].Case;
  // Compares the whole vector, so the order counts: legend, governing stability, governing
  // pressure, verdict. Another test relies on the verdict being last.
  EXPECT_EQ(sheet.SummaryNotes, (std::vector<std::string>{
                                    kGoverningLegend, GoverningStabilityText(all),
                                    GoverningPressureText(all), OverallVerdictText(all.Verdict)}));
}

TEST(SheetContentTest, AllCasesShowFhAsTypedWhereNoCaseReadIt) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20 kN";  // not a number: every case but basic stability stops at it
  const TSheetContent sheet = SheetOfAllCases(texts, TFoundationShape::shpSquare,
                                              RunAllCases(texts, TFoundationShape::shpSquare));
  ASSERT_EQ(sheet.Loads.size(), 5u);
  EXPECT_EQ(sheet.Loads[0].HorizontalLoad, "不计");
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(sheet.Loads[i].HorizontalLoad, "“20 kN”") << sheet.Loads[i].Case;
  // The unreadable FH stops the second case, yet the first still has its full report, because one
  // failing case doesn't hold up the others.
  EXPECT_EQ(sheet.Cases[1].WindowText, "水平载荷FH输入错误，请重新输入");
  EXPECT_EQ(sheet.Cases[0].ReportLines.size(), 5u);
}

// The cross of the worked example with the storm and the working state's wind on loads of their
// own, and no hopper: only three cases are checked.
TAllCasesResult CrossOwnLoads(TFieldTexts& shared) {
  shared = {};
  shared[fiSizeB] = "8";
  shared[fiSizeA] = "2";
  shared[fiSizeH] = "1.5";
  shared[fiAllowablePressure] = "200";
  shared[fiMoment] = "2000";
  shared[fiHorizontalLoad] = "50";
  shared[fiSelfWeight] = "500";
  shared[fiMaxLiftLoad] = "60";
  shared[fiFoundationWeight] = "1500";
  // An own set names just the fields that differ. MergeFieldTexts takes the rest from shared, so
  // the dynamic case keeps F1 = 500 and F2 = 60.
  TOwnFieldTexts dynamic;
  dynamic[fiMoment] = "2100";
  dynamic[fiHorizontalLoad] = "45";
  TOwnFieldTexts storm;
  storm[fiMoment] = "3200";
  storm[fiHorizontalLoad] = "90";
  // A "0" is a value of its own and replaces the shared 60; it doesn't count as a field left out.
  storm[fiMaxLiftLoad] = "0";
  // The order of this list gives the order of the rows, and LoadsRow::Index depends on it.
  return RunCases(TFoundationShape::shpCross,
                  {{TLoadCase::lcBasicStability, shared},
                   {TLoadCase::lcDynamicStability, MergeFieldTexts(shared, dynamic)},
                   {TLoadCase::lcStormAttack, MergeFieldTexts(shared, storm)}});
}

// One expected row of the loads table. The loads are strings as the sheet shows them; Fv is a
// number, so that it can be compared both rounded and unrounded.
struct LoadsRow {
  std::string Name;
  std::size_t Index;
  std::string Case, M, FH, F1, F2;
  double Fv;  // the combination of the case, by hand
};

class LoadsTableTest : public testing::TestWithParam<LoadsRow> {};

// Runs all three cases for each parameter and looks at one row, so a load that slipped from one
// case into another would show up.
TEST_P(LoadsTableTest, EachCheckedCaseWithItsOwnLoads) {
  TFieldTexts shared;
  const TAllCasesResult all = CrossOwnLoads(shared);
  const TSheetContent sheet = SheetOfAllCases(shared, TFoundationShape::shpCross, all);
  ASSERT_EQ(sheet.Loads.size(), 3u);
  const LoadsRow& want = GetParam();
  const TLoadRow& row = sheet.Loads[want.Index];
  EXPECT_EQ(row.Case, want.Case);
  EXPECT_EQ(row.Moment, want.M);
  EXPECT_EQ(row.HorizontalLoad, want.FH);
  EXPECT_EQ(row.SelfWeight, want.F1);
  EXPECT_EQ(row.MaxLiftLoad, want.F2);
  // Checks the rounded text on the sheet first, then the calculated value itself, so a wrong
  // combination can't hide behind the rounding.
  EXPECT_EQ(row.VerticalLoad, RoundedNumberText(want.Fv, 2));
  EXPECT_NEAR(all.Cases[want.Index].Values->Loads.VerticalLoad, want.Fv, 1e-9);
  // The foundation's table holds no loads: they differ from case to case.
  for (const TInputRow& input : sheet.Inputs) {
    for (const char* load : {"M", "FH", "F1", "F2"})
      EXPECT_NE(input.Symbol, load);
  }
}

// By hand: 96 + 500 + 1500 = 2096 kN, 81 + 500 + 1500 = 2081 kN and 2000 kN. The basic row shows
// "不计" although shared holds FH = 50, because that case doesn't count it.
INSTANTIATE_TEST_SUITE_P(CrossCases, LoadsTableTest,
                         testing::Values(LoadsRow{"basic", 0, "基本稳定性", "2000", "不计", "500",
                                                  "60", 1.6 * 60 + 500 + 1500},
                                         LoadsRow{"dynamic", 1, "动态稳定性", "2100", "45", "500",
                                                  "60", 1.35 * 60 + 500 + 1500},
                                         LoadsRow{"storm", 2, "暴风侵袭", "3200", "90", "500", "0",
                                                  500 + 1500}),
                         testing_support::ByCaseName());

// Builds the expected summary from the calculated values for three shapes, so columns that depend
// on the shape are checked both filled and empty.
TEST(SheetContentTest, SummaryGivesEachCaseItsRoundedNumbersVerdictsAndMarks) {
  for (const TFoundationShape shape :
       {TFoundationShape::shpSquare, TFoundationShape::shpCircular, TFoundationShape::shpCross}) {
    TFieldTexts texts = SquareExampleTexts();
    texts[fiHorizontalLoad] = "20";
    // Set for all three shapes to keep the loop simple; the square's input table shows no arm
    // width.
    texts[fiSizeA] = "2";
    texts[fiSizeB] = shape == TFoundationShape::shpSquare ? "5" : "8";
    const TAllCasesResult all = RunAllCases(texts, shape);
    const TSheetContent sheet = SheetOfAllCases(texts, shape, all);
    EXPECT_EQ(sheet.Square, shape == TFoundationShape::shpSquare);
    ASSERT_EQ(sheet.Summary.size(), all.Cases.size());
    int stabilityMarks = 0;
    int pressureMarks = 0;
    for (std::size_t i = 0; i < all.Cases.size(); ++i) {
      const TCaseResult& item = all.Cases[i];
      const TSummaryRow& row = sheet.Summary[i];
      ASSERT_EQ(item.Outcome, TCaseOutcome::ocReport);
      const TCheckResult& values = *item.Values;
      EXPECT_EQ(row.Outcome, "");
      EXPECT_EQ(row.E, RoundedNumberText(values.Loads.Eccentricity, 3));
      EXPECT_EQ(row.C, RoundedNumberText(values.C, 3));
      EXPECT_EQ(row.Q, RoundedNumberText(values.Q, 2));
      // A shape without a diagonal direction leaves both 45° cells empty rather than showing a
      // zero.
      EXPECT_EQ(row.C45, values.HasDiagonal ? RoundedNumberText(values.C45, 3) : "");
      EXPECT_EQ(row.Q45, values.HasDiagonal ? RoundedNumberText(values.Q45, 2) : "");
      // The ratio uses the larger pressure of the directions checked. For the square in basic
      // stability that is 112.68 kPa at 45°, not 88.89 kPa, so the ratio is 112.68 / 200 = 0.563.
      // The 200 is the allowable pressure [PB] of the example texts and has to change with them.
      const double peak = values.HasDiagonal ? std::max(values.Q, values.Q45) : values.Q;
      EXPECT_EQ(row.Ratio, RoundedNumberText(peak / 200, 3));
      EXPECT_EQ(row.Stability, StabilityPassed(values) ? "通过" : "未通过");
      EXPECT_EQ(row.Pressure, PressurePassed(values, 200) ? "通过" : "未通过");
      const bool stability = all.GoverningStability == item.LoadCase;
      const bool pressure = all.GoverningPressure == item.LoadCase;
      stabilityMarks += stability;
      pressureMarks += pressure;
      // Searched for rather than compared, because one row can carry both marks when the same case
      // governs both checks.
      EXPECT_EQ(row.Governing.find(kStabilityMark) != std::string::npos, stability);
      EXPECT_EQ(row.Governing.find(kPressureMark) != std::string::npos, pressure);
    }
    // Exactly one row may carry each mark, even if two cases come out equally unfavourable.
    EXPECT_EQ(stabilityMarks, 1);
    EXPECT_EQ(pressureMarks, 1);
    EXPECT_EQ(sheet.SummaryNotes.back(), OverallVerdictText(all.Verdict));
  }
}

TEST(SheetContentTest, SummaryOfTheSquareExampleAsWorkedByHand) {
  // Basic stability: Fv = 1.6·100 + 400 + 440 = 1000 kN, e = 1 m; 0°: c = 2 m, q = 88.89 kPa.
  const TFieldTexts texts = SquareExampleTexts();
  const TCaseResult basic =
      RunCase(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  // With a single case in the run, that case governs both checks, so its row must show both marks,
  // stability first, joined by "、".
  const TAllCasesResult all = RunCases(TFoundationShape::shpSquare, {{basic.LoadCase, texts}});
  const TSheetContent sheet = SheetOfAllCases(texts, TFoundationShape::shpSquare, all);
  ASSERT_EQ(sheet.Summary.size(), 1u);
  const TSummaryRow& row = sheet.Summary.front();
  EXPECT_EQ(row.E, "1");
  EXPECT_EQ(row.C, "2");
  EXPECT_EQ(row.Q, "88.89");
  EXPECT_EQ(row.Governing, std::string(kStabilityMark) + "、" + kPressureMark);
  EXPECT_EQ(sheet.Loads.front().VerticalLoad, "1000");
}

TEST(SheetContentTest, SummarySaysWhereTheCrossReportsItsMarkInsteadOfC) {
  const TFieldTexts texts = LoadedTexts("8", "3", "2");
  const TAllCasesResult all =
      RunCases(TFoundationShape::shpCross, {{TLoadCase::lcStormAttack, texts}});
  ASSERT_EQ(all.Cases.front().Outcome, TCaseOutcome::ocReport);
  // For this cross at e = 3 m the result holds −1 in C as a marker, not a length. Pinning it first
  // makes sure that the sheet is really tested on replacing the marker with words.
  ASSERT_EQ(all.Cases.front().Values->C, -1);
  const TSheetContent sheet = SheetOfAllCases(texts, TFoundationShape::shpCross, all);
  EXPECT_EQ(sheet.Summary.front().C, kPastCentre);
  EXPECT_EQ(sheet.Summary.front().Stability, "未通过");
}

// A case that stopped keeps its row, so the indices still match. The message fills the outcome,
// the result cells stay empty, and the loads table has a dash for the Fv that was never worked
// out.
TEST(SheetContentTest, SummaryShowsTheMessageOfACaseWithoutReport) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20 kN";  // every case but basic stability stops at it
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  const TSheetContent sheet = SheetOfAllCases(texts, TFoundationShape::shpSquare, all);
  ASSERT_EQ(sheet.Summary.size(), 5u);
  EXPECT_EQ(sheet.Summary[0].Outcome, "");
  EXPECT_FALSE(sheet.Summary[0].Q.empty());
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(sheet.Summary[i].Outcome, "提示：水平载荷FH输入错误，请重新输入");
    EXPECT_EQ(sheet.Summary[i].Q, "");
    EXPECT_EQ(sheet.Summary[i].Stability, "");
    EXPECT_EQ(sheet.Loads[i].VerticalLoad, "—");
  }
}

// The header's fields are filled by position: project name, crane model, calculated by, checked
// by, date. Swapping two of them in TSheetHeader would still compile and show up as wrong labels
// here.
struct HeaderCase {
  std::string Name;
  TSheetHeader Header;
  std::vector<std::string> Lines;  // "label：value", in the header's order
};

class SheetHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(SheetHeaderTest, OnlyTheGivenParticularsInTheirOrder) {
  const TFieldTexts texts = SquareExampleTexts();
  const TCaseResult one = RunCase(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  // Both kinds of sheet go through the same check, so a single-case sheet and an all-cases sheet
  // can't differ in their headers.
  for (const TSheetContent& sheet :
       {SheetOfCase(texts, TFoundationShape::shpSquare, one, GetParam().Header),
        SheetOfAllCases(texts, TFoundationShape::shpSquare, all, GetParam().Header)}) {
    std::vector<std::string> lines;
    for (const THeaderField& field : sheet.Header)
      lines.push_back(field.Label + "：" + field.Value);
    EXPECT_EQ(lines, GetParam().Lines);
  }
}

// An empty particular drops its whole line, label included, and the others keep their order; with
// none given the header is empty. The date is free text and appears as typed, in either notation.
INSTANTIATE_TEST_SUITE_P(
    Particulars, SheetHeaderTest,
    testing::Values(HeaderCase{"none", {}, {}},
                    HeaderCase{"all five",
                               {"滨江花园二期", "QTZ80", "张工", "李工", "2026-12-17"},
                               {"工程名称：滨江花园二期", "塔机型号：QTZ80", "计算：张工",
                                "校核：李工", "日期：2026-12-17"}},
                    HeaderCase{"name and checker only",
                               {"滨江花园二期", "", "", "李工", ""},
                               {"工程名称：滨江花园二期", "校核：李工"}},
                    HeaderCase{"date only", {"", "", "", "", "2026年12月"}, {"日期：2026年12月"}}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::sheet
