// The PDF sheet's pages as a reader finds them, read back with poppler's tools page by page
// (pdftotext -f N -l N, its -bbox coordinates, pdftoppm's rendering) and pdfinfo: no heading at
// the foot of a page, each case's report on the page of its heading, no page but the last more
// than a third empty, and the program named as the file's maker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cranebase/build_info.h"
#include "sheet/tool_output.h"
#include "sheet/writer.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using sheet_testing::Lines;
using sheet_testing::Output;
using sheet_testing::Quoted;
using sheet_testing::ReadFile;
using testing_support::PrintTo;

// One line of text on a page, from pdftotext's word boxes: the words on one baseline.
struct TTextLine {
  double Top = 0;
  double Bottom = 0;
  std::string Text;
};

std::string Unescaped(std::string text) {
  for (const auto& [entity, ch] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, entity.size(), ch);
  }
  return text;
}

// The page's lines from top to bottom.
std::vector<TTextLine> BoxedLines(const fs::path& pdf, int page) {
  const std::string xml =
      Output(std::string(CRANEBASE_PDFTOTEXT) + " -bbox -f " + std::to_string(page) + " -l " +
             std::to_string(page) + " " + Quoted(pdf.string()) + " -");
  const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="([-\d.]+)">([^<]*)</word>)re");
  struct TWord {
    double Left, Top, Bottom;
    std::string Text;
  };
  std::vector<TWord> words;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator();
       ++it) {
    words.push_back(
        {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), Unescaped((*it)[4])});
  }
  std::sort(words.begin(), words.end(), [](const TWord& a, const TWord& b) {
    return a.Bottom != b.Bottom ? a.Bottom < b.Bottom : a.Left < b.Left;
  });
  std::vector<TTextLine> lines;
  for (const TWord& w : words) {
    // Words of one line share their baseline, so their boxes' feet lie within a point or two.
    if (lines.empty() || w.Bottom - lines.back().Bottom > 2.5)
      lines.push_back({w.Top, w.Bottom, w.Text});
    else
      lines.back().Text += " " + w.Text;
  }
  return lines;
}

// The rows of a page rendered at 72 dpi (one pixel a point) that hold any ink.
std::vector<int> InkedRows(const fs::path& pdf, int page, const fs::path& dir) {
  const fs::path stem = dir / ("page" + std::to_string(page));
  Output(std::string(CRANEBASE_PDFTOPPM) + " -r 72 -gray -singlefile -f " + std::to_string(page) +
         " -l " + std::to_string(page) + " " + Quoted(pdf.string()) + " " + Quoted(stem.string()));
  const std::string pgm = ReadFile(stem.string() + ".pgm");
  std::istringstream header(pgm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  EXPECT_EQ(magic, "P5");
  EXPECT_GE(pgm.size(), start + static_cast<std::size_t>(width * height));
  std::vector<int> rows;
  for (int y = 0; y < height && pgm.size() >= start + static_cast<std::size_t>(width * height);
       ++y) {
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(pgm[start + static_cast<std::size_t>(y * width + x)]) < 160) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

std::string PdfInfo(const fs::path& pdf, const std::string& key) {
  for (const std::string& line :
       Lines(Output(std::string(CRANEBASE_PDFINFO) + " " + Quoted(pdf.string())))) {
    if (line.starts_with(key + ":")) {
      const auto value = line.find_first_not_of(' ', key.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

bool IsFooter(const std::string& line) {
  return std::regex_match(line, std::regex("第 \\d+ 页 共 \\d+ 页"));
}

// The signature row: each role with its name, or nothing where a line is drawn to sign on.
bool IsSignatureRow(const std::string& line) {
  return std::regex_match(line, std::regex("计算：\\S* 校核：\\S* 审核：\\S*"));
}

// A heading, a case's subheading, or a line that introduces what follows it.
bool IntroducesWhatFollows(const std::string& line) {
  static const std::regex heading("^([一二三四五六七八九十]+|\\d+)、\\S+$");
  return std::regex_match(line, heading) || (line.ends_with("：") && !IsSignatureRow(line));
}

struct PagedSheet {
  std::string Name;
  std::string Input;  // a line, or a project document's file below the sources
  std::string Options;
  bool OneCase = false;  // one case, which fits a page with the sheet's head and the signatures
};

// A sheet written once per row and read by every test of the row.
struct TSheetRun {
  fs::path Pdf;
  Json Answer;
  int Pages = 0;
};

class SheetPagesTest : public testing::TestWithParam<PagedSheet> {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("cranebase-pages-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    if (std::string(CRANEBASE_PDFTOTEXT).empty() || std::string(CRANEBASE_PDFTOPPM).empty() ||
        std::string(CRANEBASE_PDFINFO).empty()) {
      GTEST_SKIP() << "pdftotext/pdftoppm/pdfinfo (Debian poppler-utils) are not installed";
    }
  }

  const TSheetRun& Sheet() {
    const PagedSheet& sheet = GetParam();
    auto found = runs_.find(sheet.Name);
    if (found != runs_.end())
      return found->second;
    TSheetRun run;
    run.Pdf = dir_ / (std::to_string(runs_.size()) + ".pdf");
    std::string command =
        Quoted(CRANEBASE_CLI) + " " + sheet.Options + " --sheet " + Quoted(run.Pdf.string());
    if (sheet.Input.ends_with(".json")) {
      command += " --project " + Quoted((fs::path(CRANEBASE_SOURCE_DIR) / sheet.Input).string());
    } else {
      const fs::path in = dir_ / (std::to_string(runs_.size()) + ".jsonl");
      std::ofstream(in, std::ios::binary) << sheet.Input << "\n";
      command += " < " + Quoted(in.string());
    }
    run.Answer = Json::parse(Output(command));
    run.Pages = std::stoi(PdfInfo(run.Pdf, "Pages"));
    return runs_.emplace(sheet.Name, std::move(run)).first->second;
  }

  // Every case's caption and report lines, as the answer gives them.
  static std::vector<std::pair<std::string, std::vector<std::string>>> Reports(const Json& answer) {
    std::vector<std::pair<std::string, std::vector<std::string>>> reports;
    const Json cases = answer.contains("cases") ? answer["cases"] : Json::array({answer});
    for (const Json& item : cases) {
      reports.emplace_back(item.value("caption", item["lines"].front().get<std::string>()),
                           item["lines"].get<std::vector<std::string>>());
    }
    return reports;
  }

  static fs::path dir_;
  static std::map<std::string, TSheetRun> runs_;
};

fs::path SheetPagesTest::dir_;
std::map<std::string, TSheetRun> SheetPagesTest::runs_;

// The last lines of text on each page are never a heading, a case's subheading, or a line that
// introduces the lines below it ("计算报告（与程序结果区相同）：").
TEST_P(SheetPagesTest, NoPageEndsWithAHeading) {
  const TSheetRun& sheet = Sheet();
  for (int page = 1; page <= sheet.Pages; ++page) {
    std::vector<TTextLine> lines = BoxedLines(sheet.Pdf, page);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(IsFooter(lines.back().Text)) << lines.back().Text;
    lines.pop_back();
    ASSERT_FALSE(lines.empty()) << "page " << page;
    EXPECT_FALSE(IntroducesWhatFollows(lines.back().Text))
        << "page " << page << " ends with \"" << lines.back().Text << "\"";
  }
}

// Each case fits a page here, so its report is read on the page of its subheading, every line in
// order below it.
TEST_P(SheetPagesTest, EachCasesReportIsOnThePageOfItsHeading) {
  const TSheetRun& sheet = Sheet();
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= sheet.Pages; ++page) {
    pages.push_back(
        Lines(Output(std::string(CRANEBASE_PDFTOTEXT) + " -f " + std::to_string(page) + " -l " +
                     std::to_string(page) + " " + Quoted(sheet.Pdf.string()) + " -")));
  }
  const auto reports = Reports(sheet.Answer);
  ASSERT_FALSE(reports.empty());
  for (std::size_t number = 1; number <= reports.size(); ++number) {
    const auto& [caption, lines] = reports[number - 1];
    const std::string heading = std::to_string(number) + "、" + caption;
    int found = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      auto line = std::find(pages[page].begin(), pages[page].end(), heading);
      if (line == pages[page].end())
        continue;
      ++found;
      for (const std::string& wanted : lines) {
        line = std::find(line, pages[page].end(), wanted);
        EXPECT_NE(line, pages[page].end())
            << "\"" << wanted << "\" of " << heading << " not below it on page " << page + 1;
      }
    }
    EXPECT_EQ(found, 1) << heading;
  }
}

// From the foot of the lowest ink (text or drawing) to the page number, no page but the last is
// more than a third empty. The room of a page runs from the highest ink of any page down to the
// top of its page number.
TEST_P(SheetPagesTest, NoPageButTheLastIsMoreThanAThirdEmpty) {
  const TSheetRun& sheet = Sheet();
  if (sheet.Pages < 2)
    GTEST_SKIP() << "a sheet of one page has no page but the last";
  std::vector<double> footers;
  std::vector<int> lowest;
  int top = 1 << 20;
  for (int page = 1; page <= sheet.Pages; ++page) {
    const std::vector<TTextLine> lines = BoxedLines(sheet.Pdf, page);
    ASSERT_TRUE(!lines.empty() && IsFooter(lines.back().Text));
    footers.push_back(lines.back().Top);
    const std::vector<int> rows = InkedRows(sheet.Pdf, page, dir_);
    ASSERT_FALSE(rows.empty());
    top = std::min(top, rows.front());
    int low = rows.front();
    for (const int row : rows) {
      if (row < footers.back() - 1)
        low = std::max(low, row);
    }
    lowest.push_back(low);
  }
  for (int page = 1; page < sheet.Pages; ++page) {
    const double room = footers[page - 1] - top;
    const double empty = footers[page - 1] - lowest[page - 1];
    EXPECT_LE(empty, room / 3) << "page " << page << " of " << sheet.Pages << ": " << empty
                               << " pt of " << room << " pt empty";
  }
}

// One case fits a page with the inputs, its drawing set a little smaller where it must, and the
// signatures: its sheet is one page, not a second page holding the drawing or the signatures alone.
TEST_P(SheetPagesTest, OneCaseIsReadOnOnePage) {
  if (!GetParam().OneCase)
    GTEST_SKIP() << "a sheet of several cases";
  const TSheetRun& sheet = Sheet();
  EXPECT_EQ(sheet.Pages, 1);
  const std::vector<TTextLine> lines = BoxedLines(sheet.Pdf, 1);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(IsSignatureRow(lines[lines.size() - 2].Text)) << lines[lines.size() - 2].Text;
  // The drawing lies between the report's last line and the signatures: ink in the rows between.
  const std::string verdict = Reports(sheet.Answer).front().second.back();
  const auto last = std::find_if(lines.begin(), lines.end(),
                                 [&](const TTextLine& line) { return line.Text == verdict; });
  ASSERT_NE(last, lines.end()) << verdict;
  const std::vector<int> inked = InkedRows(sheet.Pdf, 1, dir_);
  const double gap = lines[lines.size() - 2].Top - last->Bottom;
  const auto drawn = std::count_if(inked.begin(), inked.end(), [&](int row) {
    return row > last->Bottom + 2 && row < lines[lines.size() - 2].Top - 2;
  });
  EXPECT_GT(static_cast<double>(drawn), gap / 2) << "no drawing below the report";
}

// The file names the batch tool and its version as its maker.
TEST_P(SheetPagesTest, CreatorAndProducerNameTheToolAndItsVersion) {
  const TSheetRun& sheet = Sheet();
  const std::string program = std::string("cranebase-cli ") + kVersion;
  EXPECT_EQ(PdfInfo(sheet.Pdf, "Creator"), program);
  EXPECT_TRUE(PdfInfo(sheet.Pdf, "Producer").starts_with(program + " "))
      << PdfInfo(sheet.Pdf, "Producer");
  EXPECT_EQ(PdfInfo(sheet.Pdf, "Title"), "塔式起重机基础计算书");
}

// Every sheet ends with the signatures, on its last page below every case.
TEST_P(SheetPagesTest, LastPageEndsWithTheSignatures) {
  const TSheetRun& sheet = Sheet();
  std::vector<TTextLine> lines = BoxedLines(sheet.Pdf, sheet.Pages);
  ASSERT_GE(lines.size(), 2u);
  const std::string signatures = lines[lines.size() - 2].Text;
  EXPECT_TRUE(IsSignatureRow(signatures)) << signatures;
}

const char* const kSquareFields =
    R"("fields": {"b": "5", "h": "1.5", "a": "1.5", "PB": "200", "M": "1000", "F1": "400", )"
    R"("F2": "100", "Fg": "440"})";

std::string Line(const std::string& shape, const std::string& fields = kSquareFields) {
  return R"({"shape": ")" + shape + R"(", "case": "basic", )" + fields + "}";
}

// The loads of each case on its own, so that all five are reported.
std::string FiveCases(const std::string& shape) {
  return R"({"shape": ")" + shape +
         R"(", "fields": {"b": "6", "h": "1.5", "a": "1.5", "PB": "200", "Fg": "900"}, )"
         R"("cases": {"basic": {"M": "1000", "F1": "400", "F2": "100"}, )"
         R"("dynamic": {"M": "1200", "FH": "30", "F1": "400", "F2": "100"}, )"
         R"("storm": {"M": "1800", "FH": "60", "F1": "400", "F2": "0"}, )"
         R"("unloading": {"M": "900", "FH": "20", "F1": "400", "F2": "100"}, )"
         R"("installation": {"M": "700", "FH": "15", "F1": "300", "F2": "0"}}})";
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPagesTest,
    testing::Values(PagedSheet{"square one case", Line("square"), "", true},
                    PagedSheet{"circle one case", Line("circular"), "", true},
                    PagedSheet{"cross one case", Line("cross"), "", true},
                    PagedSheet{"square five cases", FiveCases("square"), "--all-cases"},
                    PagedSheet{"circle five cases", FiveCases("circular"), "--all-cases"},
                    PagedSheet{"cross five cases", FiveCases("cross"), "--all-cases"},
                    PagedSheet{"worked example", "examples/cross_tower_crane.json", ""},
                    PagedSheet{"worked example with today's codes",
                               "examples/square_tower_crane_code.json", ""}),
    testing_support::ByCaseName());

// What follows a run of one-line paragraphs that ends somewhere near the foot of the first page:
// the block that must not stay alone at the foot, and what it keeps with.
struct KeptOutline {
  std::string Name;
  std::vector<sheet::TSheetBlock> Blocks;
  std::string Alone;  // the line that must never end a page
};

class KeptWithNextTest : public testing::TestWithParam<KeptOutline> {};

sheet::TSheetBlock Block(sheet::TBlockKind kind, std::vector<std::string> texts,
                         bool keepWithNext = false) {
  sheet::TSheetBlock block;
  block.Kind = kind;
  block.Texts = std::move(texts);
  block.KeepWithNext = keepWithNext;
  return block;
}

// Wherever the page ends, the heading, the table's head or the line that introduces the report is
// never the last line on it: each run of fillers moves them a line further down the page.
TEST_P(KeptWithNextTest, NeverAloneAtTheFootOfAPage) {
  if (std::string(CRANEBASE_PDFTOTEXT).empty() || std::string(CRANEBASE_PDFINFO).empty())
    GTEST_SKIP() << "pdftotext/pdfinfo (Debian poppler-utils) are not installed";
  const fs::path pdf =
      fs::temp_directory_path() / ("cranebase-kept-" + std::to_string(::getpid()) + ".pdf");
  for (int fillers = 40; fillers <= 56; ++fillers) {
    sheet::TSheetContent content;
    content.Blocks.push_back(Block(sheet::TBlockKind::bkTitle, {content.Title}));
    for (int i = 1; i <= fillers; ++i)
      content.Blocks.push_back(
          Block(sheet::TBlockKind::bkParagraph, {"第 " + std::to_string(i) + " 段"}));
    for (const sheet::TSheetBlock& block : GetParam().Blocks)
      content.Blocks.push_back(block);
    const QByteArray bytes = sheet::PdfSheet(content, QStringLiteral("cranebase-test"));
    std::ofstream(pdf, std::ios::binary).write(bytes.constData(), bytes.size());
    const int pages = std::stoi(PdfInfo(pdf, "Pages"));
    for (int page = 1; page < pages; ++page) {
      std::vector<TTextLine> lines = BoxedLines(pdf, page);
      ASSERT_GE(lines.size(), 2u);
      EXPECT_NE(lines[lines.size() - 2].Text, GetParam().Alone)
          << "with " << fillers << " paragraphs before it, at the foot of page " << page;
    }
  }
  fs::remove(pdf);
}

sheet::TSheetBlock Table() {
  sheet::TSheetBlock table = Block(sheet::TBlockKind::bkTable, {});
  table.Head = {"项目", "符号", "数值", "单位"};
  table.Rows = {{"边长", "b", "5", "m"}, {"基础高度", "h", "1.5", "m"}, {"臂宽", "a", "2", "m"}};
  return table;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, KeptWithNextTest,
    testing::Values(
        KeptOutline{"heading and its text",
                    {Block(sheet::TBlockKind::bkHeading, {"三、各工况汇总"}, true),
                     Block(sheet::TBlockKind::bkParagraph, {"总结论：校核通过"})},
                    "三、各工况汇总"},
        KeptOutline{"heading and a table",
                    {Block(sheet::TBlockKind::bkHeading, {"一、基本资料"}, true), Table()},
                    "一、基本资料"},
        KeptOutline{"table head and its first row", {Table()}, "项目 符号 数值 单位"},
        KeptOutline{"subheading and its derivation",
                    {Block(sheet::TBlockKind::bkSubheading, {"2、动态稳定性"}, true),
                     Block(sheet::TBlockKind::bkParagraph, {"荷载组合：Fv = 1.35·F2 + F1 + Fg"}),
                     Block(sheet::TBlockKind::bkParagraph, {"偏心距：e = |(FH·h + M) / Fv|"})},
                    "2、动态稳定性"},
        KeptOutline{
            "introduction and the report",
            {Block(sheet::TBlockKind::bkParagraph, {sheet::kReportHeading}, true),
             Block(sheet::TBlockKind::bkReport,
                   {"基本稳定性", "e=1 m", "0 度角：c=2 m    q=88 kPa",
                    "45度角：c=1.845 m    q=112 kPa", "结论：稳定性校核通过  地面压应力校核通过"})},
            sheet::kReportHeading}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
