#include "core/bisect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

struct BisectCase {
  std::string Name;
  std::function<double(double)> F;
  double Lower;
  double Upper;
  int Passes;
  double Result;
};

class BisectRootTest : public testing::TestWithParam<BisectCase> {};

TEST_P(BisectRootTest, ReturnsTheLastMidpointAfterTheExpectedPasses) {
  const BisectCase& c = GetParam();
  int evaluations = 0;
  const double result = BisectRoot(
      [&](double x) {
        ++evaluations;
        return c.F(x);
      },
      c.Lower, c.Upper);
  EXPECT_EQ(result, c.Result);
  EXPECT_EQ(evaluations, 2 * c.Passes) << "two evaluations a pass: midpoint, then lower end";
}

INSTANTIATE_TEST_SUITE_P(
    Searches, BisectRootTest,
    testing::Values(
        BisectCase{"linear root", [](double x) { return x - 0.3; }, 0, 1, 17, 0.29999542236328125},
        BisectCase{"square root of two", [](double x) { return x * x - 2; }, 0, 2, 18,
                   1.4142074584960938},
        // The first midpoint is an exact zero: the lower end moves onto it and on.
        BisectCase{"zero at first midpoint", [](double x) { return x; }, -1, 1, 18,
                   0.9999923706054688},
        BisectCase{"zero at lower end", [](double x) { return x; }, 0, 1, 17, 0.9999923706054688},
        BisectCase{"no sign change", [](double) { return 1.0; }, 0, 1, 17, 0.9999923706054688},
        BisectCase{"no sign change, ends reversed", [](double) { return 1.0; }, 1, 0, 17,
                   7.62939453125e-06},
        BisectCase{"interval below tolerance", [](double x) { return x - 0.3; }, 0, 0.000001, 1,
                   5e-07},
        BisectCase{"empty interval", [](double x) { return x - 0.3; }, 2, 2, 1, 2},
        // 7.07 m, the square's diagonal for b = 5: 20 passes, 40 evaluations.
        BisectCase{"seven metres", [](double) { return -1.0; }, -3.5, 3.5, 20,
                   3.5 - 7 * std::ldexp(1.0, -20)}),
    testing_support::ByCaseName());

TEST(BisectRootTest, EvaluatesMidpointBeforeLowerEnd) {
  std::vector<double> calls;
  BisectRoot(
      [&](double x) {
        calls.push_back(x);
        return x - 0.3;
      },
      0, 1);
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], 0.5);
  EXPECT_EQ(calls[1], 0.0);
  EXPECT_EQ(calls[2], 0.25);  // upper end moved to 0.5
  EXPECT_EQ(calls[3], 0.0);
}

TEST(BisectRootTest, FaultInsideTheFunctionEndsTheSearch) {
  int evaluations = 0;
  EXPECT_THROW(BisectRoot(
                   [&](double x) -> double {
                     if (++evaluations == 3)
                       return StoreDouble(Div(x, 0));
                     return x;
                   },
                   0.5, 1),
               EArithmeticFault);
  EXPECT_EQ(evaluations, 3);
}

// Beyond 2^36 neighbouring doubles lie further apart than the tolerance; the search must still
// end, and where a root lies inside it must still be bracketed to the resolution of doubles.
struct HugeCase {
  std::string Name;
  double Root;
  double Lower;
  double Upper;
};

class BisectRootBoundTest : public testing::TestWithParam<HugeCase> {};

TEST_P(BisectRootBoundTest, EndsAtTheResolutionOfDoubles) {
  const HugeCase& c = GetParam();
  int evaluations = 0;
  const double result = BisectRoot(
      [&](double x) {
        ++evaluations;
        return x < c.Root ? 1.0 : -1.0;  // no exact zero, which the lower end would pass over
      },
      c.Lower, c.Upper);
  EXPECT_LT(evaluations, 5000);
  const double resolution = std::max(std::fabs(std::nextafter(c.Root, 0.0) - c.Root), 1e-5);
  EXPECT_LE(std::fabs(result - c.Root), 2 * resolution) << result;
}

INSTANTIATE_TEST_SUITE_P(
    AbsurdSizes, BisectRootBoundTest,
    testing::Values(HugeCase{"root near 1e12 from below", 0.7e12, -1e12, 1e12},
                    HugeCase{"root near 1e12 toward upper end", 0.999999e12, -1e12, 1e12},
                    HugeCase{"root at 1e300 scale", 3e299, -1e300, 1e300},
                    HugeCase{"root near zero across 1e300", 1.2345e-3, -1e300, 1e300},
                    HugeCase{"reversed ends at 1e300", -5e299, 1e300, -1e300}),
    testing_support::ByCaseName());

TEST(BisectRootBoundTest, NoSignChangeAtHugeSizeEndsNextToTheUpperEnd) {
  const double result = BisectRoot([](double) { return 1.0; }, -1e300, 1e300);
  EXPECT_LE(result, 1e300);
  EXPECT_GT(result, 0.99e300);
}

}  // namespace
}  // namespace cranebase
