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

}  // namespace
}  // namespace cranebase::answer
