// The sheet of today's codes: where the cases were checked by the current codes too, the sheet
// leads with its basis and basic data, checks each crane state, concludes with the governing
// state of each check and its utilisation, and keeps the GB/T 13752-92 check as an appendix.
// The ratios expected here are worked out from the answer's own values (pk, fa, ek, its limit),
// not copied from the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compute/check_list.h"
#include "content/geometry.h"
#include "content/sheet_content.h"
#include "core/markup.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using testing_support::PrintTo;
using Lines = std::vector<std::string>;

// Clay (ηb 0.3, ηd 1.6) of fak 180 kPa, 1.5 m deep, under a mast of 1.7 m.
TCodeInput ClayUnderTheMast() {
  TCodeInput code;
  code.Fak = 180;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Depth = 1.5;
  code.Mast = 1.7;
  return code;
}

struct TStateLoads {
  TLoadCase LoadCase;
  const char* M;
  const char* FH;
  const char* F2;
};

// The worked example's four cases: the crane in service under 1650 and 1900 kN·m, out of service
// in the storm (3342 kN·m) and while it is erected (1200 kN·m).
constexpr TStateLoads kExampleStates[] = {
    {TLoadCase::lcBasicStability, "1650", "40", "60"},
    {TLoadCase::lcDynamicStability, "1900", "45", "60"},
    {TLoadCase::lcStormAttack, "3342", "137", "0"},
    {TLoadCase::lcInstallation, "1200", "30", "0"},
};

struct TShapeCase {
  std::string Name;
  TFoundationShape Shape;
  const char* B;
  const char* A;  // the cross's arm width; empty for the others
};

TFieldTexts ShapeTexts(const TShapeCase& shape) {
  TFieldTexts texts;
  texts[fiSizeB] = shape.B;
  texts[fiSizeH] = "1.4";
  if (*shape.A != '\0')
    texts[fiSizeA] = shape.A;
  texts[fiAllowablePressure] = "300";
  texts[fiSelfWeight] = "1416";
  texts[fiFoundationWeight] = "1260";
  return texts;
}

TAllCasesResult ExampleCases(const TShapeCase& shape) {
  std::vector<TCaseRequest> requests;
  for (const TStateLoads& state : kExampleStates) {
    TFieldTexts texts = ShapeTexts(shape);
    texts[fiMoment] = state.M;
    texts[fiHorizontalLoad] = state.FH;
    texts[fiMaxLiftLoad] = state.F2;
    requests.push_back({state.LoadCase, texts});
  }
  return RunCases(shape.Shape, requests, kFullStop, ClayUnderTheMast());
}

Lines Headings(const TSheetContent& sheet) {
  Lines headings;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkHeading)
      headings.push_back(block.Texts.front());
  }
  return headings;
}

// The blocks under the heading, to the next heading.
std::vector<const TSheetBlock*> Section(const TSheetContent& sheet, const std::string& heading) {
  std::vector<const TSheetBlock*> blocks;
  bool inside = false;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Kind == TBlockKind::bkHeading) {
      inside = block.Texts.front() == heading;
      continue;
    }
    if (inside)
      blocks.push_back(&block);
  }
  return blocks;
}

Lines Texts(const std::vector<const TSheetBlock*>& blocks, TBlockKind kind) {
  Lines texts;
  for (const TSheetBlock* block : blocks) {
    if (block->Kind == kind)
      texts.push_back(PlainText(block->Texts.front()));
  }
  return texts;
}

const Lines kCodeSheetHeadings = {"一、编制依据",   "二、基本参数",
                                  "三、各状态验算", "四、基础平面及剖面图",
                                  "五、结论",       "附：按 GB/T 13752-92 的稳定性校核"};

// A ratio as a hand calculation writes it to three places, trailing zeros dropped.
std::string RatioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", ratio);
  std::string written = text;
  while (written.back() == '0')
    written.pop_back();
  if (written.back() == '.')
    written.pop_back();
  return written;
}

double ValueOf(const TCaseRow& row, const char* check, const char* key) {
  const TCheckRow* found = row.Check(check);
  EXPECT_NE(found, nullptr) << check;
  for (const TShownValue& value : found->Values) {
    if (value.Key == key && value.Value)
      return *value.Value;
  }
  ADD_FAILURE() << "no " << key;
  return 0;
}

class CodeSheetTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(CodeSheetTest, EverySectionInOrder) {
  const TAllCasesResult all = ExampleCases(GetParam());
  const TSheetContent sheet = SheetOfAllCases(ShapeTexts(GetParam()), all);
  EXPECT_EQ(Headings(sheet), kCodeSheetHeadings);
  // The basis names the four codes the sheet applies.
  const Lines basis = Texts(Section(sheet, "一、编制依据"), TBlockKind::bkParagraph);
  for (const char* code :
       {"GB 50007-2011", "GB 50010-2010（2015年版）", "JGJ/T 187-2019", "GB/T 13752-92"}) {
    EXPECT_TRUE(std::any_of(basis.begin(), basis.end(), [&](const std::string& line) {
      return line.find(code) != std::string::npos;
    })) << code;
  }
  // The basic data: the base, the loads of each state as given (FH of the working state too),
  // and the codes' input.
  const std::vector<const TSheetBlock*> data = Section(sheet, "二、基本参数");
  std::vector<std::string> roles;
  for (const TSheetBlock* block : data) {
    if (block->Kind == TBlockKind::bkTable)
      roles.push_back(block->Role);
  }
  EXPECT_EQ(roles, (Lines{"inputs", "state-loads", "code-inputs"}));
  const TSheetBlock& loads = *BlocksWithRole(sheet, "state-loads").front();
  ASSERT_EQ(loads.Rows.size(), 4u);
  EXPECT_EQ(loads.Rows.front(), (Lines{"工作状态（基本稳定性）", "1650", "40", "1416", "60"}));
  // Each state under its crane state with the GB/T 13752-92 case in brackets.
  EXPECT_EQ(Texts(Section(sheet, "三、各状态验算"), TBlockKind::bkSubheading),
            (Lines{"1、工作状态（基本稳定性）", "2、工作状态（动态稳定性）",
                   "3、非工作状态（暴风侵袭）", "4、非工作状态（安装拆卸）"}));
  // The 1992 check stands in the appendix alone, its report lines as the report writes them.
  Lines reports;
  for (const TSheetBlock* block : Section(sheet, "附：按 GB/T 13752-92 的稳定性校核")) {
    if (block->Kind == TBlockKind::bkReport)
      reports.insert(reports.end(), block->Texts.begin(), block->Texts.end());
  }
  Lines expected;
  for (const TCaseRow& row : all.Cases)
    expected.insert(expected.end(), row.Result.Lines.begin(), row.Result.Lines.end());
  EXPECT_EQ(reports, expected);
  for (const TSheetBlock* block : Section(sheet, "三、各状态验算"))
    EXPECT_NE(block->Kind, TBlockKind::bkReport);
}

// The conclusion names, for the bearing and the eccentricity, the state of the greatest ratio of
// demand to limit, worked out here from the answer's values.
TEST_P(CodeSheetTest, ConclusionNamesTheGoverningStateAndRatio) {
  const TAllCasesResult all = ExampleCases(GetParam());
  const TSheetContent sheet = SheetOfAllCases(ShapeTexts(GetParam()), all);
  const Lines conclusion = Texts(Section(sheet, "五、结论"), TBlockKind::bkParagraph);
  struct TRatio {
    const char* Check;
    const char* Name;
    const char* Demand;
    const char* Limit;
  };
  for (const TRatio& ratio : {TRatio{"bearing", "地基承载力", "pk", "fa"},
                              TRatio{"eccentricity", "偏心距", "ek", "ek_limit"}}) {
    double greatest = -1;
    const TCaseRow* governing = nullptr;
    for (const TCaseRow& row : all.Cases) {
      const double value =
          ValueOf(row, ratio.Check, ratio.Demand) / ValueOf(row, ratio.Check, ratio.Limit);
      if (value > greatest) {
        greatest = value;
        governing = &row;
      }
    }
    ASSERT_NE(governing, nullptr);
    const std::string state =
        std::string(CraneStateOf(governing->Result.LoadCase) == TCraneState::csWorking
                        ? "工作状态"
                        : "非工作状态") +
        "（" + LoadCaseInfo(governing->Result.LoadCase).Caption + "）";
    const std::string wanted = " = " + RatioText(greatest) + "，" + state + "，满足";
    const auto line = std::find_if(conclusion.begin(), conclusion.end(), [&](const auto& text) {
      return text.starts_with(std::string(ratio.Name) + "：");
    });
    ASSERT_NE(line, conclusion.end()) << ratio.Name;
    EXPECT_NE(line->find(wanted), std::string::npos) << *line << " lacks " << wanted;
  }
  EXPECT_TRUE(std::any_of(conclusion.begin(), conclusion.end(),
                          [](const std::string& text) { return text.starts_with("总结论："); }));
}

// One case alone makes the same sections, the appendix without the summary of the cases.
TEST_P(CodeSheetTest, OneCaseAlone) {
  TFieldTexts texts = ShapeTexts(GetParam());
  texts[fiMoment] = "3342";
  texts[fiHorizontalLoad] = "137";
  texts[fiMaxLiftLoad] = "0";
  const TCaseRow row =
      RunCaseRow(texts, GetParam().Shape, TLoadCase::lcStormAttack, kFullStop, ClayUnderTheMast());
  const TSheetContent sheet = SheetOfCase(row);
  EXPECT_EQ(Headings(sheet), kCodeSheetHeadings);
  EXPECT_EQ(Texts(Section(sheet, "三、各状态验算"), TBlockKind::bkSubheading),
            (Lines{"1、非工作状态（暴风侵袭）"}));
  // Its one state governs: pk/fa from the answer's own values.
  const Lines conclusion = Texts(Section(sheet, "五、结论"), TBlockKind::bkParagraph);
  const std::string bearing =
      "地基承载力：pk/fa = " +
      RatioText(ValueOf(row, "bearing", "pk") / ValueOf(row, "bearing", "fa")) +
      "，非工作状态（暴风侵袭），满足";
  EXPECT_NE(std::find(conclusion.begin(), conclusion.end(), bearing), conclusion.end()) << bearing;
  // Without "code" the same case keeps the design's sheet.
  const TSheetContent design =
      SheetOfCase(RunCaseRow(texts, GetParam().Shape, TLoadCase::lcStormAttack, kFullStop));
  EXPECT_EQ(Headings(design), (Lines{"一、基本资料", "二、计算"}));
}

std::string TextOf(const drawing::TText& text) {
  std::string whole;
  for (const drawing::TTextRun& run : text.Runs)
    whole += run.Text;
  return whole;
}

const std::string* ValueText(const TCaseRow& row, const char* check, const char* key) {
  const TCheckRow* found = row.Check(check);
  if (found == nullptr)
    return nullptr;
  for (const TShownValue& value : found->Values) {
    if (value.Key == key)
      return &value.Text;
  }
  return nullptr;
}

// The base's plan and section: the mat that the states' bending asked for, labelled under the
// slab's section, below its bottom bars; h and h0 beside it. Where a shape's design gave no bars,
// the outline with the mast, h and h0 alone.
TEST_P(CodeSheetTest, BaseDrawingLabelsTheMatsWhereTheSlabPutsThem) {
  const TAllCasesResult all = ExampleCases(GetParam());
  const TSheetContent sheet = SheetOfAllCases(ShapeTexts(GetParam()), all);
  const std::vector<const TSheetBlock*> part = Section(sheet, "四、基础平面及剖面图");
  const auto figure = std::find_if(part.begin(), part.end(), [](const TSheetBlock* block) {
    return block->Kind == TBlockKind::bkFigure;
  });
  ASSERT_NE(figure, part.end());
  const drawing::TDrawingDescription& d =
      sheet.Cases.at((*figure)->Case).Figures.at((*figure)->Figure);
  // The bars every state's answer proposed; the heaviest mat where they differ (the cross's
  // states do), its area read off the mark: "C22@180" per metre, "18C20" across the arm.
  const auto area = [](const std::string& mark) {
    const std::size_t at = mark.find('@');
    const std::size_t letter = mark.find('C');
    const double diameter = std::stod(mark.substr(letter + 1, at - letter - 1));
    const double bar = std::numbers::pi * diameter * diameter / 4;
    return at == std::string::npos ? std::stod(mark.substr(0, letter)) * bar
                                   : bar * 1000 / std::stod(mark.substr(at + 1));
  };
  std::string bars;
  for (const TCaseRow& row : all.Cases) {
    if (const std::string* text = ValueText(row, "reinforcement", "bars"); text && !text->empty()) {
      if (bars.empty() || area(*text) > area(bars))
        bars = *text;
    }
  }
  // The section's label of the bottom mat (the plan names it too, under the plan).
  // The cross's arms carry a count of bars across each arm, the others a mat both ways.
  const std::string place =
      GetParam().Shape == TFoundationShape::shpCross ? "每肢底部 " : "底部双向 ";
  const auto label = std::find_if(d.Texts.begin(), d.Texts.end(), [&](const drawing::TText& t) {
    return TextOf(t).starts_with(place) && t.Box.Left >= kDrawingWidth;
  });
  const auto h0 = std::find_if(d.Texts.begin(), d.Texts.end(), [](const drawing::TText& t) {
    return TextOf(t).starts_with("h0=");
  });
  ASSERT_NE(h0, d.Texts.end()) << "no h0 on the section";
  if (bars.empty()) {
    EXPECT_EQ(label, d.Texts.end()) << "a mat drawn that no check proposed";
    return;
  }
  ASSERT_NE(label, d.Texts.end());
  EXPECT_EQ(TextOf(*label), place + bars);
  // The section: the widest outline of the right-hand panel, its bars the heavy lines inside.
  std::optional<drawing::TBox> slab;
  std::vector<double> barLines;
  for (const drawing::TPrimitive& primitive : d.Primitives) {
    if (const auto* shape = std::get_if<drawing::TDrawnShape>(&primitive)) {
      const drawing::TBox box = shape->Shape.Bounds();
      if (shape->Pen == drawing::TPen::pnOutline && shape->Fill == drawing::TFill::flNone &&
          box.Left >= kDrawingWidth && (!slab || box.Width() > slab->Width()))
        slab = box;
    }
    if (const auto* line = std::get_if<drawing::TLine>(&primitive);
        line != nullptr && line->Pen == drawing::TPen::pnOutline && line->From.Y == line->To.Y)
      barLines.push_back(line->From.Y);
  }
  ASSERT_TRUE(slab);
  ASSERT_FALSE(barLines.empty());
  const double bottomBars = *std::max_element(barLines.begin(), barLines.end());
  EXPECT_GT(bottomBars, slab->Top + slab->Height() / 2) << "the bottom mat in the upper half";
  EXPECT_LT(bottomBars, slab->Bottom);
  // Under the slab, within its width.
  EXPECT_GE(label->Box.Top, slab->Bottom);
  EXPECT_LT(label->Box.Top, slab->Bottom + 30);
  EXPECT_GE(label->Box.Left, slab->Left - 1);
  EXPECT_LE(label->Box.Right, slab->Right + 1);
}

// 未包含的验算 under the conclusion: the checks the sheet does not make, always settlement and the
// embedded section's local bearing; the weak layer and the slab only where their input is missing.
struct TOmittedCase {
  std::string Name;
  bool Mast;
  bool WeakLayer;
  Lines Expected;  // the items' openings, in order
};

class OmittedChecksTest : public testing::TestWithParam<TOmittedCase> {};

TEST_P(OmittedChecksTest, ListsWhatTheEngineerMustSupply) {
  const TOmittedCase& c = GetParam();
  TCodeInput code = ClayUnderTheMast();
  if (!c.Mast)
    code.Mast.reset();
  if (c.WeakLayer)
    code.Structural.WeakLayer = TWeakLayer{2, 90, 5, 1};
  const TShapeCase square{"square", TFoundationShape::shpSquare, "6", ""};
  TFieldTexts texts = ShapeTexts(square);
  texts[fiMoment] = "3342";
  texts[fiHorizontalLoad] = "137";
  texts[fiMaxLiftLoad] = "0";
  const TAllCasesResult all =
      RunCases(square.Shape, {{TLoadCase::lcStormAttack, texts}}, kFullStop, code);
  const TSheetContent sheet = SheetOfAllCases(texts, all);
  const Lines paragraphs = Texts(Section(sheet, "五、结论"), TBlockKind::bkParagraph);
  const auto head = std::find(paragraphs.begin(), paragraphs.end(), "未包含的验算（须另行补充）：");
  ASSERT_NE(head, paragraphs.end());
  const Lines items(head + 1, paragraphs.end());
  ASSERT_EQ(items.size(), c.Expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(items[i].starts_with(std::to_string(i + 1) + "．" + c.Expected[i])) << items[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OmittedChecksTest,
    testing::Values(
        TOmittedCase{"mast given without a weak layer",
                     true,
                     false,
                     {"地基变形", "塔身预埋节", "基础位于边坡", "软弱下卧层"}},
        TOmittedCase{
            "mast and weak layer given", true, true, {"地基变形", "塔身预埋节", "基础位于边坡"}},
        TOmittedCase{"no mast",
                     false,
                     true,
                     {"地基变形", "塔身预埋节", "基础位于边坡", "基础受冲切、受剪及配筋"}}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    Shapes, CodeSheetTest,
    testing::Values(TShapeCase{"square of 6 m", TFoundationShape::shpSquare, "6", ""},
                    TShapeCase{"circle of 7 m", TFoundationShape::shpCircular, "7", ""},
                    TShapeCase{"cross of 8 m with arms of 2 m", TFoundationShape::shpCross, "8",
                               "2"}),
    testing_support::ByCaseName{});

}  // namespace
}  // namespace cranebase::sheet
