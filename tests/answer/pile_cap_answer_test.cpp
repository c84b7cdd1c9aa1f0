// The pile cap through the answers: each case's "piles" object with the values of issue 27's
// worked example as its hand calculation gives them (tests/checks/pile_cap_test.cpp works them
// out), the governing cases and the verdict of all cases, the text tables, and bad input answered
// with one error that names the key.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "support/case_name.h"

namespace cranebase::answer {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::PrintTo;

// The hand-worked values carry six or seven significant figures.
constexpr double kRelative = 2e-6;

// Cap 4.8 × 4.8 × 1.3 m, C35, HRB400, as 0.12 m, mast 1.6 m; four Φ700 bored piles at 3.0 m, C30,
// ψc 0.75, 18 m: 6 m of qsik 40 (λ 0.7), 12 m of qsik 60 (λ 0.6), qpk 1000 kPa, water at the
// cap's underside. Working (basic): F1 1200, F2 60, M 1500, FH 40; non-working (storm): F1 1200,
// F2 0, M 2800, FH 110.
Json WorkedExample() {
  return Json::parse(R"({
    "shape": "pile_cap",
    "fields": {"b": "4.8", "h": "1.3", "M": "1500", "FH": "40", "F1": "1200", "F2": "60"},
    "piles": {"spacing": "3.0", "diameter": "0.7", "length": "18",
              "layers": [{"thickness": "6", "qsik": "40", "lambda": "0.7"},
                         {"thickness": "12", "qsik": "60", "lambda": "0.6"}],
              "qpk": "1000", "concrete": "C30", "psi_c": "0.75", "water": "0"},
    "cases": {"basic": {}, "storm": {"M": "2800", "FH": "110", "F1": "1200", "F2": "0"}},
    "code": {"mast": "1.6", "concrete": "C35", "steel": "HRB400", "as": "0.12",
             "basic_factor": "1.35"}
  })");
}

Json AnswerOf(const Json& line, bool allCases = true) {
  TAnswerOptions options;
  options.AllCases = allCases;
  std::string out;
  AnswerLine(out, line.dump(), 1, options);
  return Json::parse(out);
}

std::string TextOf(const Json& line, bool allCases = true) {
  TAnswerOptions options;
  options.AllCases = allCases;
  options.Format = TAnswerFormat::afText;
  std::string out;
  AnswerLine(out, line.dump(), 1, options);
  return out;
}

// The keys that issue 27 asks of every case's "piles".
const std::vector<std::string> kIssueKeys = {"Gk",
                                             "Nk",
                                             "Nk_max",
                                             "Nk_min",
                                             "Quk",
                                             "Ra",
                                             "Tuk",
                                             "Gp",
                                             "uplift_resistance",
                                             "N_body",
                                             "body_resistance",
                                             "As_tension",
                                             "Hik",
                                             "M_side",
                                             "M_diagonal",
                                             "As_calc",
                                             "As_min",
                                             "As",
                                             "bars",
                                             "a0",
                                             "lambda",
                                             "beta_0",
                                             "beta_hp",
                                             "Fl",
                                             "Fl_resistance",
                                             "c1",
                                             "beta_1",
                                             "Nl",
                                             "Nl_resistance",
                                             "alpha",
                                             "beta_hs",
                                             "V",
                                             "V_resistance"};

// The values of both states that their hand calculation shares:
//   Gk = 25·4.8²·1.3 = 748.8; u = π·0.7 = 2.199115, Ap = 0.3848451; Quk = 2.199115·960 +
//   1000·0.3848451 = 2495.995, Ra = 1247.998, 1.2Ra = 1497.597; Tuk = 2.199115·600 = 1319.469,
//   Gp = 15·18·Ap = 103.9082, Tuk/2 + Gp = 763.6426; ψc·fc·Aps = 0.75·14300·Ap = 4127.464;
//   As,min = 0.15 %·4800·1300 = 9360 ≥ either As,calc; a0 = 1.5 − 0.28 − 0.8 = 0.42,
//   λ = 0.42/1.18 = 0.3559322, β0 = 0.84/0.5559322 = 1.510976, βhp = 1 − 5/120 = 0.9583333,
//   Fl,R = 4·1.510976·2.02·0.9583333·1570·1.18 = 21675.40; c1 = 0.9 + 0.28 = 1.18, a1 = 0.42,
//   β1 = 0.56/0.5559322 = 1.007317, Nl,R = 2·1.007317·1.39·0.9583333·1570·1.18 = 4971.750;
//   α = 1.75/1.3559322 = 1.290625, βhs = (800/1180)^¼ = 0.9074067,
//   V,R = 0.9074067·1.290625·1570·4.8·1.18 = 10414.18.
const std::map<std::string, double> kShared = {{"Gk", 748.8},
                                               {"Quk", 2495.995},
                                               {"Ra", 1247.998},
                                               {"Ra_max", 1497.597},
                                               {"Tuk", 1319.469},
                                               {"Gp", 103.9082},
                                               {"uplift_resistance", 763.6426},
                                               {"body_resistance", 4127.464},
                                               {"As_min", 9360},
                                               {"As", 9360},
                                               {"a0", 0.42},
                                               {"lambda", 0.3559322},
                                               {"beta_0", 1.510976},
                                               {"beta_hp", 0.9583333},
                                               {"Fl_resistance", 21675.40},
                                               {"c1", 1.18},
                                               {"a1", 0.42},
                                               {"beta_1", 1.007317},
                                               {"Nl_resistance", 4971.750},
                                               {"alpha", 1.290625},
                                               {"beta_hs", 0.9074067},
                                               {"V_resistance", 10414.18}};

struct StateRow {
  std::string Name;
  std::size_t Case;  // in the answer's "cases": basic, then storm
  std::string Key;
  std::map<std::string, double> Values;
  Json Verdicts;
};

class PileCapAnswerTest : public testing::TestWithParam<StateRow> {};

TEST_P(PileCapAnswerTest, HoldsTheHandCalculationOfItsState) {
  const StateRow& row = GetParam();
  const Json answer = AnswerOf(WorkedExample());
  ASSERT_EQ(answer["outcome"], "cases") << answer.dump();
  const Json& entry = answer["cases"][row.Case];
  EXPECT_EQ(entry["case"], row.Key);
  EXPECT_EQ(entry["outcome"], "checked");
  EXPECT_FALSE(entry.contains("lines"));
  const Json& piles = entry["piles"];
  for (const std::string& key : kIssueKeys)
    EXPECT_TRUE(piles.contains(key)) << key;
  std::map<std::string, double> expected = kShared;
  expected.insert(row.Values.begin(), row.Values.end());
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(piles[key].is_number()) << key;
    EXPECT_NEAR(piles[key].get<double>(), value, kRelative * (1 + std::fabs(value))) << key;
  }
  // 9360/4.8 = 1950 mm²/m: C18@130 = 1957.5 mm²/m is the least layout that reaches it.
  EXPECT_EQ(piles["bars"], "C18@130");
  EXPECT_EQ(piles["verdicts"], row.Verdicts);
  EXPECT_EQ(piles["passed"], true);
}

INSTANTIATE_TEST_SUITE_P(
    States, PileCapAnswerTest,
    testing::Values(
        // Fk = 1260, Mk = 1500 + 40·1.3 = 1552, Nk = 2008.8/4 = 502.2 ± 1552/4.242641 =
        // 365.8099; N = 1.35·868.0099; Hik = 40/4; net N = 1.35·1260/4 = 425.25, corner +
        // 1.35·1552/4.242641, side pair 850.5 + 1.35·1552/3, M_side = 1548.9·0.7,
        // M_diagonal = 1344.343·0.7; As,calc from αs = 1084.23/(16700·4.8·1.18²).
        StateRow{"working state, every pile pressed",
                 0,
                 "basic",
                 {{"Fk", 1260},
                  {"Mk", 1552},
                  {"Nk", 502.2},
                  {"Nk_max", 868.0099},
                  {"Nk_min", 136.3901},
                  {"N_body", 1171.813},
                  {"As_tension", 0},
                  {"Hik", 10},
                  {"M_side", 1084.23},
                  {"M_diagonal", 941.0404},
                  {"As_calc", 2564.849},
                  {"Fl", 1701},
                  {"Nl", 919.0934},
                  {"V", 1548.9}},
                 Json::parse(R"({"bearing": true, "bearing_max": true, "uplift": null,
                   "body": true, "horizontal": null, "bending": true, "punching_mast": true,
                   "punching_corner": true, "shear": true})")},
        // Fk = 1200, Mk = 2800 + 110·1.3 = 2943, Nk = 1948.8/4 = 487.2 ± 2943/4.242641 =
        // 693.6718; the far pile pulled by 206.4718 ≤ 763.6426 with bars 1.35·206.4718/360 =
        // 774.2691 mm²; Hik = 27.5; net N = 405, corner 405 + 936.457, side pair 810 + 1324.35.
        StateRow{"non-working state, the far pile pulled",
                 1,
                 "storm",
                 {{"Fk", 1200},
                  {"Mk", 2943},
                  {"Nk", 487.2},
                  {"Nk_max", 1180.872},
                  {"Nk_min", -206.4718},
                  {"N_body", 1594.177},
                  {"As_tension", 774.2691},
                  {"Hik", 27.5},
                  {"M_side", 1494.045},
                  {"M_diagonal", 1222.520},
                  {"As_calc", 3540.915},
                  {"Fl", 1620},
                  {"Nl", 1341.457},
                  {"V", 2134.35}},
                 Json::parse(R"({"bearing": true, "bearing_max": true, "uplift": true,
                   "body": true, "horizontal": null, "bending": true, "punching_mast": true,
                   "punching_corner": true, "shear": true})")}),
    testing_support::ByCaseName());

// Each check's governing case by the hand values of the two states: the working state presses
// the piles harder on average (Nk 502.2 against 487.2) and punches harder by the mast (Fl 1701
// against 1620); the storm's moment governs everything that follows the corner pile.
TEST(PileCapAnswerTest, NamesTheGoverningCaseOfEachCheck) {
  const Json answer = AnswerOf(WorkedExample());
  const Json expected = Json::parse(R"({"bearing": "basic",
      "bearing_max": "storm", "uplift": "storm", "body": "storm", "horizontal": null,
      "bending": "storm", "punching_mast": "basic", "punching_corner": "storm", "shear": "storm"})");
  EXPECT_EQ(answer["governing"], expected);
  const Json states = Json::parse(R"({"bearing": "working", "bearing_max": "non_working",
      "uplift": "non_working", "body": "non_working", "horizontal": null,
      "bending": "non_working", "punching_mast": "working", "punching_corner": "non_working",
      "shear": "non_working"})");
  EXPECT_EQ(answer["governing_states"], states);
  EXPECT_EQ(answer["verdict"], "passed");
}

// A single case answers as the case of all cases does.
TEST(PileCapAnswerTest, ASingleCaseAnswersItsPiles) {
  Json line = WorkedExample();
  line.erase("cases");
  line["case"] = "dynamic";
  const Json answer = AnswerOf(line, false);
  EXPECT_EQ(answer["outcome"], "checked");
  EXPECT_NEAR(answer["piles"]["Nk_max"].get<double>(), 868.0099, kRelative * 869);
  EXPECT_EQ(answer["piles"]["verdicts"]["uplift"], nullptr);
  EXPECT_EQ(answer["piles"]["passed"], true);
}

// With Rha the horizontal check is made: 10 ≤ 20 kN in service, 27.5 > 20 kN out of service.
TEST(PileCapAnswerTest, RhaChecksTheHorizontalLoad) {
  Json line = WorkedExample();
  line["piles"]["rha"] = "20";
  const Json answer = AnswerOf(line);
  EXPECT_EQ(answer["cases"][0]["piles"]["verdicts"]["horizontal"], true);
  EXPECT_EQ(answer["cases"][1]["piles"]["verdicts"]["horizontal"], false);
  EXPECT_EQ(answer["cases"][1]["piles"]["passed"], false);
  EXPECT_EQ(answer["governing"]["horizontal"], "storm");
  EXPECT_EQ(answer["verdict"], "failed");
  const std::string text = TextOf(line);
  EXPECT_NE(text.find("总结论：校核未通过（不满足：水平承载力）\n"), std::string::npos) << text;
}

// The text table's cells under their heads: two blanks or more part the columns.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  int blanks = 0;
  for (const char c : line) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (blanks >= 2 && !cell.empty()) {
      cells.push_back(cell);
      cell.clear();
    } else if (blanks == 1) {
      cell += ' ';
    }
    blanks = 0;
    cell += c;
  }
  if (!cell.empty())
    cells.push_back(cell);
  return cells;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

TEST(PileCapTextTest, TheTableOfCasesWithTheirStatesGoverningCasesAndVerdict) {
  const std::vector<std::string> lines = Lines(TextOf(WorkedExample()));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "基础形式：桩基础");
  EXPECT_EQ(lines[1], "桩基础验算（JGJ 94-2008、JGJ/T 187-2019）");
  const std::vector<std::string> heads = Cells(lines[2]);
  std::map<std::string, std::string> basic;
  std::map<std::string, std::string> storm;
  const std::vector<std::string> basicCells = Cells(lines[3]);
  const std::vector<std::string> stormCells = Cells(lines[4]);
  ASSERT_EQ(basicCells.size(), heads.size()) << lines[3];
  ASSERT_EQ(stormCells.size(), heads.size()) << lines[4];
  for (std::size_t i = 0; i < heads.size(); ++i) {
    basic[heads[i]] = basicCells[i];
    storm[heads[i]] = stormCells[i];
  }
  // The case with its state, the loads as typed (F2 not read out of service), the values as a
  // hand calculation rounds them, and the verdicts.
  EXPECT_EQ(basic["工况"], "基本稳定性（工作状态）");
  EXPECT_EQ(storm["工况"], "暴风侵袭（非工作状态）");
  EXPECT_EQ(basic["F2 (kN)"], "60");
  EXPECT_EQ(storm["F2 (kN)"], "—");
  EXPECT_EQ(basic["Mk (kN·m)"], "1552");
  EXPECT_EQ(storm["Mk (kN·m)"], "2943");
  EXPECT_EQ(basic["Nk,max (kN)"], "868");
  EXPECT_EQ(storm["Nk,min (kN)"], "-206.5");
  EXPECT_EQ(storm["Ra (kN)"], "1248");
  EXPECT_EQ(storm["As (mm²)"], "9360");
  EXPECT_EQ(storm["配筋"], "C18@130");
  EXPECT_EQ(basic["抗拔承载力"], "无拔力");
  EXPECT_EQ(storm["抗拔承载力"], "满足");
  EXPECT_EQ(storm["水平承载力"], "未验算");
  EXPECT_EQ(storm["承台受弯"], "满足");
  EXPECT_EQ(storm["结论"], "满足");
  EXPECT_EQ(basic.count("桩顶竖向力"), 0u) << "the reactions give values, no verdict";
  const std::string text = TextOf(WorkedExample());
  for (const char* line :
       {"单桩竖向承载力控制工况：基本稳定性（工作状态）\n",
        "最大竖向力控制工况：暴风侵袭（非工作状态）\n", "水平承载力控制工况：无\n",
        "塔身冲切控制工况：基本稳定性（工作状态）\n",
        "总结论：各工况桩基础各项验算均满足；水平承载力未验算（未给出单桩水平承载力特征值 "
        "Rha）\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(PileCapTextTest, ASingleCaseShowsItsTableWithoutAnEmptyReport) {
  Json line = WorkedExample();
  line.erase("cases");
  line["case"] = "installation";
  line["fields"]["M"] = "2800";
  line["fields"]["FH"] = "110";
  const std::vector<std::string> lines = Lines(TextOf(line, false));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "基础形式：桩基础");
  EXPECT_EQ(Cells(lines[3]).front(), "安装拆卸（非工作状态）");
  EXPECT_EQ(lines[4], "水平承载力未验算（未给出单桩水平承载力特征值 Rha）");
}

// Bad input: one error naming the key, the whole line refused before any case runs.
struct BadLine {
  std::string Name;
  Json Line;
  std::string Message;
};

class PileCapBadInputTest : public testing::TestWithParam<BadLine> {};

TEST_P(PileCapBadInputTest, OneErrorNamingTheKey) {
  const BadLine& row = GetParam();
  for (const bool allCases : {false, true}) {
    Json line = row.Line;
    if (!allCases) {
      line.erase("cases");
      line["case"] = "basic";
    }
    const Json answer = AnswerOf(line, allCases);
    EXPECT_EQ(answer, (Json{{"outcome", "error"}, {"message", row.Message}})) << allCases;
  }
}

Json Without(const std::string& object, const std::string& key) {
  Json line = WorkedExample();
  if (object.empty())
    line.erase(key);
  else
    line[object].erase(key);
  return line;
}

Json With(const std::string& object, const std::string& key, const std::string& text) {
  Json line = WorkedExample();
  line[object][key] = text;
  return line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PileCapBadInputTest,
    testing::Values(
        BadLine{"no piles", Without("", "piles"),
                "line 1: \"piles\" is missing: a pile cap needs its piles, an object of "
                "\"spacing\", \"diameter\", \"length\", \"layers\", \"qpk\", \"concrete\", "
                "\"psi_c\", \"water\", \"rha\""},
        BadLine{"no mast", Without("code", "mast"),
                "line 1: \"code\": \"mast\" is missing: mast section's side"},
        BadLine{"piles closer than 3d", With("piles", "spacing", "2.0"),
                "line 1: \"piles\": \"spacing\" must be at least 3d = 2.1 m (JGJ 94-2008 3.3.3), "
                "not \"2\""},
        BadLine{"the raft's soil", With("code", "soil", "clay"),
                "line 1: \"code\": \"soil\" is not read for a pile cap, which takes \"mast\", "
                "\"concrete\", \"steel\", \"as\", \"basic_factor\", \"depth\", \"gamma_m\" there"},
        BadLine{"a layer that the document cannot read",
                [] {
                  Json line = WorkedExample();
                  line["piles"]["layers"][1].erase("lambda");
                  return line;
                }(),
                "line 1: \"piles\": layer 2 of \"layers\" lacks \"lambda\" (each layer gives "
                "\"thickness\", \"qsik\", \"lambda\")"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::answer
