#include "core/foundation_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/arithmetic.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

struct LoadCase {
  std::string Name;
  TLoadCase Case;
  double F1, F2, Fg, FH, H, M;
  double Fv;
  double E;  // expected e
  std::optional<TFaultKind> Fault = std::nullopt;
};

TFoundationInput InputOf(const LoadCase& c) {
  TFoundationInput input;
  input.LoadCase = c.Case;
  input.SelfWeight = c.F1;
  input.MaxLiftLoad = c.F2;
  input.FoundationWeight = c.Fg;
  input.HorizontalLoad = c.FH;
  input.SizeH = c.H;
  input.Moment = c.M;
  return input;
}

class CombineLoadsTest : public testing::TestWithParam<LoadCase> {};

TEST_P(CombineLoadsTest, GivesFvAndEccentricity) {
  const LoadCase& c = GetParam();
  if (c.Fault) {
    try {
      CombineLoads(InputOf(c));
      FAIL() << "no fault";
    } catch (const EArithmeticFault& fault) {
      EXPECT_EQ(fault.Kind(), *c.Fault);
    }
    return;
  }
  const TDesignLoads loads = CombineLoads(InputOf(c));
  EXPECT_EQ(loads.VerticalLoad, c.Fv);
  EXPECT_EQ(loads.Eccentricity, c.E);
  EXPECT_FALSE(std::signbit(loads.Eccentricity)) << "e is never negative, not even -0";
}

constexpr auto kBasic = TLoadCase::lcBasicStability;
constexpr auto kDynamic = TLoadCase::lcDynamicStability;
constexpr auto kStorm = TLoadCase::lcStormAttack;
constexpr auto kUnloading = TLoadCase::lcSuddenUnloading;
constexpr auto kInstallation = TLoadCase::lcInstallation;

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineLoadsTest,
    testing::Values(
        // Under basic stability the input's FH is 0 by construction.
        LoadCase{"basic stability", kBasic, 500, 100, 800, 0, 1.5, 1000, 1460, 0.684931506849315},
        LoadCase{"dynamic stability", kDynamic, 500, 100, 800, 20, 1.5, 1000, 1435,
                 static_cast<double>(1030.0L / 1435)},
        LoadCase{"storm ignores F2", kStorm, 500, 100, 800, 20, 1.5, 1000, 1300,
                 static_cast<double>(1030.0L / 1300)},
        LoadCase{"sudden unloading ignores F2", kUnloading, 500, 100, 800, 20, 1.5, 1000, 1300,
                 static_cast<double>(1030.0L / 1300)},
        LoadCase{"negative moment gives the same e", kBasic, 500, 100, 800, 0, 1.5, -1000, 1460,
                 0.684931506849315},
        LoadCase{"moments cancel to positive zero", kDynamic, 500, 100, 800, 20, 1.5, -30, 1435, 0},
        LoadCase{"factor multiplies F2 alone", kBasic, 0, 10, 0, 0, 0, 8, 16, 0.5},
        LoadCase{"dynamic factor 1.35", kDynamic, 0, 100, 0, 0, 0, 270, 135, 2},
        LoadCase{"negative Fv keeps its sign", kStorm, -400, 0, 0, 0, 0, 200, -400, 0.5},
        LoadCase{"no weight with a moment", kInstallation, 0, 0, 0, 0, 1.5, 10, 0, 0,
                 TFaultKind::fkDivisionByZero},
        LoadCase{"no weight and no moment", kInstallation, 0, 0, 0, 0, 1.5, 0, 0, 0,
                 TFaultKind::fkInvalidOperation},
        LoadCase{"no weight, F2 ignored", kStorm, 0, 100, 0, 0, 0, 10, 0, 0,
                 TFaultKind::fkDivisionByZero},
        LoadCase{"huge moment over tiny Fv", kStorm, 1e-300, 0, 0, 0, 0, 1e300, 0, 0,
                 TFaultKind::fkOverflow},
        LoadCase{"Fv beyond double range", kStorm, 1.5e308, 0, 1.5e308, 0, 0, 1, 0, 0,
                 TFaultKind::fkOverflow}),
    testing_support::ByCaseName());

TEST(LoadCaseTableTest, CaptionsAndHintsAreTheWindowTexts) {
  EXPECT_STREQ(LoadCaseInfo(kBasic).Caption, "基本稳定性");
  EXPECT_STREQ(LoadCaseInfo(kDynamic).Caption, "动态稳定性");
  EXPECT_STREQ(LoadCaseInfo(kStorm).Caption, "暴风侵袭");
  EXPECT_STREQ(LoadCaseInfo(kUnloading).Caption, "突然卸载");
  EXPECT_STREQ(LoadCaseInfo(kInstallation).Caption, "安装拆卸");
  EXPECT_STREQ(LoadCaseInfo(kBasic).Hint, "工作状态、静态、无风（请根据GB/T 13752-92计算载荷）");
  EXPECT_STREQ(LoadCaseInfo(kDynamic).Hint, "工作状态、动态、有风（请根据GB/T 13752-92计算载荷）");
  EXPECT_STREQ(LoadCaseInfo(kStorm).Hint, "非工作状态（请根据GB/T 13752-92计算载荷）");
  EXPECT_STREQ(LoadCaseInfo(kUnloading).Hint, "工作状态，料斗卸载（请根据GB/T 13752-92计算载荷）");
  EXPECT_STREQ(LoadCaseInfo(kInstallation).Hint, "安装或拆卸（请根据GB/T 13752-92计算载荷）");
}

TEST(LoadCaseTableTest, FactorsAreTheExtendedValuesNearestTheDecimals) {
  EXPECT_EQ(LoadCaseInfo(kBasic).LoadFactor, 1.6L);
  EXPECT_EQ(LoadCaseInfo(kDynamic).LoadFactor, 1.35L);
  // The factor is applied in extended precision: F2 = 3 gives the double nearest 4.8, where
  // double arithmetic (1.6 * 3) would land one unit above it.
  TFoundationInput input;
  input.MaxLiftLoad = 3;
  input.Moment = 1;
  const double fv = CombineLoads(input).VerticalLoad;
  EXPECT_EQ(fv, 4.8);
  volatile double doubleFactor = 1.6;
  EXPECT_NE(fv, doubleFactor * 3);
}

}  // namespace
}  // namespace cranebase
