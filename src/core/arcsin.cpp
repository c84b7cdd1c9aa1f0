#include "core/arcsin.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

// Method. The argument x (|x| >= 2^-32; below that asin(x) - x is under a sixth of a unit in
// x's last place and the answer is x) is an exact fixed-point number with F = 125 fractional
// bits. For |x| <= 1/2 we improve a double guess y of asin(x) by one step of the third-order
// expansion
//   asin(sin y + d) = y + d/cos y + sin y d^2 / (2 cos^3 y) + R,  |R| <= |d|^3
// (the third derivative of asin is at most 0.54 on [-0.51, 0.51]); sin y and cos y come from a
// table at j/64 and Taylor series of the remainder, and the step repeats while |d|^3 is not below
// one unit. For 1/2 < |x| <= 1 we use asin(x) = pi/2 - 2 asin(sqrt((1 - x)/2)), where 1 - x is
// exact and the square root comes from a double guess and its own expansion. Every fixed-point
// operation truncates by less than one unit; the bounds in units are derived beside each step and
// come to at most 43 units (2^-119.6) for |x| <= 1/2 and 2 (1.18 * 7 + 43) + 1 units beyond.
// The value is then rounded with a Ziv test: when value +- bound holds a rounding boundary, the
// whole evaluation is repeated with 253, then 509 fractional bits (the double guesses then need
// more steps, which the |d|^3 test counts out).

namespace cranebase {

namespace {

using TUint128 = unsigned __int128;

std::atomic<long> slowPathCount{0};

// A signed fixed-point number of N 64-bit limbs (two's complement, least significant first) with
// F = 64N - 3 fractional bits: range (-4, 4).
template <int N>
struct TFixed {
  static constexpr int kFractionBits = 64 * N - 3;
  std::array<std::uint64_t, N> Limb{};

  bool Negative() const { return (Limb[N - 1] >> 63) != 0; }
  bool IsZero() const {
    for (std::uint64_t limb : Limb) {
      if (limb != 0)
        return false;
    }
    return true;
  }
};

// The first evaluation, of two limbs, runs for every arcsine: its operations are done on one
// 128-bit integer, which the compiler does in a few instructions where the limb loops take many.
// They give the same bits as the loops.
TUint128 Wide(const TFixed<2>& a) {
  return (static_cast<TUint128>(a.Limb[1]) << 64) | a.Limb[0];
}

TFixed<2> Narrow(TUint128 value) {
  TFixed<2> a;
  a.Limb[0] = static_cast<std::uint64_t>(value);
  a.Limb[1] = static_cast<std::uint64_t>(value >> 64);
  return a;
}

template <int N>
TFixed<N> operator+(const TFixed<N>& a, const TFixed<N>& b) {
  if constexpr (N == 2)
    return Narrow(Wide(a) + Wide(b));
  TFixed<N> sum;
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const TUint128 s = static_cast<TUint128>(a.Limb[i]) + b.Limb[i] + carry;
    sum.Limb[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return sum;
}

template <int N>
TFixed<N> operator-(const TFixed<N>& a) {
  if constexpr (N == 2)
    return Narrow(-Wide(a));
  TFixed<N> negated;
  std::uint64_t carry = 1;
  for (int i = 0; i < N; ++i) {
    const TUint128 s = static_cast<TUint128>(~a.Limb[i]) + carry;
    negated.Limb[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return negated;
}

template <int N>
TFixed<N> operator-(const TFixed<N>& a, const TFixed<N>& b) {
  return a + -b;
}

template <int N>
TFixed<N> Abs(const TFixed<N>& a) {
  return a.Negative() ? -a : a;
}

template <int N>
bool operator<(const TFixed<N>& a, const TFixed<N>& b) {
  return (a - b).Negative();
}

// Shifts right by `shift` bits (0 <= shift), truncating toward minus infinity.
template <int N>
TFixed<N> ShiftRight(const TFixed<N>& a, int shift) {
  if constexpr (N == 2) {
    // Arithmetic: the two's complement value shifted, the sign filling in.
    const auto value = static_cast<__int128>(Wide(a));
    return Narrow(static_cast<TUint128>(shift >= 128 ? (value < 0 ? -1 : 0) : value >> shift));
  }
  const std::uint64_t fill = a.Negative() ? ~std::uint64_t{0} : 0;
  const int limbs = shift / 64;
  const int bits = shift % 64;
  TFixed<N> result;
  for (int i = 0; i < N; ++i) {
    const int from = i + limbs;
    const std::uint64_t low = from < N ? a.Limb[from] : fill;
    const std::uint64_t high = from + 1 < N ? a.Limb[from + 1] : fill;
    result.Limb[i] = bits == 0 ? low : (low >> bits) | (high << (64 - bits));
  }
  return result;
}

template <int N>
TFixed<N> ShiftLeft(const TFixed<N>& a, int shift) {
  if constexpr (N == 2)
    return Narrow(shift >= 128 ? 0 : Wide(a) << shift);
  const int limbs = shift / 64;
  const int bits = shift % 64;
  TFixed<N> result;
  for (int i = N - 1; i >= 0; --i) {
    const int from = i - limbs;
    const std::uint64_t high = from >= 0 ? a.Limb[from] : 0;
    const std::uint64_t low = from - 1 >= 0 ? a.Limb[from - 1] : 0;
    result.Limb[i] = bits == 0 ? high : (high << bits) | (low >> (64 - bits));
  }
  return result;
}

// The product, truncated toward zero: less than one unit from the exact product.
template <int N>
TFixed<N> operator*(const TFixed<N>& a, const TFixed<N>& b) {
  const bool negative = a.Negative() != b.Negative();
  const TFixed<N> x = Abs(a);
  const TFixed<N> y = Abs(b);
  if constexpr (N == 2) {
    // The four partial products; bits 125 to 252 of their sum, as the limb loop takes them.
    const auto product = [](std::uint64_t u, std::uint64_t v) {
      return static_cast<TUint128>(u) * v;
    };
    const TUint128 low = product(x.Limb[0], y.Limb[0]);
    const TUint128 crossA = product(x.Limb[0], y.Limb[1]);
    const TUint128 crossB = product(x.Limb[1], y.Limb[0]);
    const TUint128 high = product(x.Limb[1], y.Limb[1]);
    const TUint128 middle =
        (low >> 64) + static_cast<std::uint64_t>(crossA) + static_cast<std::uint64_t>(crossB);
    const TUint128 top = high + (crossA >> 64) + (crossB >> 64) + (middle >> 64);
    const TUint128 result = (top << 3) | (static_cast<std::uint64_t>(middle) >> 61);
    return Narrow(negative ? -result : result);
  }
  std::array<std::uint64_t, 2 * static_cast<std::size_t>(N)> product{};
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < N; ++j) {
      const TUint128 p = static_cast<TUint128>(x.Limb[i]) * y.Limb[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(p);
      carry = static_cast<std::uint64_t>(p >> 64);
    }
    product[i + N] = carry;
  }
  // Bits F and up of the product: F = 64N - 3 starts 61 bits into limb N - 1.
  TFixed<N> result;
  for (int i = 0; i < N; ++i)
    result.Limb[i] = (product[N - 1 + i] >> 61) | (product[N + i] << 3);
  return negative ? -result : result;
}

template <int N>
TFixed<N> One() {
  TFixed<N> one;
  one.Limb[N - 1] = std::uint64_t{1} << 61;
  return one;
}

// The nearest fixed value at or below a non-negative double (exact for any double the
// evaluation guesses, which lie above 2^-40).
template <int N>
TFixed<N> FromDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0)
    return TFixed<N>{};
  // value = significand * 2^(biased - 1075)
  TFixed<N> result;
  result.Limb[0] = (bits & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
  const int shift = biased - 1075 + TFixed<N>::kFractionBits;
  return shift >= 0 ? ShiftLeft(result, shift) : ShiftRight(result, -shift);
}

// A double near a non-negative fixed value (within a few units of its last place).
template <int N>
double ToDouble(const TFixed<N>& a) {
  const TUint128 top = (static_cast<TUint128>(a.Limb[N - 1]) << 64) | a.Limb[N - 2];
  return std::ldexp(static_cast<double>(top), 64 * (N - 2) - TFixed<N>::kFractionBits);
}

// floor(a / divisor) for a non-negative a.
template <int N>
TFixed<N> DivideSmall(const TFixed<N>& a, std::uint64_t divisor) {
  TFixed<N> result;
  TUint128 remainder = 0;
  for (int i = N - 1; i >= 0; --i) {
    const TUint128 current = (remainder << 64) | a.Limb[i];
    result.Limb[i] = static_cast<std::uint64_t>(current / divisor);
    remainder = current % divisor;
  }
  return result;
}

// Taylor coefficients 1/n!, each within 2 units (every division truncates once and divides the
// error it inherits), and the number of terms of sin and cos that keep the omitted tail under one
// unit for |y| <= limit.
template <int N>
struct TTaylor {
  std::array<TFixed<N>, 192> InverseFactorial{};

  TTaylor() {
    InverseFactorial[0] = One<N>();
    for (std::size_t n = 1; n < InverseFactorial.size(); ++n)
      InverseFactorial[n] = DivideSmall(InverseFactorial[n - 1], n);
  }

  // The first omitted terms are below limit^(2K+2) / (2K+2)!, which must be below 2^-(F+2).
  static int Terms(double limit) {
    double logTerm = 0;
    int n = 0;
    while (logTerm > -(TFixed<N>::kFractionBits + 2)) {
      ++n;
      logTerm += std::log2(limit / n);
    }
    return (n + 1) / 2 + 1;
  }
};

template <int N>
const TTaylor<N>& Taylor() {
  static const TTaylor<N> kTaylor;
  return kTaylor;
}

// sin y and cos y by their Taylor series, K terms each, in Horner form in -y^2: with
// |y| <= 5/8 every step p = 1/n! - y^2 p adds at most 3 units (truncation and coefficient) and
// damps the error it inherits by y^2 <= 0.4, so p stays within 5 units; sin y = y p then within 4.2
// and cos y within 5, each plus one unit of tail.
template <int N>
void SeriesSinCos(const TFixed<N>& y, int terms, TFixed<N>& sine, TFixed<N>& cosine) {
  const TTaylor<N>& taylor = Taylor<N>();
  const TFixed<N> minusSquare = -(y * y);
  TFixed<N> s = taylor.InverseFactorial[2 * static_cast<std::size_t>(terms) + 1];
  TFixed<N> c = taylor.InverseFactorial[2 * static_cast<std::size_t>(terms)];
  for (int k = terms - 1; k >= 0; --k) {
    s = taylor.InverseFactorial[2 * static_cast<std::size_t>(k) + 1] + minusSquare * s;
    c = taylor.InverseFactorial[2 * static_cast<std::size_t>(k)] + minusSquare * c;
  }
  sine = y * s;
  cosine = c;
}

// sin and cos of j/64 for j = 0..40 (up to 5/8), each within 6 units, and the number of series
// terms for the remainder |r| <= 1/128 + 2^-20.
template <int N>
struct TSinCosTable {
  std::array<TFixed<N>, 41> Sine{};
  std::array<TFixed<N>, 41> Cosine{};
  int RemainderTerms = 0;

  TSinCosTable() {
    const int terms = TTaylor<N>::Terms(0.625);
    for (int j = 0; j <= 40; ++j) {
      TFixed<N> point;  // j/64, exactly
      point.Limb[0] = static_cast<std::uint64_t>(j);
      point = ShiftLeft(point, TFixed<N>::kFractionBits - 6);
      SeriesSinCos(point, terms, Sine[static_cast<std::size_t>(j)],
                   Cosine[static_cast<std::size_t>(j)]);
    }
    RemainderTerms = TTaylor<N>::Terms(1.0 / 128 + 0x1p-20);
  }
};

template <int N>
const TSinCosTable<N>& SinCosTable() {
  static const TSinCosTable<N> kTable;
  return kTable;
}

// sin y and cos y for 0 <= y <= 0.61, each within 15 units: y = j/64 + r with |r| <= 1/128,
// sin y = S cos r + C sin r and cos y = C cos r - S sin r, where the table's S and C are within 6
// units and the series give sin r within 2.1 and cos r within 4 (|r|^2 damps the Horner errors to
// nothing); each sum of two products adds 2 truncations.
template <int N>
void SinCos(const TFixed<N>& y, TFixed<N>& sine, TFixed<N>& cosine) {
  const TSinCosTable<N>& table = SinCosTable<N>();
  // j = round(64 y) from the top bits: y < 1 has F bits of fraction, 64 y has F - 6.
  const TFixed<N> halfStep = ShiftRight(One<N>(), 7);
  const TFixed<N> scaled = ShiftRight(y + halfStep, TFixed<N>::kFractionBits - 6);
  int j = static_cast<int>(scaled.Limb[0]);
  if (j > 40)
    j = 40;
  TFixed<N> point;
  point.Limb[0] = static_cast<std::uint64_t>(j);
  point = ShiftLeft(point, TFixed<N>::kFractionBits - 6);
  const TFixed<N> r = y - point;
  TFixed<N> sr;
  TFixed<N> cr;
  SeriesSinCos(r, table.RemainderTerms, sr, cr);
  const TFixed<N>& sj = table.Sine[static_cast<std::size_t>(j)];
  const TFixed<N>& cj = table.Cosine[static_cast<std::size_t>(j)];
  sine = sj * cr + cj * sr;
  cosine = cj * cr - sj * sr;
}

// 1/c for c in [1/2, 1], with a relative error below 2^-bits + 4 units: a double start (relative
// error below 2^-51) and Newton steps r(2 - cr), each of which squares the relative error.
template <int N>
TFixed<N> InverseOf(const TFixed<N>& c, int bits) {
  TFixed<N> r = FromDouble<N>(1.0 / ToDouble(c));
  const TFixed<N> two = One<N>() + One<N>();
  for (int reached = 51; reached < bits; reached *= 2)
    r = r * (two - c * r);
  return r;
}

// Units of 2^-F as a double, for the error bounds.
template <int N>
double InUnits(const TFixed<N>& a) {
  return std::ldexp(ToDouble(Abs(a)), TFixed<N>::kFractionBits);
}

// The relative precision in bits that 1/c needs so that a factor of size `units` units,
// multiplied by it, is off by less than a quarter unit.
int InverseBitsFor(double units) {
  return units < 1 ? 2 : std::ilogb(units) + 4;
}

// asin t for 0 < t <= 0.5 + 2^-60 given within errorIn units. Sets `error` to the bound on the
// result in units.
template <int N>
TFixed<N> ArcSinSmall(const TFixed<N>& t, double errorIn, double& error) {
  const double unit = std::ldexp(1.0, -TFixed<N>::kFractionBits);
  TFixed<N> y = FromDouble<N>(std::asin(ToDouble(t)));
  for (int step = 0; step < 8; ++step) {
    TFixed<N> s;
    TFixed<N> c;
    SinCos(y, s, c);
    const TFixed<N> d = t - s;  // within errorIn + 15 units of t - sin y
    const double dUnits = InUnits(d);
    // 1/cos y within 22 units relative (c >= 0.85, within 15 units) plus what makes d r off by
    // a quarter unit at most.
    const TFixed<N> r = InverseOf(c, InverseBitsFor(dUnits + 1));
    const TFixed<N> u = d * r;  // within 1.18 (errorIn + 15) + 1.25 units of d / cos y
    // s u^2 / (2c): three truncations, a halving, and errors in s and u that the tiny u^2
    // makes negligible: within 5 units.
    const TFixed<N> q = ShiftRight(((s * u) * u) * r, 1);
    const TFixed<N> next = y + u + q;
    // |d| bound in real terms, for the remainder |R| <= |d|^3.
    const double dBound = (dUnits + errorIn + 15) * unit;
    const double remainderUnits = dBound * dBound * dBound / unit;
    y = next;
    if (remainderUnits < 1) {
      error = 1.18 * errorIn + 17.7 + 1.25 + 5 + remainderUnits + 1;
      return y;
    }
  }
  error = 1e300;  // never converged: the caller's Ziv test cannot pass
  return y;
}

// sqrt a for 0 < a <= 1/2, within 7 units. a is scaled by 4^k into [1/4, 1) first, exactly.
template <int N>
TFixed<N> SquareRoot(const TFixed<N>& a) {
  const double unit = std::ldexp(1.0, -TFixed<N>::kFractionBits);
  const TFixed<N> quarter = ShiftRight(One<N>(), 2);
  int k = 0;
  TFixed<N> scaled = a;
  while (scaled < quarter) {
    scaled = ShiftLeft(scaled, 2);
    ++k;
  }
  // sqrt(z^2 + e) = z + e/(2z) - e^2/(8z^3) + R with |R| <= e^3/(16 z^5) * 1.1 <= 4|e|^3 for
  // z >= 1/2: with delta = e r / 2, z + delta - delta^2 r / 2 is within 5 units plus R.
  TFixed<N> z = FromDouble<N>(std::sqrt(ToDouble(scaled)));
  for (int step = 0; step < 8; ++step) {
    const TFixed<N> e = scaled - z * z;
    const double eUnits = InUnits(e);
    const TFixed<N> r = InverseOf(z, InverseBitsFor(eUnits + 1));
    const TFixed<N> delta = ShiftRight(e * r, 1);
    z = z + delta - ShiftRight((delta * delta) * r, 1);
    const double eBound = (eUnits + 1) * unit;
    if (4 * eBound * eBound * eBound < unit)
      break;
  }
  // Shifting back truncates once more.
  return ShiftRight(z, k);
}

// The extended encoding nearest to the positive fixed value.
template <int N>
TExtendedBits Round(const TFixed<N>& value) {
  int top = N - 1;
  while (top > 0 && value.Limb[top] == 0)
    --top;
  const int length = 64 * top + 64 - __builtin_clzll(value.Limb[top]);
  // The 64 bits below bit `length`, the rounding bit under them and whether any bit lies lower
  // (length > 65: the values rounded here are above 2^-33).
  std::uint64_t significand = ShiftRight(value, length - 64).Limb[0];
  const bool roundBit = (ShiftRight(value, length - 65).Limb[0] & 1) != 0;
  const bool sticky = !ShiftLeft(value, 64 * N - (length - 65)).IsZero();
  int exponent = length - 1 - TFixed<N>::kFractionBits;
  if (roundBit && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {static_cast<std::uint16_t>(exponent + 16383), significand};
}

template <int N>
TFixed<N> HalfPi() {
  // The fraction of pi/2, 640 bits.
  static constexpr std::array<std::uint64_t, 10> kFraction = {
      0x921fb54442d18469u, 0x898cc51701b839a2u, 0x52049c1114cf98e8u, 0x04177d4c76273644u,
      0xa29410f31c6809bbu, 0xdf2a33679a748636u, 0x605614dbe4be286eu, 0x9fc26adadaa3848bu,
      0xc90b6aecc4bcfd8du, 0xe89885d34c6fdad6u};
  // The first N limbs, as a fraction with 64N bits, then down 3 bits to F.
  TFixed<N> fraction;
  for (int i = 0; i < N; ++i)
    fraction.Limb[N - 1 - i] = kFraction[static_cast<std::size_t>(i)];
  TFixed<N> unsignedFraction = ShiftRight(fraction, 3);
  unsignedFraction.Limb[N - 1] &= ~(std::uint64_t{7} << 61);  // the shift filled sign bits
  return One<N>() + unsignedFraction;
}

// asin of the magnitude 2^-32 <= m 2^(biased - 16446) <= 1, or false when the error bound
// straddles a rounding boundary at this precision (unless `nearestAnyway`).
template <int N>
bool TryArcSin(int biased, std::uint64_t significand, TExtendedBits& result,
               bool nearestAnyway = false) {
  TFixed<N> x;
  x.Limb[0] = significand;
  x = ShiftLeft(x, biased - 16383 - 63 + TFixed<N>::kFractionBits);
  const TFixed<N> half = ShiftRight(One<N>(), 1);
  TFixed<N> value;
  double error;
  if (!(half < x)) {
    value = ArcSinSmall(x, 0.0, error);
  } else {
    // 1 - x and its half are exact: x has no bit below 2^-64.
    const TFixed<N> a = ShiftRight(One<N>() - x, 1);
    if (a.IsZero()) {
      value = HalfPi<N>();
      error = 1;
    } else {
      double halfAngleError;
      const TFixed<N> halfAngle = ArcSinSmall(SquareRoot(a), 7.0, halfAngleError);
      value = HalfPi<N>() - (halfAngle + halfAngle);
      error = 2 * halfAngleError + 1;
    }
  }
  if (nearestAnyway) {
    result = Round(value);
    return true;
  }
  TFixed<N> margin;
  margin.Limb[0] = static_cast<std::uint64_t>(std::ceil(error < 1e18 ? error : 1e18));
  const TExtendedBits low = Round(value - margin);
  const TExtendedBits high = Round(value + margin);
  if (low.SignExponent != high.SignExponent || low.Significand != high.Significand)
    return false;
  result = low;
  return true;
}

}  // namespace

TExtendedBits ArcSinBits(TExtendedBits x) {
  const std::uint16_t sign = x.SignExponent & 0x8000u;
  const int biased = x.SignExponent & 0x7FFF;
  const bool aboveOne =
      biased > 16383 || (biased == 16383 && x.Significand != (std::uint64_t{1} << 63));
  const bool isNan = biased == 0x7FFF && (x.Significand << 1) != 0;
  if (aboveOne || isNan)
    return {0xFFFF, 0xC000000000000000u};
  // Below 2^-32, asin x = x (1 + x^2/6 + ...) lies within 2^-66 x of x: under half a unit in its
  // last place, so x is the nearest value. Zeros and subnormals are among them.
  if (biased < 16383 - 32)
    return x;
  // The halving searches evaluate their function at the lower end in every pass, at an argument
  // they have already evaluated: a few remembered answers spare the evaluation. The function is
  // pure, so this changes no result.
  struct TRemembered {
    TExtendedBits Argument;
    TExtendedBits Result;
  };
  thread_local std::array<TRemembered, 8> remembered{};
  thread_local std::size_t next = 0;
  for (const TRemembered& entry : remembered) {
    if (entry.Argument.SignExponent == x.SignExponent &&
        entry.Argument.Significand == x.Significand && entry.Result.SignExponent != 0)
      return entry.Result;
  }
  TExtendedBits result;
  if (!TryArcSin<2>(biased, x.Significand, result)) {
    slowPathCount.fetch_add(1, std::memory_order_relaxed);
    if (!TryArcSin<4>(biased, x.Significand, result) &&
        !TryArcSin<8>(biased, x.Significand, result)) {
      // 509 bits did not decide the rounding: no argument of 64 bits is known to come that
      // close to a midpoint, so this is not expected to run; the nearest value at 509 bits
      // stands.
      TryArcSin<8>(biased, x.Significand, result, true);
    }
  }
  result.SignExponent |= sign;
  remembered[next] = {x, result};
  next = (next + 1) % remembered.size();
  return result;
}

long ArcSinSlowPathCount() {
  return slowPathCount.load(std::memory_order_relaxed);
}

}  // namespace cranebase
