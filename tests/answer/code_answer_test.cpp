// A line or a document with the current codes' values ("code"): each case's answer gains a
// "code" object, the text a second table, and bad values one error that names the key.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "support/case_name.h"

namespace cranebase::answer {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::PrintTo;

// The published square: b = 6 m, h = 1.4 m, out of service with Fk = 1416 kN, Gk = 1260 kN,
// Mk = 3342 kN·m and FVk = 137 kN.
Json PublishedSquare(const Json& code) {
  return Json{{"shape", "square"},
              {"fields",
               {{"b", "6"},
                {"h", "1.4"},
                {"PB", "300"},
                {"M", "3342"},
                {"FH", "137"},
                {"F1", "1416"},
                {"F2", "0"},
                {"Fg", "1260"}}},
              {"cases", {{"storm", Json::object()}}},
              {"code", code}};
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items())
    keys.push_back(key);
  return keys;
}

Json AnswerOf(const Json& line, bool allCases = true) {
  TAnswerOptions options;
  options.AllCases = allCases;
  std::string out;
  AnswerLine(out, line.dump(), 1, options);
  return Json::parse(out);
}

TEST(CodeAnswerTest, ThePublishedSquareWithItsMast) {
  // The top at the ground (d = h = 1.4 m): no soil on the base, Gk = 25·6·6·1.4 = 1260 kN, the
  // published weight.
  const Json answer = AnswerOf(
      PublishedSquare({{"fak", "180"}, {"soil", "clay"}, {"depth", "1.4"}, {"mast", "1.7"}}));
  const Json& code = answer["cases"][0]["code"];
  // The cone lies inside the base: punching, not shear; the top bars are needed.
  EXPECT_EQ(Keys(code), (std::vector<std::string>{"Gk",
                                                  "Gk_concrete",
                                                  "Gk_soil",
                                                  "Gk_water",
                                                  "fa",
                                                  "pk",
                                                  "pkmax",
                                                  "pkmax_direction",
                                                  "contact_ratio",
                                                  "ek",
                                                  "ek_limit",
                                                  "h0",
                                                  "beta_hp",
                                                  "pj",
                                                  "Fl",
                                                  "Fl_resistance",
                                                  "MI",
                                                  "As_calc",
                                                  "As_min",
                                                  "As",
                                                  "bars",
                                                  "MI_top",
                                                  "As_top",
                                                  "bars_top",
                                                  "K_overturning",
                                                  "sliding_ratio",
                                                  "warnings",
                                                  "verdicts",
                                                  "passed"}));
  EXPECT_DOUBLE_EQ(code["Gk"].get<double>(), 1260);
  EXPECT_DOUBLE_EQ(code["Gk_concrete"].get<double>(), 1260);
  EXPECT_EQ(code["Gk_soil"].get<double>(), 0);
  EXPECT_EQ(code["Gk_water"].get<double>(), 0);
  // fa = 180 + 0.3·18·(6 − 3) + 1.6·18·(1.4 − 0.5) = 222.12 kPa; pk = 2676/36 kPa.
  EXPECT_DOUBLE_EQ(code["fa"].get<double>(), 222.12);
  EXPECT_NEAR(code["pk"].get<double>(), 74.33, 0.005);
  EXPECT_NEAR(code["ek"].get<double>(), 1.321, 0.0005);
  EXPECT_NEAR(code["pkmax"].get<double>(), 228.8, 0.05);
  EXPECT_EQ(code["pkmax_direction"].get<double>(), 45);
  // ek ≤ b/4 = 1.5 m.
  EXPECT_EQ(code["ek_limit"].get<double>(), 1.5);
  EXPECT_TRUE(code["bars"].is_string());
  EXPECT_EQ(Keys(code["verdicts"]),
            (std::vector<std::string>{"bearing", "bearing_max", "eccentricity", "concrete",
                                      "punching", "reinforcement", "overturning", "sliding"}));
  EXPECT_EQ(code["passed"], true);
  // The cover of 40 mm and the bars C22 proposed: h0 of the bottom mat's upper layer =
  // 1.4 − 0.04 − 0.022 − 0.011 = 1.327 m.
  EXPECT_EQ(code["bars"], "C22@180");
  EXPECT_NEAR(code["h0"].get<double>(), 1.327, 1e-12);
  // K = (b/2)/ek = 3·2676/3533.8; μ·(Fk + Gk)/Fvk = 0.3·2676/137.
  EXPECT_NEAR(code["K_overturning"].get<double>(), 3 * 2676 / 3533.8, 1e-9);
  EXPECT_NEAR(code["sliding_ratio"].get<double>(), 0.3 * 2676 / 137, 1e-9);
  // The design's answer is untouched beside it.
  EXPECT_EQ(Keys(answer["cases"][0]["values"]),
            (std::vector<std::string>{"Fv", "e", "c0", "q0", "c45", "q45"}));
}

// 1.5 m deep, 0.1 m of soil lies on the base: Gk = 1260 + 18·(1.5 − 1.4)·36 = 1324.8 kN, which
// the answer's pressure and eccentricity follow: pk = (1416 + 1324.8)/36 = 76.13 kPa,
// ek = (3342 + 137·1.4)/2740.8 = 1.2893 m.
TEST(CodeAnswerTest, TheSoilOnTheBaseAddsToGk) {
  const Json code = AnswerOf(PublishedSquare(
      {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"mast", "1.7"}}))["cases"][0]["code"];
  EXPECT_NEAR(code["Gk_soil"].get<double>(), 64.8, 1e-9);
  EXPECT_NEAR(code["Gk"].get<double>(), 1324.8, 1e-9);
  EXPECT_NEAR(code["pk"].get<double>(), 2740.8 / 36, 1e-9);
  EXPECT_NEAR(code["ek"].get<double>(), 3533.8 / 2740.8, 1e-9);
  EXPECT_DOUBLE_EQ(code["fa"].get<double>(), 225);
}

// Water 0.5 m below the ground lifts the base over its 1 m below: Gk = 1324.8 − 10·1.0·36 =
// 964.8 kN.
TEST(CodeAnswerTest, TheWaterLiftsTheBase) {
  const Json code = AnswerOf(PublishedSquare({{"fak", "180"},
                                              {"soil", "clay"},
                                              {"depth", "1.5"},
                                              {"mast", "1.7"},
                                              {"water", "0.5"}}))["cases"][0]["code"];
  EXPECT_NEAR(code["Gk_water"].get<double>(), 360, 1e-9);
  EXPECT_NEAR(code["Gk"].get<double>(), 964.8, 1e-9);
}

// The worked example in the working state: F1 = 1416, F2 = 60, M = 1650, h = 1.4, the top at the
// ground (Gk = 1260 kN). Today's codes count FH there too (the design's basic stability does not
// read it): ek = (1650 + 40·1.4)/2736 = 0.6235 m; a blank FH is no horizontal load, ek =
// 1650/2736 = 0.6031 m; a text that is not a number stops the current codes' checks alone.
struct WorkingStateRow {
  std::string Name;
  std::string FH;
  std::optional<double> Ek;
};

class WorkingStateTest : public testing::TestWithParam<WorkingStateRow> {};

TEST_P(WorkingStateTest, ReadsTheHorizontalLoadUnderBasicStability) {
  const WorkingStateRow& row = GetParam();
  const Json line = {{"shape", "square"},
                     {"case", "basic"},
                     {"fields",
                      {{"b", "6"},
                       {"h", "1.4"},
                       {"PB", "300"},
                       {"M", "1650"},
                       {"FH", row.FH},
                       {"F1", "1416"},
                       {"F2", "60"},
                       {"Fg", "1260"}}},
                     {"code", {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.4"}}}};
  const Json answer = AnswerOf(line, false);
  // The design's own answer does not change with FH under basic stability: e = M/Fv,
  // Fv = 1.6·60 + 1416 + 1260 = 2772 kN.
  ASSERT_TRUE(answer.contains("values")) << answer.dump();
  EXPECT_NEAR(answer["values"]["e"].get<double>(), 1650.0 / 2772, 1e-12);
  const Json& code = answer["code"];
  if (row.Ek) {
    EXPECT_NEAR(code["ek"].get<double>(), *row.Ek, 1e-12);
    EXPECT_FALSE(code.contains("fault"));
  } else {
    EXPECT_FALSE(code.contains("ek"));
    ASSERT_TRUE(code.contains("fault")) << code.dump();
    EXPECT_NE(code["fault"].get<std::string>().find("FH 不是数值"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(HorizontalLoad, WorkingStateTest,
                         testing::Values(WorkingStateRow{"FH given counts", "40", 1706.0 / 2736},
                                         WorkingStateRow{"FH blank is none", "", 1650.0 / 2736},
                                         WorkingStateRow{"FH not a number stops the code checks",
                                                         "40 kN", std::nullopt}),
                         testing_support::ByCaseName());

// What the checker is told beside the verdicts, as a list.
struct WarningRow {
  std::string Name;
  std::string H, Depth, Fg;
  std::vector<std::string> Parts;  // one part of each warning, in order; none: an empty list
};

class CodeWarningTest : public testing::TestWithParam<WarningRow> {};

TEST_P(CodeWarningTest, ListsWhatIsNoVerdict) {
  const WarningRow& row = GetParam();
  Json line = PublishedSquare({{"fak", "180"}, {"soil", "clay"}, {"depth", row.Depth}});
  line["fields"]["h"] = row.H;
  line["fields"]["Fg"] = row.Fg;
  const Json code = AnswerOf(line)["cases"][0]["code"];
  ASSERT_TRUE(code.contains("warnings")) << code.dump();
  ASSERT_TRUE(code["warnings"].is_array());
  ASSERT_EQ(code["warnings"].size(), row.Parts.size()) << code["warnings"].dump();
  for (std::size_t i = 0; i < row.Parts.size(); ++i) {
    EXPECT_NE(code["warnings"][i].get<std::string>().find(row.Parts[i]), std::string::npos)
        << code["warnings"][i];
  }
}

// b = 6 m: Gk = 25·36·h where the top is not below the ground.
INSTANTIATE_TEST_SUITE_P(
    Warnings, CodeWarningTest,
    testing::Values(
        // 25·36·1.4 = 1260 = Fg, d = h: nothing to say.
        WarningRow{"none", "1.4", "1.4", "1260", {}},
        // h 1.2, d 0.3: the top 0.9 m above the ground; Gk = 25·36·1.2 = 1080 = Fg.
        WarningRow{"base above the ground", "1.2", "0.3", "1080", {"基础顶面高出地面 0.9 m"}},
        // Fg 1260 against Gk = 1080: 180 > 5 % of 1080 = 54.
        WarningRow{"above the ground and Fg off the volume",
                   "1.2",
                   "0.3",
                   "1260",
                   {"5.1.3", "Fg = 1260 kN 与按基础体积计算的 Gk = 1080 kN 相差超过 5%"}}),
    testing_support::ByCaseName());

TEST(CodeAnswerTest, AWideMastTurnsPunchingIntoShear) {
  // ab = at + 2h0 = 3.5 + 2.7 m ≥ b: the cone lies outside the base (GB 50007-2011 8.2.9).
  const Json code = AnswerOf(PublishedSquare(
      {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"mast", "3.5"}}))["cases"][0]["code"];
  for (const char* key : {"beta_hs", "Vs", "Vs_resistance"})
    EXPECT_TRUE(code.contains(key)) << key;
  for (const char* key : {"pj", "Fl", "Fl_resistance"})
    EXPECT_FALSE(code.contains(key)) << key;
  EXPECT_TRUE(code["verdicts"].contains("shear"));
  EXPECT_FALSE(code["verdicts"].contains("punching"));
}

TEST(CodeAnswerTest, TheCircleWithoutAMastGetsTheGroundChecksAlone) {
  const Json line = {{"shape", "circular"},
                     {"case", "storm"},
                     {"fields",
                      {{"b", "7"},
                       {"h", "1.4"},
                       {"PB", "300"},
                       {"M", "2000"},
                       {"FH", "50"},
                       {"F1", "1400"},
                       {"F2", "0"},
                       {"Fg", "1300"}}},
                     {"code", {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}}}};
  const Json code = AnswerOf(line, false)["code"];
  EXPECT_EQ(Keys(code), (std::vector<std::string>{
                            "Gk", "Gk_concrete", "Gk_soil", "Gk_water", "fa", "pk", "pkmax",
                            "pkmax_direction", "contact_ratio", "ek", "ek_limit", "K_overturning",
                            "sliding_ratio", "warnings", "verdicts", "passed"}));
  EXPECT_EQ(Keys(code["verdicts"]),
            (std::vector<std::string>{"bearing", "bearing_max", "eccentricity", "concrete",
                                      "overturning", "sliding"}));
  // The text says the slab was not checked; the verdict holds for what was.
  TAnswerOptions options;
  options.Format = TAnswerFormat::afText;
  std::string text;
  AnswerLine(text, line.dump(), 1, options);
  EXPECT_NE(text.find("地基验算满足，结构验算（冲切、配筋）未做"), std::string::npos) << text;
}

// With its mast the circle's slab is designed like the square's: the disc 7 m across, the mast
// face at x = 0.85 m, where the chord is 2·√(3.5² − 0.85²) = 6.7904 m: As,min = 0.15 %·6.7904·1.4
// m² = 14259.9 mm²; K = (d/2)/ek.
TEST(CodeAnswerTest, TheCircleWithItsMastIsDesigned) {
  Json line =
      PublishedSquare({{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"mast", "1.7"}});
  line["shape"] = "circular";
  line["fields"]["b"] = "7";
  const Json code = AnswerOf(line)["cases"][0]["code"];
  for (const char* key : {"h0", "Fl", "Fl_resistance", "MI", "As_calc", "As_min", "As", "bars",
                          "MI_top", "As_top", "bars_top"})
    EXPECT_TRUE(code.contains(key)) << key;
  EXPECT_NEAR(code["As_min"].get<double>(),
              0.0015 * 2 * std::sqrt(3.5 * 3.5 - 0.85 * 0.85) * 1.4 * 1e6, 1e-6);
  EXPECT_NEAR(code["K_overturning"].get<double>(), 3.5 / code["ek"].get<double>(), 1e-12);
  EXPECT_TRUE(code["verdicts"].contains("punching"));
  EXPECT_TRUE(code["verdicts"].contains("reinforcement"));
  EXPECT_FALSE(code["verdicts"].contains("shear_arm"));
}

// The cross's bars are counted across each arm, and its arms are checked in shear.
TEST(CodeAnswerTest, TheCrossWithItsMastIsDesignedArmByArm) {
  Json line =
      PublishedSquare({{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"mast", "1.7"}});
  line["shape"] = "cross";
  line["fields"]["b"] = "8";
  line["fields"]["a"] = "2";
  const Json code = AnswerOf(line)["cases"][0]["code"];
  for (const char* key : {"Fl", "MI", "bars", "bars_top", "V_arm", "V_arm_resistance"})
    EXPECT_TRUE(code.contains(key)) << key;
  // "16C20": a count across the arm's 2 m, not a spacing.
  EXPECT_EQ(code["bars"].get<std::string>().find('@'), std::string::npos) << code["bars"];
  EXPECT_TRUE(code["verdicts"].contains("shear_arm"));
  // As,min = 0.15 %·a·h = 0.0015·2·1.4 m² = 4200 mm².
  EXPECT_NEAR(code["As_min"].get<double>(), 4200, 1e-6);
}

TEST(CodeAnswerTest, GroundThatCannotCarryTheLoadFailsWithoutAPeak) {
  // ek = 3342·3/1000 m, beyond the square's reach in every direction.
  Json line = PublishedSquare({{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}});
  line["fields"]["M"] = "10000";
  line["fields"]["F1"] = "500";
  line["fields"]["Fg"] = "500";
  const Json entry = AnswerOf(line)["cases"][0];
  // The design refuses the case; the current codes still say why it fails.
  EXPECT_EQ(entry["outcome"], "message");
  const Json& code = entry["code"];
  EXPECT_TRUE(code["pkmax"].is_null());
  EXPECT_EQ(code["verdicts"]["bearing_max"], false);
  EXPECT_EQ(code["passed"], false);
}

struct BadCode {
  std::string Name;
  Json Code;
  std::string Reason;  // a part of the error
};

class BadCodeAnswerTest : public testing::TestWithParam<BadCode> {};

TEST_P(BadCodeAnswerTest, OneErrorNamingTheKeyAndNoCalculation) {
  TAnswerOptions options;
  options.AllCases = true;
  std::string out;
  EXPECT_FALSE(AnswerLine(out, PublishedSquare(GetParam().Code).dump(), 4, options));
  const Json answer = Json::parse(out);
  EXPECT_EQ(answer["outcome"], "error");
  const std::string message = answer["message"];
  EXPECT_TRUE(message.starts_with("line 4: ")) << message;
  EXPECT_NE(message.find(GetParam().Reason), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BadCodeAnswerTest,
    testing::Values(
        BadCode{
            "missing fak", {{"soil", "clay"}, {"depth", "1.5"}}, "\"code\": \"fak\" is missing"},
        BadCode{"unknown soil",
                {{"fak", "180"}, {"soil", "loess"}, {"depth", "1.5"}},
                "\"soil\" is not a soil class: \"loess\""},
        BadCode{"concrete C33",
                {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"concrete", "C33"}},
                "\"concrete\" must be one of"},
        BadCode{"negative depth",
                {{"fak", "180"}, {"soil", "clay"}, {"depth", "-0.5"}},
                "\"depth\" must be 0 or more"},
        BadCode{"mast as wide as the base",
                {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"mast", "6"}},
                "\"mast\" must be greater than 0 and less than the side b = 6 m"},
        BadCode{"unknown key",
                {{"fak", "180"}, {"soil", "clay"}, {"depth", "1.5"}, {"ground", "1"}},
                "unknown key \"ground\" in \"code\""},
        BadCode{"number for a text",
                {{"fak", 180}, {"soil", "clay"}, {"depth", "1.5"}},
                "\"code\": \"fak\" must be a string"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::answer
