// The extended type of the calculation core, chosen when the build is configured
// (CRANEBASE_EXTENDED): the x87 `long double` where the compiler has it, otherwise the same format
// in software. Both types offer the same small set of functions below, so that code written once
// computes bit for bit alike with either.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/soft_extended.h"

namespace cranebase {

// An extended value as the x87 encodes it: sign and 15-bit biased exponent, then the 64-bit
// significand with its explicit integer bit.
struct TExtendedBits {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
};

inline TExtendedBits BitsOf(TSoftExtended value) {
  return {value.SignExponent(), value.Significand()};
}
template <class T>
T FromExtendedBits(TExtendedBits bits);
template <>
inline TSoftExtended FromExtendedBits<TSoftExtended>(TExtendedBits bits) {
  return TSoftExtended::FromBits(bits.SignExponent, bits.Significand);
}

#if LDBL_MANT_DIG == 64
// The hardware type's counterparts; they compile to exactly the instructions the core used before
// the software type existed.
inline bool IsNan(long double value) {
  return std::isnan(value);
}
inline bool IsInf(long double value) {
  return std::isinf(value);
}
inline long double Abs(long double value) {
  return std::fabs(value);
}
inline long double RawSqrt(long double value) {
  return std::sqrt(value);
}
inline long double Trunc(long double value) {
  return std::trunc(value);
}
inline double ToDouble(long double value) {
  return static_cast<double>(value);
}
inline std::int64_t ToInt64(long double value) {
  return static_cast<std::int64_t>(value);
}
inline TExtendedBits BitsOf(long double value) {
  TExtendedBits bits;
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof bits.SignExponent);
  return bits;
}
template <>
inline long double FromExtendedBits<long double>(TExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.SignExponent, sizeof bits.SignExponent);
  return value;
}
#endif

#if CRANEBASE_EXTENDED_SOFT
using Ext = TSoftExtended;
// Decimal constants as the nearest extended values, spelled as their encodings.
#define CRANEBASE_EXT_CONSTANT(literal, signExponent, significand) \
  (::cranebase::TSoftExtended::FromBits(signExponent, significand))
#else
static_assert(LDBL_MANT_DIG == 64,
              "the native extended type needs the x87 format: configure with "
              "-DCRANEBASE_EXTENDED=soft");
using Ext = long double;

namespace detail {
// The literal itself, once the compiler has confirmed that it is the value the software type's
// encoding spells out (computed in exact steps: a 64-bit integer, then halvings or doublings in
// the normal range), so that the two spellings of a constant cannot drift apart.
consteval long double NativeConstant(long double literal, std::uint16_t signExponent,
                                     std::uint64_t significand) {
  long double value = static_cast<long double>(significand);
  for (int exponent = (signExponent & 0x7FFF) - 16383 - 63; exponent != 0;) {
    if (exponent > 0) {
      value *= 2;
      --exponent;
    } else {
      value /= 2;
      ++exponent;
    }
  }
  if ((signExponent & 0x8000) != 0)
    value = -value;
  if (value != literal)
    throw "the encoding does not match the literal";
  return literal;
}
}  // namespace detail

#define CRANEBASE_EXT_CONSTANT(literal, signExponent, significand) \
  (::cranebase::detail::NativeConstant(literal, signExponent, significand))
#endif

}  // namespace cranebase
