// The current codes' input as a user types it: read like the fields, with the defaults, and
// refused with the key named where it makes no sense.
#include "compute/code_input.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

// b = 6 m, h = 1.4 m, the cross's a = 2 m.
TFieldTexts Foundation() {
  TFieldTexts texts;
  texts[fiSizeB] = "6";
  texts[fiSizeH] = "1.4";
  texts[fiSizeA] = "2";
  return texts;
}

TCodeTexts Texts(std::initializer_list<std::pair<TCodeKey, std::string>> given) {
  TCodeTexts texts;
  for (const auto& [key, text] : given)
    texts[key] = text;
  return texts;
}

TCodeTexts Required() {
  return Texts({{ckFak, "180"}, {ckSoil, "clay"}, {ckDepth, "1.5"}});
}

TEST(CodeInputTest, DefaultsWhereNothingIsGiven) {
  const auto read = ReadCodeInput(Required(), TFoundationShape::shpSquare, Foundation());
  ASSERT_TRUE(std::holds_alternative<TCodeInput>(read));
  const TCodeInput& input = std::get<TCodeInput>(read);
  EXPECT_EQ(input.Fak, 180);
  // Clay of table 5.2.4: ηb = 0.3, ηd = 1.6.
  EXPECT_EQ(input.EtaB, 0.3);
  EXPECT_EQ(input.EtaD, 1.6);
  EXPECT_EQ(input.Gamma, 18);
  EXPECT_EQ(input.GammaM, 18);
  EXPECT_EQ(input.Depth, 1.5);
  EXPECT_STREQ(input.Concrete.Key, "C35");
  EXPECT_STREQ(input.Steel.Key, "HRB400");
  EXPECT_FALSE(input.Mast);
  EXPECT_EQ(input.BarDistance, 0.05);
  EXPECT_EQ(input.EccentricityDivisor, 4);
  EXPECT_EQ(input.BasicFactor, 1.35);
}

// The values of the base's weight, the combination, the cover and the stability checks: the
// defaults of the codes and of common practice where nothing is given.
TEST(CodeInputTest, StructuralDefaults) {
  const auto read = ReadCodeInput(Required(), TFoundationShape::shpSquare, Foundation());
  ASSERT_TRUE(std::holds_alternative<TCodeInput>(read));
  const TStructuralInput& structural = std::get<TCodeInput>(read).Structural;
  EXPECT_EQ(structural.ConcreteGamma, 25);
  EXPECT_FALSE(structural.WaterDepth);
  EXPECT_EQ(structural.Combination, TCombinationRule::crBasicFactor);
  EXPECT_EQ(structural.Cover, 0.04);
  EXPECT_EQ(structural.OverturningLimit, 2);
  EXPECT_EQ(structural.Friction, 0.3);
  EXPECT_FALSE(structural.WeakLayer);
}

TEST(CodeInputTest, StructuralValuesGiven) {
  TCodeTexts texts = Required();
  texts[ckDepth] = "1,5";
  texts[ckGammaC] = "24,5";
  texts[ckWater] = "1,2";
  texts[ckCombination] = "gb55001";
  texts[ckCover] = "50";
  texts[ckOverturning] = "1,6";
  texts[ckFriction] = "0,4";
  texts[ckWeakDepth] = "2,5";
  texts[ckWeakFak] = "90";
  texts[ckModulusRatio] = "5";
  TFieldTexts foundation = Foundation();
  foundation[fiSizeH] = "1,4";
  const auto read = ReadCodeInput(texts, TFoundationShape::shpSquare, foundation, ",");
  ASSERT_TRUE(std::holds_alternative<TCodeInput>(read)) << std::get<TCodeInputError>(read).English;
  const TStructuralInput& structural = std::get<TCodeInput>(read).Structural;
  EXPECT_EQ(structural.ConcreteGamma, 24.5);
  EXPECT_EQ(structural.WaterDepth, 1.2);
  EXPECT_EQ(structural.Combination, TCombinationRule::crGb55001);
  EXPECT_EQ(structural.Cover, 0.05);  // mm to m
  EXPECT_EQ(structural.OverturningLimit, 1.6);
  EXPECT_EQ(structural.Friction, 0.4);
  ASSERT_TRUE(structural.WeakLayer);
  EXPECT_EQ(structural.WeakLayer->Z, 2.5);
  EXPECT_EQ(structural.WeakLayer->Fak, 90);
  EXPECT_EQ(structural.WeakLayer->Es1 / structural.WeakLayer->Es2, 5);
}

TEST(CodeInputTest, GivenValuesWithTheSeparatorOfTheFields) {
  TCodeTexts texts = Texts({{ckFak, "180,5"},
                            {ckSoil, "custom"},
                            {ckEtaB, "0,4"},
                            {ckEtaD, "1,7"},
                            {ckDepth, "0"},
                            {ckMast, "1,7"},
                            {ckConcrete, "C40"},
                            {ckSteel, "HPB300"},
                            {ckBasicFactor, "1,2"}});
  TFieldTexts foundation = Foundation();
  foundation[fiSizeH] = "1,4";
  const auto read = ReadCodeInput(texts, TFoundationShape::shpSquare, foundation, ",");
  ASSERT_TRUE(std::holds_alternative<TCodeInput>(read)) << std::get<TCodeInputError>(read).English;
  const TCodeInput& input = std::get<TCodeInput>(read);
  EXPECT_EQ(input.Fak, 180.5);
  EXPECT_EQ(input.EtaB, 0.4);
  EXPECT_EQ(input.EtaD, 1.7);
  EXPECT_EQ(*input.Mast, 1.7);
  EXPECT_STREQ(input.Concrete.Key, "C40");
  EXPECT_EQ(input.Steel.Letter, 'A');
  EXPECT_EQ(input.BasicFactor, 1.2);
}

struct BadInput {
  std::string Name;
  TCodeTexts Texts;
  TFoundationShape Shape;
  TCodeKey Key;
  std::string English;  // a part of the reason
  std::string Chinese;  // a part of the window's reason
  std::string A = "2";  // the cross's arm width
};

class BadCodeInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadCodeInputTest, OneClearReasonNamingTheKey) {
  const BadInput& c = GetParam();
  TFieldTexts foundation = Foundation();
  foundation[fiSizeA] = c.A;
  const auto read = ReadCodeInput(c.Texts, c.Shape, foundation);
  ASSERT_TRUE(std::holds_alternative<TCodeInputError>(read));
  const TCodeInputError& error = std::get<TCodeInputError>(read);
  EXPECT_EQ(error.Key, c.Key);
  EXPECT_NE(error.English.find(c.English), std::string::npos) << error.English;
  EXPECT_NE(error.Chinese.find(c.Chinese), std::string::npos) << error.Chinese;
}

TCodeTexts With(TCodeTexts texts, TCodeKey key, std::optional<std::string> text) {
  texts[key] = std::move(text);
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BadCodeInputTest,
    testing::Values(
        BadInput{"missing fak", With(Required(), ckFak, std::nullopt), TFoundationShape::shpSquare,
                 ckFak, "\"code\": \"fak\" is missing", "fak（地基承载力特征值）未填写"},
        BadInput{"unknown soil", With(Required(), ckSoil, "loam"), TFoundationShape::shpSquare,
                 ckSoil, "\"code\": \"soil\" is not a soil class: \"loam\"", "“loam”"},
        BadInput{"concrete C33", With(Required(), ckConcrete, "C33"), TFoundationShape::shpSquare,
                 ckConcrete, "\"code\": \"concrete\" must be one of C20, C25", "“C33”"},
        BadInput{"steel lower case", With(Required(), ckSteel, "hrb400"),
                 TFoundationShape::shpSquare, ckSteel, "\"steel\" must be one of HPB300",
                 "钢筋牌号"},
        BadInput{"negative depth", With(Required(), ckDepth, "-1"), TFoundationShape::shpSquare,
                 ckDepth, "\"code\": \"depth\" must be 0 or more, not \"-1\"", "不应小于 0"},
        BadInput{"fak zero", With(Required(), ckFak, "0"), TFoundationShape::shpSquare, ckFak,
                 "must be greater than 0", "应大于 0"},
        BadInput{"fak not a number", With(Required(), ckFak, "180 kPa"),
                 TFoundationShape::shpSquare, ckFak, "is not a number: \"180 kPa\"", "不是数值"},
        BadInput{"mast as wide as the base", With(Required(), ckMast, "6"),
                 TFoundationShape::shpSquare, ckMast,
                 "\"mast\" must be greater than 0 and less than the side b = 6 m, not \"6\"",
                 "小于基础边长 b = 6 m"},
        BadInput{"bars above the top", With(Required(), ckBarDistance, "1.4"),
                 TFoundationShape::shpSquare, ckBarDistance, "less than the height h = 1.4 m",
                 "小于基础高度 h"},
        BadInput{"eccentricity divisor zero", With(Required(), ckDivisor, "0"),
                 TFoundationShape::shpSquare, ckDivisor, "\"k\" must be greater than 0",
                 "应大于 0"},
        BadInput{"basic factor below one", With(Required(), ckBasicFactor, "0.9"),
                 TFoundationShape::shpSquare, ckBasicFactor, "must be 1 or more", "不应小于 1"},
        BadInput{"gamma zero", With(Required(), ckGamma, "0"), TFoundationShape::shpSquare, ckGamma,
                 "\"gamma\" must be greater than 0", "应大于 0"},
        BadInput{"factors without custom", With(Required(), ckEtaB, "0.5"),
                 TFoundationShape::shpSquare, ckEtaB, "is given only with \"soil\": \"custom\"",
                 "仅在自定义土类时填写"},
        BadInput{"custom without factors", With(Required(), ckSoil, "custom"),
                 TFoundationShape::shpSquare, ckEtaB, "\"eta_b\" is missing", "须给出"},
        BadInput{"cross as wide as long", Required(), TFoundationShape::shpCross, ckFak,
                 "arm width a", "臂宽 a 小于 b", "6"},
        BadInput{"concrete weighing nothing", With(Required(), ckGammaC, "0"),
                 TFoundationShape::shpSquare, ckGammaC, "\"gamma_c\" must be greater than 0",
                 "应大于 0"},
        BadInput{"water above the ground", With(Required(), ckWater, "-0.5"),
                 TFoundationShape::shpSquare, ckWater, "\"water\" must be 0 or more", "不应小于 0"},
        BadInput{"water not a number", With(Required(), ckWater, "deep"),
                 TFoundationShape::shpSquare, ckWater, "\"water\" is not a number", "不是数值"},
        BadInput{"unknown combination", With(Required(), ckCombination, "gb50009"),
                 TFoundationShape::shpSquare, ckCombination,
                 "\"combination\" must be \"gb55001\" or not given, not \"gb50009\"", "“gb50009”"},
        // GB 50007-2011 8.2.1: 40 mm with blinding.
        BadInput{"cover below 40 mm", With(Required(), ckCover, "35"), TFoundationShape::shpSquare,
                 ckCover, "\"cover\" must be 40 or more", "不应小于 40"},
        BadInput{"cover of half the height", With(Required(), ckCover, "700"),
                 TFoundationShape::shpSquare, ckCover, "less than half the height h = 1.4 m",
                 "的一半"},
        BadInput{"overturning limit zero", With(Required(), ckOverturning, "0"),
                 TFoundationShape::shpSquare, ckOverturning,
                 "\"overturning_k\" must be greater than 0", "应大于 0"},
        BadInput{"friction negative", With(Required(), ckFriction, "-0.3"),
                 TFoundationShape::shpSquare, ckFriction, "\"mu\" must be greater than 0",
                 "应大于 0"},
        BadInput{"weak layer at the underside", With(Required(), ckWeakDepth, "0"),
                 TFoundationShape::shpSquare, ckWeakDepth, "\"weak_depth\" must be greater than 0",
                 "应大于 0"},
        BadInput{"weak layer without its fak",
                 With(With(Required(), ckWeakDepth, "2"), ckModulusRatio, "3"),
                 TFoundationShape::shpSquare, ckWeakFak, "\"weak_fak\" is missing",
                 "软弱下卧层须同时给出"},
        BadInput{"weak layer without its moduli",
                 With(With(Required(), ckWeakDepth, "2"), ckWeakFak, "90"),
                 TFoundationShape::shpSquare, ckModulusRatio, "\"es_ratio\" is missing",
                 "软弱下卧层须同时给出"},
        BadInput{"modulus ratio zero", With(Required(), ckModulusRatio, "0"),
                 TFoundationShape::shpSquare, ckModulusRatio, "\"es_ratio\" must be greater than 0",
                 "应大于 0"}),
    testing_support::ByCaseName());

// The page labels each value with its Chinese name and symbol, and its message names the value
// the same way, never by the document's key ("mast", "depth").
struct LabelledReason {
  std::string Name;
  TCodeTexts Texts;
  std::string Label;     // of the key the reason names
  std::string Labelled;  // the whole reason
};

class LabelledReasonTest : public testing::TestWithParam<LabelledReason> {};

TEST_P(LabelledReasonTest, NamesTheValueAsItsLabel) {
  const LabelledReason& c = GetParam();
  const auto read = ReadCodeInput(c.Texts, TFoundationShape::shpSquare, Foundation());
  ASSERT_TRUE(std::holds_alternative<TCodeInputError>(read));
  const TCodeInputError& error = std::get<TCodeInputError>(read);
  EXPECT_EQ(CodeKeyLabel(CodeKey(error.Key)), c.Label);
  EXPECT_EQ(error.Labelled, c.Labelled);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LabelledReasonTest,
    testing::Values(
        LabelledReason{"depth missing", With(Required(), ckDepth, std::nullopt), "基础埋置深度 d",
                       "现行规范验算参数 基础埋置深度 d 未填写"},
        LabelledReason{
            "mast as wide as the base", With(Required(), ckMast, "6"), "塔身截面边长 at",
            "现行规范验算参数 塔身截面边长 at 应大于 0 且小于基础边长 b = 6 m，而不是“6”"},
        LabelledReason{"basic factor below one", With(Required(), ckBasicFactor, "0.9"),
                       "基本组合分项系数",
                       "现行规范验算参数 基本组合分项系数不应小于 1，而不是“0.9”"},
        // The soil class has no symbol: its name runs on into the reason.
        LabelledReason{"unknown soil", With(Required(), ckSoil, "loam"), "土的类别",
                       "现行规范验算参数 土的类别不是已知的土类：“loam”"}),
    testing_support::ByCaseName());

// The cross is refused where a ≥ b only: the fixture's a = 2 m against b = 6 m is a cross.
TEST(CodeInputTest, CrossArmsNarrowerThanLongAreACross) {
  EXPECT_TRUE(std::holds_alternative<TCodeInput>(
      ReadCodeInput(Required(), TFoundationShape::shpCross, Foundation())));
}

}  // namespace
}  // namespace cranebase
