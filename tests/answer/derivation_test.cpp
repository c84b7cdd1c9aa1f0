// The derivation that the sheet prints is the computation the answer gives: each named quantity
// that a check's step writes, computed anew from its expression's leaves, is the very double of the
// batch tool's answer under its key (in the object of the check's set), and every number of the
// answer's "code" object is derived by some step. Rows: the published square (punching, the top
// bars), a square whose punching cone passes its edge (shear), a square lifted off within its
// cantilever (the moment integrated exactly), a circle and a cross.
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
};

class DerivationTest : public testing::TestWithParam<DerivationRow> {};

TEST_P(DerivationTest, EachStepEvaluatesToTheAnswersDouble) {
  const DerivationRow& row = GetParam();
  TAnswerOptions options;
  std::string out;
  const std::optional<TCalculated> calculated = AnswerLine(out, row.Line, 1, options);
  ASSERT_TRUE(calculated.has_value()) << out;
  const Json answer = Json::parse(out);
  ASSERT_TRUE(answer.contains("code")) << out;
  const Json& code = answer["code"];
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
          if (check.Entry->Set == TCheckSet::csCode)
            derived.insert(key);
        }
      }
    }
  }
  EXPECT_TRUE(branch) << "no step writes " << row.BranchStep;
  for (const auto& [key, value] : code.items()) {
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
                      "Varm ≤ Varm,R"},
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
