// The derivation that the sheet prints is the computation the answer gives: each named quantity
// that a check's step writes, computed anew from its expression's leaves, is the very double of the
// batch tool's answer under its key (in the object of the check's set), and every number of the
// answer's object of the set (the current codes' "code", the pile cap's "piles") is derived by some
// step. Rows: the published square (punching, the top bars), a square whose punching cone passes
// its edge (shear), a square lifted off within its cantilever (the moment integrated exactly), a
// circle and a cross; the pile cap in service with every pile pressed, out of service with the far
// pile pulled, and a thin cap with soil on it whose ratios are held at their bounds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "compute/check_list.h"
#include "support/case_name.h"

namespace cranebase::answer {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::PrintTo;

struct DerivationRow {
  std::string Name;
  std::string Line;
  // Numbers that the answer gives although no step of this branch reads them.
  std::set<std::string> WithoutStep;
  // The branch the row stands for, so that a change of data cannot leave it untested.
  std::string BranchStep;
  // The answer's object whose numbers the steps must derive.
  std::string Set = "code";
};

class DerivationTest : public testing::TestWithParam<DerivationRow> {};

TEST_P(DerivationTest, EachStepEvaluatesToTheAnswersDouble) {
  const DerivationRow& row = GetParam();
  TAnswerOptions options;
  std::string out;
  const std::optional<TCalculated> calculated = AnswerLine(out, row.Line, 1, options);
  ASSERT_TRUE(calculated.has_value()) << out;
  const Json answer = Json::parse(out);
  ASSERT_TRUE(answer.contains(row.Set)) << out;
  const Json& set = answer[row.Set];
  const TCaseRow& caseRow = std::get<TCaseRow>(calculated->Results);

  std::set<std::string> derived;
  bool branch = false;
  for (const TCheckRow& check : caseRow.Checks) {
    const Json& values = answer[CheckSetInfo(check.Entry->Set).AnswerKey];
    for (const TDerivationStep& step : DerivationOf(caseRow, check)) {
      branch = branch || step.Formula.Plain().find(row.BranchStep) != std::string::npos;
      for (const TExpression& expression : step.Expressions) {
        for (const TExpression& part : expression.KeyedParts()) {
          const std::string key(part.Key());
          ASSERT_TRUE(values.contains(key)) << key << " is not in the answer: " << out;
          const double answered = values[key].get<double>();
          EXPECT_EQ(StoreDouble(part.Evaluate()), answered) << key;
          EXPECT_EQ(part.Value(), answered) << key;
          if (CheckSetInfo(check.Entry->Set).AnswerKey == row.Set)
            derived.insert(key);
        }
      }
    }
  }
  EXPECT_TRUE(branch) << "no step writes " << row.BranchStep;
  for (const auto& [key, value] : set.items()) {
    if (value.is_number() && !row.WithoutStep.contains(key)) {
      EXPECT_TRUE(derived.contains(key)) << key << " is answered but no step derives it";
    }
  }
}

// The published square and its variations: b = 6 m, h = 1.4 m, F1 = 1416 kN, Fg = 1260 kN, FH =
// 137 kN, M = 3342 kN·m out of service; clay of fak 180 kPa, 1.5 m deep.
std::string Square(const std::string& b, const std::string& h, const std::string& m,
                   const std::string& mast) {
  return R"({"shape": "square", "case": "storm", "fields": {"b": ")" + b + R"(", "h": ")" + h +
         R"(", "PB": "300", "M": ")" + m +
         R"(", "FH": "137", "F1": "1416", "F2": "0", "Fg": "1260"}, "code": {"fak": "180", )"
         R"("soil": "clay", "depth": "1.5", "mast": ")" +
         mast + R"("}})";
}

// Issue 27's worked example of the pile cap (pile_cap_test.cpp): cap 4.8 m square, mast 1.6 m,
// Φ700 piles at 3 m through 6 m of qsik 40 and 12 m of qsik 60, water at the cap's underside.
std::string PileCap(const std::string& loadCase, const std::string& fields,
                    const std::string& piles, const std::string& code) {
  return R"({"shape": "pile_cap", "case": ")" + loadCase + R"(", "fields": {"b": "4.8", )" +
         fields +
         R"(}, "piles": {"spacing": "3", "diameter": "0.7", "length": "18", "layers": [)"
         R"({"thickness": "6", "qsik": "40", "lambda": "0.7"}, {"thickness": "12", "qsik": "60", )"
         R"("lambda": "0.6"}], "qpk": "1000", "water": "0")" +
         piles + R"(}, "code": {)" + code + "}}";
}

INSTANTIATE_TEST_SUITE_P(
    PileCap, DerivationTest,
    testing::Values(
        // Nk,min = 136.39 kN: no uplift to check, no bars for tension, no Rha.
        DerivationRow{"pile cap with every pile pressed",
                      PileCap("basic",
                              R"("h": "1.3", "M": "1500", "FH": "40", "F1": "1200", )"
                              R"("F2": "60")",
                              "", R"("mast": "1.6")"),
                      {"Tuk", "Gp", "uplift_resistance", "As_tension"},
                      "Nk,max = Nk + Mk/L ≤ 1.2Ra",
                      "piles"},
        // Nk,min = −206.47 kN: the far pile pulled, its uplift and its bars; Rha given.
        DerivationRow{"pile cap with the far pile pulled",
                      PileCap("storm", R"("h": "1.3", "M": "2800", "FH": "110", "F1": "1200")",
                              R"(, "rha": "60")", R"("mast": "1.6")"),
                      {},
                      "Tuk = (λ1·qs1k·l1 + λ2·qs2k·l2)·u",
                      "piles"},
        // h0 = 0.48 m: a0 = (3 − 1)/2 − 0.28 = 0.72 m, λ = 1.5 held at 1 and a0 at h0; h0 below
        // 800 mm for βhs; 1.4 m of soil on the cap.
        DerivationRow{"thin pile cap under soil with its ratios held",
                      PileCap("basic",
                              R"("h": "0.6", "M": "1500", "FH": "40", "F1": "1200", )"
                              R"("F2": "60")",
                              "", R"("mast": "1", "depth": "2")"),
                      {"Tuk", "Gp", "uplift_resistance", "As_tension"},
                      "Gk = γc·b²·h + γm·(D − h)·b²",
                      "piles"}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivationTest,
    testing::Values(
        // With C22 bars h0 = 1.4 − 0.04 − 1.5×0.022 = 1.327 m: ab = 1.7 + 2×1.327 = 4.354 m < 6 m.
        DerivationRow{
            "published square", Square("6", "1.4", "3342", "1.7"), {}, "Fl ≤ 0.7βhp·ft·am·h0"},
        // With C25 bars h0 = 2.5 − 0.04 − 1.5×0.025 = 2.4225 m: ab = 6.545 m ≥ 5 m; βhp belongs to
        // punching, which shear replaces.
        DerivationRow{"square whose cone passes its edge",
                      Square("5", "2.5", "3342", "1.7"),
                      {"beta_hp"},
                      "Vs ≤ 0.7βhs·ft·A0"},
        // e = (6400 + 137·1.4)/2676 = 2.463 m: pressed 3·(3 − 2.463) = 1.61 m of a1 = 2.15 m.
        DerivationRow{"square lifted off within its cantilever",
                      Square("6", "1.4", "6400", "1.7"),
                      {},
                      "As ≤ As,prov"},
        DerivationRow{"circle of 7 m",
                      R"({"shape": "circular", "case": "storm", "fields": {"b": "7", "h": "1.4", )"
                      R"("PB": "300", "M": "3342", "FH": "137", "F1": "1416", "F2": "0", )"
                      R"("Fg": "1260"}, "code": {"fak": "180", "soil": "clay", "depth": "1.5", )"
                      R"("mast": "1.7"}})",
                      {},
                      "Fl ≤ 0.7βhp·ft·am·h0"},
        DerivationRow{"cross of 8 m with arms of 2 m",
                      R"({"shape": "cross", "case": "dynamic", "fields": {"b": "8", "a": "2", )"
                      R"("h": "1.4", "PB": "300", "M": "2200", "FH": "40", "F1": "1416", )"
                      R"("F2": "60", "Fg": "1260"}, "code": {"fak": "180", "soil": "clay", )"
                      R"("depth": "1.5", "k": "6", "mast": "1.7"}})",
                      {},
                      "Varm ≤ 0.7βhs·ft·a·h0"},
        DerivationRow{"circle without a mast",
                      R"({"shape": "circular", "case": "storm", "fields": {"b": "7", "h": "1.4", )"
                      R"("PB": "300", "M": "3342", "FH": "137", "F1": "1416", "F2": "0", )"
                      R"("Fg": "1260"}, "code": {"fak": "180", "soil": "clay", "depth": "1.5", )"
                      R"("weak_depth": "2", "weak_fak": "90", "es_ratio": "5"}})",
                      {},
                      "ek = |(Mk + Fvk·h)/(Fk + Gk)| ≤ d/4"}),
    testing_support::ByCaseName());

// A check's step as the sheet prints it: every formula with its numbers, worked by hand. Loads out
// of service (storm), F2 = 0; the base's weight from its volume, γc = 25, the soil on it at
// γm = 18.
struct StepTextRow {
  std::string Name;
  std::string Check;  // the check's key in the answer
  std::string Line;
  std::string Statement;
  std::string Numbers;
  std::string Result;
};

class StepTextTest : public testing::TestWithParam<StepTextRow> {};

TEST_P(StepTextTest, WritesEachFormulaWithItsNumbers) {
  const StepTextRow& row = GetParam();
  TAnswerOptions options;
  std::string out;
  const std::optional<TCalculated> calculated = AnswerLine(out, row.Line, 1, options);
  ASSERT_TRUE(calculated.has_value()) << out;
  const TCaseRow& caseRow = std::get<TCaseRow>(calculated->Results);
  std::vector<TDerivationStep> steps;
  for (const TCheckRow& check : caseRow.Checks) {
    if (check.Entry->Key == row.Check)
      steps = DerivationOf(caseRow, check);
  }
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Text.Plain(), row.Statement);
  EXPECT_EQ(steps[0].Numbers.Plain(), row.Numbers);
  EXPECT_EQ(steps[0].Result.Plain(), row.Result);
  EXPECT_EQ(steps[0].Passed, true);
}

std::string StormLine(const std::string& shape, const std::string& fields,
                      const std::string& code) {
  return R"({"shape": ")" + shape + R"(", "case": "storm", "fields": {)" + fields +
         R"(, "PB": "300", "F2": "0", "Fg": "1260"}, "code": {"fak": "180", "soil": "clay", )" +
         code + "}}";
}

INSTANTIATE_TEST_SUITE_P(
    Branches, StepTextTest,
    testing::Values(
        // The layer 2.4 m below a 6 m square unless the row says otherwise.
        // Gk = 25×36×1.4 + 18×0.1×36 = 1324.8, Nk = 2740.8; z/b = 0.4 and Es1/Es2 = 5 give
        // θ = 10° + (25° − 10°)×0.6 = 19°, t = 2.4·tan19° = 0.826386; Az = 7.652773² = 58.5649;
        // pz = 36×49.1333/58.5649 = 30.20; pcz = 27 + 43.2; faz = 80 + 18×3.4.
        StepTextRow{
            "spread at an interpolated angle", "weak_layer",
            StormLine("square", R"("b": "6", "h": "1.4", "M": "3342", "FH": "137", "F1": "1416")",
                      R"("depth": "1.5", "mast": "1.7", "weak_depth": "2.4", )"
                      R"("weak_fak": "80", "es_ratio": "5")"),
            "软弱下卧层（GB 50007-2011 5.2.7；faz 仅作深度修正）：",
            "z/b = 2.4/6 = 0.4，Es1/Es2 = 5，θ = 19°（表 5.2.7，按 z/b 内插）；"
            "t = z·tanθ = 2.4×0.344 = 0.826 m，Az = (b + 2t)² = (6 + 2×0.826)² = 58.565 m²；"
            "pk = Nk/A = 2740.8/36 = 76.13 kPa，pc = γm·d = 18×1.5 = 27 kPa；"
            "pz = A·(pk − pc)/Az = 36×(76.13 − 27)/58.565 = 30.2 kPa；"
            "pcz = pc + γ·z = 27 + 18×2.4 = 70.2 kPa；"
            "γm,z = pcz/(d + z) = 70.2/(1.5 + 2.4) = 18 kN/m³，"
            "faz = fak,z + ηd·γm,z·(d + z − 0.5) = 80 + 1×18×(1.5 + 2.4 − 0.5) = 141.2 kPa",
            "pz + pcz = 100.4 kPa ≤ faz = 141.2 kPa"},
        // Water at the ground lifts 10×3×36 = 1080 kN: Gk = 1260 + 18×1.6×36 − 1080 = 1216.8,
        // pk = 1316.8/36 = 36.58 below pc = 54: the base adds nothing to the layer.
        StepTextRow{
            "base lighter than the soil dug out, under water", "weak_layer",
            StormLine("square", R"("b": "6", "h": "1.4", "M": "100", "FH": "0", "F1": "100")",
                      R"("depth": "3", "water": "0", "weak_depth": "2.4", )"
                      R"("weak_fak": "80", "es_ratio": "5")"),
            "软弱下卧层（GB 50007-2011 5.2.7；faz 仅作深度修正；γm、γ 在地下水位以下取有效重度）：",
            "z/b = 2.4/6 = 0.4，Es1/Es2 = 5，θ = 19°（表 5.2.7，按 z/b 内插）；"
            "t = z·tanθ = 2.4×0.344 = 0.826 m，Az = (b + 2t)² = (6 + 2×0.826)² = 58.565 m²；"
            "pk = Nk/A = 1316.8/36 = 36.58 kPa，pc = γm·d = 18×3 = 54 kPa；"
            "pz = A·(pk − pc)/Az = 36×(36.58 − 54)/58.565 = 0 kPa（基础轻于挖除的土，附加压力取 "
            "0）；"
            "pcz = pc + γ·z = 54 + 18×2.4 = 97.2 kPa；"
            "γm,z = pcz/(d + z) = 97.2/(3 + 2.4) = 18 kN/m³，"
            "faz = fak,z + ηd·γm,z·(d + z − 0.5) = 80 + 1×18×(3 + 2.4 − 0.5) = 168.2 kPa",
            "pz + pcz = 97.2 kPa ≤ faz = 168.2 kPa"},
        // The cross's arms: A = 2×(16 − 2) = 28, Gk = 25×28×1.4 = 980; Es1/Es2 = 2 spreads
        // nothing, Az = A; d + z = 0.5 leaves no depth to correct for.
        StepTextRow{
            "cross on a layer too alike to spread, at half a metre", "weak_layer",
            StormLine("cross",
                      R"("b": "8", "a": "2", "h": "1.4", "M": "1000", "FH": "0", "F1": "1000")",
                      R"("depth": "0.2", "weak_depth": "0.3", "weak_fak": "80", )"
                      R"("es_ratio": "2")"),
            "软弱下卧层（GB 50007-2011 5.2.7；faz 仅作深度修正）：",
            "z/a = 0.3/2 = 0.15，Es1/Es2 = 2，θ = 0°（表 5.2.7，Es1/Es2 < 3，不计扩散，θ = 0）；"
            "t = z·tanθ = 0.3×0 = 0 m，Az = (a + 2t)(2b − a + 2t) = (2 + 2×0)×(2×8 − 2 + 2×0) = "
            "28 m²；pk = Nk/A = 1980/28 = 70.71 kPa，pc = γm·d = 18×0.2 = 3.6 kPa；"
            "pz = A·(pk − pc)/Az = 28×(70.71 − 3.6)/28 = 67.11 kPa；"
            "pcz = pc + γ·z = 3.6 + 18×0.3 = 9 kPa；"
            "γm,z = pcz/(d + z) = 9/(0.2 + 0.3) = 18 kN/m³，"
            "faz = fak,z + ηd·γm,z·(d + z − 0.5) = 80 + 1×18×(0.2 + 0.3 − 0.5) = 80 kPa"
            "（d + z ≤ 0.5 m，不作深度修正）",
            "pz + pcz = 76.11 kPa ≤ faz = 80 kPa"},
        // Arms 1.2 m wide: V beyond h0 = 0.942 m from the mast face exceeds the concrete's
        // 0.7×0.96×1570×1.2×0.942; the stirrups (1359.6 − 1242.3)/(360×0.942) = 0.346 mm²/mm
        // fall below the least 0.24×1.57/360×1.2 m = 1256 mm²/m.
        StepTextRow{
            "cross's arm with stirrups at their least", "shear_arm",
            StormLine("cross",
                      R"("b": "9", "a": "1.2", "h": "1.0", "M": "3500", "FH": "50", "F1": "2500")",
                      R"("depth": "1.5", "mast": "1.0")"),
            "十字形基础臂的受剪（距塔身边 h0 处截面，GB 50010-2010 6.3.3）：",
            "V 为距塔身边 h0 处截面以外臂上 pj 的精确积分；"
            "0.7βhs·ft·a·h0 = 0.7×0.96×1.57×1.2×0.942 = 1192.6 kN；"
            "Asv/s,calc = (Varm − 0.7ft·a·h0)/(fyv·h0) = "
            "(1359.6 − 0.7×1.57×1.2×0.942)/(360×0.942) = 346 mm²/m，"
            "Asv/s,min = 0.24ft/fyv·a = 0.24×1.57/360×1.2 = 1256 mm²/m",
            "Varm = 1359.6 kN > 0.7βhs·ft·a·h0 = 1192.6 kN；按 GB 50010-2010 6.3.4 配置箍筋："
            "Asv/s = 1256 mm²/m"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::answer
