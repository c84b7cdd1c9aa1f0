// Exact decimal conversions against the C library's long double conversions, which are exact
// on x86 (glibc): printf's %.100Le digits and strtold.
#include "core/exact_decimal.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cranebase
