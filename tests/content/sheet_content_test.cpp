// What a sheet says: inputs, load combination, branches, report lines, what the window would have
// shown instead of a report, the loads and the summary of several cases, all read from the case
// rows, so that no number on the sheet contradicts another.
#include "content/sheet_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "compute/check_list.h"
#include "core/markup.h"
#include "sheet/sheet_test_support.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using sheet_testing::LoadedTexts;
using sheet_testing::SquareExampleTexts;
using sheet_testing::StormCase;
using testing_support::PrintTo;

using Lines = std::vector<std::string>;

// The paragraphs of the case with the number, from its heading to the next heading.
Lines CaseParagraphs(const TSheetContent& sheet, int number) {
  Lines lines;
  bool inside = false;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkSubheading || block.Kind == TBlockKind::bkHeading) {
      inside = block.Kind == TBlockKind::bkSubheading &&
               block.Texts.front().starts_with(std::to_string(number) + "、");
      continue;
    }
    // Read as plain text: the code sheet marks its subscripts, "p_{k}".
    if (inside && block.Kind == TBlockKind::bkParagraph)
      lines.push_back(PlainText(block.Texts.front()));
  }
  return lines;
}

// The report lines of every case, in the sheet's order.
std::vector<Lines> Reports(const TSheetContent& sheet) {
  std::vector<Lines> reports;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkReport)
      reports.push_back(block.Texts);
  }
  return reports;
}

const TSheetBlock& OnlyTable(const TSheetContent& sheet, const std::string& role) {
  const std::vector<const TSheetBlock*> tables = BlocksWithRole(sheet, role);
  EXPECT_EQ(tables.size(), 1u) << role;
  return *tables.front();
}

std::vector<const TSheetBlock*> BlocksOfKind(const TSheetContent& sheet, TBlockKind kind) {
  std::vector<const TSheetBlock*> blocks;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == kind)
      blocks.push_back(&block);
  }
  return blocks;
}

bool Contains(const Lines& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

bool AnyStartsWith(const Lines& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

// What a report line says, read back from its text: e, and c and q per direction ("<0" where it
// writes "c<0").
struct TReported {
  std::string E;
  std::vector<std::pair<std::string, std::string>> Directions;
};

TReported ReadReport(const Lines& lines) {
  TReported reported;
  std::smatch match;
  const std::regex eLine("^e=(\\S+) m$");
  const std::regex offsetLine("c(=(\\S+) m|<0) +q=(\\S+) kPa$");
  for (const std::string& line : lines) {
    if (std::regex_search(line, match, eLine))
      reported.E = match[1];
    else if (std::regex_search(line, match, offsetLine))
      reported.Directions.emplace_back(match[2].matched ? match[2].str() : "<0", match[3]);
  }
  return reported;
}

// A pressure as our own lines write it, to 0.01 kPa with trailing zeros dropped, rounded here by
// the C library rather than by the program's own rounding.
std::string Hundredths(double q, char separator = '.') {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2f", q);
  std::string text = buffer.data();
  while (text.ends_with('0'))
    text.pop_back();
  if (text.ends_with('.'))
    text.pop_back();
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// The report truncates q to the kPa: our own lines must agree with it to the kPa.
std::string WholeKilopascals(double q) {
  return std::to_string(static_cast<long long>(std::trunc(q)));
}

// "c = 2 m，q = 88.89 kPa" as the sheet writes a direction's values: c from the report's own text,
// q to 0.01 kPa.
std::string DirectionValues(const std::pair<std::string, std::string>& direction, double q) {
  const std::string c =
      direction.first == "<0" ? std::string("c<0") : "c = " + direction.first + " m";
  return c + "，q = " + Hundredths(q) + " kPa";
}

TEST(SheetContentTest, SquareExampleInputsBranchesAndReport) {
  const TCaseRow row =
      RunCaseRow(SquareExampleTexts(), TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  const TSheetContent sheet = SheetOfCase(row);

  std::vector<std::string> inputs;
  for (const std::vector<std::string>& cells : OnlyTable(sheet, "inputs").Rows)
    inputs.push_back(cells[1] + "=" + cells[2] + " " + cells[3]);
  EXPECT_EQ(OnlyTable(sheet, "inputs").Rows.front()[2], "方形");
  for (const char* wanted : {"b=5 m", "h=1.5 m", "[PB]=200 kPa", "M=1000 kN·m",
                             "FH=不计（基本稳定性） kN", "F1=400 kN", "F2=100 kN", "Fg=440 kN"}) {
    EXPECT_TRUE(Contains(inputs, wanted)) << wanted;
  }
  EXPECT_FALSE(AnyStartsWith(inputs, "a=")) << "the square has no arm width";

  ASSERT_EQ(sheet.Cases.size(), 1u);
  EXPECT_EQ(sheet.Cases.front().Heading, "基本稳定性");
  const Lines paragraphs = CaseParagraphs(sheet, 1);
  EXPECT_TRUE(Contains(paragraphs, "荷载组合：Fv = 1.6·F2 + F1 + Fg（不计 FH）"));
  EXPECT_TRUE(Contains(paragraphs, "偏心距：e = |M / Fv|"));
  EXPECT_TRUE(Contains(paragraphs, "Fv = 1000 kN，e = 1 m"));
  // By hand: 0° c = b − 3e = 2 m, q = 2Fv/(3b(b/2 − e)) = 88.89 kPa; the report truncates
  // to whole kPa, the sheet's own lines write 0.01 kPa. w = 3.5355 m to 1 mm.
  EXPECT_TRUE(Contains(paragraphs, "0°方向（平行于边）：部分脱开（c ≤ b/2 = 2.5 m）"));
  EXPECT_TRUE(Contains(paragraphs, "c = 2 m，q = 88.89 kPa"));
  EXPECT_TRUE(Contains(paragraphs, "45°方向（沿对角线）：部分脱开（c ≤ w = 3.536 m）"));
  // q45 = 112.684 kPa by the diagonal's own solution (the report's 112).
  EXPECT_TRUE(Contains(paragraphs, "c = 1.845 m，q = 112.68 kPa"));
  EXPECT_TRUE(Contains(paragraphs, kReportHeading));
  EXPECT_EQ(Reports(sheet), std::vector<Lines>{row.Result.Lines});
  EXPECT_TRUE(BlocksWithRole(sheet, "summary").empty());
}

struct Derivation {
  std::string Name;
  TFoundationShape Shape;
  std::string B, A, E;
};

class DerivationAsReportedTest : public testing::TestWithParam<Derivation> {};

// Wherever the derivation writes e, c or q, it writes them as the report line under it does; the
// values that the report does not show have one rounding each.
TEST_P(DerivationAsReportedTest, EveryECAndQReadsAsTheReportLine) {
  const Derivation& c = GetParam();
  const TCaseRow row = StormCase(c.Shape, c.B, c.E, c.A);
  ASSERT_TRUE(row.Reported()) << row.ShownMessage;
  const TSheetContent sheet = SheetOfCase(row);
  const Lines paragraphs = CaseParagraphs(sheet, 1);
  const TReported reported = ReadReport(row.Result.Lines);
  ASSERT_FALSE(reported.E.empty());
  // Fv to 0.01 kN: F1 = 1000 kN and Fg = 0 under storm attack.
  EXPECT_TRUE(Contains(paragraphs, "Fv = 1000 kN，e = " + reported.E + " m"));
  ASSERT_EQ(reported.Directions.size(), sheet.Cases.front().Directions.size());
  for (std::size_t i = 0; i < reported.Directions.size(); ++i) {
    const TDirectionSection& direction = sheet.Cases.front().Directions[i];
    const double q = row.Directions[i].Q;
    EXPECT_EQ(WholeKilopascals(q), reported.Directions[i].second);
    EXPECT_TRUE(direction.Values.starts_with(DirectionValues(reported.Directions[i], q)))
        << direction.Values;
    EXPECT_TRUE(Contains(paragraphs, direction.Values));
    // The drawing labels the same numbers.
    EXPECT_EQ(direction.Geometry.CText, reported.Directions[i].first);
    EXPECT_EQ(direction.Geometry.QText, Hundredths(q));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DerivationAsReportedTest,
    testing::Values(
        // e = 1.3: c0 = 1.1 and its double lies below 1.1, so the report writes 1.099.
        Derivation{"square lifted off", TFoundationShape::shpSquare, "5", "", "1.3"},
        Derivation{"square full contact", TFoundationShape::shpSquare, "5", "", "0.37"},
        Derivation{"square corner past the centre", TFoundationShape::shpSquare, "5", "", "2"},
        Derivation{"circle lifted off", TFoundationShape::shpCircular, "7", "", "1.7"},
        Derivation{"circle full contact", TFoundationShape::shpCircular, "7", "", "0.3"},
        Derivation{"cross lifted off", TFoundationShape::shpCross, "8", "2", "1.23"},
        Derivation{"cross past the centre", TFoundationShape::shpCross, "8", "2", "3"}),
    testing_support::ByCaseName());

TEST(SheetContentTest, ValuesTheReportDoesNotShowAreRoundedOnce) {
  // Circle d = 8, e = 0.5 under full contact: q_min = 9.947 kPa by the circle's own table.
  const TCaseRow full = StormCase(TFoundationShape::shpCircular, "8", "0.5");
  const TSheetContent sheet = SheetOfCase(full);
  const TDirectionSection& direction = sheet.Cases.front().Directions.front();
  EXPECT_TRUE(direction.Values.ends_with("，远端 q_min = 9.95 kPa")) << direction.Values;
  EXPECT_EQ(direction.Geometry.QMinText, "9.95");
  EXPECT_EQ(direction.Branch, "全截面受压（c > r = 4 m）");

  // Square b = 5, e = 2: the corner triangle gives c45 = w − 2e = −0.464 m and
  // q45 = 3Fv/(4(w − e)²) = 317.5 kPa.
  const TCaseRow corner = StormCase(TFoundationShape::shpSquare, "5", "2");
  const TSheetContent cornerSheet = SheetOfCase(corner);
  EXPECT_TRUE(Contains(CaseParagraphs(cornerSheet, 1),
                       std::string(kEquilibriumHeading) + "45°方向（沿对角线） c = -0.464 m，q = " +
                           cornerSheet.Cases.front().Directions[1].Geometry.EquilibriumQText +
                           " kPa"));
  EXPECT_EQ(cornerSheet.Cases.front().Directions[1].Geometry.EquilibriumCText, "-0.464");
}

struct Combination {
  std::string Name;
  TLoadCase LoadCase;
  std::string Text;
};

class CombinationTest : public testing::TestWithParam<Combination> {};

TEST_P(CombinationTest, SheetQuotesTheCombinationOfItsCase) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20";
  const TSheetContent sheet =
      SheetOfCase(RunCaseRow(texts, TFoundationShape::shpSquare, GetParam().LoadCase));
  EXPECT_TRUE(AnyStartsWith(CaseParagraphs(sheet, 1), "荷载组合：" + GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    FiveCases, CombinationTest,
    testing::Values(Combination{"basic", TLoadCase::lcBasicStability, "Fv = 1.6·F2 + F1 + Fg"},
                    Combination{"dynamic", TLoadCase::lcDynamicStability, "Fv = 1.35·F2 + F1 + Fg"},
                    Combination{"storm", TLoadCase::lcStormAttack, "Fv = F1 + Fg"},
                    Combination{"unloading", TLoadCase::lcSuddenUnloading, "Fv = F1 + Fg"},
                    Combination{"installation", TLoadCase::lcInstallation, "Fv = F1 + Fg"}),
    testing_support::ByCaseName());

TEST(SheetContentTest, FullContactAndLiftOffBranchesPerDirection) {
  // e = 0.6: 0° still in full contact (6e < b), 45° lifted off (w ≤ 6e).
  const TSheetContent sheet = SheetOfCase(StormCase(TFoundationShape::shpSquare, "5", "0.6"));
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

TEST_P(OverturnedSheetTest, SaysTheBaseOverturnsBesideUnchangedReportLines) {
  const Overturned& c = GetParam();
  const TCaseRow row = StormCase(c.Shape, c.B, c.E, c.A);
  ASSERT_TRUE(row.Reported());
  EXPECT_TRUE(row.PastCentre);
  const TSheetContent sheet = SheetOfCase(row);
  EXPECT_EQ(Reports(sheet), std::vector<Lines>{row.Result.Lines});
  const Lines paragraphs = CaseParagraphs(sheet, 1);
  EXPECT_TRUE(Contains(paragraphs, kOverturnStatement));
  EXPECT_EQ(AnyStartsWith(paragraphs, kEquilibriumHeading), c.Equilibrium);
}

INSTANTIATE_TEST_SUITE_P(
    PastTheCentre, OverturnedSheetTest,
    testing::Values(
        Overturned{"square 0 deg e 1.7", TFoundationShape::shpSquare, "5", "", "1.7", false},
        Overturned{"square corner e 2", TFoundationShape::shpSquare, "5", "", "2", true},
        Overturned{"circle e 2.5", TFoundationShape::shpCircular, "8", "", "2.5", false},
        Overturned{"cross e 3", TFoundationShape::shpCross, "8", "2", "3", true}),
    testing_support::ByCaseName());

TEST(SheetContentTest, MessageAndFaultAsTheWindowShowsThem) {
  TFieldTexts texts = LoadedTexts("5", "1");
  texts[fiSizeH] = "1,5x";
  const TSheetContent message =
      SheetOfCase(RunCaseRow(texts, TFoundationShape::shpSquare, TLoadCase::lcStormAttack));
  const Lines paragraphs = CaseParagraphs(message, 1);
  EXPECT_TRUE(Contains(paragraphs, "计算未出报告，程序提示框显示："));
  EXPECT_TRUE(Contains(paragraphs, "外形尺寸h输入错误，请重新输入"));
  EXPECT_TRUE(message.Cases.front().Directions.empty());
  // Validation stopped, so the inputs are the texts as typed.
  EXPECT_EQ(OnlyTable(message, "inputs").Rows[2][2], "“1,5x”");

  const TSheetContent fault = SheetOfCase(StormCase(TFoundationShape::shpSquare, "5", "0"));
  EXPECT_TRUE(Contains(CaseParagraphs(fault, 1), "计算未出报告，程序错误框显示："));
  EXPECT_TRUE(Contains(CaseParagraphs(fault, 1), "Floating point division by zero."));

  const TSheetContent implausible = SheetOfCase(StormCase(TFoundationShape::shpSquare, "5", "2.6"));
  EXPECT_TRUE(Contains(CaseParagraphs(implausible, 1), kImplausibleData));
  EXPECT_TRUE(Reports(implausible).empty());
}

TEST(SheetContentTest, AllCasesSummaryNamesGoverningCasesAndVerdict) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20";
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  ASSERT_EQ(sheet.Cases.size(), 5u);
  const std::vector<Lines> reports = Reports(sheet);
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(reports[i], all.Cases[i].Result.Lines);
  const TSheetBlock& summary = OnlyTable(sheet, "summary");
  EXPECT_EQ(summary.Head, (Lines{"工况", "e (m)", "c0 (m)", "c45 (m)", "q0 (kPa)", "q45 (kPa)",
                                 "q/[PB]", "稳定性", "压应力", "控制"}));
  ASSERT_EQ(summary.Rows.size(), 5u);
  // FH is read by the other four cases, so the loads table shows its value there.
  const TSheetBlock& loads = OnlyTable(sheet, "loads");
  ASSERT_EQ(loads.Rows.size(), 5u);
  EXPECT_EQ(loads.Rows[0][2], "不计");
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(loads.Rows[i][2], "20") << loads.Rows[i][0];
  // Under the summary: the legend of the marks, the governing cases, the overall verdict.
  Lines closing;
  bool after = false;
  for (const TSheetBlock& block : sheet.Blocks) {
    after = after || block.Role == "summary";
    if (after && block.Kind == TBlockKind::bkParagraph)
      closing.push_back(block.Texts.front());
  }
  EXPECT_EQ(closing, (Lines{"注：“控制”栏中“稳”为稳定性控制工况，“压”为地面压应力控制工况。",
                            GoverningText(all.Governing[0]), GoverningText(all.Governing[1]),
                            OverallVerdictText(all.Verdict)}));
}

TEST(SheetContentTest, AllCasesShowFhAsTypedWhereNoCaseReadIt) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20 kN";  // not a number: every case but basic stability stops at it
  const TSheetContent sheet =
      SheetOfAllCases(texts, RunAllCases(texts, TFoundationShape::shpSquare));
  const TSheetBlock& loads = OnlyTable(sheet, "loads");
  ASSERT_EQ(loads.Rows.size(), 5u);
  EXPECT_EQ(loads.Rows[0][2], "不计");
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(loads.Rows[i][2], "“20 kN”") << loads.Rows[i][0];
  EXPECT_TRUE(Contains(CaseParagraphs(sheet, 2), "水平载荷FH输入错误，请重新输入"));
  EXPECT_EQ(Reports(sheet).front().size(), 5u);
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
  TOwnFieldTexts dynamic;
  dynamic[fiMoment] = "2100";
  dynamic[fiHorizontalLoad] = "45";
  TOwnFieldTexts storm;
  storm[fiMoment] = "3200";
  storm[fiHorizontalLoad] = "90";
  storm[fiMaxLiftLoad] = "0";
  return RunCases(TFoundationShape::shpCross,
                  {{TLoadCase::lcBasicStability, shared},
                   {TLoadCase::lcDynamicStability, MergeFieldTexts(shared, dynamic)},
                   {TLoadCase::lcStormAttack, MergeFieldTexts(shared, storm)}});
}

struct LoadsRow {
  std::string Name;
  std::size_t Index;
  Lines Cells;  // 工况, M, FH, F1, F2, Fv
};

class LoadsTableTest : public testing::TestWithParam<LoadsRow> {};

TEST_P(LoadsTableTest, EachCheckedCaseWithItsOwnLoads) {
  TFieldTexts shared;
  const TAllCasesResult all = CrossOwnLoads(shared);
  const TSheetContent sheet = SheetOfAllCases(shared, all);
  const TSheetBlock& loads = OnlyTable(sheet, "loads");
  EXPECT_EQ(loads.Head, (Lines{"工况", "M (kN·m)", "FH (kN)", "F1 (kN)", "F2 (kN)", "Fv (kN)"}));
  ASSERT_EQ(loads.Rows.size(), 3u);
  EXPECT_EQ(loads.Rows[GetParam().Index], GetParam().Cells);
  // The foundation's table holds no loads: they differ from case to case.
  for (const std::vector<std::string>& input : OnlyTable(sheet, "inputs").Rows) {
    for (const char* load : {"M", "FH", "F1", "F2"})
      EXPECT_NE(input[1], load);
  }
}

// Fv by hand: 1.6·60 + 500 + 1500, 1.35·60 + 500 + 1500, 500 + 1500.
INSTANTIATE_TEST_SUITE_P(
    CrossCases, LoadsTableTest,
    testing::Values(LoadsRow{"basic", 0, {"基本稳定性", "2000", "不计", "500", "60", "2096"}},
                    LoadsRow{"dynamic", 1, {"动态稳定性", "2100", "45", "500", "60", "2081"}},
                    LoadsRow{"storm", 2, {"暴风侵袭", "3200", "90", "500", "0", "2000"}}),
    testing_support::ByCaseName());

// The summary reads each case's report line: e, c and q as the report writes them, and the
// verdicts and marks of the case row.
TEST(SheetContentTest, SummaryRowsReadAsTheReportLines) {
  for (const TFoundationShape shape :
       {TFoundationShape::shpSquare, TFoundationShape::shpCircular, TFoundationShape::shpCross}) {
    TFieldTexts texts = SquareExampleTexts();
    texts[fiHorizontalLoad] = "20";
    texts[fiSizeA] = "2";
    texts[fiSizeB] = shape == TFoundationShape::shpSquare ? "5" : "8";
    const TAllCasesResult all = RunAllCases(texts, shape);
    const TSheetContent sheet = SheetOfAllCases(texts, all);
    const TSheetBlock& summary = OnlyTable(sheet, "summary");
    ASSERT_EQ(summary.Rows.size(), all.Cases.size());
    const bool square = shape == TFoundationShape::shpSquare;
    int marks = 0;
    for (std::size_t i = 0; i < all.Cases.size(); ++i) {
      const TCaseRow& row = all.Cases[i];
      const std::vector<std::string>& cells = summary.Rows[i];
      ASSERT_TRUE(row.Reported());
      const TReported reported = ReadReport(row.Result.Lines);
      EXPECT_EQ(cells[1], reported.E);
      if (square) {
        EXPECT_EQ((Lines{cells[2], cells[3], cells[4], cells[5]}),
                  (Lines{reported.Directions[0].first, reported.Directions[1].first,
                         Hundredths(row.Directions[0].Q), Hundredths(row.Directions[1].Q)}));
        EXPECT_EQ(WholeKilopascals(row.Directions[1].Q), reported.Directions[1].second);
      } else {
        EXPECT_EQ((Lines{cells[2], cells[3]}),
                  (Lines{reported.Directions[0].first, Hundredths(row.Directions[0].Q)}));
      }
      EXPECT_EQ(WholeKilopascals(row.Directions[0].Q), reported.Directions[0].second);
      const std::size_t ratio = square ? 6 : 4;
      EXPECT_EQ(cells[ratio], row.Check("pressure")->Values.back().Text);
      EXPECT_EQ(cells[ratio + 1], row.Check("stability")->VerdictText);
      EXPECT_EQ(cells[ratio + 2], row.Check("pressure")->VerdictText);
      // The report's conclusion says the same.
      EXPECT_EQ(
          row.Result.Lines.back(),
          std::string(cells[ratio + 1] == "通过" ? "结论：稳定性校核通过"
                                                 : "结论：稳定性校核未通过") +
              (cells[ratio + 2] == "通过" ? "  地面压应力校核通过" : "  地面压应力校核未通过"));
      const std::string& governing = cells.back();
      EXPECT_EQ(governing.find("稳") != std::string::npos, row.Check("stability")->Governing);
      EXPECT_EQ(governing.find("压") != std::string::npos, row.Check("pressure")->Governing);
      marks += static_cast<int>(!governing.empty());
    }
    EXPECT_GE(marks, 1);
  }
}

TEST(SheetContentTest, SummaryOfTheSquareExampleAsWorkedByHand) {
  // Basic stability: Fv = 1.6·100 + 400 + 440 = 1000 kN, e = 1 m; 0°: c = 2 m, q = 88.9 kPa;
  // q/[PB] = 112.68/200.
  const TFieldTexts texts = SquareExampleTexts();
  const TAllCasesResult all =
      RunCases(TFoundationShape::shpSquare, {{TLoadCase::lcBasicStability, texts}});
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  EXPECT_EQ(OnlyTable(sheet, "summary").Rows.front(),
            (Lines{"基本稳定性", "1", "2", "1.845", "88.89", "112.68", "0.563", "通过", "通过",
                   "稳、压"}));
  EXPECT_EQ(OnlyTable(sheet, "loads").Rows.front().back(), "1000");
}

// b 6, [PB] 200, M 2036.5, F1 = Fg = 2160, F2 0 under basic stability: Fv = 4320 kN, and on the
// diagonal q = 200.0013 kPa, which the report truncates to "200" beside its failed pressure
// check. Our own lines must not read "200" beside 未通过, nor a passing q beside its limit.
TEST(SheetContentTest, APressureThatFailsByAThousandthShowsWhichSideOfTheLimitItLies) {
  TFieldTexts texts;
  texts[fiSizeB] = "6";
  texts[fiSizeH] = "1.4";
  texts[fiAllowablePressure] = "200";
  texts[fiMoment] = "2036.5";
  texts[fiSelfWeight] = "2160";
  texts[fiMaxLiftLoad] = "0";
  texts[fiFoundationWeight] = "2160";
  const TAllCasesResult all =
      RunCases(TFoundationShape::shpSquare, {{TLoadCase::lcBasicStability, texts}});
  const TCaseRow& row = all.Cases.front();
  ASSERT_TRUE(row.Reported());
  ASSERT_GT(row.Directions[1].Q, 200.0);
  ASSERT_LT(row.Directions[1].Q, 200.0015);
  EXPECT_TRUE(Contains(row.Result.Lines, "45度角：c=6.363 m   q=200 kPa"));
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  const std::vector<std::string>& cells = OnlyTable(sheet, "summary").Rows.front();
  EXPECT_EQ(cells[4], "176.57");
  EXPECT_EQ(cells[5], "200.001");
  // q/[PB] = 1.0000064: above one, so not "1".
  EXPECT_EQ(cells[6], "1.00001");
  EXPECT_EQ(cells[8], "未通过");
  EXPECT_EQ(sheet.Cases.front().Directions[1].Geometry.QText, "200.001");
}

TEST(SheetContentTest, CrossPastTheCentreReadsAsItsReportLine) {
  const TFieldTexts texts = LoadedTexts("8", "3", "2");
  const TAllCasesResult all =
      RunCases(TFoundationShape::shpCross, {{TLoadCase::lcStormAttack, texts}});
  const TCaseRow& row = all.Cases.front();
  ASSERT_TRUE(row.Reported());
  // The check's mark c = −1 is kept for the answer; everything shown says "<0".
  ASSERT_EQ(row.Result.Values->C, -1);
  EXPECT_TRUE(row.PastCentre);
  EXPECT_FALSE(row.Directions.front().CIsPosition);
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  EXPECT_EQ(OnlyTable(sheet, "summary").Rows.front()[2], "<0");
  EXPECT_EQ(OnlyTable(sheet, "summary").Rows.front()[5], "未通过");
  EXPECT_TRUE(
      Contains(row.Result.Lines, "c<0   q=" + WholeKilopascals(row.Directions.front().Q) + " kPa"));
  EXPECT_EQ(row.Directions.front().QText, Hundredths(row.Directions.front().Q));
}

TEST(SheetContentTest, SummaryShowsTheMessageOfACaseWithoutReport) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiHorizontalLoad] = "20 kN";  // every case but basic stability stops at it
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  const TSheetBlock& summary = OnlyTable(sheet, "summary");
  ASSERT_EQ(summary.Rows.size(), 5u);
  EXPECT_NE(summary.Rows[0][4], "");
  for (std::size_t i = 1; i < 5; ++i) {
    const std::vector<std::string>& cells = summary.Rows[i];
    ASSERT_EQ(cells.size(), summary.Head.size());
    EXPECT_EQ(cells[1], "提示：水平载荷FH输入错误，请重新输入");
    // The message runs on over the empty cells up to the marks.
    for (std::size_t c = 2; c + 1 < cells.size(); ++c)
      EXPECT_EQ(cells[c], "");
    EXPECT_EQ(OnlyTable(sheet, "loads").Rows[i].back(), "—");
  }
}

TEST(SheetContentTest, NumbersWithTheSeparatorTheyWereTypedWith) {
  TFieldTexts texts = SquareExampleTexts();
  texts[fiSizeH] = "1,5";
  const TCaseRow row =
      RunCaseRow(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability, ",");
  ASSERT_TRUE(row.Reported());
  const TSheetContent sheet = SheetOfCase(row);
  EXPECT_EQ(OnlyTable(sheet, "inputs").Rows[2][2], "1,5");
  EXPECT_TRUE(Contains(CaseParagraphs(sheet, 1), "c = 1,845 m，q = 112,68 kPa"));
  EXPECT_TRUE(
      Contains(CaseParagraphs(sheet, 1), "45°方向（沿对角线）：部分脱开（c ≤ w = 3,536 m）"));
}

// A case whose resultant leaves the base: the summary shows it failing stability and says why
// under the table; its derivation keeps the window's message and adds the reason.
TEST(SheetContentTest, OverturnedCaseFailsStabilityWithItsReason) {
  TFieldTexts texts = LoadedTexts("5", "1");
  TFieldTexts overturned = LoadedTexts("5", "2.6");
  const TAllCasesResult all =
      RunCases(TFoundationShape::shpSquare,
               {{TLoadCase::lcStormAttack, overturned}, {TLoadCase::lcInstallation, texts}});
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  const TSheetBlock& summary = OnlyTable(sheet, "summary");
  EXPECT_EQ(summary.Rows[0],
            (Lines{"暴风侵袭", "2.6", "—", "—", "—", "—", "—", "未通过", "—", "稳"}));
  const std::string reason = "倾覆：合力作用点超出基础边缘（e = 2.6 m ≥ b/2 = 2.5 m）";
  Lines paragraphs;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkParagraph)
      paragraphs.push_back(block.Texts.front());
  }
  EXPECT_TRUE(Contains(paragraphs, "注：暴风侵袭，" + reason + "。"));
  const Lines derivation = CaseParagraphs(sheet, 1);
  EXPECT_TRUE(Contains(derivation, kImplausibleData));
  EXPECT_TRUE(Contains(derivation, "注意：" + reason));
}

// The published square out of service: b = 6 m, h = 1.4 m, Mk = 3342 kN·m, FVk = 137 kN,
// Fk = 1416 kN, Gk = 1260 kN.
TFieldTexts PublishedStormTexts() {
  TFieldTexts texts;
  texts[fiSizeB] = "6";
  texts[fiSizeH] = "1.4";
  texts[fiAllowablePressure] = "300";
  texts[fiMoment] = "3342";
  texts[fiHorizontalLoad] = "137";
  texts[fiSelfWeight] = "1416";
  texts[fiMaxLiftLoad] = "0";
  texts[fiFoundationWeight] = "1260";
  return texts;
}

// Clay (ηb 0.3, ηd 1.6) of fak 180 kPa, 1.5 m deep, under a mast of 1.7 m.
TCodeInput ClayUnderTheMast() {
  TCodeInput code;
  code.Fak = 180;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Depth = 1.5;
  code.Mast = 1.7;
  return code;
}

// The current codes' checks of each case under their own title, formula by formula, then the
// case's verdict; a second summary with their verdicts and governing cases.
TEST(SheetContentTest, TheCurrentCodesSectionAndSummary) {
  TFieldTexts texts = PublishedStormTexts();
  const TCodeInput code = ClayUnderTheMast();
  for (const TFoundationShape shape :
       {TFoundationShape::shpSquare, TFoundationShape::shpCircular}) {
    const bool square = shape == TFoundationShape::shpSquare;
    // The circle of 7 m: its b′, the side of the square of its area, is clipped to 6 m.
    texts[fiSizeB] = square ? "6" : "7";
    const TAllCasesResult all =
        RunCases(shape, {{TLoadCase::lcStormAttack, texts}}, kFullStop, code);
    const TSheetContent sheet = SheetOfAllCases(texts, all);
    const Lines paragraphs = CaseParagraphs(sheet, 1);
    EXPECT_TRUE(Contains(paragraphs, "地基承载力及基础验算（GB 50007-2011、JGJ/T 187）："));
    // fa = 180 + 0.3·18·(b′ − 3) + 1.6·18·1; the square's b′ is its side.
    EXPECT_TRUE(Contains(paragraphs, "fa = fak + ηb·γ·(b′ − 3) + ηd·γm·(d − 0.5)"));
    EXPECT_TRUE(Contains(paragraphs, "pk = (Fk + Gk)/A ≤ fa"));
    // Gk from the volume, 0.1 m of soil on the top: pk = Fk/A + γc·h + γm·(d − h) = 1416/36 + 35
    // + 1.8 = 76.13 kPa and 1416/(π·49/4) + 35 + 1.8 = 73.59 kPa.
    EXPECT_TRUE(AnyStartsWith(
        paragraphs, square ? "pk = 76.13 kPa ≤ fa = 225 kPa" : "pk = 73.59 kPa ≤ fa = 225 kPa"));
    EXPECT_TRUE(Contains(paragraphs, "fa = 225 kPa"));
    // Both slabs are designed under the mast now: the circle no longer says "未做".
    EXPECT_TRUE(AnyStartsWith(paragraphs, "Fl = "));
    EXPECT_TRUE(Contains(paragraphs, "结论：满足"));
    const TSheetBlock& summary = OnlyTable(sheet, "code-summary");
    EXPECT_EQ(summary.Head.front(), "工况");
    EXPECT_EQ(summary.Head.back(), "控制");
    EXPECT_NE(std::find(summary.Head.begin(), summary.Head.end(), "承载力"), summary.Head.end());
    EXPECT_NE(std::find(summary.Head.begin(), summary.Head.end(), "冲切"), summary.Head.end());
    // The one case governs the bearing and the peak.
    EXPECT_EQ(summary.Rows.front().back(), "承、峰");
    // The slab's drawing goes with the punching derivation, which only the square has.
    const std::vector<const TSheetBlock*> punching = BlocksOfKind(sheet, TBlockKind::bkPunching);
    ASSERT_EQ(punching.size(), square ? 1u : 0u);
    // The code sheet holds the case twice, its state's checks and the appendix's 1992 check,
    // with the base's plan and section between them.
    ASSERT_EQ(sheet.Cases.size(), 3u);
    EXPECT_EQ(sheet.Cases[1].Figures.size(), 1u);
    EXPECT_EQ(sheet.Cases.front().Punching.has_value(), square);
    EXPECT_FALSE(sheet.Cases.back().Punching.has_value());
    if (square) {
      EXPECT_EQ(punching.front()->Case, 0u);
      EXPECT_EQ(sheet.Cases.front().Punching->Mast, 1.7);
    }
  }
  // Without the current codes there is nothing to draw but the pressures.
  const TSheetContent design = SheetOfAllCases(
      texts, RunCases(TFoundationShape::shpSquare, {{TLoadCase::lcStormAttack, texts}}, kFullStop));
  EXPECT_TRUE(BlocksOfKind(design, TBlockKind::bkPunching).empty());
  EXPECT_FALSE(design.Cases.front().Punching);
}

// Every heading and every line that introduces the lines below it ("…：") keeps with what
// follows, so that no page of any writer ends with it: in a reported case, a refused one, and the
// current codes' steps.
TEST(SheetContentTest, LinesThatIntroduceWhatFollowsKeepWithIt) {
  TFieldTexts texts = PublishedStormTexts();
  const TCodeInput code = ClayUnderTheMast();
  TFieldTexts refused = SquareExampleTexts();
  refused[fiMoment] = "M";
  const std::vector<TSheetContent> sheets = {
      SheetOfCase(RunCaseRow(SquareExampleTexts(), TFoundationShape::shpSquare,
                             TLoadCase::lcBasicStability)),
      SheetOfCase(RunCaseRow(refused, TFoundationShape::shpSquare, TLoadCase::lcBasicStability)),
      SheetOfAllCases(texts, RunCases(TFoundationShape::shpSquare,
                                      {{TLoadCase::lcStormAttack, texts}}, kFullStop, code))};
  std::size_t introductions = 0;
  for (const TSheetContent& sheet : sheets) {
    for (const TSheetBlock& block : sheet.Blocks) {
      const bool heading =
          block.Kind == TBlockKind::bkHeading || block.Kind == TBlockKind::bkSubheading;
      const bool introduces =
          block.Kind == TBlockKind::bkParagraph && block.Texts.front().ends_with("：");
      if (heading || introduces) {
        EXPECT_TRUE(block.KeepWithNext) << block.Texts.front();
        ++introductions;
      }
    }
  }
  EXPECT_GT(introductions, 10u);
}

struct HeaderCase {
  std::string Name;
  TSheetHeader Header;
  Lines Texts;  // "label：value", in the header's order
};

class SheetHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(SheetHeaderTest, OnlyTheGivenParticularsInTheirOrder) {
  const TFieldTexts texts = SquareExampleTexts();
  const TCaseRow one = RunCaseRow(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  for (const TSheetContent& sheet :
       {SheetOfCase(one, GetParam().Header), SheetOfAllCases(texts, all, GetParam().Header)}) {
    Lines header;
    for (const TSheetBlock& block : sheet.Blocks) {
      if (block.Kind == TBlockKind::bkHeader)
        header = block.Texts;
    }
    EXPECT_EQ(header, GetParam().Texts);
  }
}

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

struct SignatureCase {
  std::string Name;
  TSheetHeader Header;
  Lines Names;  // of 计算, 校核 and 审核; empty where a line is left to sign on
};

class SignatureBlockTest : public testing::TestWithParam<SignatureCase> {};

// Every sheet ends with one signature block, whatever it holds before: 计算 and 校核 named by the
// particulars, 审核 always signed by hand.
TEST_P(SignatureBlockTest, EverySheetEndsWithTheSignatures) {
  const TFieldTexts texts = SquareExampleTexts();
  const TCaseRow one = RunCaseRow(texts, TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  TFieldTexts bad = texts;
  bad[fiSizeB] = "五";
  const TCaseRow refused = RunCaseRow(bad, TFoundationShape::shpSquare, TLoadCase::lcStormAttack);
  const TAllCasesResult all = RunAllCases(texts, TFoundationShape::shpSquare);
  for (const TSheetContent& sheet :
       {SheetOfCase(one, GetParam().Header), SheetOfCase(refused, GetParam().Header),
        SheetOfAllCases(texts, all, GetParam().Header)}) {
    ASSERT_FALSE(sheet.Blocks.empty());
    const TSheetBlock& last = sheet.Blocks.back();
    EXPECT_EQ(last.Kind, TBlockKind::bkSignatures);
    EXPECT_EQ(last.Head, (Lines{"计算", "校核", "审核"}));
    EXPECT_EQ(last.Texts, GetParam().Names);
    EXPECT_EQ(std::count_if(
                  sheet.Blocks.begin(), sheet.Blocks.end(),
                  [](const TSheetBlock& block) { return block.Kind == TBlockKind::bkSignatures; }),
              1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Particulars, SignatureBlockTest,
    testing::Values(SignatureCase{"none", {}, {"", "", ""}},
                    SignatureCase{"all five",
                                  {"滨江花园二期", "QTZ80", "张工", "李工", "2026-12-17"},
                                  {"张工", "李工", ""}},
                    SignatureCase{"checker only", {"", "", "", "李工", ""}, {"", "李工", ""}},
                    SignatureCase{"designer only", {"", "", "张工", "", ""}, {"张工", "", ""}}),
    testing_support::ByCaseName());

struct FormatCase {
  std::string Name;
  std::string Path;
  std::optional<TSheetFormat> Format;
};

class SheetFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(SheetFormatTest, FromTheExtensionInAnyCase) {
  EXPECT_EQ(SheetFormatOf(GetParam().Path), GetParam().Format);
}

INSTANTIATE_TEST_SUITE_P(Extensions, SheetFormatTest,
                         testing::Values(FormatCase{"pdf", "a/b.pdf", TSheetFormat::sfPdf},
                                         FormatCase{"upper case pdf", "B.PDF", TSheetFormat::sfPdf},
                                         FormatCase{"html", "b.html", TSheetFormat::sfHtml},
                                         FormatCase{"htm", "b.Htm", TSheetFormat::sfHtml},
                                         FormatCase{"odt", "计算书.odt", TSheetFormat::sfOdt},
                                         FormatCase{"upper case odt", "b.ODT", TSheetFormat::sfOdt},
                                         FormatCase{"ods is not a sheet", "b.ods", std::nullopt},
                                         FormatCase{"svg is not a sheet", "b.svg", std::nullopt},
                                         FormatCase{"no extension", "pdf", std::nullopt}),
                         testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::sheet
