// The web page's calls: what the page lays out must be what the window and the batch tool give.
#include "web/page_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compute/case_row.h"
#include "compute/compute.h"
#include "content/geometry.h"
#include "content/sheet_content.h"
#include "core/fields.h"
#include "core/window_texts.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::PrintTo;

// The request as the page sends it, with every value as text. It holds the same seven numbers as
// SquareTexts, so the two have to change together: the tests compare what PageCalculate makes of
// this line with what RunCase makes of those texts. FH is left out because basic stability does
// not read it.
constexpr const char* kSquareLine =
    R"({"shape": "square", "case": "basic", "fields": {"b": "5", "h": "1.5", "PB": "200", )"
    R"("M": "1000", "F1": "400", "F2": "100", "Fg": "440"}})";

// The twin of kSquareLine for direct calls to the calculation. The keys map by position in the
// project's field list: F1 is fiSelfWeight, F2 is fiMaxLiftLoad and Fg is fiFoundationWeight.
// Fields not set here keep the default of TFieldTexts.
TFieldTexts SquareTexts() {
  TFieldTexts texts;
  texts[fiSizeB] = "5";
  texts[fiSizeH] = "1.5";
  texts[fiAllowablePressure] = "200";
  texts[fiMoment] = "1000";
  texts[fiSelfWeight] = "400";
  texts[fiMaxLiftLoad] = "100";
  texts[fiFoundationWeight] = "440";
  return texts;
}

// Compares the JSON tables with the C++ tables they are built from, so a field added or renamed on
// one side alone shows up here. A few fixed entries are pinned by value as well, to catch a change
// made to both sides at once.
TEST(PageTables, FieldsCarryTheTableTextsAndTheWindowsKeyboardOrder) {
  const Json tables = Json::parse(web::PageTables());
  // The size has to be asserted before the loop: indexing a const Json array past its end is
  // undefined, and ASSERT leaves the test first.
  ASSERT_EQ(tables["fields"].size(), static_cast<std::size_t>(kFieldCount));
  for (const TFieldDescription& field : Fields()) {
    // The enum value serves as the array index, which also checks that the page gets the fields in
    // enum order. Sorting the JSON differently would break this even if each entry were right.
    const Json& shown = tables["fields"][static_cast<std::size_t>(field.Field)];
    EXPECT_EQ(shown["key"], field.Key);
    EXPECT_EQ(shown["name"], field.Naming.Name);
    EXPECT_EQ(shown["unit"], field.Unit);
    // Help may be a null pointer, which cannot be compared as a string, so a literal takes its
    // place.
    EXPECT_EQ(shown["help"], field.Help != nullptr ? field.Help : "");
  }
  // The circle calls b its diameter d.
  EXPECT_EQ(tables["shapes"][1]["names"]["b"]["symbol"], "d");
  ASSERT_EQ(tables["tabOrder"].size(), kTabOrder.size());
  // An entry of the order is either a stop, such as a button, or a field. The two kinds use
  // different keys, so the page can tell them apart without a list of names.
  EXPECT_EQ(tables["tabOrder"][0]["stop"], "compute");
  EXPECT_EQ(tables["tabOrder"][3]["field"], "PB");
  EXPECT_EQ(tables["texts"]["compute"], kComputeCaption);
  // Basic stability reads no FH.
  const Json& basic = tables["reads"]["square"]["basic"];
  // The entry under "reads" is a plain array of field keys, and reaching its end means that the
  // key is absent.
  EXPECT_EQ(std::find(basic.begin(), basic.end(), "FH"), basic.end());
}

// Runs the same square twice, once through the JSON call and once through RunCase, and expects the
// same report lines. After that it checks that the sheet in the same answer repeats those lines
// and carries the finished drawing.
TEST(PageCalculate, ReportIsTheWindowsWithItsSheetAndDrawings) {
  const Json answer = Json::parse(web::PageCalculate(kSquareLine));
  const TCaseResult expected =
      RunCase(SquareTexts(), TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  EXPECT_EQ(answer["outcome"], "report");
  // True means that the previous report gives way to this one. The PageMessage rows expect false,
  // as no report began there.
  EXPECT_TRUE(answer["cleared"].get<bool>());
  EXPECT_EQ(answer["lines"].get<std::vector<std::string>>(), expected.Lines);
  // The comparison above would also pass with two empty lists; the fixed count of 5 rules that
  // out.
  EXPECT_EQ(answer["lines"].size(), 5u);
  // The sheet's report block holds the same lines; the square has a drawing of two directions.
  bool reported = false;
  // The loop proves nothing if no block has the kind "report", so the flag is checked after it.
  for (const Json& block : answer["sheet"]["blocks"]) {
    if (block["kind"] == "report") {
      reported = true;
      EXPECT_EQ(block["texts"].get<std::vector<std::string>>(), expected.Lines);
    }
  }
  EXPECT_TRUE(reported);
  // One drawing holds both directions of the square, so the count is 1 and not 2. The assertion
  // also guards the index on the next line.
  ASSERT_EQ(answer["sheet"]["drawings"].size(), 1u);
  const std::string svg = answer["sheet"]["drawings"][0];
  EXPECT_TRUE(svg.starts_with("<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>"));
  // The caption is searched with the end of its opening tag and its closing tag, so it has to be
  // the whole content of a text element and not part of a longer one.
  EXPECT_NE(svg.find(">0°方向（平行于边）</text>"), std::string::npos);
  EXPECT_NE(svg.find(">45°方向（沿对角线）</text>"), std::string::npos);
}

// Takes the position of the zero line from the figure built by sheet::DrawingFigure and looks for
// the same number in the SVG text. The first direction of the only case is used, which is also the
// first one the search meets in the drawing.
TEST(PageCalculate, ZeroLineStandsWhereTheDesktopDrawsIt) {
  const TCaseRow row =
      RunCaseRow(SquareTexts(), TFoundationShape::shpSquare, TLoadCase::lcBasicStability);
  const sheet::TSheetContent content = sheet::SheetOfCase(row);
  const sheet::TDrawingFigure figure =
      sheet::DrawingFigure(content.Cases.at(0).Directions.at(0).Geometry);
  // ZeroX is optional, and the comparison at the end dereferences it, so the test has to stop here
  // if there is none.
  ASSERT_TRUE(figure.ZeroX.has_value());
  const std::string svg = Json::parse(web::PageCalculate(kSquareLine))["sheet"]["drawings"][0];
  const std::size_t line = svg.find("class=\"zero\"");
  ASSERT_NE(line, std::string::npos);
  // The search starts at the class attribute, so x1 has to come after class within the element. If
  // the writer put x1 first, this would find the x1 of a later line or nothing.
  const std::size_t x1 = svg.find("x1=\"", line);
  ASSERT_NE(x1, std::string::npos);
  // The offset 4 skips the characters x1=" and strtod then reads up to the closing quote. The
  // tolerance 0.005 leaves room for a coordinate rounded to two decimals.
  EXPECT_NEAR(std::strtod(svg.c_str() + x1 + 4, nullptr), *figure.ZeroX, 0.005);
}

// One request that gives no report, with the answer expected for it. Outcome separates a refused
// input ("message") from a calculation that broke off ("fault"). Field is the key and not the
// label: the circle's message speaks of d while Field stays "b".
struct TMessageCase {
  const char* Name;
  const char* Request;
  const char* Outcome;
  const char* Message;
  const char* Field;  // null: none
  bool Cleared;
};

class PageMessage : public testing::TestWithParam<TMessageCase> {};

// Each row's message is compared in full, so a change of wording in the window's texts has to be
// repeated in the table.
TEST_P(PageMessage, IsTheWindowsAndLeavesTheLastReportUnlessAReportBegan) {
  const TMessageCase& c = GetParam();
  const Json answer = Json::parse(web::PageCalculate(c.Request));
  EXPECT_EQ(answer["outcome"], c.Outcome);
  EXPECT_EQ(answer["message"], c.Message);
  EXPECT_EQ(answer["cleared"].get<bool>(), c.Cleared);
  // The answer has to carry "field" even when there is nothing to point to, because a const Json
  // must not be indexed with a missing key. The value is then JSON null.
  if (c.Field != nullptr)
    EXPECT_EQ(answer["field"], c.Field);
  else
    EXPECT_TRUE(answer["field"].is_null());
  EXPECT_FALSE(answer.contains("sheet"));
}

// The two faults differ in their cause. With F1 = 0 and Fg = 0 the vertical force is 0 + 0 = 0 and
// the focus goes to F1; with b = 0 the weights are sound, but there is no base area and the focus
// goes to b. The ballast row names no field, since the refusal concerns the shape and not one
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMessage,
    testing::Values(
        TMessageCase{"bad side",
                     R"({"shape": "square", "case": "basic", "fields": {"b": "5m", "h": "1.5"}})",
                     "message", "外形尺寸b输入错误，请重新输入", "b", false},
        TMessageCase{"circle calls it d",
                     R"({"shape": "circular", "case": "basic", "fields": {"b": ""}})", "message",
                     "外形尺寸d输入错误，请重新输入", "b", false},
        TMessageCase{"ballast",
                     R"({"shape": "ballast", "case": "basic", "fields": {"b": "5", "h": "1",
                        "a": "1", "f": "1", "PB": "200", "M": "1", "F1": "1", "F2": "1",
                        "Fg": "1"}})",
                     "message", kBallastRefused, nullptr, false},
        // The fault said in Chinese with the input that causes it, the design's text after it.
        TMessageCase{"zero weights fault",
                     R"({"shape": "square", "case": "storm", "fields": {"b": "5", "h": "1.5",
                        "PB": "200", "M": "1000", "FH": "0", "F1": "0", "F2": "0",
                        "Fg": "0"}})",
                     "fault",
                     "计算中出现除以零：竖向力合计为零（Fv = F1 + Fg = 0），偏心距 e = M/Fv "
                     "无法计算，请检查 F1、Fg（Floating point division by zero.）",
                     "F1", false},
        TMessageCase{"zero side fault",
                     R"({"shape": "square", "case": "basic", "fields": {"b": "0", "h": "1.5",
                        "PB": "200", "M": "1000", "F1": "400", "F2": "100", "Fg": "440"}})",
                     "fault",
                     "计算中出现除以零：边长 b = 0 m，不大于零，基础底面没有受压面积，请检查边长 "
                     "b（Floating point division by zero.）",
                     "b", false},
        // A Chinese input method's full-width mode: digits and point of U+FF10 … U+FF19, U+FF0E.
        TMessageCase{"full-width digits",
                     R"({"shape": "square", "case": "basic", "fields": {"b": "５．５"}})",
                     "message",
                     "外形尺寸b输入错误，请重新输入；输入含全角字符，请改用半角数字和小数点（如 "
                     "1.5，而不是 １．５）",
                     "b", false},
        TMessageCase{"ideographic full stop as the point",
                     R"({"shape": "square", "case": "basic", "fields": {"b": "5", "h": "1。5"}})",
                     "message",
                     "外形尺寸h输入错误，请重新输入；输入含全角字符，请改用半角数字和小数点（如 "
                     "1.5，而不是 １．５）",
                     "h", false},
        // A letter is no full-width slip: the window's message alone.
        TMessageCase{"a unit typed after the number",
                     R"({"shape": "square", "case": "basic", "fields": {"b": "5 米"}})", "message",
                     "外形尺寸b输入错误，请重新输入", "b", false}),
    testing_support::ByCaseName());

// Input that the calculation reports on, although it describes no real foundation: the page shows
// the row's warnings beside the report.
struct TWarningCase {
  const char* Name;
  const char* Field;  // of the square example, changed
  const char* Text;
  // Compared as a whole and in order; an empty list means that the answer must hold no warning.
  std::vector<std::string> Warnings;
};

class PageWarnings : public testing::TestWithParam<TWarningCase> {};

// Changes one field of the square example and leaves the other six as they are, so a warning can
// come only from the changed value. The outcome has to remain "report": a warning does not stop
// the calculation.
TEST_P(PageWarnings, StandBesideTheReport) {
  const TWarningCase& c = GetParam();
  Json request = Json::parse(kSquareLine);
  request["fields"][c.Field] = c.Text;
  const Json answer = Json::parse(web::PageCalculate(request.dump()));
  EXPECT_EQ(answer["outcome"], "report");
  EXPECT_EQ(answer["warnings"].get<std::vector<std::string>>(), c.Warnings);
}

// The first row sets b to the value it already has, which shows that the unchanged example gives
// no warning. In the last row 1000 m is above the limit of 30 m named in the text, and the message
// quotes the entered number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageWarnings,
    testing::Values(
        TWarningCase{"in order", "b", "5", {}},
        TWarningCase{"negative height", "h", "-1.4", {"输入的基础高度 h 不大于零，结果无物理意义"}},
        TWarningCase{"negative allowable pressure",
                     "PB",
                     "-200",
                     {"输入的地面许用应力 [PB] 不大于零，结果无物理意义"}},
        TWarningCase{"side of a kilometre",
                     "b",
                     "1000",
                     {"输入的边长 b = 1000 m 大于 30 m，远超塔机基础的尺寸，请核对单位"}}),
    testing_support::ByCaseName());

// The particulars travel as a second JSON text beside the request. The name and the crane go into
// the header block with their captions, while the designer is the first entry of the last block,
// without a caption.
TEST(PageCalculate, SheetIsHeadedWithTheParticulars) {
  const Json answer = Json::parse(web::PageCalculate(
      kSquareLine, R"({"name": "某住宅楼", "crane": "QTZ80", "designer": "张三"})"));
  ASSERT_EQ(answer["outcome"], "report");
  const Json& header = answer["sheet"]["blocks"][1];
  ASSERT_EQ(header["kind"], "header");
  const auto texts = header["texts"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "工程名称：某住宅楼"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "塔机型号：QTZ80"), texts.end());
  EXPECT_EQ(answer["sheet"]["blocks"].back()["texts"][0], "张三");
  // An array is valid JSON but not an object of particulars. The whole call is then refused,
  // although the calculation input is good, with an outcome of its own and not "message".
  EXPECT_EQ(Json::parse(web::PageCalculate(kSquareLine, "[]"))["outcome"], "refused");
}

// The loads under "fields" are shared, and a case overrides only what it lists. The storm
// therefore runs with M 3200, FH 90 and F2 0 of its own and with the shared F1 500 and Fg 1500;
// basic overrides nothing.
constexpr const char* kCrossProject =
    R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", "PB": "200", "M": "2000",
        "FH": "50", "F1": "500", "F2": "60", "Fg": "1500"},
        "cases": {"basic": {}, "dynamic": {"M": "2100", "FH": "45"},
                  "storm": {"M": "3200", "FH": "90", "F2": "0"}}})";

// Reads the storm row, whose numbers show whether the overrides arrived: (3200 + 90·1.5)/(500 +
// 1500) = 1.6675 agrees with the e shown, while the shared loads would give (2000 + 50·1.5)/2000 =
// 1.0375.
TEST(PageAllCases, RowsCarryEachCasesOwnResultsAndTheGoverningCases) {
  const Json answer = Json::parse(web::PageAllCases(kCrossProject));
  ASSERT_EQ(answer["outcome"], "cases");
  ASSERT_EQ(answer["rows"].size(), 3u);
  const Json& storm = answer["rows"][2];
  EXPECT_EQ(storm["case"], "storm");
  const Json& columns = answer["columns"];
  // The cells have no keys of their own; cell i belongs to column i. A key that no column has
  // returns a marker text, so the comparison fails with a readable value and the test goes on.
  const auto cell = [&](const Json& row, const std::string& key) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i]["key"] == key)
        return row["cells"][i].get<std::string>();
    }
    return std::string("(no column)");
  };
  EXPECT_EQ(cell(storm, "e"), "1.667");
  EXPECT_EQ(cell(storm, "c"), "1.029");
  // 267.2 kPa to 0.01 kPa (the report line truncates it to 267).
  EXPECT_EQ(cell(storm, "q"), "267.2");
  // The pressure of 267.2 kPa is above the allowable 200 kPa of the document. This one failed
  // check is enough to make the verdict of the whole answer "failed" below.
  EXPECT_EQ(cell(storm, "verdict:pressure"), "未通过");
  EXPECT_TRUE(storm["governs"].get<bool>());
  EXPECT_EQ(answer["verdictKind"], "failed");
  EXPECT_EQ(answer["governing"][0], "稳定性控制工况：暴风侵袭");
  // The project has no "code" object, and the answer says so with null instead of dropping the
  // key.
  EXPECT_TRUE(answer["code"].is_null());
}

// The message starts with the caption of the case, since the same load can be typed once for each
// case, and the focus needs the case and the field together to find the cell.
TEST(PageAllCases, ALoadThatIsNoNumberIsNamedWithItsCase) {
  std::string project = kCrossProject;
  // The 6 characters are the number with its two quotes, and a letter o replaces the first zero.
  // The text "3200" occurs only in the storm's M, so the other cases stay valid.
  project.replace(project.find("\"3200\""), 6, "\"32o0\"");
  const Json answer = Json::parse(web::PageAllCases(project));
  EXPECT_EQ(answer["outcome"], "message");
  EXPECT_EQ(answer["message"], "暴风侵袭：弯矩M输入错误，请重新输入");
  EXPECT_EQ(answer["focus"]["case"], "storm");
  EXPECT_EQ(answer["focus"]["field"], "M");
}

// A value of the current codes named as the page labels it, never by its key in the document.
TEST(PageAllCases, ACodeValueIsNamedAsItsLabel) {
  std::string project = kCrossProject;
  // The last brace closes the document. Replacing it with a new member and a fresh closing brace
  // adds "code" without writing the project out again. Both depth and mast are left out, and the
  // message names depth.
  project.replace(project.rfind('}'), 1, R"(, "code": {"fak": "180", "soil": "clay"}})");
  const Json answer = Json::parse(web::PageAllCases(project));
  EXPECT_EQ(answer["outcome"], "message");
  EXPECT_EQ(answer["message"], "现行规范验算参数 基础埋置深度 d 未填写");
  EXPECT_EQ(answer["focus"]["code"], "depth");
  const Json tables = Json::parse(web::PageTables());
  std::map<std::string, std::string> captions;
  // Collects the captions by key so that they can be held against the message: it uses the caption
  // "基础埋置深度 d (m)" without its unit.
  for (const Json& key : tables["code"]["keys"])
    captions[key["name"]] = key["caption"];
  EXPECT_EQ(captions["depth"], "基础埋置深度 d (m)");
  EXPECT_EQ(captions["mast"], "塔身截面边长 at (m)");
  EXPECT_EQ(captions["soil"], "土的类别");
}

// Every list of the current codes' values has its entries in the page's tables, under the kind
// the key names (the page builds its list from them); the combination's first entry is "not
// given", which takes basic_factor.
TEST(PageTables, EveryCodeListHasItsEntries) {
  const Json tables = Json::parse(web::PageTables());
  const Json& code = tables["code"];
  for (const Json& key : code["keys"]) {
    const std::string kind = key["kind"];
    if (kind == "number")
      continue;
    // A key's kind is also the name of its list, except that "soil" finds its entries under
    // "soils". A new kind needs a table of the same name, or this lookup fails.
    const Json& entries = code[kind == "soil" ? "soils" : kind];
    ASSERT_TRUE(entries.is_array()) << kind;
    EXPECT_FALSE(entries.empty()) << kind;
  }
  const Json& combination = code["combination"];
  ASSERT_EQ(combination.size(), 2u);
  EXPECT_EQ(combination[0][0], "");
  EXPECT_EQ(combination[1][0], "gb55001");
}

// The sheet of all cases as the page prints it: the slab's punching drawing after the current
// codes' steps of every checked case of a square, none for a cross or without "code", and the
// signatures with the project's names.
struct TSheetCase {
  const char* Name;
  const char* Document;
  std::size_t Punching;  // cases with the slab's drawing
};

class PageSheet : public testing::TestWithParam<TSheetCase> {};

// Counts the punching drawings from both sides, once through the blocks that refer to them and
// once through the array itself, so neither a block without a drawing nor a drawing without a
// block passes. The document without "cases" must still give the outcome "cases".
TEST_P(PageSheet, CarriesTheSlabsDrawingsAndTheSignatures) {
  const TSheetCase& c = GetParam();
  const Json answer = Json::parse(web::PageAllCases(c.Document));
  ASSERT_EQ(answer["outcome"], "cases") << answer.dump();
  const Json& sheet = answer["sheet"];
  std::size_t blocks = 0;
  for (const Json& block : sheet["blocks"]) {
    if (block["kind"] != "punching")
      continue;
    ++blocks;
    // The block holds an index into sheet["punching"] and not the drawing. With at(), an index out
    // of range throws instead of reading past the array.
    const Json& svg = sheet["punching"].at(block["case"].get<std::size_t>());
    ASSERT_TRUE(svg.is_string());
    EXPECT_TRUE(svg.get<std::string>().starts_with("<svg "));
    // Drawn from the derivation's numbers: both states lay C22 bars, h0 = h − c − 1.5φ =
    // 1.4 − 0.04 − 1.5×0.022 = 1.327 m.
    EXPECT_NE(svg.get<std::string>().find(">=1.327 m<"), std::string::npos);
  }
  EXPECT_EQ(blocks, c.Punching);
  std::size_t drawn = 0;
  // The array may hold entries that are no strings, for cases without a drawing, so its size is
  // not the number of drawings.
  for (const Json& svg : sheet["punching"])
    drawn += svg.is_string() ? 1 : 0;
  EXPECT_EQ(drawn, c.Punching);
  const Json& last = sheet["blocks"].back();
  EXPECT_EQ(last["kind"], "signatures");
  // The signature block has one head for each role, so a role added to kSignatureRoles has to
  // reach the page too.
  EXPECT_EQ(last["head"].size(), std::size(sheet::kSignatureRoles));
  EXPECT_EQ(last["texts"][0], "张三");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PageSheet,
    testing::Values(
        TSheetCase{"square with codes",
                   R"({"shape": "square", "fields": {"b": "6", "h": "1.4", "PB": "300",
                       "M": "1650", "FH": "40", "F1": "1416", "F2": "60", "Fg": "1260"},
                       "cases": {"basic": {}, "storm": {"M": "3342", "FH": "137", "F2": "0"}},
                       "code": {"fak": "180", "soil": "clay", "depth": "1.5", "mast": "1.7"},
                       "project": {"designer": "张三"}})",
                   2},
        TSheetCase{"square without codes",
                   R"({"shape": "square", "fields": {"b": "6", "h": "1.4", "PB": "300",
                       "M": "1650", "FH": "40", "F1": "1416", "F2": "60", "Fg": "1260"},
                       "project": {"designer": "张三"}})",
                   0},
        TSheetCase{"cross with codes",
                   R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.4", "PB": "300",
                       "M": "1650", "FH": "40", "F1": "1416", "F2": "60", "Fg": "1260"},
                       "cases": {"basic": {}},
                       "code": {"fak": "180", "soil": "clay", "depth": "1.5", "mast": "1.7"},
                       "project": {"designer": "张三"}})",
                   0}),
    testing_support::ByCaseName());

// Saves the project, opens the saved text and expects the loads back as they were typed. The
// opened list has fixed places for the cases, including those the document leaves out: storm is at
// 2, and the case at 3 is not in kCrossProject.
TEST(PageProject, SavedDocumentOpensWithEachCasesLoads) {
  const Json saved = Json::parse(web::PageSaveProject(kCrossProject));
  ASSERT_TRUE(saved["ok"].get<bool>());
  const Json opened = Json::parse(web::PageOpenProject(saved["text"].get<std::string>(), "a.json"));
  ASSERT_TRUE(opened["ok"].get<bool>());
  EXPECT_EQ(opened["shape"], "cross");
  EXPECT_EQ(opened["cases"][2]["case"], "storm");
  EXPECT_EQ(opened["cases"][2]["loads"]["M"], "3200");
  // Not listed: not checked, the shared loads shown.
  EXPECT_FALSE(opened["cases"][3]["applies"].get<bool>());
  EXPECT_EQ(opened["cases"][3]["loads"]["M"], "2000");
  // A broken document is refused with the window's words.
  const Json refused = Json::parse(web::PageOpenProject("{\"shape\": ", "b.json"));
  EXPECT_FALSE(refused["ok"].get<bool>());
  EXPECT_TRUE(refused["message"].get<std::string>().starts_with("工程文件 b.json 无法读取："));
}

}  // namespace
}  // namespace cranebase

namespace cranebase {
namespace {

// The four-pile cap's worked example: cap 4.8 × 4.8 × 1.3 m, mast 1.6 m, four piles Φ700 at 3.0 m,
// 18 m through 6 m of qsik 40 kPa and 12 m of 60 kPa to qpk 1000 kPa, water at the cap's underside;
// 基本稳定性 in service (F1 1200, F2 60, M 1500, FH 40), 暴风侵袭 out of service (M 2800, FH 110).
std::string PileCapDocument(const std::string& spacing = "3.0") {
  // The raw string is cut in two to insert the spacing between its quotes. It goes in unescaped,
  // so a spacing must not hold a quote or a backslash. There is no Fg among the loads: the cap's
  // weight follows from its size.
  return R"({"shape": "pile_cap", "fields": {"b": "4.8", "h": "1.3"},
    "piles": {"spacing": ")" +
         spacing + R"(", "diameter": "0.7", "length": "18",
              "layers": [{"thickness": "6", "qsik": "40", "lambda": "0.7"},
                         {"thickness": "12", "qsik": "60", "lambda": "0.6"}],
              "qpk": "1000", "water": "0"},
    "cases": {"basic": {"M": "1500", "FH": "40", "F1": "1200", "F2": "60"},
              "storm": {"M": "2800", "FH": "110", "F1": "1200", "F2": "0"}},
    "code": {"mast": "1.6"}})";
}

TEST(PageTables, PileCapIsListedWithItsOwnInput) {
  const Json tables = Json::parse(web::PageTables());
  const auto pile = std::find_if(tables["shapes"].begin(), tables["shapes"].end(),
                                 [](const Json& shape) { return shape["key"] == "pile_cap"; });
  ASSERT_NE(pile, tables["shapes"].end());
  EXPECT_EQ((*pile)["caption"], "桩基础");
  EXPECT_EQ((*pile)["own"]["key"], "piles");
  std::vector<std::string> keys;
  for (const Json& key : (*pile)["own"]["keys"])
    keys.push_back(key["name"]);
  // The list is compared with its order, so a key added to the pile cap's input has to be added
  // here at the same place. The lookup of "layers" at index 3 below relies on that order.
  EXPECT_EQ(keys, (std::vector<std::string>{"spacing", "diameter", "length", "layers", "qpk",
                                            "concrete", "psi_c", "water", "rha"}));
  const Json& layers = (*pile)["own"]["keys"][3];
  EXPECT_EQ(layers["kind"], "list");
  // Each soil layer has three values: thickness, qsik and lambda.
  EXPECT_EQ(layers["items"].size(), 3u);
  EXPECT_EQ(layers["items"][0]["caption"], "土层厚度 thickness (m)");
  std::vector<std::string> code;
  for (const Json& key : (*pile)["own"]["codeKeys"])
    code.push_back(key["name"]);
  EXPECT_EQ(code, (std::vector<std::string>{"mast", "concrete", "steel", "as", "basic_factor",
                                            "depth", "gamma_m"}));
  // The pile cap reads FH in every state, F2 in service alone.
  const Json& reads = tables["reads"]["pile_cap"];
  EXPECT_NE(std::find(reads["basic"].begin(), reads["basic"].end(), "FH"), reads["basic"].end());
  EXPECT_EQ(std::find(reads["storm"].begin(), reads["storm"].end(), "F2"), reads["storm"].end());
}

// Each state by hand: Gk = 25·4.8²·1.3 = 748.8 kN; Nk = (Fk + Gk)/4; Nk,max/min = Nk ± (M +
// FH·h)/(√2·s), √2·3 = 4.242641 m.
struct PileRow {
  std::string Name;
  std::string Case;
  // In kN, worked out by hand with the formulas above. A negative NkMin means that the pile is
  // pulled.
  double NkMax, NkMin;
  // The expected verdict text: "无拔力" where no pile is pulled, "满足" where one is and the check
  // passes.
  std::string Uplift;
};

class PilePageAllCases : public testing::TestWithParam<PileRow> {};

// Looks the row up by its case and the cells by column key, so a new column or another order of
// rows does not disturb the test. Both states run on the same document.
TEST_P(PilePageAllCases, RowsCarryTheHandNumbers) {
  const PileRow& row = GetParam();
  const Json answer = Json::parse(web::PageAllCases(PileCapDocument()));
  ASSERT_EQ(answer["outcome"], "cases") << answer.dump();
  const Json& columns = answer["columns"];
  const auto column = [&](const std::string& key) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i]["key"] == key)
        return i;
    }
    // A missing column is reported here, and index 0 is returned only so that the lambda has a
    // value; the test has failed by then.
    ADD_FAILURE() << "no column " << key;
    return std::size_t{0};
  };
  const auto found = std::find_if(answer["rows"].begin(), answer["rows"].end(),
                                  [&](const Json& shown) { return shown["case"] == row.Case; });
  ASSERT_NE(found, answer["rows"].end());
  const Json& cells = (*found)["cells"];
  // Forces are shown to 0.1 kN: within half of that of the hand value.
  EXPECT_NEAR(std::stod(cells[column("Nk_max")].get<std::string>()), row.NkMax, 0.05 + 1e-9);
  EXPECT_NEAR(std::stod(cells[column("Nk_min")].get<std::string>()), row.NkMin, 0.05 + 1e-9);
  EXPECT_EQ(cells[column("verdict:uplift")], row.Uplift);
  for (const char* key :
       {"verdict:bearing", "verdict:bearing_max", "verdict:body", "verdict:bending",
        "verdict:punching_mast", "verdict:punching_corner", "verdict:shear"})
    EXPECT_EQ(cells[column(key)], "满足") << key;
  // The horizontal check is not made for this document, and the cell has to say so instead of
  // showing a pass.
  EXPECT_EQ(cells[column("verdict:horizontal")], "未验算");
  // Its printable report: the sheet of the pile cap's checks.
  bool titled = false;
  for (const Json& block : answer["sheet"]["blocks"]) {
    for (const Json& text : block["texts"])
      titled = titled || text.get<std::string>().find("桩基础验算") != std::string::npos;
  }
  EXPECT_TRUE(titled);
}

// The smaller pile force uses the same two terms: 502.2 − 365.8099 = 136.3901 in the working state
// and 487.2 − 693.6718 = −206.4718 in the storm. The F1 + F2 of the working state is 1200 + 60 =
// 1260.
INSTANTIATE_TEST_SUITE_P(
    States, PilePageAllCases,
    testing::Values(
        // Nk = (1260 + 748.8)/4 = 502.2; Mk = 1500 + 40·1.3 = 1552, 1552/4.242641 = 365.8099.
        PileRow{"working state", "basic", 868.0099, 136.3901, "无拔力"},
        // Nk = (1200 + 748.8)/4 = 487.2; Mk = 2800 + 110·1.3 = 2943, 2943/4.242641 = 693.6718.
        PileRow{"non-working state, a pile pulled", "storm", 1180.872, -206.4718, "满足"}),
    testing_support::ByCaseName());

struct PileRefusalRow {
  std::string Name;
  std::string Document;
  std::string Message;  // how the message begins
  // The nested braces in the rows build an object with one member. "own" points to a key inside
  // "piles", "ownCode" to one inside "code".
  Json Focus;
  bool HalfWidthHint = false;  // typed in full-width characters
};

class PilePageRefusal : public testing::TestWithParam<PileRefusalRow> {};

// Expects the refusal to name the key and its Chinese caption, to carry exactly one focus and to
// leave out the rows altogether.
TEST_P(PilePageRefusal, NamesTheKeyInChineseAndComputesNothing) {
  const PileRefusalRow& row = GetParam();
  const Json answer = Json::parse(web::PageAllCases(row.Document));
  EXPECT_EQ(answer["outcome"], "message");
  // rfind with position 0 tests whether the message begins with the expected text, so the wording
  // that follows may differ. The message itself is printed on failure.
  EXPECT_EQ(answer["message"].get<std::string>().rfind(row.Message, 0), 0u) << answer["message"];
  EXPECT_EQ(answer["focus"], row.Focus);
  EXPECT_FALSE(answer.contains("rows"));
  // Checked both ways: the hint must be there for full-width input and must be missing in the
  // other rows.
  EXPECT_EQ(answer["message"].get<std::string>().find(kHalfWidthHint) != std::string::npos,
            row.HalfWidthHint);
}

// Replaces the first occurrence in a copy of the text. The part to replace must occur: otherwise
// find gives npos and replace throws std::out_of_range, so a change to PileCapDocument cannot
// silently leave a row unaltered.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Each row differs from the valid PileCapDocument in one place, so the refusal can only come from
// that place.
INSTANTIATE_TEST_SUITE_P(Keys, PilePageRefusal,
                         testing::Values(
                             // s = 1.5 m < 3d = 2.1 m (JGJ 94-2008 3.3.3).
                             PileRefusalRow{"piles closer than three diameters",
                                            PileCapDocument("1.5"),
                                            "桩基础参数 spacing（桩中心距）",
                                            {{"own", "spacing"}}},
                             PileRefusalRow{"full-width spacing",
                                            PileCapDocument("３.0"),
                                            "桩基础参数 spacing（桩中心距）不是数值",
                                            {{"own", "spacing"}},
                                            true},
                             PileRefusalRow{"mast missing",
                                            Replaced(PileCapDocument(),
                                                     R"("code": {"mast": "1.6"})", R"("code": {})"),
                                            "桩基础参数 mast（塔身截面边长）未填写",
                                            {{"ownCode", "mast"}}},
                             PileRefusalRow{"cap concrete unknown",
                                            Replaced(PileCapDocument(), R"({"mast": "1.6"})",
                                                     R"({"mast": "1.6", "concrete": "C99"})"),
                                            "桩基础参数 concrete（承台混凝土强度等级）",
                                            {{"ownCode", "concrete"}}}),
                         testing_support::ByCaseName());

// The values have to survive as the texts that were typed: the spacing stays "3.0" and does not
// become 3. Saving is checked by parsing the saved text again, which shows that "piles" is written
// out with the project.
TEST(PageProject, PileCapOpensWithItsOwnObject) {
  const Json opened = Json::parse(web::PageOpenProject(PileCapDocument(), "piles.json"));
  ASSERT_EQ(opened["ok"], true);
  EXPECT_EQ(opened["shape"], "pile_cap");
  EXPECT_EQ(opened["own"]["spacing"], "3.0");
  EXPECT_EQ(opened["own"]["layers"][1]["qsik"], "60");
  EXPECT_EQ(opened["code"]["mast"], "1.6");
  const Json saved = Json::parse(web::PageSaveProject(PileCapDocument()));
  ASSERT_EQ(saved["ok"], true);
  EXPECT_EQ(Json::parse(saved["text"].get<std::string>())["piles"]["water"], "0");
}

}  // namespace
}  // namespace cranebase
