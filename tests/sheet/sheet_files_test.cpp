// The batch tool's sheet and drawing files, read back as a user's tools read them: pdftotext
// and pdftoppm for the PDF, the page source for HTML, an SVG renderer for the drawing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QSvgRenderer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::PrintTo;

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text)
    quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// The sheet's line that checks a case by equilibrium; its c and q are not the report's.
const std::string kEquilibriumPrefix = "按平衡条件复核";

struct ToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// A scratch folder per test, removed afterwards.
class SheetFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    Dir =
        fs::temp_directory_path() / ("cranebase-sheet-test-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  ToolRun Shell(const std::string& command) const {
    const fs::path out = Dir / "stdout.txt";
    const fs::path err = Dir / "stderr.txt";
    const int status = std::system((command + " > " + Quoted(out) + " 2> " + Quoted(err)).c_str());
    ToolRun run;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
  }

  ToolRun Cli(const std::string& input, const std::string& arguments) const {
    const fs::path in = Dir / "input.jsonl";
    std::ofstream(in, std::ios::binary) << input;
    return Shell(Quoted(CRANEBASE_CLI) + " " + arguments + " < " + Quoted(in));
  }

  // pdftotext's plain text of a PDF, as a user gets it without options.
  std::string PdfText(const fs::path& pdf) {
    const std::string tool = CRANEBASE_PDFTOTEXT;
    if (tool.empty())
      return "";
    const ToolRun run = Shell(Quoted(tool) + " " + Quoted(pdf) + " -");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return run.Out;
  }

  fs::path Dir;
};

bool PopplerInstalled() {
  return !std::string(CRANEBASE_PDFTOTEXT).empty() && !std::string(CRANEBASE_PDFTOPPM).empty();
}

#define REQUIRE_POPPLER()                                                          \
  if (!PopplerInstalled()) {                                                       \
    GTEST_SKIP() << "pdftotext/pdftoppm (Debian poppler-utils) are not installed"; \
  }                                                                                \
  static_assert(true)

const char* const kSquareExample =
    R"({"shape": "square", "case": "basic", "fields": {"b": "5", "h": "1.5", "PB": "200", )"
    R"("M": "1000", "F1": "400", "F2": "100", "Fg": "440"}})";

// The cross of the worked example, with the storm and the working state's wind on loads of their
// own and no hopper (no sudden unloading), and the project's particulars.
const char* const kCrossCases =
    R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", "PB": "200", "M": "2000", )"
    R"("FH": "50", "F1": "500", "F2": "60", "Fg": "1500"}, "cases": {"basic": {}, )"
    R"("dynamic": {"M": "2100", "FH": "45"}, "storm": {"M": "3200", "FH": "90", "F2": "0"}}})";

std::string CrossProject(const std::string& particulars) {
  std::string document = kCrossCases;
  document.pop_back();
  return document + R"(, "project": )" + particulars + "}";
}

// Every line of the text, with the blanks that pdftotext puts before it (and the form feed that
// starts a page) removed.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const auto start = line.find_first_not_of(" \f");
    lines.push_back(start == std::string::npos ? "" : line.substr(start));
  }
  return lines;
}

// pdftotext's text laid out as on the page, each run of blanks made one: a table row on one line.
std::string LayoutText(const std::string& text) {
  std::string collapsed;
  for (char ch : text) {
    if (ch == ' ' && (collapsed.empty() || collapsed.back() == ' ' || collapsed.back() == '\n'))
      continue;
    if (ch == '\n' && !collapsed.empty() && collapsed.back() == ' ')
      collapsed.pop_back();
    collapsed += ch;
  }
  return collapsed;
}

void ExpectLinesIn(const std::vector<std::string>& reportLines, const std::string& text) {
  const std::vector<std::string> lines = TextLines(text);
  for (const std::string& wanted : reportLines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end())
        << "missing line \"" << wanted << "\" in:\n"
        << text;
  }
}

// What a report says, read back from its lines: e, and c and q per direction ("<0" where it
// writes "c<0").
struct Reported {
  std::string E;
  std::vector<std::pair<std::string, std::string>> Directions;
};

// A pressure as the sheet's own lines write it, to 0.01 kPa with trailing zeros dropped, rounded
// here by the C library.
std::string Hundredths(double q) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << q;
  std::string text = out.str();
  while (text.ends_with('0'))
    text.pop_back();
  if (text.ends_with('.'))
    text.pop_back();
  return text;
}

Reported ReadReport(const std::vector<std::string>& lines) {
  Reported reported;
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

struct SheetCase {
  std::string Name;
  std::string Request;
};

class PdfReportLinesTest : public SheetFilesTest, public testing::WithParamInterface<SheetCase> {};

// The report lines read back from the PDF exactly, blanks included: "c<0   q=" with three,
// "0 度角：c<0    q=" with four, the pressure verdict after two.
TEST_P(PdfReportLinesTest, PdftotextGivesBackEveryReportLine) {
  REQUIRE_POPPLER();
  const fs::path pdf = Dir / "sheet.pdf";
  const ToolRun run = Cli(GetParam().Request + "\n", "--sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const Json answer = Json::parse(run.Out);
  ASSERT_EQ(answer["outcome"], "report") << run.Out;
  ExpectLinesIn(answer["lines"].get<std::vector<std::string>>(), PdfText(pdf));
  // Set in the monospaced face with Chinese, as the result area shows them.
  EXPECT_NE(ReadFile(pdf).find("/BaseFont /WenQuanYiZenHeiMono"), std::string::npos);
}

std::string Storm(const std::string& shape, const std::string& b, const std::string& a,
                  const std::string& e, const std::string& pb = "200") {
  return R"({"shape": ")" + shape + R"(", "case": "storm", "fields": {"b": ")" + b +
         R"(", "h": "1", "a": ")" + a + R"(", "PB": ")" + pb + R"(", "M": ")" + e +
         R"(e3", "FH": "0", "F1": "1000", "F2": "0", "Fg": "0"}})";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PdfReportLinesTest,
    testing::Values(SheetCase{"square example", kSquareExample},
                    SheetCase{"square past the centre", Storm("square", "5", "", "2")},
                    SheetCase{"square full contact", Storm("square", "5", "", "0.5", "60")},
                    SheetCase{"circle past the centre", Storm("circular", "8", "", "3")},
                    SheetCase{"circle full contact", Storm("circular", "8", "", "0.5")},
                    SheetCase{"cross past the centre", Storm("cross", "8", "2", "3", "150")},
                    SheetCase{"cross lifted off", Storm("cross", "8", "2", "1.2")}),
    testing_support::ByCaseName());

// The project document of the cross: every checked case's report lines, each on a line of its
// own with its blanks, from plain pdftotext.
TEST_F(SheetFilesTest, ProjectSheetGivesBackEveryCasesReportLines) {
  REQUIRE_POPPLER();
  const fs::path document = Dir / "project.json";
  std::ofstream(document, std::ios::binary) << CrossProject(R"({"name": "滨江花园二期"})");
  const fs::path pdf = Dir / "project.pdf";
  const ToolRun run =
      Shell(Quoted(CRANEBASE_CLI) + " --project " + Quoted(document) + " --sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const Json answer = Json::parse(run.Out);
  ASSERT_EQ(answer["cases"].size(), 3u);
  const std::string text = PdfText(pdf);
  for (const Json& item : answer["cases"])
    ExpectLinesIn(item["lines"].get<std::vector<std::string>>(), text);
  EXPECT_NE(text.find("工程名称：滨江花园二期"), std::string::npos) << text;
  EXPECT_NE(text.find("第 1 页 共 "), std::string::npos) << text;
}

// The worked example's sheet, read as a checker reads it: wherever the derivation or the summary
// writes e, c or q of a case, the number is the one of the case's report line.
TEST_F(SheetFilesTest, EveryECAndQOfTheSheetIsTheReportLines) {
  REQUIRE_POPPLER();
  const fs::path pdf = Dir / "example.pdf";
  const ToolRun run =
      Shell(Quoted(CRANEBASE_CLI) + " --project " +
            Quoted(fs::path(CRANEBASE_SOURCE_DIR) / "examples/cross_tower_crane.json") +
            " --sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const Json answer = Json::parse(run.Out);
  const std::vector<std::string> lines = TextLines(PdfText(pdf));
  const std::regex eStatement("e = ([^ ，]+) m");
  const std::regex cqStatement("(c = ([^ ，]+) m|c<0)，q = ([^ ，]+) kPa");
  std::size_t checked = 0;
  for (std::size_t number = 1; number <= answer["cases"].size(); ++number) {
    const Json& item = answer["cases"][number - 1];
    const std::string caption = item["caption"];
    const Reported reported = ReadReport(item["lines"].get<std::vector<std::string>>());
    ASSERT_FALSE(reported.E.empty()) << caption;
    // The case's derivation: from its heading to the next heading.
    const std::string heading = std::to_string(number) + "、" + caption;
    auto line = std::find(lines.begin(), lines.end(), heading);
    ASSERT_NE(line, lines.end()) << heading;
    std::size_t direction = 0;
    for (++line; line != lines.end() && !line->starts_with(std::to_string(number + 1) + "、") &&
                 !line->starts_with("三、");
         ++line) {
      std::smatch match;
      if (line->starts_with("Fv = ") && std::regex_search(*line, match, eStatement)) {
        EXPECT_EQ(match[1], reported.E) << *line;
        ++checked;
      } else if (!line->starts_with(kEquilibriumPrefix) &&
                 std::regex_search(*line, match, cqStatement)) {
        ASSERT_LT(direction, reported.Directions.size()) << *line;
        EXPECT_EQ(match[2].matched ? match[2].str() : "<0", reported.Directions[direction].first)
            << *line;
        // The cross has one direction: its answer's q. The report truncates it to the kPa, the
        // derivation writes it to 0.01 kPa.
        const double q = item["values"]["q"].get<double>();
        EXPECT_EQ(match[3], Hundredths(q)) << *line;
        EXPECT_EQ(std::to_string(static_cast<long long>(q)), reported.Directions[direction].second);
        ++direction;
        ++checked;
      }
    }
    EXPECT_EQ(direction, reported.Directions.size()) << caption;
  }
  EXPECT_EQ(checked, 2 * answer["cases"].size());

  // The summary, in the page's own layout: the case, e, c, q.
  const ToolRun layout = Shell(Quoted(CRANEBASE_PDFTOTEXT) + " -layout " + Quoted(pdf) + " -");
  ASSERT_EQ(layout.ExitCode, 0) << layout.Err;
  const std::string text = LayoutText(layout.Out);
  for (const Json& item : answer["cases"]) {
    const Reported reported = ReadReport(item["lines"].get<std::vector<std::string>>());
    const std::string row = item["caption"].get<std::string>() + " " + reported.E + " " +
                            reported.Directions.front().first + " " +
                            Hundredths(item["values"]["q"].get<double>()) + " ";
    EXPECT_NE(text.find("\n" + row), std::string::npos) << row << " in:\n" << text;
  }
}

TEST_F(SheetFilesTest, SquareExamplePdfRendersWithInputsResultsAndDrawings) {
  REQUIRE_POPPLER();
  const fs::path pdf = Dir / "square.pdf";
  const ToolRun run = Cli(std::string(kSquareExample) + "\n", "--sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string text = PdfText(pdf);
  for (const char* wanted : {"塔式起重机基础计算书", "方形", "荷载组合：Fv = 1.6·F2 + F1 + Fg",
                             "Fv = 1000 kN，e = 1 m", "部分脱开"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " in:\n" << text;
  }
  const ToolRun render = Shell(Quoted(CRANEBASE_PDFTOPPM) + " -r 60 -png -singlefile " +
                               Quoted(pdf) + " " + Quoted(Dir / "page"));
  ASSERT_EQ(render.ExitCode, 0) << render.Err;
  const QImage page(QString::fromStdString((Dir / "page.png").string()));
  ASSERT_FALSE(page.isNull());
  // A4 at 60 dpi, with ink in the top and in the bottom half (the drawings).
  EXPECT_NEAR(page.width(), 496, 2);
  const auto inked = [&](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.width(); ++x)
        count += qGray(page.pixel(x, y)) < 128;
    return count;
  };
  EXPECT_GT(inked(0, page.height() / 2), 500);
  EXPECT_GT(inked(page.height() / 2, page.height()), 500);
}

TEST_F(SheetFilesTest, AllCasesPdfHoldsEveryCaseAndTheSummary) {
  REQUIRE_POPPLER();
  const fs::path pdf = Dir / "all.pdf";
  const std::string request =
      R"({"shape": "cross", "fields": {"b": "8", "h": "1.5", "a": "2", "PB": "200", "M": "2000", )"
      R"("FH": "50", "F1": "500", "F2": "60", "Fg": "1500"}})";
  const ToolRun run = Cli(request + "\n", "--all-cases --sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const Json answer = Json::parse(run.Out);
  const std::string text = PdfText(pdf);
  ASSERT_EQ(answer["cases"].size(), 5u);
  for (const Json& item : answer["cases"])
    ExpectLinesIn(item["lines"].get<std::vector<std::string>>(), text);
  EXPECT_NE(text.find("各工况汇总"), std::string::npos);
  EXPECT_NE(text.find("总结论"), std::string::npos);
}

struct HeaderFile {
  std::string Name;
  std::string Particulars;                   // the document's "project"
  std::vector<std::string> Present, Absent;  // in the header of the PDF and of the HTML page
  std::vector<std::string> Signatures;       // the HTML page's signature block
};

class SheetHeaderFileTest : public SheetFilesTest,
                            public testing::WithParamInterface<HeaderFile> {};

// What stands above the first heading: the title and the particulars. The signatures at the end
// name 计算 and 校核 again, so the header is read apart.
std::string HeaderPart(const std::string& text) {
  return text.substr(0, text.find("一、基本资料"));
}

TEST_P(SheetHeaderFileTest, HeaderShowsTheGivenParticularsOnly) {
  const fs::path document = Dir / "project.json";
  std::ofstream(document, std::ios::binary) << CrossProject(GetParam().Particulars);
  const fs::path html = Dir / "sheet.html";
  const ToolRun htmlRun =
      Shell(Quoted(CRANEBASE_CLI) + " --project " + Quoted(document) + " --sheet " + Quoted(html));
  ASSERT_EQ(htmlRun.ExitCode, 0) << htmlRun.Err;
  const std::string page = ReadFile(html);
  const std::string pageHeader = HeaderPart(page);
  for (const std::string& wanted : GetParam().Present)
    EXPECT_NE(pageHeader.find(wanted), std::string::npos) << wanted;
  for (const std::string& unwanted : GetParam().Absent)
    EXPECT_EQ(pageHeader.find(unwanted), std::string::npos) << unwanted;
  const std::size_t signatures = page.find("<p class=\"signatures\">");
  ASSERT_NE(signatures, std::string::npos);
  std::string expected = "<p class=\"signatures\">";
  for (std::size_t i = 0; i < GetParam().Signatures.size(); ++i)
    expected += (i == 0 ? "" : "\n") + GetParam().Signatures[i];
  EXPECT_EQ(page.substr(signatures, expected.size() + 5), expected + "</p>\n");
  if (!PopplerInstalled())
    return;
  const fs::path pdf = Dir / "sheet.pdf";
  const ToolRun pdfRun =
      Shell(Quoted(CRANEBASE_CLI) + " --project " + Quoted(document) + " --sheet " + Quoted(pdf));
  ASSERT_EQ(pdfRun.ExitCode, 0) << pdfRun.Err;
  const std::string text = HeaderPart(PdfText(pdf));
  for (const std::string& wanted : GetParam().Present)
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " in:\n" << text;
  for (const std::string& unwanted : GetParam().Absent)
    EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted << " in:\n" << text;
}

const char* const kToSign = "<span class=\"sign\"></span>";

INSTANTIATE_TEST_SUITE_P(
    Particulars, SheetHeaderFileTest,
    testing::Values(HeaderFile{"all five",
                               R"({"name": "滨江花园二期", "crane": "QTZ80", "designer": "张工", )"
                               R"("checker": "李工", "date": "2026-12-17"})",
                               {"工程名称：滨江花园二期", "塔机型号：QTZ80", "计算：张工",
                                "校核：李工", "日期：2026-12-17"},
                               {},
                               {"<span>计算：张工</span>", "<span>校核：李工</span>",
                                std::string("<span>审核：") + kToSign + "</span>"}},
                    HeaderFile{"name and date",
                               R"({"name": "滨江花园二期", "date": "2026-12-17"})",
                               {"工程名称：滨江花园二期", "日期：2026-12-17"},
                               {"塔机型号：", "计算：", "校核："},
                               {std::string("<span>计算：") + kToSign + "</span>",
                                std::string("<span>校核：") + kToSign + "</span>",
                                std::string("<span>审核：") + kToSign + "</span>"}},
                    HeaderFile{"checker only",
                               R"({"checker": "李工"})",
                               {"校核：李工"},
                               {"工程名称：", "塔机型号：", "计算：", "日期："},
                               {std::string("<span>计算：") + kToSign + "</span>",
                                "<span>校核：李工</span>",
                                std::string("<span>审核：") + kToSign + "</span>"}},
                    HeaderFile{"none",
                               "{}",
                               {},
                               {"工程名称：", "塔机型号：", "计算：", "校核：", "日期："},
                               {std::string("<span>计算：") + kToSign + "</span>",
                                std::string("<span>校核：") + kToSign + "</span>",
                                std::string("<span>审核：") + kToSign + "</span>"}}),
    testing_support::ByCaseName());

// pdftotext ends each page with a form feed.
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

struct PagedSheet {
  std::string Name;
  std::string Input;
  std::string Options;
};

class PageNumberTest : public SheetFilesTest, public testing::WithParamInterface<PagedSheet> {};

TEST_P(PageNumberTest, EveryPageSaysItsNumberAndTheCount) {
  REQUIRE_POPPLER();
  const fs::path pdf = Dir / "sheet.pdf";
  const ToolRun run = Cli(GetParam().Input + "\n", GetParam().Options + " --sheet " + Quoted(pdf));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<std::string> pages = Pages(PdfText(pdf));
  ASSERT_FALSE(pages.empty());
  const std::string count = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string footer = "第 " + std::to_string(i + 1) + " 页 共 " + count + " 页";
    EXPECT_NE(pages[i].find(footer), std::string::npos) << footer << " in:\n" << pages[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, PageNumberTest,
                         testing::Values(PagedSheet{"one case", kSquareExample, ""},
                                         PagedSheet{"three cases", kCrossCases, "--all-cases"},
                                         PagedSheet{"five cases", kSquareExample, "--all-cases"}),
                         testing_support::ByCaseName());

// The loads table and the summary through the batch tool: each case with its own loads, and the
// summary's numbers those of its report lines.
TEST_F(SheetFilesTest, LoadsTableAndSummaryShowEachCaseWithItsNumbers) {
  const fs::path pdf = Dir / "cases.pdf";
  const fs::path html = Dir / "cases.html";
  const ToolRun run = Cli(std::string(kCrossCases) + "\n",
                          "--all-cases --sheet " + Quoted(pdf) + " --svg " + Quoted(Dir / "d.svg"));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_EQ(Cli(std::string(kCrossCases) + "\n", "--all-cases --sheet " + Quoted(html)).ExitCode,
            0);
  const Json answer = Json::parse(run.Out);
  ASSERT_EQ(answer["cases"].size(), 3u);
  std::vector<std::string> loadRows = {"基本稳定性 2000 不计 500 60 2096",
                                       "动态稳定性 2100 45 500 60 2081",
                                       "暴风侵袭 3200 90 500 0 2000"};
  // The summary reads each case's report line for e and c, q to 0.01 kPa, q/[PB] to 0.001.
  std::vector<std::string> summaryRows;
  for (const Json& item : answer["cases"]) {
    const Reported reported = ReadReport(item["lines"].get<std::vector<std::string>>());
    std::ostringstream ratio;
    ratio << std::fixed << std::setprecision(3) << item["values"]["q"].get<double>() / 200;
    summaryRows.push_back(item["caption"].get<std::string>() + " " + reported.E + " " +
                          reported.Directions.front().first + " " +
                          Hundredths(item["values"]["q"].get<double>()) + " " + ratio.str());
  }
  const std::string page = ReadFile(html);
  for (const std::string& row : loadRows) {
    std::string cells = "<tr><td>" + row + "</td></tr>";
    for (std::size_t at; (at = cells.find(' ')) != std::string::npos;)
      cells.replace(at, 1, "</td><td>");
    EXPECT_NE(page.find(cells), std::string::npos) << cells;
  }
  for (const std::string& row : summaryRows) {
    std::string cells = "<tr><td>" + row + "</td>";
    for (std::size_t at; (at = cells.find(' ')) != std::string::npos;)
      cells.replace(at, 1, "</td><td>");
    EXPECT_NE(page.find(cells), std::string::npos) << cells;
  }
  EXPECT_NE(page.find("<td>稳、压</td></tr>"), std::string::npos);
  EXPECT_EQ(page.find("已计算"), std::string::npos);
  if (!PopplerInstalled())
    return;
  const ToolRun layout = Shell(Quoted(CRANEBASE_PDFTOTEXT) + " -layout " + Quoted(pdf) + " -");
  ASSERT_EQ(layout.ExitCode, 0) << layout.Err;
  const std::string text = LayoutText(layout.Out);
  for (const std::vector<std::string>* rows : {&loadRows, &summaryRows}) {
    for (const std::string& row : *rows) {
      // The row's cells, then the next cell or the end of the line.
      const bool found = text.find("\n" + row + " ") != std::string::npos ||
                         text.find("\n" + row + "\n") != std::string::npos;
      EXPECT_TRUE(found) << row << " in:\n" << text;
    }
  }
  EXPECT_NE(text.find("稳定性控制工况：暴风侵袭"), std::string::npos) << text;
  EXPECT_EQ(text.find("已计算"), std::string::npos);
}

std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  for (char ch : text) {
    if (ch == '<')
      escaped += "&lt;";
    else if (ch == '>')
      escaped += "&gt;";
    else if (ch == '&')
      escaped += "&amp;";
    else
      escaped += ch;
  }
  return escaped;
}

TEST_F(SheetFilesTest, HtmlSheetCarriesReportLinesAndInlineDrawings) {
  const fs::path html = Dir / "sheet.html";
  const ToolRun run = Cli(Storm("square", "5", "", "1.7") + "\n", "--sheet " + Quoted(html));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string page = ReadFile(html);
  for (const std::string& line : Json::parse(run.Out)["lines"].get<std::vector<std::string>>())
    EXPECT_NE(page.find(HtmlEscaped(line) + "\n"), std::string::npos) << line;
  EXPECT_NE(page.find("零应力线已越过基础中心，基础倾覆"), std::string::npos);
  // The report in the monospaced face with Chinese, as in the PDF.
  EXPECT_NE(page.find("pre.report{font-family:\"WenQuanYi Zen Hei Mono\""), std::string::npos);
  // Both directions of the square, drawn inline.
  EXPECT_NE(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("viewBox=\"0 0 720 330\""), std::string::npos);
}

// The square checked by the current codes: the slab's punching drawing, plan and section in one
// figure drawn inline, follows the steps it illustrates, whose symbols carry real subscripts; the
// pressures of the GB/T 13752-92 check follow in the appendix.
TEST_F(SheetFilesTest, HtmlSheetDrawsTheSlabWithTheCurrentCodes) {
  const fs::path html = Dir / "slab.html";
  const std::string line =
      R"({"shape": "square", "case": "storm", "fields": {"b": "6", "h": "1.4", "PB": "300", )"
      R"("M": "3342", "FH": "137", "F1": "1416", "F2": "0", "Fg": "1260"}, "code": )"
      R"({"fak": "180", "soil": "clay", "depth": "1.5", "mast": "1.7"}})";
  const ToolRun run = Cli(line + "\n", "--sheet " + Quoted(html));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string page = ReadFile(html);
  const std::size_t slab = page.find("<svg");
  ASSERT_NE(slab, std::string::npos);
  const std::size_t appendix = page.find("<h2>附：按 GB/T 13752-92 的稳定性校核</h2>");
  ASSERT_NE(appendix, std::string::npos);
  // The base's plan and section under its own heading, between the states and the conclusion.
  const std::size_t base = page.find("<svg", slab + 1);
  ASSERT_NE(base, std::string::npos) << "no plan and section of the base";
  EXPECT_LT(page.find("<h2>四、基础平面及剖面图</h2>"), base);
  EXPECT_LT(base, page.find("<h2>五、结论</h2>"));
  const std::size_t pressures = page.find("<svg", base + 1);
  ASSERT_NE(pressures, std::string::npos) << "no pressure drawing after the slab";
  EXPECT_EQ(page.find("<svg", pressures + 1), std::string::npos);
  // Its place is with the punching and bending steps that it illustrates, both panels wide.
  const std::size_t punchingStep =
      page.find("F<sub>l</sub> ≤ 0.7β<sub>hp</sub>·f<sub>t</sub>·a<sub>m</sub>·h<sub>0</sub>");
  ASSERT_NE(punchingStep, std::string::npos);
  EXPECT_LT(punchingStep, slab);
  EXPECT_LT(slab, appendix);
  EXPECT_LT(appendix, pressures);
  EXPECT_EQ(page.find("viewBox=\"0 0 720 330\"", slab), page.find("viewBox", slab));
  // No mark of the subscripts is left in the page.
  EXPECT_EQ(page.find("_{"), std::string::npos);
}

TEST_F(SheetFilesTest, SvgIsTheDrawingAlone) {
  const fs::path svg = Dir / "drawing.svg";
  const ToolRun run = Cli(std::string(kSquareExample) + "\n", "--svg " + Quoted(svg));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(Json::parse(run.Out)["outcome"], "report");
  QSvgRenderer renderer(QString::fromStdString(svg.string()));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 720, 330));
}

TEST_F(SheetFilesTest, ExistingFileIsKeptWithoutForce) {
  const fs::path pdf = Dir / "kept.pdf";
  std::ofstream(pdf) << "earlier work";
  const ToolRun refused = Cli(std::string(kSquareExample) + "\n", "--sheet " + Quoted(pdf));
  EXPECT_EQ(refused.ExitCode, 3);
  EXPECT_EQ(ReadFile(pdf), "earlier work");
  EXPECT_NE(refused.Err.find("exists"), std::string::npos) << refused.Err;
  EXPECT_NE(refused.Err.find(pdf.string()), std::string::npos) << refused.Err;
  // The answer itself is still given.
  EXPECT_EQ(Json::parse(refused.Out)["outcome"], "report");

  const ToolRun forced = Cli(std::string(kSquareExample) + "\n", "--force --sheet " + Quoted(pdf));
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF-"));
}

// A rewrite that fails half-way, as on a full disk: the system stops the tool's file at a few
// kilobytes (the signal it would send is ignored, so the write itself fails). The old sheet is
// kept byte for byte, and the reason is the system's own.
TEST_F(SheetFilesTest, ForcedRewriteThatFailsKeepsTheOldFile) {
  const fs::path pdf = Dir / "kept.pdf";
  const std::string earlier = "%PDF- the sheet that was handed in";
  std::ofstream(pdf, std::ios::binary) << earlier;
  const fs::path in = Dir / "input.jsonl";
  std::ofstream(in, std::ios::binary) << kSquareExample << "\n";
  const ToolRun run =
      Shell("sh -c " + Quoted("trap '' XFSZ; ulimit -f 8; exec " + Quoted(CRANEBASE_CLI) +
                              " --force --sheet " + Quoted(pdf) + " < " + Quoted(in)));
  EXPECT_EQ(run.ExitCode, 3) << run.Err;
  EXPECT_NE(run.Err.find("File too large"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFile(pdf), earlier);
  // Nothing else is left behind in the folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(Dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "kept.pdf" || name == "input.jsonl" || name.starts_with("std")) << name;
  }
}

// Current codes' values that cannot be used: one error naming the key, and no sheet.
TEST_F(SheetFilesTest, BadCurrentCodesValuesWriteNoSheet) {
  std::string line = kSquareExample;
  line.pop_back();
  line += R"(, "code": {"fak": "180", "soil": "clay", "depth": "1.5", "concrete": "C33"}})";
  const fs::path pdf = Dir / "code.pdf";
  const ToolRun run = Cli(line + "\n", "--sheet " + Quoted(pdf));
  EXPECT_EQ(run.ExitCode, 3);
  const Json answer = Json::parse(run.Out);
  EXPECT_EQ(answer["outcome"], "error");
  EXPECT_NE(answer["message"].get<std::string>().find("\"concrete\""), std::string::npos);
  EXPECT_FALSE(fs::exists(pdf));
}

struct NotAFile {
  std::string Name;
  std::string Kind;  // what stands at the path
};

class NotAFileTest : public SheetFilesTest, public testing::WithParamInterface<NotAFile> {};

// A path that names a folder, a pipe or a device is refused with --force too, and left as it was.
TEST_P(NotAFileTest, RefusedAndNeverRemoved) {
  const fs::path target = Dir / "target.pdf";
  const std::string& kind = GetParam().Kind;
  if (kind == "folder")
    fs::create_directory(target);
  else if (kind == "pipe")
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
  else
    fs::create_symlink("/dev/null", target);
  const ToolRun run = Cli(std::string(kSquareExample) + "\n", "--force --sheet " + Quoted(target));
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_NE(run.Err.find("not a regular file"), std::string::npos) << run.Err;
  const fs::file_status status = fs::symlink_status(target);
  if (kind == "folder")
    EXPECT_TRUE(fs::is_directory(status));
  else if (kind == "pipe")
    EXPECT_TRUE(fs::is_fifo(status));
  else
    EXPECT_TRUE(fs::is_symlink(status) && fs::read_symlink(target) == "/dev/null");
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFileTest,
                         testing::Values(NotAFile{"folder", "folder"}, NotAFile{"pipe", "pipe"},
                                         NotAFile{"link to a device", "device"}),
                         testing_support::ByCaseName());

struct Unwritable {
  std::string Name;
  std::string Option;
  std::string File;  // below the test's folder
};

class UnwritableFileTest : public SheetFilesTest, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableFileTest, ClearErrorAndExitStatusThree) {
  const fs::path target = Dir / GetParam().File;
  const ToolRun run =
      Cli(std::string(kSquareExample) + "\n", GetParam().Option + " " + Quoted(target));
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_TRUE(run.Err.starts_with("cranebase-cli: ")) << run.Err;
  EXPECT_NE(run.Err.find(target.string()), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("not written"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(Json::parse(run.Out)["outcome"], "report");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnwritableFileTest,
    testing::Values(Unwritable{"missing folder pdf", "--sheet", "no/such/folder/sheet.pdf"},
                    Unwritable{"missing folder html", "--sheet", "no/such/folder/sheet.html"},
                    Unwritable{"missing folder odt", "--sheet", "no/such/folder/sheet.odt"},
                    Unwritable{"missing folder svg", "--svg", "missing/drawing.svg"},
                    Unwritable{"folder in the way", "--sheet", "stdout.txt/sheet.pdf"}),
    testing_support::ByCaseName());

struct BadCommandLine {
  std::string Name;
  std::string Arguments;
  std::string Reason;
};

class BadFileOptionTest : public SheetFilesTest,
                          public testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadFileOptionTest, RefusedAsACommandLineError) {
  const ToolRun run = Cli(std::string(kSquareExample) + "\n", GetParam().Arguments);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(GetParam().Reason), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadFileOptionTest,
    testing::Values(BadCommandLine{"sheet as docx", "--sheet out.docx", ".pdf, .html or .odt"},
                    BadCommandLine{"sheet without extension", "--sheet out", ".pdf, .html or .odt"},
                    BadCommandLine{"svg as png", "--svg out.png", ".svg"},
                    BadCommandLine{"sheet without file", "--sheet", "--sheet"}),
    testing_support::ByCaseName());

TEST_F(SheetFilesTest, LaterLinesAreNotCalculatedForOneSheet) {
  const fs::path pdf = Dir / "first.pdf";
  const ToolRun run =
      Cli(std::string(kSquareExample) + "\n" + kSquareExample + "\n", "--sheet " + Quoted(pdf));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  std::istringstream answers(run.Out);
  std::string first, second;
  std::getline(answers, first);
  std::getline(answers, second);
  EXPECT_EQ(Json::parse(first)["outcome"], "report");
  EXPECT_EQ(Json::parse(second)["outcome"], "error");
  EXPECT_NE(second.find("line 2"), std::string::npos) << second;
  EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(SheetFilesTest, NoCalculationNoFile) {
  const fs::path pdf = Dir / "none.pdf";
  const ToolRun run = Cli("{\"shape\": \"square\"\n", "--sheet " + Quoted(pdf));
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_EQ(Json::parse(run.Out)["outcome"], "error");
  EXPECT_NE(run.Err.find("no file written"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(SheetFilesTest, MessageGetsASheetButNoDrawing) {
  const fs::path pdf = Dir / "message.pdf";
  const fs::path svg = Dir / "message.svg";
  const ToolRun run = Cli(Storm("square", "5", "", "2.6") + "\n",
                          "--sheet " + Quoted(pdf) + " --svg " + Quoted(svg));
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_EQ(Json::parse(run.Out)["outcome"], "message");
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(svg));
  EXPECT_NE(run.Err.find("no case was reported"), std::string::npos) << run.Err;
  if (PopplerInstalled()) {
    EXPECT_NE(PdfText(pdf).find("输入数据不合理，请重新输入"), std::string::npos);
  }
}

TEST_F(SheetFilesTest, DrawsWithoutADisplay) {
  const fs::path svg = Dir / "headless.svg";
  const ToolRun run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                            Quoted(CRANEBASE_CLI) + " --svg " + Quoted(svg) + " < /dev/null");
  // No line, so no file; but the tool got as far as answering without a display.
  EXPECT_EQ(run.ExitCode, 3) << run.Err;
  const fs::path in = Dir / "one.jsonl";
  std::ofstream(in) << kSquareExample << "\n";
  const ToolRun drawn = Shell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                              Quoted(CRANEBASE_CLI) + " --svg " + Quoted(svg) + " < " + Quoted(in));
  EXPECT_EQ(drawn.ExitCode, 0) << drawn.Err;
  EXPECT_TRUE(fs::exists(svg));
}

}  // namespace
}  // namespace cranebase
