// The pile cap's sheet: its inputs with the layers, the loads of each state, per case every check
// with its formula, numbers, result and 满足/不满足 and no report of the design's, the plan with
// the piles, the mast and the punching cones where the sizes put them, the section with the bars,
// and the summary with each check's governing state and the overall verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "checks/pile_cap.h"
#include "compute/own_input.h"
#include "compute/pile_entries.h"
#include "content/sheet_content.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using testing_support::PrintTo;

constexpr auto kPileCap = TFoundationShape::shpPileCap;

// Issue 27's worked example: cap 4.8 × 4.8 × 1.3 m, mast 1.6 m; Φ700 piles at 3.0 m, 18 m through
// 6 m of qsik 40 (λ 0.7) and 12 m of qsik 60 (λ 0.6), qpk 1000, water at the cap's underside;
// basic in service (M 1500, FH 40, F1 1200, F2 60), storm out of it (M 2800, FH 110).
struct TExample {
  TOwnTexts Piles;
  TCodeTexts Code;
  std::vector<TCaseRequest> Cases;
};

TExample Example(const std::string& b = "4.8", const std::string& h = "1.3",
                 const std::string& spacing = "3.0") {
  TExample example;
  example.Piles.Texts = {
      {"spacing", spacing}, {"diameter", "0.7"}, {"length", "18"}, {"qpk", "1000"}, {"water", "0"}};
  example.Piles.Lists = {{"layers",
                          {{{"thickness", "6"}, {"qsik", "40"}, {"lambda", "0.7"}},
                           {{"thickness", "12"}, {"qsik", "60"}, {"lambda", "0.6"}}}}};
  example.Code[ckMast] = "1.6";
  TFieldTexts basic = {b, h, "", "", "", "1500", "40", "1200", "60", ""};
  TFieldTexts storm = basic;
  storm[fiMoment] = "2800";
  storm[fiHorizontalLoad] = "110";
  storm[fiMaxLiftLoad] = "0";
  example.Cases = {{TLoadCase::lcBasicStability, basic}, {TLoadCase::lcStormAttack, storm}};
  return example;
}

TAllCasesResult RunExample(const TExample& example) {
  const auto own = ReadOwnInput(kPileCap, &example.Piles, example.Code, example.Cases);
  EXPECT_TRUE(std::holds_alternative<std::any>(own)) << std::get<TOwnInputError>(own).English;
  return RunCases(kPileCap, example.Cases, kFullStop, std::nullopt,
                  std::holds_alternative<std::any>(own) ? std::get<std::any>(own) : std::any());
}

// The paragraphs between a case's heading and the next case's, or the summary.
std::vector<std::string> CaseParagraphs(const TSheetContent& sheet, const std::string& heading) {
  std::vector<std::string> texts;
  bool inside = false;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkSubheading || block.Kind == TBlockKind::bkHeading) {
      inside = !block.Texts.empty() && block.Texts.front() == heading;
      continue;
    }
    if (inside && block.Kind == TBlockKind::bkParagraph)
      texts.push_back(block.Texts.front());
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const TSheetBlock& OnlyTable(const TSheetContent& sheet, const std::string& role) {
  const std::vector<const TSheetBlock*> tables = BlocksWithRole(sheet, role);
  EXPECT_EQ(tables.size(), 1u) << role;
  return *tables.front();
}

TEST(PileSheetTest, InputsHoldThePilesAndTheCapsValues) {
  const TAllCasesResult all = RunExample(Example());
  const TSheetContent sheet = SheetOfAllCases(Example().Cases.front().Texts, all);
  const TSheetBlock& inputs = OnlyTable(sheet, "inputs");
  for (const std::vector<std::string>& row :
       std::vector<std::vector<std::string>>{{"基础形式", "", "桩基础", ""},
                                             {"承台边长", "b", "4.8", "m"},
                                             {"承台厚度", "h", "1.3", "m"},
                                             {"桩中心距", "s", "3", "m"},
                                             {"桩径", "d", "0.7", "m"},
                                             {"桩身混凝土强度等级", "", "C30", ""},
                                             {"单桩水平承载力特征值", "Rha", "未给出", "kN"},
                                             {"塔身截面边长", "at", "1.6", "m"},
                                             {"钢筋合力点至承台底面距离", "as", "0.12", "m"}}) {
    EXPECT_NE(std::find(inputs.Rows.begin(), inputs.Rows.end(), row), inputs.Rows.end()) << row[0];
  }
  // No [PB], no Fg: the piles carry the cap, whose weight is computed.
  for (const std::vector<std::string>& row : inputs.Rows)
    EXPECT_TRUE(row[1] != "[PB]" && row[1] != "Fg") << row[1];
  const TSheetBlock& layers = OnlyTable(sheet, "own-inputs");
  EXPECT_EQ(layers.Rows, (std::vector<std::vector<std::string>>{{"1", "6", "40", "0.7"},
                                                                {"2", "12", "60", "0.6"}}));
  const TSheetBlock& loads = OnlyTable(sheet, "loads");
  EXPECT_EQ(loads.Head, (std::vector<std::string>{"工况", "塔机状态", "M (kN·m)", "FH (kN)",
                                                  "F1 (kN)", "F2 (kN)"}));
  EXPECT_EQ(loads.Rows[1],
            (std::vector<std::string>{"暴风侵袭", "非工作状态", "2800", "110", "1200", "不计"}));
}

// Each case's steps with the results the hand calculation gives (pile_cap_test.cpp) as a hand
// calculation rounds them, and the verdict after them.
struct CaseSteps {
  std::string Name;
  std::string Heading;
  std::vector<std::string> Steps;
};

class PileSheetStepsTest : public testing::TestWithParam<CaseSteps> {};

TEST_P(PileSheetStepsTest, EachCheckWithFormulaNumbersResultAndVerdict) {
  const CaseSteps& row = GetParam();
  const TAllCasesResult all = RunExample(Example());
  const TSheetContent sheet = SheetOfAllCases(Example().Cases.front().Texts, all);
  const std::vector<std::string> texts = CaseParagraphs(sheet, row.Heading);
  ASSERT_FALSE(texts.empty()) << row.Heading;
  for (const std::string& step : row.Steps)
    EXPECT_TRUE(Holds(texts, step)) << step;
  // No combination, eccentricity or report of the design's: none applies to piles.
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.starts_with("荷载组合：") || text.starts_with("偏心距：") ||
                 text == kReportHeading)
        << text;
  }
  EXPECT_TRUE(std::none_of(sheet.Blocks.begin(), sheet.Blocks.end(),
                           [](const TSheetBlock& b) { return b.Kind == TBlockKind::bkReport; }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PileSheetStepsTest,
    testing::Values(
        // Fk = 1260, Gk = 748.8, Mk = 1552; Nk = 502.2 ± 365.81; Ra = 1248, 1.2Ra = 1497.6;
        // N = 1.35·868.01 = 1171.81; Fl = 1.35·1260 = 1701; Nl = 919.09; V = 1548.9.
        CaseSteps{"working state",
                  "1、基本稳定性（工作状态）",
                  {"Fk = F1 + F2",
                   "Fk = 1200 + 60",
                   "Fk = 1260 kN",
                   "Gk = γc·b²·h",
                   "Gk = 25×4.8²×1.3",
                   "Gk = 748.8 kN",
                   "Mk = 1500 + 40×1.3",
                   "Mk = 1552 kN·m",
                   "Nk = 502.2 kN，Nk,max = 868 kN，Nk,min = 136.4 kN",
                   "Quk = u·Σqsik·li + qpk·Ap",
                   "Quk = 2496 kN",
                   "Ra = 1248 kN",
                   "Nk = 502.2 kN ≤ Ra = 1248 kN，满足",
                   "Nk,max = 868 kN ≤ 1.2Ra = 1497.6 kN，满足",
                   "Nk,min = 136.4 kN ≥ 0，各桩均受压，不验算抗拔（JGJ 94-2008 5.4.5）",
                   "N = 1171.8 kN ≤ ψc·fc·Aps = 4127.5 kN，满足",
                   "未给出单桩水平承载力特征值 Rha（rha），水平承载力未验算",
                   "M沿边 = 1084.2 kN·m，M对角 = 941 kN·m，取 M = 1084.2 kN·m（沿边长方向控制）",
                   "承台底面双向 C18@130（1957 mm²/m ≥ 1950 mm²/m），满足",
                   "Fl = 1701 kN ≤ 4β0·(at + a0)·βhp·ft·h0 = 21675.4 kN，满足",
                   "Nl = 919.1 kN ≤ 2β1·(c1 + a1/2)·βhp·ft·h0 = 4971.7 kN，满足",
                   "V = 1548.9 kN ≤ βhs·α·ft·b0·h0 = 10414.2 kN，满足",
                   "s = 3 m ≥ 3d = 2.1 m，满足",
                   "(b − s)/2 = 0.9 m ≥ d = 0.7 m，满足",
                   "(b − s − d)/2 = 0.55 m ≥ 0.15 m，满足",
                   "结论：满足"}},
        // Fk = 1200, Mk = 2943; Nk,min = 487.2 − 693.67 = −206.47 ≤ 763.64 pulled; bars
        // 1.35·206.47/360 = 774 mm²; N = 1594.18; Nl = 1341.46; V = 2134.35.
        CaseSteps{"non-working state",
                  "2、暴风侵袭（非工作状态）",
                  {"Fk = F1（非工作状态吊钩上无起重荷载，不计 F2）", "Fk = 1200 kN",
                   "Mk = 2800 + 110×1.3", "Mk = 2943 kN·m",
                   "Nk = 487.2 kN，Nk,max = 1180.9 kN，Nk,min = -206.5 kN",
                   "Tuk = (λ1·qs1k·l1 + λ2·qs2k·l2)·u", "Tuk = (0.7×40×6 + 0.6×60×12)×2.199",
                   "Tuk = 1319.5 kN", "Gp = 103.9 kN",
                   "|Nk,min| = 206.5 kN ≤ Tuk/2 + Gp = 763.6 kN，满足",
                   "桩身纵向钢筋截面面积不应小于 As = 774 mm²",
                   "N = 1594.2 kN ≤ ψc·fc·Aps = 4127.5 kN，满足",
                   "Nl = 1341.5 kN ≤ 2β1·(c1 + a1/2)·βhp·ft·h0 = 4971.7 kN，满足",
                   "V = 2134.4 kN ≤ βhs·α·ft·b0·h0 = 10414.2 kN，满足", "结论：满足"}}),
    testing_support::ByCaseName());

TEST(PileSheetTest, EachCaseDrawsThePlanWithItsConesAndTheSectionWithItsBars) {
  const TAllCasesResult all = RunExample(Example());
  const TSheetContent sheet = SheetOfAllCases(Example().Cases.front().Texts, all);
  ASSERT_EQ(sheet.Cases.size(), 2u);
  for (const TCaseSection& section : sheet.Cases) {
    EXPECT_TRUE(section.Directions.empty());
    ASSERT_EQ(section.Figures.size(), 2u);
    EXPECT_EQ(section.Figures[0].Texts.front().Whole(), "承台平面及冲切锥体");
    EXPECT_EQ(section.Figures[1].Texts.front().Whole(), "承台剖面（沿边长，过塔身中心）");
  }
  const auto figures =
      std::count_if(sheet.Blocks.begin(), sheet.Blocks.end(),
                    [](const TSheetBlock& b) { return b.Kind == TBlockKind::bkFigure; });
  EXPECT_EQ(figures, 4);
  // --svg draws the case that governs the first check: bearing, the working state's Nk = 502.2
  // against the storm's 487.2 kN.
  EXPECT_EQ(DrawingCaseIndex(sheet, all), 0u);
  EXPECT_EQ(CaseDrawing(sheet.Cases[0]).Width, 2 * kPileFigureWidth);
}

TEST(PileSheetTest, TheSummaryNamesEachChecksGoverningStateAndTheVerdict) {
  const TAllCasesResult all = RunExample(Example());
  const TSheetContent sheet = SheetOfAllCases(Example().Cases.front().Texts, all);
  const TSheetBlock& summary = OnlyTable(sheet, "piles-summary");
  EXPECT_EQ(summary.Rows.size(), 2u);
  EXPECT_EQ(summary.Rows[1].front(), "暴风侵袭（非工作状态）");
  std::vector<std::string> texts;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkParagraph)
      texts.push_back(block.Texts.front());
  }
  for (const char* line :
       {"单桩竖向承载力控制工况：基本稳定性（工作状态）",
        "抗拔承载力控制工况：暴风侵袭（非工作状态）", "承台受弯控制工况：暴风侵袭（非工作状态）",
        "总结论：各工况桩基础各项验算均满足；水平承载力未验算（未给出单桩"
        "水平承载力特征值 Rha）"})
    EXPECT_TRUE(Holds(texts, line)) << line;
}

// ---------------------------------------------------------------------------------------------
// The plan: piles, mast and cones where the sizes put them.

struct PlanRow {
  std::string Name;
  std::string B, H, Spacing;
  // In m from the cap's centre: the piles' axes, the base of the mast's cone (the mast's half
  // side and a0, or h0 where a0 is longer) and where the corner pile's cone meets the top.
  double PileAxis, ConeHalf, CornerFrom;
};

class PilePlanTest : public testing::TestWithParam<PlanRow> {};

bool Near(double a, double b) {
  return std::fabs(a - b) < 1e-9;
}

TEST_P(PilePlanTest, PilesAndConesStandWhereTheSizesPutThem) {
  const PlanRow& row = GetParam();
  const TAllCasesResult all = RunExample(Example(row.B, row.H, row.Spacing));
  const auto* run = std::any_cast<TPileCapCase>(&all.Cases.front().Result.Own);
  ASSERT_NE(run, nullptr);
  const drawing::TDrawingDescription plan = PileCapPlanDrawing(*run, kFullStop);
  const TPilePlanScale scale = PileCapPlanScale(run->Input);
  const double radius = 0.35 * scale.UnitsPerMetre;
  int piles = 0;
  bool cone = false;
  bool mast = false;
  bool cornerBlock = false;
  for (const drawing::TPrimitive& primitive : plan.Primitives) {
    if (const auto* shape = std::get_if<drawing::TDrawnShape>(&primitive)) {
      const drawing::TBox box = shape->Shape.Bounds();
      if (shape->Shape.Kind == drawing::TShapeKind::skEllipse) {
        const double x = (shape->Shape.Centre.X - scale.CentreX) / scale.UnitsPerMetre;
        const double y = (scale.CentreY - shape->Shape.Centre.Y) / scale.UnitsPerMetre;
        if (Near(std::fabs(x), row.PileAxis) && Near(std::fabs(y), row.PileAxis) &&
            Near(shape->Shape.RadiusX, radius))
          ++piles;
      }
      const drawing::TPoint low = scale.At(-row.ConeHalf, row.ConeHalf);
      const drawing::TPoint high = scale.At(row.ConeHalf, -row.ConeHalf);
      if (shape->Pen == drawing::TPen::pnHidden && Near(box.Left, low.X) && Near(box.Top, low.Y) &&
          Near(box.Right, high.X) && Near(box.Bottom, high.Y))
        cone = true;
      const drawing::TPoint mastLow = scale.At(-0.8, 0.8);
      if (shape->Fill == drawing::TFill::flMast && Near(box.Left, mastLow.X) &&
          Near(box.Top, mastLow.Y))
        mast = true;
    }
    if (const auto* hatch = std::get_if<drawing::THatch>(&primitive)) {
      const drawing::TBox box = hatch->Region.Bounds();
      const drawing::TPoint from = scale.At(row.CornerFrom, row.CornerFrom);
      if (Near(box.Left, from.X) && Near(box.Bottom, from.Y))
        cornerBlock = true;
    }
  }
  EXPECT_EQ(piles, 4);
  EXPECT_TRUE(cone) << "the mast's cone";
  EXPECT_TRUE(mast);
  EXPECT_TRUE(cornerBlock) << "the corner pile's block";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PilePlanTest,
    testing::Values(
        // a0 = 1.5 − 0.28 − 0.8 = 0.42 m < h0 = 1.18 m: the cone's base at 0.8 + 0.42, the
        // corner pile's from its inner edge 1.22 back by a1 = a0 to the mast face 0.8.
        PlanRow{"cone reaching the piles", "4.8", "1.3", "3.0", 1.5, 1.22, 0.8},
        // a0 = 2 − 0.28 − 0.8 = 0.92 m > h0 = 0.9 − 0.12 = 0.78 m: the cone ends at h0 from the
        // mast, 0.8 + 0.78 = 1.58; a1 = h0, so the corner's cone from 1.72 − 0.78 = 0.94.
        PlanRow{"cone ended at h0", "5.6", "0.9", "4.0", 2.0, 1.58, 0.94}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::sheet
