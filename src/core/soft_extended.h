// The x87 80-bit extended format in software: a 64-bit significand with an explicit integer bit, a
// 15-bit exponent with bias 16383, gradual underflow and overflow to infinity, every operation
// rounded to nearest with ties to even. Platforms without that format in hardware (WebAssembly,
// aarch64, MSVC) compute with it, so that they print the same digits as the x86 desktop build.
#pragma once

#include <compare>
#include <cstdint>

namespace cranebase {

class TSoftExtended {
 public:
  constexpr TSoftExtended() = default;
  TSoftExtended(int value) : TSoftExtended(static_cast<long long>(value)) {}
  TSoftExtended(long value) : TSoftExtended(static_cast<long long>(value)) {}
  TSoftExtended(long long value);
  TSoftExtended(double value);

  // The value with the x87 encoding: sign and biased exponent in 16 bits, then the significand.
  static constexpr TSoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    TSoftExtended value;
    value.signExponent_ = signExponent;
    value.significand_ = significand;
    return value;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator-(TSoftExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000u), a.significand_);
  }
  friend TSoftExtended operator+(TSoftExtended a) { return a; }
  TSoftExtended& operator+=(TSoftExtended b) { return *this = *this + b; }
  TSoftExtended& operator-=(TSoftExtended b) { return *this = *this - b; }
  TSoftExtended& operator*=(TSoftExtended b) { return *this = *this * b; }
  TSoftExtended& operator/=(TSoftExtended b) { return *this = *this / b; }

  // IEEE comparisons: NaN is unordered with everything, -0 equals +0.
  friend bool operator==(TSoftExtended a, TSoftExtended b);
  friend std::partial_ordering operator<=>(TSoftExtended a, TSoftExtended b);

 private:
  std::uint16_t signExponent_ = 0;
  std::uint64_t significand_ = 0;
};

bool IsNan(TSoftExtended value);
bool IsInf(TSoftExtended value);
TSoftExtended Abs(TSoftExtended value);
// Correctly rounded square root; NaN for a negative radicand, -0 for -0.
TSoftExtended RawSqrt(TSoftExtended value);
// Rounds toward zero to an integer value.
TSoftExtended Trunc(TSoftExtended value);
// Correctly rounded to double in one step (subnormal doubles included); beyond the range: infinity.
double ToDouble(TSoftExtended value);
// The integer of an integer value within the signed 64-bit range.
std::int64_t ToInt64(TSoftExtended value);

// The extended value nearest to (significand + a remainder in (0, 1) when sticky) * 2^exponent,
// subnormal or infinite as the result falls.
TSoftExtended RoundToSoftExtended(bool negative, unsigned __int128 significand, int exponent,
                                  bool sticky);

}  // namespace cranebase
