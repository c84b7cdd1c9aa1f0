#include "core/arithmetic.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace cranebase {
namespace {

using testing_support::PrintTo;

struct FaultCase {
  std::string Name;
  std::function<void()> Operation;
  const char* Text;  // nullptr: no fault
};

class ArithmeticFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ArithmeticFaultTest, RaisesExactlyTheFaultOfTheOperation) {
  const FaultCase& c = GetParam();
  if (c.Text == nullptr) {
    EXPECT_NO_THROW(c.Operation());
    return;
  }
  try {
    c.Operation();
    FAIL() << "no fault raised";
  } catch (const EArithmeticFault& fault) {
    EXPECT_STREQ(fault.what(), c.Text);
  }
}

constexpr const char* kDivByZero = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";
constexpr Ext kTwoTo63 = 9223372036854775808.0L;

INSTANTIATE_TEST_SUITE_P(
    Operations, ArithmeticFaultTest,
    testing::Values(
        FaultCase{"nonzero over zero", [] { Div(5, 0); }, kDivByZero},
        FaultCase{"negative over negative zero", [] { Div(-5, -0.0L); }, kDivByZero},
        FaultCase{"tiny over zero", [] { Div(LDBL_TRUE_MIN, 0); }, kDivByZero},
        FaultCase{"zero over zero", [] { Div(0, 0); }, kInvalid},
        FaultCase{"negative zero over zero", [] { Div(-0.0L, 0); }, kInvalid},
        FaultCase{"zero over nonzero", [] { Div(0, 3); }, nullptr},
        FaultCase{"root of negative", [] { Sqrt(-1e-300L); }, kInvalid},
        FaultCase{"root of negative zero", [] { Sqrt(-0.0L); }, nullptr},
        FaultCase{"arcsine above one", [] { ArcSin(1.0L + LDBL_EPSILON); }, kInvalid},
        FaultCase{"arcsine below minus one", [] { ArcSin(-1.0L - LDBL_EPSILON); }, kInvalid},
        FaultCase{"arcsine at minus one", [] { ArcSin(-1); }, nullptr},
        FaultCase{"store above double range", [] { StoreDouble(1e309L); }, kOverflow},
        FaultCase{"store below negative double range", [] { StoreDouble(-1e309L); }, kOverflow},
        FaultCase{"store largest double", [] { StoreDouble(DBL_MAX); }, nullptr},
        FaultCase{"store that rounds down to largest double",
                  [] { StoreDouble(static_cast<Ext>(DBL_MAX) * (1 + 0x1p-55L)); }, nullptr},
        FaultCase{"store that rounds up past largest double",
                  [] { StoreDouble(static_cast<Ext>(DBL_MAX) * (1 + 0x1p-53L)); }, kOverflow},
        FaultCase{"store that underflows", [] { StoreDouble(1e-400L); }, nullptr},
        FaultCase{"truncate 2^63", [] { TruncInt64(kTwoTo63); }, kInvalid},
        FaultCase{"truncate just below 2^63 after truncation", [] { TruncInt64(kTwoTo63 - 1); },
                  nullptr},
        FaultCase{"truncate -2^63", [] { TruncInt64(-kTwoTo63); }, nullptr},
        FaultCase{"truncate below -2^63", [] { TruncInt64(-kTwoTo63 - 1); }, kInvalid},
        FaultCase{"truncate -2^63 minus a half", [] { TruncInt64(-kTwoTo63 - 0.5L); }, nullptr}),
    testing_support::ByCaseName());

TEST(ArithmeticTest, FaultKindTravelsWithTheFault) {
  try {
    Div(1, 0);
    FAIL();
  } catch (const EArithmeticFault& fault) {
    EXPECT_EQ(fault.Kind(), TFaultKind::fkDivisionByZero);
  }
}

TEST(ArithmeticTest, StoreRoundsOnceToNearestDouble) {
  // 0.1 in extended precision is nearer to 0.1 than the double is; storing gives the double.
  EXPECT_EQ(StoreDouble(1.0L / 10), 0.1);
  EXPECT_EQ(StoreDouble(-0.0L), 0.0);
  EXPECT_TRUE(std::signbit(StoreDouble(-0.0L)));
}

TEST(ArithmeticTest, TruncationGoesTowardZero) {
  EXPECT_EQ(TruncInt64(150.7L), 150);
  EXPECT_EQ(TruncInt64(-12.7L), -12);
  EXPECT_EQ(TruncInt64(63.99999L), 63);
}

}  // namespace
}  // namespace cranebase
