#include "compute/compute.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/arithmetic.h"
#include "core/number_text.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

using Lines = std::vector<std::string>;
constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircular = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;
constexpr auto kBallast = TFoundationShape::shpBallast;
constexpr auto kBasic = TLoadCase::lcBasicStability;
constexpr auto kDynamic = TLoadCase::lcDynamicStability;
constexpr auto kStorm = TLoadCase::lcStormAttack;

// Every field valid: b=5 (d for the circle), h=1, a=2, f=1, [PB]=200, M=1000, FH=0, F1=400,
// F2=100, Fg=440.
TFieldTexts ValidTexts() {
  return {"5", "1", "2", "1", "200", "1000", "0", "400", "100", "440"};
}

TFieldTexts With(TFieldTexts texts,
                 std::initializer_list<std::pair<TFieldIndex, std::string>> changes) {
  for (const auto& [field, text] : changes)
    texts[field] = text;
  return texts;
}

struct ValidationCase {
  std::string Name;
  TFoundationShape Shape;
  TLoadCase Case;
  TFieldTexts Texts;
  std::optional<TInvalidField> Invalid;
};

class ValidateInputsTest : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateInputsTest, ReportsTheFirstRejectedFieldOnly) {
  const ValidationCase& c = GetParam();
  EXPECT_EQ(ValidateInputs(c.Texts, c.Shape, c.Case), c.Invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Order, ValidateInputsTest,
    testing::Values(
        ValidationCase{"all valid", kSquare, kBasic, ValidTexts(), std::nullopt},
        ValidationCase{"square b empty", kSquare, kBasic, With(ValidTexts(), {{fiSizeB, ""}}),
                       TInvalidField{fiSizeB, "外形尺寸b输入错误，请重新输入"}},
        ValidationCase{"circle d empty", kCircular, kBasic, With(ValidTexts(), {{fiSizeB, ""}}),
                       TInvalidField{fiSizeB, "外形尺寸d输入错误，请重新输入"}},
        ValidationCase{"letters in b and PB report b", kSquare, kBasic,
                       With(ValidTexts(), {{fiSizeB, "abc"}, {fiAllowablePressure, "xyz"}}),
                       TInvalidField{fiSizeB, "外形尺寸b输入错误，请重新输入"}},
        ValidationCase{"hidden a of the square not looked at", kSquare, kBasic,
                       With(ValidTexts(), {{fiSizeA, "abc"}, {fiSizeF, "abc"}}), std::nullopt},
        ValidationCase{"h", kSquare, kBasic, With(ValidTexts(), {{fiSizeH, "1,5"}}),
                       TInvalidField{fiSizeH, "外形尺寸h输入错误，请重新输入"}},
        ValidationCase{"cross a", kCross, kBasic, With(ValidTexts(), {{fiSizeA, ""}}),
                       TInvalidField{fiSizeA, "外形尺寸a输入错误，请重新输入"}},
        ValidationCase{"cross f not looked at", kCross, kBasic,
                       With(ValidTexts(), {{fiSizeF, "?"}}), std::nullopt},
        ValidationCase{"ballast f", kBallast, kBasic, With(ValidTexts(), {{fiSizeF, ""}}),
                       TInvalidField{fiSizeF, "外形尺寸f输入错误，请重新输入"}},
        ValidationCase{"ballast a before f", kBallast, kBasic,
                       With(ValidTexts(), {{fiSizeA, ""}, {fiSizeF, ""}}),
                       TInvalidField{fiSizeA, "外形尺寸a输入错误，请重新输入"}},
        ValidationCase{"allowable pressure", kSquare, kBasic,
                       With(ValidTexts(), {{fiAllowablePressure, "200kPa"}}),
                       TInvalidField{fiAllowablePressure, "地面许用应力[PB]输入错误，请重新输入"}},
        ValidationCase{"moment", kSquare, kBasic, With(ValidTexts(), {{fiMoment, "-"}}),
                       TInvalidField{fiMoment, "弯矩M输入错误，请重新输入"}},
        ValidationCase{"FH ignored under basic stability", kSquare, kBasic,
                       With(ValidTexts(), {{fiHorizontalLoad, "letters"}}), std::nullopt},
        ValidationCase{"FH under dynamic stability", kSquare, kDynamic,
                       With(ValidTexts(), {{fiHorizontalLoad, "letters"}}),
                       TInvalidField{fiHorizontalLoad, "水平载荷FH输入错误，请重新输入"}},
        ValidationCase{"FH only after b, h, PB and M", kSquare, kDynamic,
                       With(ValidTexts(), {{fiHorizontalLoad, "letters"}, {fiMoment, ""}}),
                       TInvalidField{fiMoment, "弯矩M输入错误，请重新输入"}},
        ValidationCase{"F1", kSquare, kStorm, With(ValidTexts(), {{fiSelfWeight, "1 000"}}),
                       TInvalidField{fiSelfWeight, "整机自重F1输入错误，请重新输入"}},
        ValidationCase{"F2", kSquare, kStorm, With(ValidTexts(), {{fiMaxLiftLoad, "e5"}}),
                       TInvalidField{fiMaxLiftLoad, "最大起重量F2输入错误，请重新输入"}},
        ValidationCase{"Fg", kSquare, kStorm, With(ValidTexts(), {{fiFoundationWeight, "1e5000"}}),
                       TInvalidField{fiFoundationWeight, "基础的重量Fg输入错误，请重新输入"}},
        ValidationCase{"values beyond double range pass validation", kSquare, kBasic,
                       With(ValidTexts(), {{fiMoment, "1e400"}}), std::nullopt}),
    testing_support::ByCaseName());

struct CommandCase {
  std::string Name;
  TFoundationShape Shape;
  TLoadCase Case;
  TFieldTexts Texts;
  std::optional<std::string> Message;  // message box text
  std::optional<std::string> Fault;    // arithmetic fault text
};

class RunCalculationTest : public testing::TestWithParam<CommandCase> {};

// A message or a fault before the report leaves the previous report where it was.
TEST_P(RunCalculationTest, EndsWithMessageOrFaultAndKeepsThePreviousReport) {
  const CommandCase& c = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  if (c.Fault) {
    try {
      RunCalculation(c.Texts, c.Shape, c.Case, lines);
      FAIL() << "no fault";
    } catch (const EArithmeticFault& fault) {
      EXPECT_EQ(fault.what(), *c.Fault);
    }
  } else {
    EXPECT_EQ(RunCalculation(c.Texts, c.Shape, c.Case, lines).Message, c.Message);
  }
  EXPECT_EQ(lines.Lines, Lines{"previous report"});
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunCalculationTest,
    testing::Values(
        CommandCase{"ballast refused", kBallast, kBasic, ValidTexts(), "系统目前不支持压重型基础",
                    std::nullopt},
        CommandCase{"ballast validated first", kBallast, kBasic,
                    With(ValidTexts(), {{fiSizeF, ""}}), "外形尺寸f输入错误，请重新输入",
                    std::nullopt},
        CommandCase{"implausible square", kSquare, kStorm,
                    With(ValidTexts(),
                         {{fiMoment, "2600"}, {fiSelfWeight, "1000"}, {fiFoundationWeight, "0"}}),
                    "输入数据不合理，请重新输入", std::nullopt},
        CommandCase{"overflow when a used field is stored", kSquare, kBasic,
                    With(ValidTexts(), {{fiMoment, "1e0500"}}), std::nullopt,
                    "Floating point overflow"},
        CommandCase{"overflow of the horizontal load outside basic stability", kSquare, kDynamic,
                    With(ValidTexts(), {{fiHorizontalLoad, "1e400"}}), std::nullopt,
                    "Floating point overflow"},
        CommandCase{"zero weights under storm", kSquare, kStorm,
                    With(ValidTexts(), {{fiSelfWeight, "0"}, {fiFoundationWeight, "-0"}}),
                    std::nullopt, "Floating point division by zero"},
        CommandCase{"centric load on the square", kSquare, kBasic,
                    With(ValidTexts(), {{fiMoment, "0"}}), std::nullopt,
                    "Floating point division by zero"}),
    testing_support::ByCaseName());

TEST(RunCalculationTest, UnusedFieldsBeyondDoubleRangeAreNeverConverted) {
  TStringReportLines lines;
  // FH under basic stability and a of the square are not read, so 1e400 there is harmless.
  const TFieldTexts texts =
      With(ValidTexts(), {{fiHorizontalLoad, "1e400"}, {fiSizeA, "1e400"}, {fiSizeF, "1e400"}});
  EXPECT_EQ(RunCalculation(texts, kSquare, kBasic, lines).Message, std::nullopt);
  EXPECT_EQ(lines.Lines.size(), 5u);
}

TEST(RunCalculationTest, SquareExampleFromFieldTexts) {
  TStringReportLines lines;
  const TCalculationResult result = RunCalculation(
      {"5", "1.5", "", "", "200", "1000", "", "400", "100", "440"}, kSquare, kBasic, lines);
  EXPECT_FALSE(result.Message);
  EXPECT_EQ(lines.Lines,
            (Lines{"基本稳定性", "e=1 m", "0 度角：c=2 m   q=88 kPa",
                   "45度角：c=1.845 m   q=112 kPa", "结论：稳定性校核通过  地面压应力校核通过"}));
  ASSERT_TRUE(result.Values);
  EXPECT_EQ(result.Values->Loads.VerticalLoad, 1000);
  EXPECT_EQ(result.Values->Loads.Eccentricity, 1);
}

struct CrossFieldCase {
  std::string Name;
  TLoadCase Case;
  double Fv;
  double E;
  double C;
  double Q;
  Lines Expected;
};

class CrossFromFieldsTest : public testing::TestWithParam<CrossFieldCase> {};

// b = 8, a = 2, h = 1.5, F1 = 500, F2 = 60, Fg = 1500, M = 2000, FH = 50, [PB] = 200.
TEST_P(CrossFromFieldsTest, GivesTheReport) {
  const CrossFieldCase& c = GetParam();
  TStringReportLines lines;
  const TCalculationResult result = RunCalculation(
      {"8", "1.5", "2", "", "200", "2000", "50", "500", "60", "1500"}, kCross, c.Case, lines);
  ASSERT_FALSE(result.Message);
  EXPECT_EQ(result.Values->Loads.VerticalLoad, c.Fv);
  EXPECT_NEAR(result.Values->Loads.Eccentricity, c.E, 5e-7);
  EXPECT_NEAR(result.Values->C, c.C, 5e-7);
  EXPECT_NEAR(result.Values->Q, c.Q, 5e-4);
  EXPECT_EQ(lines.Lines, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, CrossFromFieldsTest,
                         testing::Values(
                             // Under basic stability FH does not count.
                             CrossFieldCase{"basic stability",
                                            kBasic,
                                            2096,
                                            0.954198,
                                            3.242693,
                                            166.147,
                                            {"基本稳定性", "e=0.954 m", "c=3.242 m   q=166 kPa",
                                             "结论：稳定性校核通过  地面压应力校核通过"}},
                             CrossFieldCase{"dynamic stability",
                                            kDynamic,
                                            2081,
                                            0.997117,
                                            3.047697,
                                            170.059,
                                            {"动态稳定性", "e=0.997 m", "c=3.047 m   q=170 kPa",
                                             "结论：稳定性校核通过  地面压应力校核通过"}}),
                         testing_support::ByCaseName());

TEST(RunCalculationTest, ReadsFieldsAndWritesTheReportWithTheSeparatorPassedIn) {
  const TFieldTexts texts = {"5", "1,5", "", "", "200", "600", "0,0", "1000", "0", "0"};
  TStringReportLines lines;
  const TCalculationResult result = RunCalculation(texts, kSquare, kStorm, lines, ",");
  ASSERT_FALSE(result.Message);
  EXPECT_EQ(lines.Lines[1], "e=0,599 m");
  // The same texts under the full stop: the comma is not a number's.
  const TCaseResult fullStop = RunCase(texts, kSquare, kStorm);
  EXPECT_EQ(fullStop.Message, "外形尺寸h输入错误，请重新输入");
  EXPECT_EQ(fullStop.InvalidField, fiSizeH);
  const TCaseResult comma = RunCase(texts, kSquare, kStorm, ",");
  EXPECT_EQ(comma.Lines, lines.Lines);
}

}  // namespace
}  // namespace cranebase

namespace cranebase {
namespace {

// No combination of absurd sizes and loads may crash or hang a calculation: each ends in a
// message, a report or one of the three arithmetic faults.
TEST(RunCalculationTest, AbsurdCombinationsAlwaysEnd) {
  const std::vector<std::string> extremes = {"0",    "-0",    "1e-300",   "-5",       "5",
                                             "1e12", "1e300", "-1.7e308", "4.9e-324", "1e0500"};
  const std::vector<std::string> loads = {"0", "1e-300", "1000", "-1000", "1e300"};
  int reports = 0;
  int faults = 0;
  int messages = 0;
  for (TFoundationShape shape : {kSquare, kCircular, kCross}) {
    for (TLoadCase loadCase : {kBasic, kStorm}) {
      for (const std::string& b : extremes) {
        for (const std::string& a : {std::string("2"), std::string("1e300"), std::string("0")}) {
          for (const std::string& moment : loads) {
            for (const std::string& weight : loads) {
              TStringReportLines lines;
              const TFieldTexts texts = {b, "1.5", a, "", "200", moment, "1e300", weight, "0", "1"};
              try {
                const TCalculationResult result = RunCalculation(texts, shape, loadCase, lines);
                if (result.Message) {
                  ++messages;
                  EXPECT_EQ(*result.Message, kImplausibleData);
                } else {
                  ++reports;
                  EXPECT_EQ(lines.Lines.size(), shape == kSquare ? 5u : 4u);
                }
              } catch (const EArithmeticFault&) {
                ++faults;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(reports, 0);
  EXPECT_GT(faults, 0);
  EXPECT_GT(messages, 0);
}

}  // namespace
}  // namespace cranebase
