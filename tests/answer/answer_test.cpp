// Answering a line or a document as any front end asks: the options, the decimal separator passed
// in, the errors that name the line or the file, and the answers read back against the case rows
// they were written from.
#include "answer/answer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/text_output.h"
#include "compute/check_list.h"
#include "support/case_name.h"

namespace cranebase::answer {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::PrintTo;

const char* const kSquare =
    R"({"shape": "square", "case": "dynamic", "fields": {"b": "5", "h": "1.5", "PB": "200", )"
    R"("M": "1000", "FH": "20", "F1": "400", "F2": "100", "Fg": "440"}})";

const char* const kSquareComma =
    R"({"shape": "square", "case": "dynamic", "fields": {"b": "5", "h": "1,5", "PB": "200", )"
    R"("M": "1000", "FH": "20", "F1": "400", "F2": "100", "Fg": "440"}})";

const char* const kCrossOwnLoads =
    R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", "PB": "200", "M": "2000", )"
    R"("FH": "50", "F1": "500", "F2": "60", "Fg": "1500"}, "cases": {"basic": {}, )"
    R"("dynamic": {"M": "2100", "FH": "45"}, "storm": {"M": "3200", "FH": "90", "F2": "0"}}})";

TAnswerOptions Options(bool allCases, TAnswerFormat format, const std::string& separator = ".") {
  TAnswerOptions options;
  options.AllCases = allCases;
  options.Format = format;
  options.DecimalSeparator = separator;
  return options;
}

TEST(AnswerLineTest, TheSeparatorPassedInReadsTheFieldsAndWritesTheReport) {
  std::string comma;
  const auto calculated =
      AnswerLine(comma, kSquareComma, 1, Options(false, TAnswerFormat::afJson, ","));
  ASSERT_TRUE(calculated);
  const Json answer = Json::parse(comma);
  ASSERT_EQ(answer["outcome"], "report") << comma;
  // e = (20·1.5 + 1000)/(1.35·100 + 400 + 440) m, written with the comma as the window would.
  EXPECT_EQ(answer["lines"][1], "e=1,056 m");

  // The same line under the full stop: h is not a number there.
  std::string fullStop;
  AnswerLine(fullStop, kSquareComma, 1, Options(false, TAnswerFormat::afJson));
  EXPECT_EQ(Json::parse(fullStop)["message"], "外形尺寸h输入错误，请重新输入");
  // And the full stop's line answers the same numbers.
  std::string plain;
  AnswerLine(plain, kSquare, 1, Options(false, TAnswerFormat::afJson));
  EXPECT_EQ(Json::parse(plain)["values"], answer["values"]);
}

struct ErrorCase {
  std::string Name;
  std::string Line;
  TAnswerFormat Format;
  std::string Answer;
};

class AnswerErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(AnswerErrorTest, NamesTheLineAndCalculatesNothing) {
  std::string out;
  EXPECT_FALSE(AnswerLine(out, GetParam().Line, 7, Options(true, GetParam().Format)));
  EXPECT_EQ(out, GetParam().Answer);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerErrorTest,
    testing::Values(
        ErrorCase{"unknown shape as JSON", R"({"shape": "hexagon"})", TAnswerFormat::afJson,
                  "{\"outcome\":\"error\",\"message\":\"line 7: unknown shape "
                  "\\\"hexagon\\\" (one of \\\"ballast\\\", \\\"circular\\\", "
                  "\\\"cross\\\", \\\"square\\\")\"}\n"},
        ErrorCase{"foundation value in a case as text",
                  R"({"shape": "square", "cases": {"storm": {"b": "6"}}})", TAnswerFormat::afText,
                  "error: line 7: field \"b\" of case \"storm\" is not a load: a case gives only "
                  "M, FH, F1, F2; \"b\" belongs in \"fields\"\n\n"}),
    testing_support::ByCaseName());

TEST(AnswerDocumentTest, AnsweredAsItsAllCasesLineAndRefusedWithItsName) {
  std::string line;
  AnswerLine(line, kCrossOwnLoads, 1, Options(true, TAnswerFormat::afJson));
  std::string document;
  // Any formatting: the same document over several lines, read as a project.
  std::string spread = kCrossOwnLoads;
  for (std::size_t at = 0; (at = spread.find(", ", at)) != std::string::npos; at += 3)
    spread.replace(at, 2, ",\n ");
  ASSERT_TRUE(
      AnswerDocument(document, spread, "cross.json", Options(false, TAnswerFormat::afJson)));
  EXPECT_EQ(document, line);

  std::string refused;
  EXPECT_FALSE(AnswerDocument(refused, "{\"shape\": ", "broken.json",
                              Options(false, TAnswerFormat::afText)));
  EXPECT_TRUE(refused.starts_with("error: broken.json: not valid JSON: ")) << refused;
  EXPECT_TRUE(refused.ends_with("\n\n"));
}

// The JSON answer holds the row's values at full precision under their keys, in the report's
// order of directions.
TEST(AnswerJsonTest, ValuesAreTheCaseRowsValues) {
  std::string out;
  const auto calculated = AnswerLine(out, kCrossOwnLoads, 1, Options(true, TAnswerFormat::afJson));
  ASSERT_TRUE(calculated);
  const auto& all = std::get<TAllCasesResult>(calculated->Results);
  const Json answer = Json::parse(out);
  ASSERT_EQ(answer["cases"].size(), all.Cases.size());
  for (std::size_t i = 0; i < all.Cases.size(); ++i) {
    const TCaseRow& row = all.Cases[i];
    const Json& values = answer["cases"][i]["values"];
    EXPECT_EQ(values["Fv"].get<double>(), *row.Loads.front().Value);
    EXPECT_EQ(values["e"].get<double>(), *row.Loads.back().Value);
    for (const TCheckRow& check : row.Checks) {
      for (const TShownValue& value : check.Values) {
        if (value.Shows(siAnswer))
          EXPECT_EQ(values[value.Key].get<double>(), *value.Value) << value.Key;
        else
          EXPECT_FALSE(values.contains(value.Key)) << value.Key;
      }
    }
    EXPECT_EQ(answer["cases"][i]["lines"].get<std::vector<std::string>>(), row.Result.Lines);
  }
  EXPECT_EQ(answer["governing"]["stability"], "storm");
  EXPECT_EQ(answer["governing"]["pressure"], "storm");
}

// One line of a text table split at its runs of two or more blanks.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') {
      if (!cell.empty())
        cells.push_back(cell);
      cell.clear();
      while (i + 1 < line.size() && line[i + 1] == ' ')
        ++i;
    } else {
      cell += line[i];
    }
  }
  if (!cell.empty())
    cells.push_back(cell);
  return cells;
}

// The text table shows each case's row: its loads as typed, Fv, e, c and q per direction and the
// verdicts, as the row shows them.
TEST(AnswerTextTest, TableRowsAreTheCaseRows) {
  const std::string square =
      R"({"shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "200", "M": "1000", )"
      R"("FH": "20", "F1": "400", "F2": "100", "Fg": "440"}, "cases": {"basic": {"M": "2000"}, )"
      R"("storm": {"M": "1200"}}})";
  std::string out;
  const auto calculated = AnswerLine(out, square, 1, Options(true, TAnswerFormat::afText));
  ASSERT_TRUE(calculated);
  const auto& all = std::get<TAllCasesResult>(calculated->Results);
  std::istringstream lines(out);
  std::vector<std::vector<std::string>> table;
  for (std::string line; std::getline(lines, line);)
    table.push_back(Cells(line));
  ASSERT_GE(table.size(), 2 + all.Cases.size());
  EXPECT_EQ(table[0], std::vector<std::string>{"基础形式：方形"});
  EXPECT_EQ(table[1],
            (std::vector<std::string>{"工况", "M (kN·m)", "FH (kN)", "F1 (kN)", "F2 (kN)",
                                      "Fv (kN)", "e (m)", "0 度角 c (m)", "q (kPa)", "45度角 c (m)",
                                      "q (kPa)", "稳定性", "地面压应力"}));
  for (std::size_t i = 0; i < all.Cases.size(); ++i) {
    const TCaseRow& row = all.Cases[i];
    const std::vector<std::string>& cells = table[2 + i];
    std::vector<std::string> expected = {LoadCaseInfo(row.Result.LoadCase).Caption};
    for (const TFieldIndex field : kCaseLoadFields) {
      expected.push_back(
          FieldIsRead(field, row.Shape, row.Result.LoadCase) ? row.Result.Texts[field] : "—");
    }
    for (const TShownValue& load : row.Loads)
      expected.push_back(load.Text);
    const TCheckRow& stability = *row.Check("stability");
    const TCheckRow& pressure = *row.Check("pressure");
    for (std::size_t d = 0; d < row.Directions.size(); ++d) {
      expected.push_back(stability.Values[d].Text);
      expected.push_back(pressure.Values[d].Text);
    }
    expected.push_back(stability.VerdictText);
    expected.push_back(pressure.VerdictText);
    EXPECT_EQ(cells, expected);
  }
  // Basic stability's own M puts its resultant past the centre: it fails and governs.
  EXPECT_NE(out.find("稳定性控制工况：基本稳定性"), std::string::npos) << out;
}

// Where the resultant leaves the base, the window's message stays the design's, and the JSON
// answer with it; the text table shows the case failing stability, with the bound it crossed, and
// a verdict on input that describes no real foundation carries the warning beside it.
TEST(AnswerTextTest, OverturnedAndNonPhysicalCasesSayWhy) {
  const std::string square =
      R"({"shape": "square", "fields": {"b": "5", "h": "1", "PB": "200", "M": "1000", "FH": "0", )"
      R"("F1": "1500", "F2": "0", "Fg": "-500"}, "cases": {"basic": {}, "storm": {"M": "2600", )"
      R"("F1": "1000"}}})";
  std::string text;
  ASSERT_TRUE(AnswerLine(text, square, 1, Options(true, TAnswerFormat::afText)));
  std::istringstream lines(text);
  std::vector<std::vector<std::string>> table;
  for (std::string line; std::getline(lines, line);)
    table.push_back(Cells(line));
  ASSERT_GE(table.size(), 4u);
  // Basic stability: Fv = 1000 kN, e = 1 m, reported and passed, on a negative Fg.
  EXPECT_EQ(table[2].size(), 14u);
  EXPECT_EQ(table[2].back(), "输入含负的基础重量 Fg，结果无物理意义");
  // Storm attack: Fv = 500 kN, e = 2600/500 m = 5.2 m beyond b/2.
  EXPECT_EQ(table[3],
            (std::vector<std::string>{"暴风侵袭", "2600", "0", "1000", "0", "500", "5.2", "—", "—",
                                      "—", "—", "未通过", "—",
                                      "倾覆：合力作用点超出基础边缘（e = 5.2 m ≥ b/2 = 2.5 m）；"
                                      "输入含负的基础重量 Fg，结果无物理意义"}));

  std::string json;
  AnswerLine(json, square, 1, Options(true, TAnswerFormat::afJson));
  const Json answer = Json::parse(json);
  EXPECT_EQ(answer["cases"][1]["outcome"], "message");
  EXPECT_EQ(answer["cases"][1]["message"], "输入数据不合理，请重新输入");
  EXPECT_EQ(answer["verdict"], "failed");
}

}  // namespace
}  // namespace cranebase::answer
