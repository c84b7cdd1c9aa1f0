#include "core/soft_extended.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace cranebase {

namespace {

using TUint128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFF;
// Exponent of the lowest significand bit of a subnormal (biased exponent 0): 1 - 16383 - 63.
constexpr int kMinExponent = 1 - kBias - 63;
// The x87 "real indefinite": the NaN that invalid operations produce.
constexpr std::uint16_t kNanSignExponent = 0xFFFF;
constexpr std::uint64_t kNanSignificand = 0xC000000000000000u;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

enum class TClass { clZero, clFinite, clInfinite, clNan };

// value = Significand * 2^Exponent for finite values.
struct TUnpacked {
  TClass Class;
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

TUnpacked Unpack(TSoftExtended value) {
  const bool negative = (value.SignExponent() & 0x8000u) != 0;
  const int biased = value.SignExponent() & kMaxBiased;
  const std::uint64_t significand = value.Significand();
  if (biased == kMaxBiased) {
    return {(significand << 1) == 0 ? TClass::clInfinite : TClass::clNan, negative, 0, significand};
  }
  if (biased == 0) {
    if (significand == 0)
      return {TClass::clZero, negative, 0, 0};
    return {TClass::clFinite, negative, kMinExponent, significand};
  }
  return {TClass::clFinite, negative, biased - kBias - 63, significand};
}

// Shifts a finite significand up until its top bit is set; the exponent may fall below the
// subnormal range, which only operations that renormalise their result see.
void Normalize(TUnpacked& value) {
  const int shift = __builtin_clzll(value.Significand);
  value.Significand <<= shift;
  value.Exponent -= shift;
}

int BitLength(TUint128 value) {
  const std::uint64_t high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0)
    return 128 - __builtin_clzll(high);
  const std::uint64_t low = static_cast<std::uint64_t>(value);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Rounds significand * 2^exponent (plus a non-zero remainder below its last bit when sticky) to
// at most `precision` bits, to nearest with ties to even, never below minExponent. Returns the
// new significand (below 2^precision) and updates exponent; 0 when the value rounds to zero.
TUint128 RoundSignificand(TUint128 significand, int& exponent, bool sticky, int precision,
                          int minExponent) {
  const int length = BitLength(significand);
  int shift = length - precision;
  if (exponent + shift < minExponent)
    shift = minExponent - exponent;
  if (shift <= 0) {
    exponent += shift;
    return significand << -shift;
  }
  TUint128 kept;
  TUint128 rest;
  TUint128 half;
  if (shift >= 129) {
    // Everything lies below half of the lowest kept unit.
    exponent += shift;
    return 0;
  }
  if (shift == 128) {
    kept = 0;
    rest = significand;
    half = static_cast<TUint128>(1) << 127;
  } else {
    kept = significand >> shift;
    rest = significand & ((static_cast<TUint128>(1) << shift) - 1);
    half = static_cast<TUint128>(1) << (shift - 1);
  }
  exponent += shift;
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0)))
    ++kept;
  if ((kept >> precision) != 0) {
    kept >>= 1;
    ++exponent;
  }
  return kept;
}

TSoftExtended SignedZero(bool negative) {
  return TSoftExtended::FromBits(negative ? 0x8000u : 0, 0);
}

TSoftExtended Infinity(bool negative) {
  return TSoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0) | kMaxBiased),
                                 kIntegerBit);
}

TSoftExtended DefaultNan() {
  return TSoftExtended::FromBits(kNanSignExponent, kNanSignificand);
}

// The extended value nearest to significand * 2^exponent (+ sticky remainder).
TSoftExtended Pack(bool negative, TUint128 significand, int exponent, bool sticky) {
  if (significand == 0)
    return SignedZero(negative);
  const TUint128 kept = RoundSignificand(significand, exponent, sticky, 64, kMinExponent);
  if (kept == 0)
    return SignedZero(negative);
  const std::uint64_t bits = static_cast<std::uint64_t>(kept);
  const std::uint16_t sign = negative ? 0x8000u : 0;
  if ((bits & kIntegerBit) == 0)  // subnormal: exponent is kMinExponent
    return TSoftExtended::FromBits(sign, bits);
  const int biased = exponent + 63 + kBias;
  if (biased >= kMaxBiased)
    return Infinity(negative);
  return TSoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), bits);
}

TSoftExtended AddMagnitudes(TUnpacked a, TUnpacked b) {
  if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) {
    const TUnpacked t = a;
    a = b;
    b = t;
  }
  // Both significands sit 62 bits up, which leaves room for the carry of a sum and keeps every
  // bit of b that a subtraction can reach; what is shifted out of b only counts as sticky.
  const TUint128 big = static_cast<TUint128>(a.Significand) << 62;
  TUint128 small = static_cast<TUint128>(b.Significand) << 62;
  const int difference = a.Exponent - b.Exponent;
  bool sticky = false;
  if (difference >= 127) {
    sticky = small != 0;
    small = 0;
  } else if (difference > 0) {
    sticky = (small & ((static_cast<TUint128>(1) << difference) - 1)) != 0;
    small >>= difference;
  }
  const int exponent = a.Exponent - 62;
  if (a.Negative == b.Negative)
    return Pack(a.Negative, big + small, exponent, sticky);
  if (big == small && !sticky)
    return SignedZero(false);
  // a's magnitude is the larger; with bits of b lost, a - b lies strictly between
  // big - small - 1 and big - small, so that integer with a sticky remainder rounds alike.
  return Pack(a.Negative, big - small - (sticky ? 1 : 0), exponent, sticky);
}

}  // namespace

TSoftExtended RoundToSoftExtended(bool negative, unsigned __int128 significand, int exponent,
                                  bool sticky) {
  return Pack(negative, significand, exponent, sticky);
}

TSoftExtended::TSoftExtended(long long value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = Pack(negative, magnitude, 0, false);
}

TSoftExtended::TSoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
  if (biased == 0x7FF) {
    if (fraction == 0) {
      *this = Infinity(negative);
    } else {
      // As the x87 loads a NaN: quieted, payload kept in the upper significand bits.
      *this = FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0) | kMaxBiased),
                       kIntegerBit | 0x4000000000000000u | (fraction << 11));
    }
    return;
  }
  if (biased == 0) {
    *this = Pack(negative, fraction, -1074, false);
    return;
  }
  *this = Pack(negative, fraction | 0x10000000000000u, biased - 1023 - 52, false);
}

TSoftExtended operator+(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (x.Class == TClass::clNan || y.Class == TClass::clNan)
    return DefaultNan();
  if (x.Class == TClass::clInfinite || y.Class == TClass::clInfinite) {
    if (x.Class == TClass::clInfinite && y.Class == TClass::clInfinite && x.Negative != y.Negative)
      return DefaultNan();
    return x.Class == TClass::clInfinite ? a : b;
  }
  if (x.Class == TClass::clZero && y.Class == TClass::clZero)
    return SignedZero(x.Negative && y.Negative);
  if (x.Class == TClass::clZero)
    return b;
  if (y.Class == TClass::clZero)
    return a;
  return AddMagnitudes(x, y);
}

TSoftExtended operator-(TSoftExtended a, TSoftExtended b) {
  return a + -b;
}

TSoftExtended operator*(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  const bool negative = x.Negative != y.Negative;
  if (x.Class == TClass::clNan || y.Class == TClass::clNan)
    return DefaultNan();
  if (x.Class == TClass::clInfinite || y.Class == TClass::clInfinite) {
    if (x.Class == TClass::clZero || y.Class == TClass::clZero)
      return DefaultNan();
    return Infinity(negative);
  }
  if (x.Class == TClass::clZero || y.Class == TClass::clZero)
    return SignedZero(negative);
  return Pack(negative, static_cast<TUint128>(x.Significand) * y.Significand,
              x.Exponent + y.Exponent, false);
}

TSoftExtended operator/(TSoftExtended a, TSoftExtended b) {
  TUnpacked x = Unpack(a);
  TUnpacked y = Unpack(b);
  const bool negative = x.Negative != y.Negative;
  if (x.Class == TClass::clNan || y.Class == TClass::clNan)
    return DefaultNan();
  if (x.Class == TClass::clInfinite)
    return y.Class == TClass::clInfinite ? DefaultNan() : Infinity(negative);
  if (y.Class == TClass::clInfinite)
    return SignedZero(negative);
  if (y.Class == TClass::clZero)
    return x.Class == TClass::clZero ? DefaultNan() : Infinity(negative);
  if (x.Class == TClass::clZero)
    return SignedZero(negative);
  Normalize(x);
  Normalize(y);
  // 64 or 65 quotient bits from one division, two more by hand: enough for the rounding bit,
  // with the remainder as sticky.
  const TUint128 dividend = static_cast<TUint128>(x.Significand) << 64;
  TUint128 quotient = dividend / y.Significand;
  TUint128 remainder = dividend % y.Significand;
  for (int i = 0; i < 2; ++i) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= y.Significand) {
      remainder -= y.Significand;
      quotient |= 1;
    }
  }
  return Pack(negative, quotient, x.Exponent - y.Exponent - 66, remainder != 0);
}

bool operator==(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (x.Class == TClass::clNan || y.Class == TClass::clNan)
    return false;
  if (x.Class == TClass::clZero && y.Class == TClass::clZero)
    return true;
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::partial_ordering operator<=>(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (x.Class == TClass::clNan || y.Class == TClass::clNan)
    return std::partial_ordering::unordered;
  if (x.Class == TClass::clZero && y.Class == TClass::clZero)
    return std::partial_ordering::equivalent;
  const bool xNegative = x.Negative && x.Class != TClass::clZero;
  const bool yNegative = y.Negative && y.Class != TClass::clZero;
  if (xNegative != yNegative)
    return xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  // Same sign: the magnitudes order as (biased exponent, significand) do.
  const int xBiased = a.SignExponent() & kMaxBiased;
  const int yBiased = b.SignExponent() & kMaxBiased;
  std::strong_ordering magnitude = xBiased <=> yBiased;
  if (magnitude == 0)
    magnitude = a.Significand() <=> b.Significand();
  if (magnitude == 0)
    return std::partial_ordering::equivalent;
  const bool greater = (magnitude > 0) != xNegative;
  return greater ? std::partial_ordering::greater : std::partial_ordering::less;
}

bool IsNan(TSoftExtended value) {
  return Unpack(value).Class == TClass::clNan;
}

bool IsInf(TSoftExtended value) {
  return Unpack(value).Class == TClass::clInfinite;
}

TSoftExtended Abs(TSoftExtended value) {
  return TSoftExtended::FromBits(static_cast<std::uint16_t>(value.SignExponent() & 0x7FFFu),
                                 value.Significand());
}

namespace {

// The integer square root of a value in [2^126, 2^128).
std::uint64_t IntegerSqrt(TUint128 value) {
  // A double estimate, good to about 2^12 units, one Newton step in integers, then the last unit.
  const double estimate = std::sqrt(static_cast<double>(value));
  TUint128 root = estimate >= 18446744073709551615.0 ? std::numeric_limits<std::uint64_t>::max()
                                                     : static_cast<std::uint64_t>(estimate);
  root = (root + value / root) / 2;
  if (root > std::numeric_limits<std::uint64_t>::max())
    root = std::numeric_limits<std::uint64_t>::max();
  while (root * root > value)
    --root;
  while (root < std::numeric_limits<std::uint64_t>::max() && (root + 1) * (root + 1) <= value)
    ++root;
  return static_cast<std::uint64_t>(root);
}

}  // namespace

TSoftExtended RawSqrt(TSoftExtended value) {
  TUnpacked x = Unpack(value);
  if (x.Class == TClass::clNan)
    return DefaultNan();
  if (x.Class == TClass::clZero)
    return value;
  if (x.Negative)
    return DefaultNan();
  if (x.Class == TClass::clInfinite)
    return value;
  Normalize(x);
  // An even exponent, and a radicand of 127 or 128 bits, so that the root has 64.
  const bool even = (x.Exponent & 1) == 0;
  const TUint128 radicand = static_cast<TUint128>(x.Significand) << (even ? 64 : 63);
  const int exponent = x.Exponent - (even ? 64 : 63);
  const std::uint64_t root = IntegerSqrt(radicand);
  const TUint128 remainder = radicand - static_cast<TUint128>(root) * root;
  // The exact root lies above root + 1/2 exactly when radicand > root^2 + root + 1/4, and it
  // never equals root + 1/2.
  const bool aboveHalf = remainder > root;
  return Pack(false, (static_cast<TUint128>(root) << 1) | (aboveHalf ? 1 : 0), exponent / 2 - 1,
              remainder != 0);
}

TSoftExtended Trunc(TSoftExtended value) {
  const TUnpacked x = Unpack(value);
  if (x.Class != TClass::clFinite || x.Exponent >= 0)
    return value;
  if (x.Exponent <= -64)
    return SignedZero(x.Negative);
  const std::uint64_t kept = x.Significand & ~((std::uint64_t{1} << -x.Exponent) - 1);
  if (kept == 0)
    return SignedZero(x.Negative);
  return TSoftExtended::FromBits(value.SignExponent(), kept);
}

double ToDouble(TSoftExtended value) {
  const TUnpacked x = Unpack(value);
  const std::uint64_t sign = x.Negative ? 0x8000000000000000u : 0;
  std::uint64_t bits = sign;
  if (x.Class == TClass::clNan) {
    bits = sign | 0x7FF8000000000000u | ((x.Significand >> 11) & 0xFFFFFFFFFFFFFu);
  } else if (x.Class == TClass::clInfinite) {
    bits = sign | 0x7FF0000000000000u;
  } else if (x.Class == TClass::clFinite) {
    int exponent = x.Exponent;
    // Rounded once, at the precision of the double it becomes: a normal double's 53 bits or a
    // subnormal's fewer.
    const std::uint64_t kept =
        static_cast<std::uint64_t>(RoundSignificand(x.Significand, exponent, false, 53, -1074));
    if (kept == 0) {
      bits = sign;
    } else if ((kept >> 52) == 0) {
      bits = sign | kept;
    } else {
      const int biased = exponent + 52 + 1023;
      bits = biased >= 0x7FF
                 ? sign | 0x7FF0000000000000u
                 : sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & 0xFFFFFFFFFFFFFu);
    }
  }
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

std::int64_t ToInt64(TSoftExtended value) {
  const TUnpacked x = Unpack(value);
  if (x.Class != TClass::clFinite)
    return 0;
  std::uint64_t magnitude;
  if (x.Exponent >= 0)
    magnitude = x.Exponent >= 64 ? 0 : x.Significand << x.Exponent;
  else
    magnitude = x.Exponent <= -64 ? 0 : x.Significand >> -x.Exponent;
  return static_cast<std::int64_t>(x.Negative ? 0 - magnitude : magnitude);
}

}  // namespace cranebase
