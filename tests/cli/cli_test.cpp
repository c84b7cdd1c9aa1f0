// The batch tool driven as a script would drive it: JSON Lines in, JSON Lines out.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compute/compute.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

using Json = nlohmann::json;

struct CliRun {
  int ExitCode = -1;
  std::vector<std::string> Lines;
  std::string Output;
};

CliRun RunCli(const std::string& input, const std::string& arguments = "") {
  const std::filesystem::path inputFile =
      std::filesystem::temp_directory_path() /
      ("cranebase-cli-test-" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(inputFile, std::ios::binary) << input;
  const std::string command =
      std::string("'") + CRANEBASE_CLI + "' " + arguments + " < '" + inputFile.string() + "' 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  std::size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.Output.append(buffer, count);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream stream(run.Output);
  for (std::string line; std::getline(stream, line);)
    run.Lines.push_back(line);
  std::filesystem::remove(inputFile);
  return run;
}

Json Request(const std::string& shape, const std::string& loadCase, const Json& fields) {
  return Json{{"shape", shape}, {"case", loadCase}, {"fields", fields}};
}

// Storm attack with F1 = 1000 kN and M = 1000·e: Fv = 1000 kN, e as written.
Json LoadedRequest(const std::string& shape, const std::string& e, const std::string& b,
                   const std::string& a = "") {
  return Request(shape, "storm",
                 {{"b", b},
                  {"h", "1"},
                  {"a", a},
                  {"PB", "200"},
                  {"M", e + "e3"},
                  {"FH", "0"},
                  {"F1", "1000"},
                  {"F2", "0"},
                  {"Fg", "0"}});
}

Json AnswerTo(const Json& request) {
  const CliRun run = RunCli(request.dump() + "\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_EQ(run.Lines.size(), 1u) << run.Output;
  return run.Lines.empty() ? Json() : Json::parse(run.Lines[0]);
}

struct TableRow {
  std::string Name;
  std::string Shape;
  std::string B, A, E;
  std::string COutcome;     // "report", "message", "fault"
  double C, Q;              // c (or c0) and q (or q0) when reported or implausible
  std::string Message;      // for message and fault
  double C45 = 0, Q45 = 0;  // the square's 45° direction
};

class CliTableTest : public testing::TestWithParam<TableRow> {};

TEST_P(CliTableTest, RowComesOutWithItsValuesAndOutcome) {
  const TableRow& row = GetParam();
  const Json answer = AnswerTo(LoadedRequest(row.Shape, row.E, row.B, row.A));
  ASSERT_EQ(answer["outcome"], row.COutcome) << answer.dump();
  if (row.COutcome == "report") {
    const Json& values = answer["values"];
    EXPECT_EQ(values["Fv"].get<double>(), 1000);
    const bool square = row.Shape == "square";
    EXPECT_NEAR(values[square ? "c0" : "c"].get<double>(), row.C, 5e-7);
    EXPECT_NEAR(values[square ? "q0" : "q"].get<double>(), row.Q, 5e-4);
    if (square) {
      EXPECT_NEAR(values["c45"].get<double>(), row.C45, 5e-7);
      EXPECT_NEAR(values["q45"].get<double>(), row.Q45, 5e-4);
    }
    EXPECT_EQ(answer["lines"].size(), square ? 5u : 4u);
    EXPECT_EQ(answer["lines"][0], "暴风侵袭");
  } else {
    EXPECT_EQ(answer["message"], row.Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SquareFiveMetres, CliTableTest,
    testing::Values(
        TableRow{"e 0.5", "square", "5", "", "0.5", "report", 4.166667, 64.0, "", 4.166667, 73.941},
        TableRow{"e 0.6", "square", "5", "", "0.6", "report", 3.472222, 68.8, "", 3.472206, 80.729},
        TableRow{"e 1.0", "square", "5", "", "1.0", "report", 2.0, 88.889, "", 1.845998, 112.684},
        TableRow{"e 1.7", "square", "5", "", "1.7", "report", -0.1, 166.667, "", 0.135888, 222.585},
        TableRow{"e 2.0", "square", "5", "", "2.0", "report", -1.0, 266.667, "", 3.535527, 80.0},
        TableRow{"e 2.5", "square", "5", "", "2.5", "fault", 0, 0,
                 "Floating point division by zero"},
        TableRow{"e 2.6", "square", "5", "", "2.6", "message", 0, 0, "输入数据不合理，请重新输入"}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    CircleEightMetres, CliTableTest,
    testing::Values(TableRow{"e 0", "circular", "8", "", "0", "fault", 0, 0,
                             "Floating point division by zero"},
                    TableRow{"e 0.5", "circular", "8", "", "0.5", "report", 8.0, 29.842, ""},
                    TableRow{"e 0.8", "circular", "8", "", "0.8", "report", 5.0, 35.810, ""},
                    TableRow{"e 1.2", "circular", "8", "", "1.2", "report", 3.280678, 43.978, ""},
                    TableRow{"e 1.5", "circular", "8", "", "1.5", "report", 2.342583, 51.632, ""},
                    TableRow{"e 2.0", "circular", "8", "", "2.0", "report", 0.936928, 70.822, ""},
                    TableRow{"e 2.3", "circular", "8", "", "2.3", "report", 0.145287, 89.333, ""},
                    TableRow{"e 2.5", "circular", "8", "", "2.5", "report", -0.368141, 106.958, ""},
                    TableRow{"e 3.0", "circular", "8", "", "3.0", "report", -1.614525, 192.812, ""},
                    TableRow{"e 4.0", "circular", "8", "", "4.0", "message", 0, 0,
                             "输入数据不合理，请重新输入"}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    CrossEightByTwo, CliTableTest,
    testing::Values(TableRow{"e 0.3", "cross", "8", "2", "0.3", "report", 10.634921, 49.147, ""},
                    TableRow{"e 0.6", "cross", "8", "2", "0.6", "report", 5.317460, 62.580, ""},
                    TableRow{"e 0.79", "cross", "8", "2", "0.79", "report", 4.038577, 71.087, ""},
                    TableRow{"e 0.8", "cross", "8", "2", "0.8", "report", 3.988070, 71.535, ""},
                    TableRow{"e 1.2", "cross", "8", "2", "1.2", "report", 2.227957, 95.050, ""},
                    TableRow{"e 1.68", "cross", "8", "2", "1.68", "report", 1.007891, 134.716, ""},
                    TableRow{"e 1.69", "cross", "8", "2", "1.69", "report", 0.991096, 135.611, ""},
                    TableRow{"e 2.2", "cross", "8", "2", "2.2", "report", 0.209251, 190.424, ""},
                    TableRow{"e 2.34", "cross", "8", "2", "2.34", "report", 0.014870, 209.009, ""},
                    TableRow{"e 2.36", "cross", "8", "2", "2.36", "report", -1, 141.386, ""},
                    TableRow{"e 3.0", "cross", "8", "2", "3.0", "report", -1, 170.043, ""},
                    TableRow{"e 4.0", "cross", "8", "2", "4.0", "message", 0, 0,
                             "输入数据不合理，请重新输入"}),
    testing_support::ByCaseName());

TEST(CliTest, SquareDiagonalValuesAreReported) {
  const Json answer = AnswerTo(LoadedRequest("square", "0.6", "5"));
  EXPECT_NEAR(answer["values"]["c45"].get<double>(), 3.472206, 5e-7);
  EXPECT_NEAR(answer["values"]["q45"].get<double>(), 80.729, 5e-4);
}

TEST(CliTest, CrossWorkedExampleFromFieldValues) {
  const Json fields = {{"b", "8"},     {"a", "2"},    {"h", "1.5"}, {"F1", "500"}, {"F2", "60"},
                       {"Fg", "1500"}, {"M", "2000"}, {"FH", "50"}, {"PB", "200"}};
  const Json basic = AnswerTo(Request("cross", "basic", fields));
  EXPECT_EQ(basic["lines"], Json({"基本稳定性", "e=0.954 m", "c=3.242 m   q=166 kPa",
                                  "结论：稳定性校核通过  地面压应力校核通过"}));
  EXPECT_EQ(basic["values"]["Fv"].get<double>(), 2096);
  const Json dynamic = AnswerTo(Request("cross", "dynamic", fields));
  EXPECT_EQ(dynamic["lines"], Json({"动态稳定性", "e=0.997 m", "c=3.047 m   q=170 kPa",
                                    "结论：稳定性校核通过  地面压应力校核通过"}));
  EXPECT_EQ(dynamic["values"]["Fv"].get<double>(), 2081);
  EXPECT_NEAR(dynamic["values"]["e"].get<double>(), 2075.0 / 2081, 1e-15);
}

TEST(CliTest, ValuesReadBackAsTheExactDoubles) {
  const TFieldTexts texts = {"8", "1.5", "2", "", "200", "2000", "50", "500", "60", "1500"};
  TStringReportLines lines;
  const TCheckResult expected =
      *RunCalculation(texts, TFoundationShape::shpCross, TLoadCase::lcDynamicStability, lines)
           .Values;
  const Json answer = AnswerTo(Request("cross", "dynamic",
                                       {{"b", "8"},
                                        {"h", "1.5"},
                                        {"a", "2"},
                                        {"PB", "200"},
                                        {"M", "2000"},
                                        {"FH", "50"},
                                        {"F1", "500"},
                                        {"F2", "60"},
                                        {"Fg", "1500"}}));
  EXPECT_EQ(answer["values"]["Fv"].get<double>(), expected.Loads.VerticalLoad);
  EXPECT_EQ(answer["values"]["e"].get<double>(), expected.Loads.Eccentricity);
  EXPECT_EQ(answer["values"]["c"].get<double>(), expected.C);
  EXPECT_EQ(answer["values"]["q"].get<double>(), expected.Q);
}

TEST(CliTest, MissingFieldsAreEmptyTexts) {
  const Json answer = AnswerTo(Json{{"shape", "circular"}, {"case", "basic"}});
  EXPECT_EQ(answer, (Json{{"outcome", "message"}, {"message", "外形尺寸d输入错误，请重新输入"}}));
}

TEST(CliTest, BallastIsRefusedAfterValidation) {
  const Json fields = {{"b", "8"},  {"h", "1"},  {"a", "2"},  {"f", "1"}, {"PB", "200"},
                       {"M", "10"}, {"F1", "1"}, {"F2", "1"}, {"Fg", "1"}};
  EXPECT_EQ(AnswerTo(Request("ballast", "basic", fields))["message"], "系统目前不支持压重型基础");
}

struct BadLine {
  std::string Name;
  std::string Line;
  std::string Outcome;
  std::string MessagePart;
};

class CliBadInputTest : public testing::TestWithParam<BadLine> {};

// Every line gets its own answer, in order, and the tool goes on.
TEST_P(CliBadInputTest, AnswersAndGoesOn) {
  const BadLine& c = GetParam();
  const std::string good = LoadedRequest("square", "1.0", "5").dump();
  const CliRun run = RunCli(c.Line + "\n" + good + "\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  ASSERT_EQ(run.Lines.size(), 2u) << run.Output;
  const Json first = Json::parse(run.Lines[0]);
  EXPECT_EQ(first["outcome"], c.Outcome) << run.Lines[0];
  if (c.Outcome == "report") {
    EXPECT_FALSE(first["lines"].empty());
  } else {
    EXPECT_NE(first["message"].get<std::string>().find(c.MessagePart), std::string::npos)
        << run.Lines[0];
  }
  EXPECT_EQ(Json::parse(run.Lines[1])["outcome"], "report");
}

std::string WithMoment(const std::string& moment) {
  return Request("square", "basic",
                 {{"b", "5"},
                  {"h", "1"},
                  {"PB", "200"},
                  {"M", moment},
                  {"F1", "400"},
                  {"F2", "100"},
                  {"Fg", "440"}})
      .dump(-1, ' ', false, Json::error_handler_t::ignore);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliBadInputTest,
    testing::Values(
        BadLine{"broken JSON", "{\"shape\": \"square\",", "error", "line 1: not valid JSON"},
        // The JSON library's own tag ("[json.exception.parse_error.101] ") is not our wording.
        BadLine{"not JSON at all", "x", "error",
                "line 1: not valid JSON: parse error at line 1, column 1: syntax error while "
                "parsing value - invalid literal; last read: 'x'"},
        BadLine{"empty line", "", "error", "line 1"},
        BadLine{"number beyond the double range",
                R"({"shape": "square", "case": "basic", "fields": {"b": 1e400}})", "error",
                "line 1: not valid JSON: number overflow parsing '1e400'"},
        BadLine{"number beyond the double range after an unknown shape",
                R"({"shape": "hexagon", "case": "basic", "fields": {"b": 1e400}})", "error",
                "line 1: not valid JSON: number overflow parsing '1e400'"},
        BadLine{"not an object", "[1, 2]", "error", "not a JSON object"},
        BadLine{"unknown shape", R"({"shape": "hexagon", "case": "basic"})", "error",
                "unknown shape \"hexagon\""},
        BadLine{"unknown case", R"({"shape": "square", "case": "earthquake"})", "error",
                "unknown case"},
        BadLine{"missing case", R"({"shape": "square"})", "error", "missing \"case\""},
        BadLine{"number instead of text",
                R"({"shape": "square", "case": "basic", "fields": {"b": 5}})", "error",
                "field \"b\" must be a string"},
        BadLine{"unknown field", R"({"shape": "square", "case": "basic", "fields": {"B": "5"}})",
                "error", "unknown field \"B\""},
        BadLine{"invalid UTF-8", "{\"shape\": \"squ\xff\xfe\", \"case\": \"basic\"}", "error",
                "not valid JSON"},
        BadLine{"invalid UTF-8 in a field",
                "{\"shape\": \"square\", \"case\": \"basic\", "
                "\"fields\": {\"b\": \"5\xc3\"}}",
                "error", "not valid JSON"},
        BadLine{"exponent 500", WithMoment("1e0500"), "fault", "Floating point overflow"},
        BadLine{"exponent 5000", WithMoment("1e5000"), "message", "弯矩M输入错误"},
        BadLine{"minus separator", WithMoment("-."), "fault", "Floating point division by zero"},
        BadLine{"dangling exponent", WithMoment("5e+"), "report", ""},
        BadLine{"thousands of digits", WithMoment(std::string(6000, '7')), "message",
                "弯矩M输入错误"},
        BadLine{"thousands of decimals", WithMoment("0." + std::string(6000, '3')), "message",
                "弯矩M输入错误"},
        BadLine{"absurd side",
                Request("square", "storm",
                        {{"b", "1e300"},
                         {"h", "1e300"},
                         {"PB", "1"},
                         {"M", "1e308"},
                         {"FH", "1e308"},
                         {"F1", "1e-300"},
                         {"F2", "0"},
                         {"Fg", "0"}})
                    .dump(),
                "fault", "Floating point overflow"},
        BadLine{"absurd circle",
                Request("circular", "storm",
                        {{"b", "1e12"},
                         {"h", "1"},
                         {"PB", "1"},
                         {"M", "3e11"},
                         {"FH", "0"},
                         {"F1", "1"},
                         {"F2", "0"},
                         {"Fg", "0"}})
                    .dump(),
                "report", ""},
        BadLine{"absurd cross",
                Request("cross", "storm",
                        {{"b", "8e11"},
                         {"a", "2e11"},
                         {"h", "1"},
                         {"PB", "1"},
                         {"M", "2.2e11"},
                         {"FH", "0"},
                         {"F1", "1"},
                         {"F2", "0"},
                         {"Fg", "0"}})
                    .dump(),
                "report", ""}),
    testing_support::ByCaseName());

TEST(CliTest, ManyLinesComeBackInOrder) {
  std::string input;
  for (int i = 1; i <= 50; ++i) {
    input += (i % 7 == 0 ? std::string("garbage")
                         : LoadedRequest("circular", std::to_string(i / 20.0), "8").dump()) +
             "\n";
  }
  const CliRun run = RunCli(input);
  ASSERT_EQ(run.Lines.size(), 50u);
  for (int i = 1; i <= 50; ++i) {
    const Json answer = Json::parse(run.Lines[i - 1]);
    if (i % 7 == 0) {
      EXPECT_EQ(answer["message"].get<std::string>().rfind("line " + std::to_string(i) + ":", 0),
                0u);
    } else {
      EXPECT_NE(answer["outcome"], "error");
    }
  }
}

TEST(CliTest, DecimalSeparatorOption) {
  const std::string request = Request("square", "storm",
                                      {{"b", "5"},
                                       {"h", "1"},
                                       {"PB", "200"},
                                       {"M", "600"},
                                       {"FH", "0,0"},
                                       {"F1", "1000"},
                                       {"F2", "0"},
                                       {"Fg", "0"}})
                                  .dump() +
                              "\n";
  const CliRun comma = RunCli(request, "--decimal-separator ,");
  ASSERT_EQ(comma.Lines.size(), 1u) << comma.Output;
  EXPECT_EQ(Json::parse(comma.Lines[0])["lines"][1], "e=0,599 m");
  const CliRun point = RunCli(request, "--decimal-separator=.");
  EXPECT_EQ(Json::parse(point.Lines[0])["message"], "水平载荷FH输入错误，请重新输入");
}

TEST(CliTest, DecimalSeparatorComesFromTheLocaleByDefault) {
  const std::string request = LoadedRequest("square", "0.6", "5").dump() + "\n";
  const CliRun run = RunCli(request, "");
  EXPECT_EQ(Json::parse(run.Lines[0])["lines"][1], "e=0.599 m");
}

TEST(CliTest, CommandLineErrorsAndHelp) {
  const CliRun bad = RunCli("", "--decimal-separator 5");
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Output.find("decimal separator"), std::string::npos);
  EXPECT_EQ(RunCli("", "--frobnicate").ExitCode, 2);
  const CliRun help = RunCli("", "--help");
  EXPECT_EQ(help.ExitCode, 0);
  for (const char* part : {"Usage: cranebase-cli", "--decimal-separator", "\"outcome\": \"fault\"",
                           "installation", "Fg"}) {
    EXPECT_NE(help.Output.find(part), std::string::npos) << part;
  }
}

// The pile cap's keys with their defaults, the "code" keys it takes and what its cases answer.
TEST(CliTest, HelpListsThePileCapsKeysWithTheirDefaults) {
  const CliRun help = RunCli("", "--help");
  EXPECT_EQ(help.ExitCode, 0);
  std::vector<std::string> lines;
  std::istringstream stream(help.Output);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  // A key's row, as wide as the help's other tables (each code point one column there).
  const auto row = [&lines](const std::string& key, const std::string& tail) {
    for (const std::string& line : lines) {
      if (line.find(" " + key + " ") == std::string::npos || !line.ends_with(tail))
        continue;
      const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      EXPECT_LE(columns, 80) << line;
      return true;
    }
    return false;
  };
  EXPECT_TRUE(row("spacing", "required"));
  EXPECT_TRUE(row("thickness", "required"));
  EXPECT_TRUE(row("psi_c", "default 0.75"));
  EXPECT_TRUE(row("as", "default 0.12"));
  EXPECT_TRUE(row("concrete", "default C35"));
  EXPECT_TRUE(row("gamma_m", "default 18"));
  EXPECT_TRUE(row("mast", "required"));
  for (const char* part :
       {"\"pile_cap\" (桩基础)", "\"outcome\": \"checked\"", "Nl_resistance", "punching_corner"})
    EXPECT_NE(help.Output.find(part), std::string::npos) << part;
}

// The cross of the worked field values, without a load case: FH = 50 kN counts in every case but
// basic stability.
const Json kCrossFoundation = {{"shape", "cross"},
                               {"fields",
                                {{"b", "8"},
                                 {"a", "2"},
                                 {"h", "1.5"},
                                 {"PB", "200"},
                                 {"M", "2000"},
                                 {"FH", "50"},
                                 {"F1", "500"},
                                 {"F2", "60"},
                                 {"Fg", "1500"}}}};

TEST(CliAllCasesTest, EveryCaseAnswersAsItsOwnCalculationWould) {
  const CliRun run = RunCli(kCrossFoundation.dump() + "\n", "--all-cases");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  ASSERT_EQ(run.Lines.size(), 1u) << run.Output;
  const Json answer = Json::parse(run.Lines[0]);
  EXPECT_EQ(answer["outcome"], "cases");
  EXPECT_EQ(answer["governing"], (Json{{"stability", "storm"}, {"pressure", "dynamic"}}));
  EXPECT_EQ(answer["verdict"], "passed");
  const std::vector<std::pair<std::string, std::string>> cases = {{"basic", "基本稳定性"},
                                                                  {"dynamic", "动态稳定性"},
                                                                  {"storm", "暴风侵袭"},
                                                                  {"unloading", "突然卸载"},
                                                                  {"installation", "安装拆卸"}};
  ASSERT_EQ(answer["cases"].size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Json& entry = answer["cases"][i];
    EXPECT_EQ(entry["case"], cases[i].first);
    EXPECT_EQ(entry["caption"], cases[i].second);
    Json single = kCrossFoundation;
    single["case"] = cases[i].first;
    Json expected = AnswerTo(single);
    expected["case"] = cases[i].first;
    expected["caption"] = cases[i].second;
    EXPECT_EQ(entry, expected) << cases[i].first;
  }
  EXPECT_EQ(answer["cases"][0]["lines"][2], "c=3.242 m   q=166 kPa");
  EXPECT_EQ(answer["cases"][1]["lines"][2], "c=3.047 m   q=170 kPa");
}

TEST(CliAllCasesTest, LoadCaseOfTheLineIsIgnoredAndNoCaseGovernsWhereNoneReports) {
  Json foundation = kCrossFoundation;
  foundation["case"] = "no such case";
  foundation["fields"]["M"] = "0";
  foundation["fields"]["FH"] = "0";
  const CliRun run = RunCli(foundation.dump() + "\n", "--all-cases");
  ASSERT_EQ(run.Lines.size(), 1u) << run.Output;
  const Json answer = Json::parse(run.Lines[0]);
  EXPECT_EQ(answer["governing"], (Json{{"stability", nullptr}, {"pressure", nullptr}}));
  EXPECT_EQ(answer["verdict"], "incomplete");
  EXPECT_EQ(answer["cases"][4]["outcome"], "fault");
  // Without --all-cases the same line still needs a case that exists.
  EXPECT_EQ(AnswerTo(foundation)["outcome"], "error");
}

TEST(CliTextTest, AllCasesTableOfTheCrossExample) {
  const CliRun run = RunCli(kCrossFoundation.dump() + "\n", "--all-cases --format text");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output,
            "基础形式：十字形\n"
            "工况        e (m)  c (m)  q (kPa)  稳定性  地面压应力\n"
            "基本稳定性  0.954  3.242  166.15   通过    通过\n"
            "动态稳定性  0.997  3.047  170.06   通过    通过\n"
            "暴风侵袭    1.037  2.87   168.29   通过    通过\n"
            "突然卸载    1.037  2.87   168.29   通过    通过\n"
            "安装拆卸    1.037  2.87   168.29   通过    通过\n"
            "稳定性控制工况：暴风侵袭\n"
            "地面压应力控制工况：动态稳定性\n"
            "总结论：各工况稳定性及地面压应力校核均通过\n"
            "\n");
}

TEST(CliTextTest, SquareTableShowsBothDirectionsAndMessagesInPlaceOfNumbers) {
  const Json square = {{"shape", "square"},
                       {"fields",
                        {{"b", "5"},
                         {"h", "1.5"},
                         {"PB", "200"},
                         {"M", "1000"},
                         {"F1", "400"},
                         {"F2", "100"},
                         {"Fg", "440"}}}};
  const CliRun run = RunCli(square.dump() + "\n", "--all-cases --format=text");
  EXPECT_EQ(run.Output,
            "基础形式：方形\n"
            "工况        e (m)  0 度角 c (m)  q (kPa)  45度角 c (m)  q (kPa)  稳定性  地面压应力\n"
            "基本稳定性  1      2             88.89    1.845         112.68   通过    通过\n"
            "动态稳定性  水平载荷FH输入错误，请重新输入\n"
            "暴风侵袭    水平载荷FH输入错误，请重新输入\n"
            "突然卸载    水平载荷FH输入错误，请重新输入\n"
            "安装拆卸    水平载荷FH输入错误，请重新输入\n"
            "稳定性控制工况：基本稳定性\n"
            "地面压应力控制工况：基本稳定性\n"
            "总结论：部分工况未能计算，校核不完整\n"
            "\n");
}

TEST(CliTextTest, SingleCalculationsReadAsTheWindowShowsThem) {
  const std::string input =
      LoadedRequest("square", "1.0", "5").dump() + "\n" + LoadedRequest("square", "0", "5").dump() +
      "\n" + LoadedRequest("square", "2.6", "5").dump() + "\n" + "{\"shape\": \"\xff\"}\n";
  const CliRun run = RunCli(input, "--format text");
  EXPECT_EQ(run.ExitCode, 0);
  const std::string answers =
      "暴风侵袭\ne=1 m\n0 度角：c=2 m   q=88 kPa\n45度角：c=1.845 m   q=112 kPa\n"
      "结论：稳定性校核通过  地面压应力校核通过\n\n"
      // The error box appends a full stop to the fault's text.
      "Floating point division by zero.\n\n"
      "输入数据不合理，请重新输入\n\n";
  ASSERT_EQ(run.Output.substr(0, answers.size()), answers);
  // The reason quotes the broken byte; the text output carries U+FFFD in its place.
  const std::string error = run.Output.substr(answers.size());
  EXPECT_EQ(error.rfind("error: line 4: not valid JSON", 0), 0u) << error;
  EXPECT_NE(error.find("\uFFFD"), std::string::npos) << error;
  EXPECT_EQ(error.find('\xff'), std::string::npos) << error;
  EXPECT_TRUE(error.ends_with("\n\n")) << error;
}

TEST(CliTextTest, FormatMustBeKnown) {
  for (const char* arguments :
       {"--format xml", "--format", "--format=", "--all-cases --format html"}) {
    const CliRun run = RunCli("", arguments);
    EXPECT_EQ(run.ExitCode, 2) << arguments;
    EXPECT_NE(run.Output.find("--help"), std::string::npos) << arguments;
  }
}

// The cross with its loads per state, as a crane's maker gives them.
Json WithOwnLoads() {
  Json foundation = kCrossFoundation;
  foundation["cases"] = {{"storm", {{"M", "3200"}, {"FH", "90"}, {"F2", "0"}}},
                         {"basic", Json::object()},
                         {"dynamic", {{"M", "2100"}, {"FH", "45"}}}};
  return foundation;
}

TEST(CliOwnLoadsTest, EachListedCaseAnswersAsTheSingleCalculationOfItsMergedTexts) {
  const CliRun run = RunCli(WithOwnLoads().dump() + "\n", "--all-cases");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  ASSERT_EQ(run.Lines.size(), 1u) << run.Output;
  const Json answer = Json::parse(run.Lines[0]);
  // Only the listed cases, in the table's order whatever the order of the keys.
  const std::vector<std::pair<std::string, Json>> expected = {
      {"basic", Json::object()},
      {"dynamic", {{"M", "2100"}, {"FH", "45"}}},
      {"storm", {{"M", "3200"}, {"FH", "90"}, {"F2", "0"}}}};
  ASSERT_EQ(answer["cases"].size(), expected.size()) << run.Lines[0];
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, own] = expected[i];
    Json single = kCrossFoundation;
    single["case"] = name;
    single["fields"].update(own);
    Json entry = answer["cases"][i];
    EXPECT_EQ(entry["case"], name);
    // The texts it ran on: every field, the case's own over the shared ones.
    Json ranOn = entry["fields"];
    EXPECT_EQ(ranOn.size(), 10u);
    for (const auto& [key, text] : single["fields"].items())
      EXPECT_EQ(ranOn[key], text) << name << " " << key;
    EXPECT_EQ(ranOn["f"], "") << name;
    entry.erase("fields");
    entry.erase("case");
    entry.erase("caption");
    EXPECT_EQ(entry, AnswerTo(single)) << name;
  }
  // The storm's own moment governs both checks and fails the pressure: 267 kPa > 200 kPa.
  EXPECT_EQ(answer["governing"], (Json{{"stability", "storm"}, {"pressure", "storm"}}));
  EXPECT_EQ(answer["verdict"], "failed");
  EXPECT_EQ(answer["cases"][2]["lines"][2], "c=1.029 m   q=267 kPa");
}

TEST(CliOwnLoadsTest, WithoutALoadCaseListEntriesCarryNoTexts) {
  const CliRun run = RunCli(kCrossFoundation.dump() + "\n", "--all-cases");
  const Json answer = Json::parse(run.Lines.at(0));
  EXPECT_EQ(answer["cases"].size(), 5u);
  EXPECT_FALSE(answer["cases"][0].contains("fields"));
}

TEST(CliOwnLoadsTest, TextTableShowsEachCasesOwnLoads) {
  const CliRun run = RunCli(WithOwnLoads().dump() + "\n", "--all-cases --format text");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output,
            "基础形式：十字形\n"
            "工况        M (kN·m)  FH (kN)  F1 (kN)  F2 (kN)  Fv (kN)  e (m)  c (m)  q (kPa)  "
            "稳定性  地面压应力\n"
            "基本稳定性  2000      —        500      60       2096     0.954  3.242  166.15   "
            "通过    通过\n"
            "动态稳定性  2100      45       500      60       2081     1.041  2.852  175.63   "
            "通过    通过\n"
            "暴风侵袭    3200      90       500      0        2000     1.667  1.029  267.2    "
            "通过    未通过\n"
            "稳定性控制工况：暴风侵袭\n"
            "地面压应力控制工况：暴风侵袭\n"
            "总结论：校核未通过\n"
            "\n");
}

struct OwnLoadsError {
  std::string Name;
  Json Cases;
  std::string Arguments;
  std::string MessagePart;
};

class CliOwnLoadsErrorTest : public testing::TestWithParam<OwnLoadsError> {};

TEST_P(CliOwnLoadsErrorTest, NamesWhatIsWrong) {
  const OwnLoadsError& c = GetParam();
  Json foundation = kCrossFoundation;
  foundation["cases"] = c.Cases;
  const CliRun run = RunCli(foundation.dump() + "\n", c.Arguments);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  ASSERT_EQ(run.Lines.size(), 1u) << run.Output;
  const Json answer = Json::parse(run.Lines[0]);
  EXPECT_EQ(answer["outcome"], "error");
  EXPECT_NE(answer["message"].get<std::string>().find(c.MessagePart), std::string::npos)
      << answer["message"];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOwnLoadsErrorTest,
    testing::Values(OwnLoadsError{"unknown case",
                                  {{"windy", Json::object()}},
                                  "--all-cases",
                                  "unknown case \"windy\" in \"cases\""},
                    OwnLoadsError{"unknown field",
                                  {{"storm", {{"MM", "1"}}}},
                                  "--all-cases",
                                  "unknown field \"MM\" of case \"storm\""},
                    OwnLoadsError{"allowable pressure of a case",
                                  {{"basic", {{"PB", "1000"}, {"M", "2000"}}}},
                                  "--all-cases",
                                  "field \"PB\" of case \"basic\" is not a load"},
                    OwnLoadsError{"size of a case",
                                  {{"storm", {{"M", "3200"}, {"b", "9"}}}},
                                  "--all-cases",
                                  "field \"b\" of case \"storm\" is not a load"},
                    OwnLoadsError{"foundation weight of a case",
                                  {{"installation", {{"Fg", "0"}}}},
                                  "--all-cases",
                                  "field \"Fg\" of case \"installation\" is not a load"},
                    OwnLoadsError{"number instead of text",
                                  {{"storm", {{"M", 3200}}}},
                                  "--all-cases",
                                  "field \"M\" of case \"storm\" must be a string"},
                    OwnLoadsError{"case not an object",
                                  {{"storm", "3200"}},
                                  "--all-cases",
                                  "case \"storm\" must be an object"},
                    OwnLoadsError{"list not an object", Json::array({"storm"}), "--all-cases",
                                  "\"cases\" must be an object"},
                    OwnLoadsError{"single calculation",
                                  {{"storm", Json::object()}},
                                  "",
                                  "unknown key \"cases\""}),
    testing_support::ByCaseName());

// A project file written beside the test's temporary files.
std::filesystem::path WriteProjectFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("cranebase-cli-test-" + std::to_string(::getpid()) + name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CliProjectTest, DocumentIsAnsweredAsItsAllCasesLine) {
  Json document = WithOwnLoads();
  document["project"] = {{"name", "示例工程"}, {"crane", "QTZ80"}, {"date", "2026-12-17"}};
  // Any formatting: the document spreads over several lines.
  const std::filesystem::path file = WriteProjectFile(".json", document.dump(2));
  const CliRun project = RunCli("this is not read\n", "--project '" + file.string() + "'");
  std::filesystem::remove(file);
  const CliRun line = RunCli(WithOwnLoads().dump() + "\n", "--all-cases");
  EXPECT_EQ(project.ExitCode, 0) << project.Output;
  EXPECT_EQ(project.Output, line.Output);
}

TEST(CliProjectTest, TheWorkedExampleRuns) {
  const CliRun run = RunCli(
      "", std::string("--project '") + CRANEBASE_SOURCE_DIR + "/examples/cross_tower_crane.json'");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const Json answer = Json::parse(run.Lines.at(0));
  EXPECT_EQ(answer["outcome"], "cases");
  EXPECT_EQ(answer["cases"].size(), 4u);
}

// The examples checked by today's codes: each gives, through the batch tool, a sheet with every
// section of the code sheet in order, its states named, the base drawn, its conclusion and the
// GB/T 13752-92 check in the appendix; the answer is the one the line gives.
struct CodeExample {
  std::string Name;
  std::string File;
  std::size_t Cases = 0;
};

class CliCodeExampleTest : public testing::TestWithParam<CodeExample> {};

TEST_P(CliCodeExampleTest, SheetHoldsEverySectionInOrder) {
  const std::string example = std::string(CRANEBASE_SOURCE_DIR) + "/examples/" + GetParam().File;
  const std::filesystem::path html =
      std::filesystem::temp_directory_path() /
      ("cranebase-cli-test-" + std::to_string(::getpid()) + "-" + GetParam().File + ".html");
  std::filesystem::remove(html);
  const CliRun run = RunCli("", "--project '" + example + "' --sheet '" + html.string() + "'");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const Json answer = Json::parse(run.Lines.at(0));
  EXPECT_EQ(answer["outcome"], "cases");
  ASSERT_EQ(answer["cases"].size(), GetParam().Cases);
  std::ifstream in(html, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(html);
  std::size_t at = 0;
  for (const char* heading :
       {"<h2>一、编制依据</h2>", "<h2>二、基本参数</h2>", "<h2>三、各状态验算</h2>",
        "<h3>1、工作状态（基本稳定性）</h3>", "<h3>3、非工作状态（暴风侵袭）</h3>",
        "<h2>四、基础平面及剖面图</h2>", "<h2>五、结论</h2>", "地基承载力：",
        "<h2>附：按 GB/T 13752-92 的稳定性校核</h2>"}) {
    const std::size_t found = page.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading << " missing or out of order";
    at = found;
  }
  // Every report line of the answer stands in the appendix, after its heading.
  for (const Json& entry : answer["cases"]) {
    for (const Json& line : entry["lines"])
      EXPECT_NE(page.find(line.get<std::string>(), at), std::string::npos) << line;
  }
  EXPECT_NE(page.find("<sub>"), std::string::npos);
  EXPECT_EQ(page.find("_{"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CliCodeExampleTest,
    testing::Values(CodeExample{"square worked example", "square_tower_crane_code.json", 4},
                    CodeExample{"cross worked example", "cross_tower_crane_code.json", 4},
                    CodeExample{"circle", "circle_tower_crane_code.json", 4}),
    testing_support::ByCaseName{});

// Issue 27's worked example of a pile cap (examples/pile_cap_tower_crane.json): every check
// holds in both states, the horizontal one is not done without Rha, and the governing states
// follow from the hand calculation of tests/checks/pile_cap_test.cpp (the working state's larger
// Nk and Fl, the storm's moment everywhere else).
TEST(CliProjectTest, ThePileCapExampleRunsInEveryFormat) {
  const std::string example =
      std::string("--project '") + CRANEBASE_SOURCE_DIR + "/examples/pile_cap_tower_crane.json'";
  const CliRun run = RunCli("", example);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const Json answer = Json::parse(run.Lines.at(0));
  ASSERT_EQ(answer["cases"].size(), 2u);
  for (const Json& entry : answer["cases"]) {
    EXPECT_EQ(entry["outcome"], "checked");
    EXPECT_EQ(entry["piles"]["passed"], true);
    EXPECT_EQ(entry["piles"]["verdicts"]["horizontal"], nullptr);
  }
  // Nk,min = 487.2 − 2943/4.242641 = −206.4718 kN: the storm pulls the far pile.
  EXPECT_NEAR(answer["cases"][1]["piles"]["Nk_min"].get<double>(), -206.4718, 1e-3);
  EXPECT_EQ(answer["governing"]["bearing"], "basic");
  EXPECT_EQ(answer["governing"]["punching_mast"], "basic");
  EXPECT_EQ(answer["governing"]["bending"], "storm");
  EXPECT_EQ(answer["verdict"], "passed");

  const CliRun text = RunCli("", example + " --format text");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  EXPECT_EQ(text.Lines.at(0), "基础形式：桩基础");
  EXPECT_NE(text.Output.find("承台受弯控制工况：暴风侵袭（非工作状态）\n"), std::string::npos);
  EXPECT_NE(text.Output.find("总结论：各工况桩基础各项验算均满足"), std::string::npos);

  const std::filesystem::path sheet =
      std::filesystem::temp_directory_path() /
      ("cranebase-cli-test-" + std::to_string(::getpid()) + "-piles.html");
  const CliRun written = RunCli("", example + " --sheet '" + sheet.string() + "' --force");
  EXPECT_EQ(written.ExitCode, 0) << written.Output;
  std::ifstream file(sheet, std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(sheet);
  // The plan and the section of each case inline, with the steps' verdicts.
  EXPECT_EQ(std::count(html.begin(), html.end(), '\0'), 0);
  std::size_t figures = 0;
  for (std::size_t at = html.find("<figure>"); at != std::string::npos;
       at = html.find("<figure>", at + 1))
    ++figures;
  EXPECT_EQ(figures, 4u);
  EXPECT_NE(html.find("|Nk,min| = 206.5 kN ≤ Tuk/2 + Gp = 763.6 kN，满足"), std::string::npos);
}

// Bad input computes nothing and writes no file: one error that names the key, status 3.
TEST(CliProjectTest, APileCapWithBadPilesWritesNoSheet) {
  std::ifstream example(std::string(CRANEBASE_SOURCE_DIR) + "/examples/pile_cap_tower_crane.json");
  Json document = Json::parse(example);
  // s = 2 m < 3d = 2.1 m.
  document["piles"]["spacing"] = "2";
  const std::filesystem::path file = WriteProjectFile("-piles.json", document.dump());
  const std::filesystem::path sheet =
      std::filesystem::temp_directory_path() /
      ("cranebase-cli-test-" + std::to_string(::getpid()) + "-bad-piles.pdf");
  const CliRun run =
      RunCli("", "--project '" + file.string() + "' --sheet '" + sheet.string() + "'");
  std::filesystem::remove(file);
  EXPECT_EQ(run.ExitCode, 3) << run.Output;
  EXPECT_FALSE(std::filesystem::exists(sheet));
  ASSERT_FALSE(run.Lines.empty());
  const Json answer = Json::parse(run.Lines[0]);
  EXPECT_EQ(answer["outcome"], "error");
  EXPECT_EQ(answer["message"], file.string() +
                                   ": \"piles\": \"spacing\" must be at least 3d = 2.1 m "
                                   "(JGJ 94-2008 3.3.3), not \"2\"");
}

TEST(CliProjectTest, BrokenDocumentNamesFileLineAndColumnAndWritesNothing) {
  const std::filesystem::path file =
      WriteProjectFile("-broken.json", "{\n  \"shape\": \"cross\",\n  \"fields\": {\"b\": 8\n");
  const std::filesystem::path sheet =
      std::filesystem::temp_directory_path() /
      ("cranebase-cli-test-" + std::to_string(::getpid()) + "-broken.pdf");
  const CliRun run =
      RunCli("", "--project '" + file.string() + "' --sheet '" + sheet.string() + "'");
  std::filesystem::remove(file);
  // No calculation, so the requested sheet is not written: status 3, as for any input.
  EXPECT_EQ(run.ExitCode, 3) << run.Output;
  EXPECT_FALSE(std::filesystem::exists(sheet));
  ASSERT_FALSE(run.Lines.empty());
  const Json answer = Json::parse(run.Lines[0]);
  EXPECT_EQ(answer["outcome"], "error");
  const std::string message = answer["message"];
  EXPECT_EQ(message.rfind(file.string() + ": not valid JSON: parse error at line 4, column 1", 0),
            0u)
      << message;
}

TEST(CliProjectTest, UnreadableDocumentNamesTheKey) {
  const std::filesystem::path file =
      WriteProjectFile("-key.json", R"({"shape": "cross", "project": {"author": "x"}})");
  const CliRun run = RunCli("", "--project '" + file.string() + "'");
  std::filesystem::remove(file);
  EXPECT_EQ(run.ExitCode, 0);
  const Json answer = Json::parse(run.Lines.at(0));
  EXPECT_EQ(answer["outcome"], "error");
  EXPECT_NE(answer["message"].get<std::string>().find(file.string() + ": unknown key \"author\""),
            std::string::npos)
      << answer["message"];
}

TEST(CliProjectTest, MissingFileIsNamedAndNothingIsAnswered) {
  const CliRun run = RunCli("", "--project /nonexistent/project.json");
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Output.find("/nonexistent/project.json"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("\"outcome\""), std::string::npos) << run.Output;
}

// A program that feeds the tool one line at a time gets each answer before it sends the next.
TEST(CliInteractiveTest, EachAnswerComesBeforeTheNextLineIsSent) {
  int toTool[2];
  int fromTool[2];
  ASSERT_EQ(pipe(toTool), 0);
  ASSERT_EQ(pipe(fromTool), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(toTool[0], STDIN_FILENO);
    dup2(fromTool[1], STDOUT_FILENO);
    close(toTool[1]);
    close(fromTool[0]);
    execl(CRANEBASE_CLI, CRANEBASE_CLI, "--decimal-separator", ".", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toTool[0]);
  close(fromTool[1]);
  std::string received;
  for (int i = 0; i < 3; ++i) {
    const std::string line = LoadedRequest("square", "1.0", "5").dump() + "\n";
    ASSERT_EQ(write(toTool[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // Waits for the answer while the tool's input stays open; a tool that held its answers
    // until the end of its input would never send one.
    std::size_t answers = 0;
    while (answers <= static_cast<std::size_t>(i)) {
      pollfd ready{fromTool[0], POLLIN, 0};
      ASSERT_EQ(poll(&ready, 1, 20000), 1) << "no answer to line " << i + 1;
      char buffer[4096];
      const ssize_t count = read(fromTool[0], buffer, sizeof buffer);
      ASSERT_GT(count, 0);
      received.append(buffer, static_cast<std::size_t>(count));
      answers = static_cast<std::size_t>(std::count(received.begin(), received.end(), '\n'));
    }
  }
  close(toTool[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(fromTool[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), 3);
}

}  // namespace
}  // namespace cranebase
