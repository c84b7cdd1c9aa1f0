// The arcsine of our own: correctly rounded values from mpmath (300 bits), and properties that a
// correctly rounded arcsine must have on many random arguments. tools/check_arcsin.py checks a
// million arguments against mpmath.
#include "core/arcsin.h"

#include "core/arithmetic.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace cranebase {
namespace {

using testing_support::PrintTo;

struct ArcSinCase {
  std::string Name;
  TExtendedBits Argument;
  TExtendedBits Expected;  // asin rounded to nearest by mpmath
};

class ArcSinValueTest : public testing::TestWithParam<ArcSinCase> {};

TEST_P(ArcSinValueTest, IsTheCorrectlyRoundedValue) {
  const ArcSinCase& c = GetParam();
  const TExtendedBits result = ArcSinBits(c.Argument);
  EXPECT_EQ(result.SignExponent, c.Expected.SignExponent);
  EXPECT_EQ(result.Significand, c.Expected.Significand);
  // The hardware and the software type hand the same encoding through.
  const TExtendedBits soft = BitsOf(CheckedArcSin(FromExtendedBits<TSoftExtended>(c.Argument)));
  EXPECT_EQ(soft.Significand, c.Expected.Significand);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ArcSinValueTest,
    testing::Values(
        ArcSinCase{"one half", {0x3FFE, 0x8000000000000000u}, {0x3FFE, 0x860A91C16B9B2C23u}},
        ArcSinCase{"one", {0x3FFF, 0x8000000000000000u}, {0x3FFF, 0xC90FDAA22168C235u}},
        ArcSinCase{"just below one", {0x3FFE, 0xFFFFFFFFFFFFFFFFu}, {0x3FFF, 0xC90FDAA16C63CF01u}},
        ArcSinCase{
            "just above one half", {0x3FFE, 0x8000000000000001u}, {0x3FFE, 0x860A91C16B9B2C24u}},
        ArcSinCase{
            "minus three tenths", {0xBFFD, 0x9999999999999800u}, {0xBFFD, 0x9C00ACF0A7B7F40Bu}},
        ArcSinCase{"seven tenths", {0x3FFE, 0xB333333333333333u}, {0x3FFE, 0xC680734957ECAEEDu}},
        ArcSinCase{
            "just above 2^-32", {0x3FDF, 0x8000000000000001u}, {0x3FDF, 0x8000000000000001u}},
        ArcSinCase{"1e-5", {0x3FEE, 0xA7C5AC471B478423u}, {0x3FEE, 0xA7C5AC472749F938u}},
        ArcSinCase{"0.999", {0x3FFE, 0xFFBE76C8B4395810u}, {0x3FFF, 0xC3564D68C7C01B87u}},
        ArcSinCase{"negative zero", {0x8000, 0}, {0x8000, 0}},
        ArcSinCase{"smallest subnormal", {0x0000, 1}, {0x0000, 1}}),
    testing_support::ByCaseName());

long double NextUp(long double x) {
  return std::nextafter(x, 2.0L);
}

// Over many arguments: within one unit of the C library's asinl (which is not correctly
// rounded, so a difference of one unit is allowed), odd, and never decreasing.
TEST(ArcSinPropertyTest, IsOddMonotonicAndWithinOneUnitOfTheLibrary) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  long farFromLibrary = 0;
  long notOdd = 0;
  long decreasing = 0;
  for (int i = 0; i < 200000; ++i) {
    long double x = uniform(random);
    if (i % 3 == 0)
      x = 1 - std::ldexp(static_cast<long double>(random() % 1000 + 1),
                         -64 + static_cast<int>(random() % 40));
    if (i % 7 == 0)
      x = std::ldexp(static_cast<long double>(random() | 1) / 0x1p64L,
                     -static_cast<int>(random() % 40));
    const long double ours = CheckedArcSin(x);
    const long double library = std::asin(x);
    if (!(ours == library || NextUp(ours) == library || NextUp(library) == ours))
      ++farFromLibrary;
    if (CheckedArcSin(-x) != -ours)
      ++notOdd;
    if (x < 1 && CheckedArcSin(NextUp(x)) < ours)
      ++decreasing;
  }
  EXPECT_EQ(farFromLibrary, 0);
  EXPECT_EQ(notOdd, 0);
  EXPECT_EQ(decreasing, 0);
}

// Near 2^-32 cbrt(6), asin x - x = x^3/6 + ... is half a unit of x, so the arcsine lies within
// 2^-47 units of a rounding midpoint: only the wider evaluation decides these, and its answers
// must continue the monotonic, odd function.
TEST(ArcSinPropertyTest, HardCasesNearMidpointsTakeTheWiderEvaluation) {
  const long slowBefore = ArcSinSlowPathCount();
  const std::uint64_t centre = 0xE89768578D13F79Eu;  // cbrt(6) * 2^63
  long double previous = 0;
  long decreasing = 0;
  for (std::uint64_t k = 0; k < 4000; ++k) {
    const long double x = FromExtendedBits<long double>({0x3FFF - 32, centre - 2000 + k});
    const long double y = CheckedArcSin(x);
    if (y < previous)
      ++decreasing;
    if (CheckedArcSin(-x) != -y)
      ++decreasing;
    previous = y;
  }
  EXPECT_EQ(decreasing, 0);
  // Each argument and its negation once (the remembered answers serve no repeat here).
  EXPECT_EQ(ArcSinSlowPathCount() - slowBefore, 8000);
}

TEST(ArcSinPropertyTest, OutsideTheDomainIsInvalidForBothTypes) {
  for (long double x : {NextUp(1.0L), -NextUp(1.0L), 2.0L, static_cast<long double>(INFINITY),
                        static_cast<long double>(NAN)}) {
    EXPECT_THROW(CheckedArcSin(x), EArithmeticFault);
    EXPECT_THROW(CheckedArcSin(FromExtendedBits<TSoftExtended>(BitsOf(x))), EArithmeticFault);
  }
}

}  // namespace
}  // namespace cranebase
