// Exact decimal conversions against the C library's long double conversions, which are exact
// on x86 (glibc): printf's %.100Le digits and strtold.
#include "core/exact_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace cranebase {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 1;  // the sanitized build checks the code paths, the normal one the values
#else
constexpr int kRounds = 10;
#endif

long double RandomFinite(std::mt19937_64& random) {
  // Values with thousands of digits (far from 1) cost milliseconds: one in sixteen.
  const int kind = static_cast<int>(random() % 16);
  std::uint16_t biased;
  if (kind == 0)
    biased = static_cast<std::uint16_t>(random() % 0x7FFF);  // anywhere
  else if (kind == 1)
    biased = static_cast<std::uint16_t>(random() % 3);  // subnormal end
  else if (kind == 2)
    biased = static_cast<std::uint16_t>(0x7FFE - random() % 3);  // overflow end
  else
    biased = static_cast<std::uint16_t>(16383 - 1100 + random() % 2200);  // the double range
  std::uint64_t significand = random() >> (random() % 3 == 0 ? random() % 64 : 0);
  if (biased == 0)
    significand &= ~(std::uint64_t{1} << 63);
  else
    significand |= std::uint64_t{1} << 63;
  if (significand == 0)
    significand = 1;
  return FromExtendedBits<long double>({biased, significand});
}

TEST(ExactDecimalTest, DigitsAreThoseOfPrintf) {
  std::mt19937_64 random(3);
  long mismatches = 0;
  for (int i = 0; i < 1000 * kRounds; ++i) {
    const long double value = RandomFinite(random);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.100Le", value);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
      if (*p >= '0' && *p <= '9')
        digits += *p;
    }
    const TDecimalDigits ours = RoundedDecimalDigits(BitsOf(value), 101);
    if ((ours.Digits != digits || ours.Exponent != std::atoi(p + 1)) && ++mismatches <= 5)
      ADD_FAILURE() << buffer << " against " << ours.Digits << "e" << ours.Exponent;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ExactDecimalTest, ReadingIsThatOfStrtold) {
  std::mt19937_64 random(5);
  long mismatches = 0;
  for (int i = 0; i < 2000 * kRounds; ++i) {
    std::string digits;
    const int length = static_cast<int>(1 + random() % (i % 10 == 0 ? 200 : 25));
    for (int k = 0; k < length; ++k)
      digits += static_cast<char>('0' + random() % 10);
    if (digits.find_first_not_of('0') == std::string::npos)
      digits += '1';
    // Mostly around the double's upper end, where the core reads extended values, sometimes
    // anywhere up to beyond the extended range.
    const long exponent = (i % 8 == 0 ? static_cast<long>(random() % 10000) - 5000
                                      : 300 + static_cast<long>(random() % 40)) -
                          length;
    const std::string text = digits + "e" + std::to_string(exponent);
    const long double expected = std::strtold(text.c_str(), nullptr);
    const long double ours = FromExtendedBits<long double>(ExtendedFromDecimal(digits, exponent));
    if (!(expected == ours && std::signbit(expected) == std::signbit(ours)) && ++mismatches <= 5)
      ADD_FAILURE() << text;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ExactDecimalTest, ExactValuesPrintTheirOwnDigitsAndReadBack) {
  // An extended value printed with all its digits reads back as itself, and a decimal exactly
  // halfway between two neighbours rounds to the even one.
  std::mt19937_64 random(9);
  for (int i = 0; i < 20 * kRounds; ++i) {
    const long double value = RandomFinite(random);
    const TDecimalDigits all = RoundedDecimalDigits(BitsOf(value), 1200);
    const TExtendedBits back = ExtendedFromDecimal(all.Digits, all.Exponent - 1199);
    EXPECT_EQ(back.Significand, BitsOf(value).Significand);
    EXPECT_EQ(back.SignExponent, BitsOf(value).SignExponent & 0x7FFF);
  }
  // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: even is 2^64.
  EXPECT_EQ(ExtendedFromDecimal("18446744073709551617", 0).Significand, std::uint64_t{1} << 63);
  // 2^64 + 3 lies halfway between 2^64 + 2 and 2^64 + 4: even is 2^64 + 4.
  EXPECT_EQ(ExtendedFromDecimal("18446744073709551619", 0).Significand,
            (std::uint64_t{1} << 63) + 2);
}

// The sum of two natural numbers in decimal.
std::string DecimalSum(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                      (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return sum;
}

TEST(ExactDecimalTest, LongTextsBesideAHalfwayPointReadToTheirLastDigit) {
  // A text of more than 38 digits is read from its first 38 where they settle the rounding; next
  // to a halfway point they do not, and the digits after them decide. The halfway point between a
  // value of 40 to 120 digits and the next one up, exactly, a little above and a little below.
  std::mt19937_64 random(13);
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent =
        130 + static_cast<int>(random() % 270);  // value = significand * 2^exponent
    const long double value = std::ldexp(static_cast<long double>(significand), exponent);
    char valueText[200];
    char halfText[200];
    std::snprintf(valueText, sizeof valueText, "%.0Lf", value);
    std::snprintf(halfText, sizeof halfText, "%.0Lf", std::ldexp(1.0L, exponent - 1));
    const std::string halfway = DecimalSum(valueText, halfText);
    const std::string below = DecimalSum(halfway, std::string(halfway.size(), '9')).substr(1);
    const struct {
      std::string Digits;
      long Exponent;
    } texts[] = {{halfway, 0}, {halfway + "00000000000000000001", -20}, {below + "99999", -5}};
    for (const auto& text : texts) {
      const std::string scientific = text.Digits + "e" + std::to_string(text.Exponent);
      SCOPED_TRACE(scientific);
      const long double expected = std::strtold(scientific.c_str(), nullptr);
      EXPECT_EQ(FromExtendedBits<long double>(ExtendedFromDecimal(text.Digits, text.Exponent)),
                expected);
    }
  }
}

}  // namespace
}  // namespace cranebase
